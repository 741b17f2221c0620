#include "menus/DailyRewardManager.h"

#include "menus/DailyRewardForms.h"
#include "platform/core/Saturating.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "state/GameConstants.h"
#include "state/SavedValues.h"

namespace game {

namespace {

using engine::PlayerPrefs;
using engine::SaturatingAdd;
using engine::SaturatingSub;
using engine::WallClock;
using Span = decltype(GameConstants::difference);

std::int64_t Offset(std::int64_t utc) { return WallClock::LocalOffsetTicks(utc); }

// A stored value that cannot be read counts as absent; it says so once and is written over at
// the next save.
std::optional<std::int64_t> StoredMoment(std::int64_t now) {
  if (!PlayerPrefs::HasKey(MyPlayerPrefs::sysString)) return std::nullopt;
  const std::string text = PlayerPrefs::GetString(MyPlayerPrefs::sysString);
  std::optional<std::int64_t> moment = dailyreward::ReadMoment(text, Offset(now));
  if (!moment)
    SavedValues::Report(MyPlayerPrefs::sysString, text, "not a saved date; read as absent");
  return moment;
}

std::optional<std::int64_t> StoredSpan() {
  if (!PlayerPrefs::HasKey(MyPlayerPrefs::differnce)) return std::nullopt;
  const std::string text = PlayerPrefs::GetString(MyPlayerPrefs::differnce);
  std::optional<std::int64_t> span = dailyreward::ReadSpan(text);
  if (!span) {
    SavedValues::Report(MyPlayerPrefs::differnce, text, "not a time span; read as absent");
    return span;
  }
  // Time counted between two dates is never longer than the calendar the dates can hold; one
  // beyond that was not written by the clock, and near the end of the type it would wrap when
  // this run's time is added to it.
  if (*span > dailyreward::kLastMomentTicks || *span < -dailyreward::kLastMomentTicks) {
    SavedValues::Report(MyPlayerPrefs::differnce, text,
                        "longer than any two dates are apart; read as absent");
    return std::nullopt;
  }
  return span;
}

std::int64_t WholeDays() { return dailyreward::WholeDays(GameConstants::difference.count()); }

}  // namespace

void DailyRewardManager::Awake() {
  // A marker holding anything but 0 or 1 was still written after a first start: it pays no
  // second first-start reward.
  const bool firstStart = SavedValues::Read(saved::playingForTheFirstTime, 1) == 0;
  const bool waiting = SavedValues::ReadFlag(MyPlayerPrefs::dailyRewardPending);
  const bool neverSaved = !PlayerPrefs::HasKey(MyPlayerPrefs::sysString);
  const std::int64_t now = WallClock::UtcTicks();
  if (!GameConstants::adjustTimer) {
    GameConstants::adjustTimer = true;
    GameConstants::gameStartTime = dailyreward::PackLocal(now);
  }
  currentDate = now;
  oldDate = StoredMoment(now).value_or(now);
  const std::int64_t elapsed = SaturatingSub(currentDate, oldDate);
  GameConstants::difference = Span(SaturatingAdd(StoredSpan().value_or(elapsed), elapsed));
  GameConstants::differenceCountedTo = now;
  engine::Log::Debug("Difference of Days: " + std::to_string(WholeDays()));
  const bool dayReached = WholeDays() >= 1;
  if (dayReached) {
    engine::Log::Debug("Claim Reward");
    GameConstants::difference = Span(0);
  }
  // A reward announced is kept as waiting until it is claimed, in the same change that starts
  // the next day's count; one not claimed before the game ended is offered again.
  engine::PreferenceWrites writes;
  if (firstStart) writes.push_back({MyPlayerPrefs::playingForTheFirstTime, 1});
  if (firstStart || dayReached) writes.push_back({MyPlayerPrefs::dailyRewardPending, 1});
  // The count is saved when a day is reached, and at once when nothing was ever saved: a first
  // start may end inside a level, where no clock runs to save it on quit.
  if (dayReached || neverSaved)
    SetDetails(std::move(writes));
  else if (!writes.empty())
    PlayerPrefs::Commit(writes);
  if (firstStart || dayReached || waiting) StartRoutine(ShowDailyAward());
}

void DailyRewardManager::OnApplicationPause(bool paused) {
  // Coming back needs no work, as the next count covers the time spent in the background.
  if (paused) SetDetails();
}

void DailyRewardManager::SetDetails() { SetDetails({}); }

void DailyRewardManager::SetDetails(engine::PreferenceWrites with) {
  currentDate = WallClock::UtcTicks();
  oldDate = GameConstants::differenceCountedTo;
  if (oldDate == 0)
    oldDate = dailyreward::UnpackToUtc(GameConstants::gameStartTime, Offset(currentDate))
                  .value_or(currentDate);
  GameConstants::difference =
      Span(SaturatingAdd(GameConstants::difference.count(), SaturatingSub(currentDate, oldDate)));
  GameConstants::differenceCountedTo = currentDate;
  engine::Log::Debug(std::to_string(WholeDays()));
  with.push_back({MyPlayerPrefs::sysString, dailyreward::WriteMoment(currentDate)});
  with.push_back(
      {MyPlayerPrefs::differnce, dailyreward::WriteSpan(GameConstants::difference.count())});
  PlayerPrefs::Commit(with);
}

engine::Routine DailyRewardManager::ShowDailyAward() {
  // GameManager switches this clock on from its Awake but adds its handler in OnEnable; the wait
  // leaves time for that.
  co_await engine::Seconds(kAnnounceDelaySeconds);
  OnClaimReward.Raise();
}

}  // namespace game
