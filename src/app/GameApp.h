#pragma once
// Start-up and the main loop: installs the outside-world services (store, audio, ads, window
// or headless), registers the scenes and runs frames until the player quits or --seconds ends.
#include "app/CommandLine.h"

namespace app {

int RunGame(const Options& options);

}  // namespace app
