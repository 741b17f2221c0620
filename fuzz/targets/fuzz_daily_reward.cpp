// The daily reward's two stored forms: the "differnce" time-span text and the "sysString" packed
// date. Whatever the store holds, a reader gives a value or nothing, never a crash; and whatever
// a reader accepts, writing it again must read back as the same value, or a save and a load
// would move the player's reward clock.
#include <cstdlib>

#include "FuzzInput.h"
#include "menus/DailyRewardForms.h"

namespace dr = game::dailyreward;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = FuzzText(data, size);
  if (const auto span = dr::ReadSpan(text)) {
    if (dr::ReadSpan(dr::WriteSpan(*span)) != span) std::abort();
    (void)dr::WholeDays(*span);
  }
  // Local offsets of the zones a phone can be in, and a garbage one.
  for (const std::int64_t offsetHours : {0, -12, 14}) {
    const std::int64_t offset = offsetHours * 36'000'000'000LL;
    // A zone-less time in the first hours of year 1 lies before the earliest UTC tick, which no
    // form can hold; every later moment must survive a save.
    const auto moment = dr::ReadMoment(text, offset);
    if (moment && *moment >= 0) {
      if (dr::ReadMoment(dr::WriteMoment(*moment), offset) != moment) std::abort();
    }
  }
  return 0;
}
