// The configuration screen's components and click actions.
#pragma once

void registerConfigComponents();
