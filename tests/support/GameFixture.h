#pragma once
// Game tests start from a fresh process: engine, shared game state and an empty in-memory
// preference store.
#include "ads/AdManager.h"
#include "platform/audio/Audio.h"
#include "platform/enemykit/NPCAttack.h"
#include "platform/prefs/PlayerPrefs.h"
#include "state/GameConstants.h"
#include "support/EngineFixture.h"

namespace testsupport {

class GameTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::GameConstants::ResetToInitial();
    engine::PlayerPrefs::Reset();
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
};

}  // namespace testsupport
