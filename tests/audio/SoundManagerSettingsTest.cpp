/*
 * Drives the settings panel through real sliders and button handlers and checks what reaches the
 * sound manager, the stored preferences, the page opener and the scene loader. Each test calls
 * BuildPanel itself, so preferences that must be read at creation are stored before that call.
 * Page opening is redirected into a vector, and button clicks are counted from the null mixer's
 * voices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "audio/SoundManagerBuilder.h"
#include "audio/settings.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullMixer.h"
#include "platform/core/Core.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "state/MyPlayerPrefs.h"
#include "support/GameFixture.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// A settings panel as the scene wires it: two sliders whose moves call the panel.
class SoundManagerSettingsTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Audio is static and outlives the fixture, so it is reset on both sides of a test; clicks()
    // relies on finding no voices from an earlier one.
    engine::Audio::Reset();
    settings::openPage = [this](const std::string& url) { opened.push_back(url); };
  }
  void TearDown() override {
    // The hook is static and captures this fixture, so it must be cleared before the fixture is
    // destroyed, or a later call would write into a dead vector.
    settings::openPage = nullptr;
    GameTest::TearDown();
    engine::Audio::Reset();
  }

  // Without a sound manager, the manager pointer stays null and clicks() must not be called,
  // because it reads the click clip through that pointer.
  settings& BuildPanel(bool withSoundManager = true) {
    if (withSoundManager) manager = &SoundManagerBuilder::Build(engine::Scene::Create("Sound"));
    engine::Scene::BuildScope scope;
    engine::SceneObject& panel = engine::Scene::Create("SettingsPanel");
    settings& s = panel.Add<settings>();
    music = &engine::Scene::Create("MusicSlider", &panel).Add<engine::Slider>();
    sound = &engine::Scene::Create("SoundSlider", &panel).Add<engine::Slider>();
    s.musicSlider = music;
    s.soundSlider = sound;
    s.privacyPolicyUrl = "https://studio.example/privacy";
    // The value passed by the slider is dropped: the panel's handler takes no argument, so moving
    // the slider only tells the panel that something changed.
    music->onValueChanged.Add([&s](float) { s.MusicSliderValueChanged(); });
    sound->onValueChanged.Add([&s](float) { s.SoundSliderValueChanged(); });
    return s;
  }
  // Counts voices by clip, so other sounds do not disturb the number. The reference cast throws if
  // the mixer is not the null mixer.
  int clicks() const {
    int n = 0;
    for (const auto& v : dynamic_cast<engine::NullMixer&>(engine::Audio::mixer()).voices())
      if (v.clip == manager->buttonClickSound->clip) ++n;
    return n;
  }

  SoundManager* manager = nullptr;
  engine::Slider* music = nullptr;
  engine::Slider* sound = nullptr;
  std::vector<std::string> opened;
};

TEST_F(SoundManagerSettingsTest, OpeningThePanelShowsTheVolumesWithoutStoringThem) {
  PlayerPrefs::SetFloat(MyPlayerPrefs::musicValue, 0.25f);
  BuildPanel();
  int writes = 0;
  // Installed after the test's own SetFloat and after the build, so only writes made during the
  // following frame are counted.
  PlayerPrefs::SetWriteObserver(
      [&](const std::string&, const std::string&, engine::WriteOutcome) { ++writes; });
  Frames(1);
  EXPECT_FLOAT_EQ(music->value(), 0.25f);
  // Only the music volume was stored, so the effects slider shows the default of 0.8.
  EXPECT_FLOAT_EQ(sound->value(), 0.8f);
  EXPECT_EQ(writes, 0);
}

TEST_F(SoundManagerSettingsTest, MovingTheSlidersSetsAndStoresTheVolumes) {
  BuildPanel();
  Frames(1);
  manager->SetMainMenuMusic(true);
  music->SetValue(0.9f);
  sound->SetValue(0.1f);
  EXPECT_FLOAT_EQ(manager->musicValue, 0.9f);
  EXPECT_FLOAT_EQ(manager->soundValue, 0.1f);
  EXPECT_FLOAT_EQ(manager->mm->volume(), 0.9f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(MyPlayerPrefs::musicValue), 0.9f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(MyPlayerPrefs::fxValue), 0.1f);
}

TEST_F(SoundManagerSettingsTest, RateUsClicksAndNeverAsksAgain) {
  settings& s = BuildPanel();
  Frames(1);
  s.RateUsClicked();
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::RateUs), 1);
  EXPECT_EQ(clicks(), 1);
  EXPECT_TRUE(opened.empty()) << "rate-us opens no page";
}

TEST_F(SoundManagerSettingsTest, PrivacyPolicyClicksAndOpensThePage) {
  settings& s = BuildPanel();
  Frames(1);
  s.PrivacyPolicyClicked();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://studio.example/privacy"}));
  EXPECT_EQ(clicks(), 1);
}

TEST_F(SoundManagerSettingsTest, PrivacyPolicyWithoutAnAddressOpensNothing) {
  settings& s = BuildPanel();
  s.privacyPolicyUrl.clear();
  engine::LogCapture log;
  s.PrivacyPolicyClicked();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(log.Contains("privacy-policy"));
}

TEST_F(SoundManagerSettingsTest, BackClicksAndLoadsTheLoadingScene) {
  bool loaded = false;
  engine::SceneManager::Register("Loading", [&] { loaded = true; });
  settings& s = BuildPanel();
  Frames(1);
  s.BackButtonClicked();
  // Counted before the next frame, because clicks() goes through the manager of the scene that is
  // being left.
  EXPECT_EQ(clicks(), 1);
  Frames(1);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(engine::SceneManager::ActiveScene(), "Loading");
}

TEST_F(SoundManagerSettingsTest, ButtonsStillActWithoutASoundManager) {
  settings& s = BuildPanel(false);
  s.RateUsClicked();
  s.PrivacyPolicyClicked();
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::RateUs), 1);
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(SoundManagerSettingsTest, ButtonsAreCallableByName) {
  settings& s = BuildPanel();
  Frames(1);
  EXPECT_TRUE(s.gameObject().SendMessage("RateUsClicked"));
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::RateUs), 1);
}

}  // namespace
}  // namespace game
