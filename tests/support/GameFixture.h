#pragma once
// Game tests start from a fresh process: engine, shared game state and an empty in-memory
// preference store.
#include "ads/AdManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/enemykit/NPCAttack.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"
#include "state/SavedValues.h"
#include "support/EngineFixture.h"

namespace testsupport {

class GameTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::GameConstants::ResetToInitial();
    engine::PlayerPrefs::Reset();
    game::SavedValues::ForgetReportsForTests();
    game::AdManager::ResetForTests();
    engine::Audio::Reset();
    engine::NPCAttack::ResetHooks();
  }
  void TearDown() override {
    EngineTest::TearDown();
    game::GameConstants::ResetToInitial();
    engine::PlayerPrefs::Reset();
    game::AdManager::ResetForTests();
    engine::Audio::Reset();
    engine::NPCAttack::ResetHooks();
  }

  // Starts a level the way the robot selection's select button does (the test registers the
  // scenes): unlocked, chosen, and "Loading" loaded.
  static void StartLevel(int level) {
    engine::PlayerPrefs::SetInt(game::MyPlayerPrefs::LevelsUnlocked, level);
    game::GameConstants::currentLevel = level;
    game::GameConstants::PlayLevel = true;
    engine::SceneManager::LoadImmediately("Loading");
  }

  // A button a finger could press now: shown, enabled and interactable.
  static bool Pressable(const char* name) {
    engine::SceneObject* o = engine::Scene::Find(name);
    auto* b = o ? o->Get<engine::Button>() : nullptr;
    return b && b->interactable && b->isActiveAndEnabled();
  }
};

}  // namespace testsupport
