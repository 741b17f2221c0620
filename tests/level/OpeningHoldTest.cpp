// Every level's opening, played headless through the real game scene: a player who reads the
// objective for half a minute starts the level unhurt, with one objective dialog and no fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/TraceFile.h"
#include "hero/HeroControllerExtension.h"
#include "hud/GpUiManager.h"
#include "platform/core/LiveList.h"
#include "platform/input/Input.h"
#include "platform/melee/MeleeCharacter.h"
#include "platform/melee/MeleeFighter.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiInteraction.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"
#include "support/GameFixture.h"

using engine::Scene;
using game::GameConstants;

namespace {

constexpr float kReadSeconds = 30.f;

// The parameter is the level number. Each case keeps a trace file open while it plays, and the
// dialogs are counted from that file rather than from the screen, so one that opened and closed
// again is still found.
class OpeningHold : public testsupport::GameTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Input::UseScripted();
    // Process id and level number make the name unique, so cases run in parallel do not write into
    // each other's trace.
    tracePath_ = std::filesystem::temp_directory_path() /
                 ("skyguard-hold-" + std::to_string(::getpid()) + "-" +
                  std::to_string(GetParam()) + ".jsonl");
    // Open answers with an error text; an empty one means the file is open.
    ASSERT_EQ(trace_.Open(tracePath_.string()), "");
    game::RegisterScenes();
  }
  void TearDown() override {
    // Closed before the file is removed, so nothing is still writing to it.
    trace_.Close();
    std::filesystem::remove(tracePath_);
    GameTest::TearDown();
  }

  // Reads the trace again from its start on each call and counts the lines holding the fragment.
  // The match is on exact text, so it depends on "name" following "ev" directly with no spaces.
  int Dialogs(const std::string& name) const {
    std::ifstream in(tracePath_);
    const std::string fragment = "\"ev\":\"dialog\",\"name\":\"" + name + "\"";
    int n = 0;
    for (std::string l; std::getline(in, l);) n += l.find(fragment) != std::string::npos;
    return n;
  }

  // A missing object, one without a button, and a disabled or hidden button all give false.
  static bool Pressable(const char* name) {
    engine::SceneObject* o = Scene::Find(name);
    auto* b = o ? o->Get<engine::Button>() : nullptr;
    return b && b->interactable && b->isActiveAndEnabled();
  }

  // The player's health as a fraction: the robot's, or the fighter's on a fighting level.
  static float HeroHealth() {
    // A fighter on the player's side goes first; the robot is asked only when there is none. With
    // neither the result is 0, so a missing hero fails the full-health checks.
    for (engine::MeleeCharacter* c : engine::LiveList<engine::MeleeCharacter>::All())
      if (c->playerSide) return c->normalizedHealth();
    engine::SceneObject* robot = Scene::Find("Robot");
    auto* vitals = robot ? robot->Get<game::HeroControllerExtension>() : nullptr;
    return vitals ? vitals->healthLeft / vitals->totalHealth : 0.f;
  }

  std::filesystem::path tracePath_;
  app::TraceFile trace_;
};

TEST_P(OpeningHold, ObjectiveReadForHalfAMinuteStartsTheLevelUnhurt) {
  const int level = GetParam();
  StartLevel(level);

  if (level == 0) {
    // The tutorial opens with its first lesson, not an objective.
    engine().RunFor(20.f + kReadSeconds);
    EXPECT_EQ(Dialogs("objective"), 0);
  } else {
    ASSERT_TRUE(engine().RunUntil([] { return Pressable("ObjectiveOkButton"); }, 40.f))
        << "no objective dialog";
    engine().RunFor(kReadSeconds);
    // Still pressable after the wait: the dialog must not close by itself.
    ASSERT_TRUE(Pressable("ObjectiveOkButton")) << "the objective dialog went away unread";
    EXPECT_FLOAT_EQ(HeroHealth(), 1.f) << "hurt while the objective was open";
    EXPECT_FLOAT_EQ(game::GpUiManager::instance->timerFiller->fillAmount(), 1.f)
        << "the level timer ran while the objective was open";
    ASSERT_TRUE(engine::UiInteraction::PressButton("ObjectiveOkButton"));
    engine().Step();
    EXPECT_FLOAT_EQ(HeroHealth(), 1.f) << "play begins at full health";
    // Two more seconds of play give a second objective dialog the time to show up in the trace.
    engine().RunFor(2.f);
    EXPECT_EQ(Dialogs("objective"), 1) << "one objective dialog per opening";
  }
  EXPECT_EQ(Dialogs("fail"), 0);
  EXPECT_FALSE(GameConstants::levelFailed);
}

// The end of Range is left out, so this runs levels 0 to 19.
INSTANTIATE_TEST_SUITE_P(Levels, OpeningHold, ::testing::Range(0, 20),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
