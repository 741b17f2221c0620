// The daily reward's two stored forms: the "differnce" time-span text and the "sysString" packed
// date. Its readers are not in the game yet; when they land as plain functions over text, call
// both here with the fuzzer's bytes (and add their source files to this target in
// fuzz/CMakeLists.txt), checking that a reader gives a value or nothing, never a crash.
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = FuzzText(data, size);
  (void)text;
  return 0;
}
