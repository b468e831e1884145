#pragma once

#include "player/Options.h"

/// Prepares the run. Throws when the package, its settings, the data folder or the device cannot be used.
void StartPlayer(const Options& options);

/// Runs frames until something ends the run, and gives the exit code.
int RunPlayer(const Options& options);
