// The run of the game: data folder, log and store, renderer (window, offscreen or none), audio,
// the publisher SDK, component registration, the first scene, then the frame loop until the window
// closes or the frame count is reached. Returns the process exit code.
#pragma once

#include "app/options.h"

namespace app {
int Run(const Options& options);
}  // namespace app
