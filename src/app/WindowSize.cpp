/*
 * Remembers the window's size in a small JSON file and picks the size for the next start. Loading
 * and saving hold to the same range, so a size that was saved is one that loads again. Whatever
 * cannot be used loads as an empty optional, which the choice turns into the default.
 */
#include "app/WindowSize.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"

namespace app {

namespace {

// A window size file is a few dozen bytes; anything much larger is not one.
constexpr std::uintmax_t kLargestFile = 4096;

bool InRange(int v) { return v >= kSmallestWindow && v <= kLargestWindow; }

}  // namespace

std::filesystem::path WindowSizeFile(const std::filesystem::path& dataDir) {
  return dataDir / "window.json";
}

std::optional<WindowSize> LoadWindowSize(const std::filesystem::path& file) {
  std::error_code ec;
  // No file yet is the normal first run, so it returns without a warning.
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  const std::string name = file.string();
  // The size is asked only of a regular file. If that query fails it yields the largest possible
  // number, which lands in the same refusal.
  if (!std::filesystem::is_regular_file(file, ec) ||
      std::filesystem::file_size(file, ec) > kLargestFile || ec) {
    engine::Log::Warning("window: " + name + " is not a window size file; using the default size");
    return std::nullopt;
  }
  const nlohmann::json j = engine::ReadJsonFile(file, kLargestFile).value;
  if (j.is_object() && j.contains("width") && j.contains("height") &&
      j["width"].is_number_integer() && j["height"].is_number_integer()) {
    // Read wide and range-checked before the cast: 4294968576 cut to 32 bits would pass as 1280.
    const long long w = j["width"].get<long long>(), h = j["height"].get<long long>();
    if (w >= kSmallestWindow && w <= kLargestWindow && h >= kSmallestWindow &&
        h <= kLargestWindow)
      return WindowSize{static_cast<int>(w), static_cast<int>(h)};
  }
  engine::Log::Warning("window: " + name +
                       " holds no usable \"width\" and \"height\"; using the default size");
  return std::nullopt;
}

// A size out of range returns false before the disk is touched, so the last good file stays.
bool SaveWindowSize(const std::filesystem::path& file, WindowSize size) {
  if (!InRange(size.first) || !InRange(size.second)) return false;
  std::error_code ec;
  // The error is not looked at here: without the folder, opening the temporary file fails and is
  // reported below.
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path temp = file.string() + ".tmp";
  {
    // The inner block closes the stream before the rename. A failed open also makes the flush test
    // fail, so one check covers both.
    std::ofstream out(temp, std::ios::trunc);
    out << nlohmann::json{{"width", size.first}, {"height", size.second}}.dump() << "\n";
    if (!out.flush()) {
      engine::Log::Warning("window: cannot write " + temp.string());
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    engine::Log::Warning("window: cannot save the window size to " + file.string() + ": " +
                         ec.message());
    // Reuses ec, so the warning has to be built before this call.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

// Both sides must be positive to count; a width alone is ignored.
WindowSize ChooseWindowSize(const Options& options, const std::optional<WindowSize>& saved) {
  if (options.windowWidth > 0 && options.windowHeight > 0)
    return {options.windowWidth, options.windowHeight};
  return saved.value_or(kDefaultWindowSize);
}

}  // namespace app
