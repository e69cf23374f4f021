// Registers the template components of music, tracks and menu clouds.
#pragma once

void registerPresentationComponents();
