/*
 * Steps simulated time to check the clip player: a one-shot clip ends by itself, a looping clip
 * runs until stopped, and an unknown clip name is refused.
 */
#include "platform/anim/Animation.h"
#include "support/EngineFixture.h"

using engine::Animation;
using engine::Scene;

namespace {

class AnimLegacy : public testsupport::EngineTest {};

TEST_F(AnimLegacy, OneShotClipStopsAfterItsLengthAndLoopingClipGoesOn) {
  auto& anim = Scene::Create("door").Add<Animation>();
  anim.AddClip("open", 0.5f);
  anim.AddClip("idle", 0.5f, true);
  EXPECT_TRUE(anim.Play("open"));
  EXPECT_TRUE(anim.IsPlaying("open"));
  EXPECT_FALSE(anim.IsPlaying("idle"));
  // After 0.4 s the 0.5 s clip is still running; the next 0.2 s brings the total to 0.6 s, past
  // its end.
  engine().RunFor(0.4f);
  EXPECT_TRUE(anim.IsPlaying("open"));
  engine().RunFor(0.2f);
  EXPECT_FALSE(anim.isPlaying());
  anim.Play("idle");
  engine().RunFor(2.f);
  EXPECT_TRUE(anim.IsPlaying("idle"));
  anim.Stop();
  EXPECT_FALSE(anim.isPlaying());
}

TEST_F(AnimLegacy, UnknownClipIsRefusedAndDisabledPlayerStops) {
  auto& anim = Scene::Create("door").Add<Animation>();
  anim.AddClip("open", 1.f);
  engine::LogCapture log;
  EXPECT_FALSE(anim.Play("shut"));
  EXPECT_TRUE(log.Contains("no clip 'shut'"));
  // Without a name, Play starts the one clip added, so the refused call left the player usable.
  anim.Play();
  EXPECT_EQ(anim.playingClip(), "open");
  anim.SetEnabled(false);
  EXPECT_FALSE(anim.isPlaying());
}

}  // namespace
