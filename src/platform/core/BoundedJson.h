#pragma once
// Parsing JSON that comes from outside (content, scripts, settings, answers from the web): a
// document nested deeper than a fixed bound is refused while it is parsed, so a small file of
// brackets never builds a tree that every later walk, copy or dump would recurse through.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/BoundedFile.h"

namespace engine {

// The game's own files nest a dozen levels at most.
inline constexpr int kMaxJsonDepth = 64;

struct JsonRead {
  nlohmann::json value;  // null unless ok()
  std::string error;     // empty on success; else why, e.g. "is not valid JSON: ..."
  bool ok() const { return error.empty(); }
};

JsonRead ParseJsonBounded(std::string_view text, int maxDepth = kMaxJsonDepth);

// ReadRegularFile, then ParseJsonBounded: the one way a reader takes a JSON file from disk.
JsonRead ReadJsonFile(const std::filesystem::path& path, std::size_t maxBytes,
                      int maxDepth = kMaxJsonDepth);

// A value for a log line, cut short: never walks more of a large or deep value than it shows.
std::string ShortJson(const nlohmann::json& value, std::size_t mostChars = 40);

}  // namespace engine
