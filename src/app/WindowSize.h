#pragma once
// The window's size between runs: a resize by the player is written to window.json in the
// data folder (not the preference store, which keeps what the player earns), and the next
// start opens at that size unless --window says otherwise. A missing, unreadable or strange
// file is one log line and the default size.
#include <filesystem>
#include <optional>
#include <utility>

#include "app/CommandLine.h"

namespace app {

using WindowSize = std::pair<int, int>;  // logical width, height

inline constexpr WindowSize kDefaultWindowSize{1280, 720};

std::filesystem::path WindowSizeFile(const std::filesystem::path& dataDir);
std::optional<WindowSize> LoadWindowSize(const std::filesystem::path& file);
// Written whole to a temporary file and moved into place, so a crash never leaves half a file.
bool SaveWindowSize(const std::filesystem::path& file, WindowSize size);
// --window, else the remembered size, else the default.
WindowSize ChooseWindowSize(const Options& options, const std::optional<WindowSize>& saved);

}  // namespace app
