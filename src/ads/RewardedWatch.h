#pragma once
// The one rewarded video the player asked for (the failed dialog's WATCH), followed from show
// to close: its owner learns at the close whether it was watched to its end. Rewarded videos
// the game shows of its own accord (after a level ends, on the menus) are none of its business
// and grant nothing. The SDK's callbacks reach it through the ad manager's listener.
#include <functional>

namespace game {

class RewardedWatch {
 public:
  RewardedWatch() = delete;
  using Done = std::function<void(bool watchedToTheEnd)>;

  // A video the player asked for has just been shown. One asked for earlier and never closed
  // is dropped (its owner never hears of it).
  static void Begin(Done done);
  static bool underWay();

  // From the SDK: the video ran to its end (the reward callback), and the video closed.
  static void Finished();
  static void Closed(bool finished);

  static void Reset();
};

}  // namespace game
