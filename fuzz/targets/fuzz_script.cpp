// The --script reader: any text gives actions or a "file:line: what" error, never a crash.
#include <cmath>
#include <cstdlib>

#include "FuzzInput.h"
#include "app/ScriptReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const app::ScriptParse parse = app::ParseScript(FuzzText(data, size), "fuzz.jsonl");
  if (!parse.error.empty() && !parse.actions.empty()) std::abort();
  for (const app::ScriptAction& a : parse.actions) {
    if (!std::isfinite(a.t) || a.t < 0 || !std::isfinite(a.value)) std::abort();
  }
  return 0;
}
