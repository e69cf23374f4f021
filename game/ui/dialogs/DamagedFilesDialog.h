// Tells the player that the game's files are damaged: a message dialog whenever damaged
// content is reported, and a report for every scene that could not be built.
#pragma once

void installDamagedFilesDialog();
