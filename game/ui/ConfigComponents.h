// The configuration screen's and the buy dialogs' components and click actions.
#pragma once

void registerConfigComponents();
