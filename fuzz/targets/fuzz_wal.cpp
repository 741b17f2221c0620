// The write-ahead-log check reads whatever bytes are on disk after a crash.
#include <cstdlib>

#include "FuzzInput.h"
#include "platform/prefs/WalInspector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::WalReport report = engine::InspectWal(FuzzText(data, size));
  if (report.damaged == report.reason.empty()) std::abort();
  if (report.commits > report.frames) std::abort();
  return 0;
}
