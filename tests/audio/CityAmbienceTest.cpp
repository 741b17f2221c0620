// The way into a level through the real scenes: the loading scene and the level's loading cover
// are its title card (number, name, a tip from the content), and the city's ambience sounds under
// them and under the opening at its share of the effects volume, follows the slider, and sinks
// once play begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/CityAmbience.h"
#include "audio/SoundManager.h"
#include "hud/LoadingCaptions.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInteraction.h"
#include "scenes/LoadingTips.h"
#include "scenes/Scenes.h"
#include "support/GameFixture.h"

namespace {

using engine::Scene;
using engine::SceneObject;
using game::CityAmbience;

class WayIntoALevel : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Input::UseScripted();
    game::RegisterScenes();
  }
  static engine::AudioSource* Ambience() {
    SceneObject* o = Scene::Find("CityAmbience");
    return o ? o->Get<engine::AudioSource>() : nullptr;
  }
  // The text of a caption shown (active) under the named cover, or "" when there is none.
  static std::string Caption(const char* cover, const char* caption) {
    SceneObject* c = Scene::Find(cover);
    if (!c || !c->activeInHierarchy()) return "";
    SceneObject* o = c->FindDescendant(caption);
    auto* t = o ? o->Get<engine::Text>() : nullptr;
    return t && o->activeInHierarchy() ? t->text : "";
  }
  static bool IsTip(const std::string& shown) {
    const auto& tips = game::LoadingTips::All();
    return std::any_of(tips.begin(), tips.end(),
                       [&](const std::string& t) { return shown == "TIP: " + t; });
  }
  static bool ObjectiveShown() {
    SceneObject* d = Scene::Find("ObjectiveDialogue");
    return d && d->activeInHierarchy();
  }
};

TEST_F(WayIntoALevel, TheCoversAreTheLevelsTitleCardWithATip) {
  StartLevel(3);
  EXPECT_EQ(Caption("LoadingCover", game::LoadingCaption::kNumber), "LEVEL 3");
  EXPECT_EQ(Caption("LoadingCover", game::LoadingCaption::kName), "Beating in the park");
  const std::string tip = Caption("LoadingCover", game::LoadingCaption::kTip);
  EXPECT_TRUE(IsTip(tip)) << tip;

  ASSERT_TRUE(engine().RunUntil([] { return Scene::Find("LevelHandler") != nullptr; }, 5.f));
  engine().RunFor(1.f);
  EXPECT_EQ(Caption("RealLoading", game::LoadingCaption::kNumber), "LEVEL 3");
  EXPECT_EQ(Caption("RealLoading", game::LoadingCaption::kName), "Beating in the park");
  EXPECT_EQ(Caption("RealLoading", game::LoadingCaption::kTip), tip) << "one tip a trip";

  // The next trip brings the next tip, and the tutorial's own title.
  StartLevel(0);
  EXPECT_EQ(Caption("LoadingCover", game::LoadingCaption::kNumber), "TUTORIAL");
  const std::string next = Caption("LoadingCover", game::LoadingCaption::kTip);
  EXPECT_TRUE(IsTip(next)) << next;
  ASSERT_GT(game::LoadingTips::All().size(), 1u);
  EXPECT_NE(next, tip);
}

TEST_F(WayIntoALevel, TheCitySoundsUnderTheCoverAndTheOpeningAndFollowsTheEffectsVolume) {
  StartLevel(1);
  // The loading scene: fresh prefs, effects at 0.8.
  engine::AudioSource* loading = Ambience();
  ASSERT_TRUE(loading);
  engine().Step();
  EXPECT_TRUE(loading->isPlaying());
  EXPECT_FLOAT_EQ(loading->volume(), 0.8f * CityAmbience::kUnderCover);

  ASSERT_TRUE(engine().RunUntil([] { return Scene::Find("LevelHandler") != nullptr; }, 5.f));
  engine().RunFor(1.f);
  ASSERT_TRUE(Scene::Find("RealLoading")) << "the level's loading cover is up";
  engine::AudioSource* city = Ambience();
  ASSERT_TRUE(city);
  EXPECT_TRUE(city->isPlaying());
  EXPECT_FLOAT_EQ(city->volume(), 0.8f * CityAmbience::kUnderCover);

  // The effects slider moves: the city follows at once.
  game::SoundManager::instance->soundValueChanged(0.25f);
  engine().Step();
  EXPECT_FLOAT_EQ(city->volume(), 0.25f * CityAmbience::kUnderCover);

  // Under the opening, through its cut-scene camera.
  ASSERT_TRUE(engine().RunUntil(
      [] {
        engine::Camera* c = engine::Camera::Current();
        return c && c->gameObject().name() == "CutSceneCamera";
      },
      12.f));
  EXPECT_TRUE(city->isPlaying());
  EXPECT_FLOAT_EQ(city->volume(), 0.25f * CityAmbience::kUnderCover);

  // Play begins: it sinks to a murmur under the music, still following the slider.
  ASSERT_TRUE(engine().RunUntil(ObjectiveShown, 20.f));
  ASSERT_TRUE(engine().RunUntil(
      [] { return Pressable("ObjectiveOkButton"); },
      5.f));
  ASSERT_TRUE(engine::UiInteraction::PressButton("ObjectiveOkButton"));
  engine().RunFor(CityAmbience::kFadeSeconds + 0.5f);
  EXPECT_TRUE(city->isPlaying());
  EXPECT_NEAR(city->volume(), 0.25f * CityAmbience::kInPlay, 1e-4f);
  game::SoundManager::instance->soundValueChanged(0.f);
  engine().Step();
  EXPECT_FLOAT_EQ(city->volume(), 0.f);
}

}  // namespace
