// The app-details endpoint's body and the running version text: any bytes give a record, no
// record or no number, never a crash.
#include <cmath>
#include <cstdlib>

#include "FuzzInput.h"
#include "menus/AppDetails.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet =
      (engine::Log::SetSink([](engine::LogLevel, const std::string&) {}), true);
  (void)quiet;
  const std::string text = FuzzText(data, size);
  if (const auto details = game::ReadAppDetails(text)) {
    game::VersionDiffers(*details, "1.3");
    game::VersionText(details->AppVersion);
  }
  if (const auto version = game::ParseVersionNumber(text)) {
    if (!std::isfinite(*version)) std::abort();
    game::VersionText(*version);
  }
  return 0;
}
