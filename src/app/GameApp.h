#pragma once
// Start-up and the main loop: installs the outside-world services (store, audio, ads, window
// or headless), registers the scenes and runs frames until the player quits or --seconds ends.
#include "app/CommandLine.h"

namespace app {

// Exit codes: 0 a run that ended as asked; 2 a command line, script or trace file that cannot
// be used (nothing ran); 3 content that leaves no playable scene (game::kExitBadContent); 4 the
// trace could not be written to the end.
inline constexpr int kExitBadArgument = 2;
inline constexpr int kExitTraceFailed = 4;

int RunGame(const Options& options);
// Points every reader of settings.json at the content folder in use.
void UseContentSettings();

}  // namespace app
