// Fills the game's part of the line a headless run prints at its end.
#pragma once

void installRunSummaryHook();
