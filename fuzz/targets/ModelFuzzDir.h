#pragma once
// The model and clip loaders read files, and a model finds its base beside it: each input is
// written into a private folder that holds a copy of the shipped models, so "base": "person"
// resolves as it does in the game.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"

inline const std::filesystem::path& FuzzModelDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-models-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    std::filesystem::copy(std::filesystem::path(SKYGUARD_CONTENT_DIR) / "models", pattern);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(FuzzModelDir(), ec);
    });
    return std::filesystem::path(pattern);
  }();
  return dir;
}

// The input as a file of the folder, named `name`.
inline std::filesystem::path FuzzFile(const uint8_t* data, size_t size, const std::string& name) {
  const std::filesystem::path file = FuzzModelDir() / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file;
}

// True when the loader refused the input; a result that is both or neither, or a refusal that
// does not name the file, is a fault.
template <class Result>
bool Refused(const Result& r) {
  if (r.ok() == !r.error.empty()) std::abort();
  if (!r.ok() && r.error.find(".json") == std::string::npos) std::abort();
  return !r.ok();
}
