/*
 * Keeps at most one watch in a single static slot from Begin to Closed; a non-empty callback is
 * what marks it as under way.
 */
#include "ads/RewardedWatch.h"

#include <utility>

#include "platform/core/Log.h"

namespace game {

namespace {

struct Watch {
  RewardedWatch::Done done;
  bool finished = false;
};

Watch& Current() {
  static Watch watch;
  return watch;
}

}  // namespace

void RewardedWatch::Begin(Done done) {
  if (Current().done)
    engine::Log::Warning("ads: a rewarded video asked for earlier never closed; it is dropped");
  Current() = Watch{std::move(done), false};
}

bool RewardedWatch::underWay() { return static_cast<bool>(Current().done); }

void RewardedWatch::Finished() {
  // Ignored without a watch, so a video nobody asked for leaves no mark.
  if (Current().done) Current().finished = true;
}

void RewardedWatch::Closed(bool finished) {
  if (!Current().done) return;
  // Taken out first: the owner may ask for another video from inside its callback.
  Watch watch = std::move(Current());
  Current() = Watch{};
  // Either signal is enough: Finished followed by Closed(false) still reports true.
  watch.done(watch.finished || finished);
}

void RewardedWatch::Reset() { Current() = Watch{}; }

}  // namespace game
