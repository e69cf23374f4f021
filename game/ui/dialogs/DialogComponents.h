// Registers the dialogs, the central prompt button and the floating texts with the
// template registry, and the click actions their layouts name.
#pragma once

void registerDialogComponents();
