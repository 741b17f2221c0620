#pragma once
// The bytes libFuzzer hands a target, as the text a reader is given; and the log kept quiet,
// so a run spends its time reading, not printing refusals.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"

inline std::string FuzzText(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}
