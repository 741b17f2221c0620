#pragma once
// Content readers take a parsed document; the fuzzer's bytes go through the same JSON parse the
// game's content loader uses (no exceptions escape it), then to the reader.
#include <nlohmann/json.hpp>

#include "FuzzInput.h"

inline nlohmann::json FuzzDocument(const uint8_t* data, size_t size) {
  nlohmann::json doc = nlohmann::json::parse(FuzzText(data, size), nullptr, false);
  return doc.is_discarded() ? nlohmann::json::object() : doc;
}
