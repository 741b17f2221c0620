/*
 * Checks how EnemyDied turns a fighter's death into a result two seconds later. The player's own
 * fighter fails the level, runs the OnDead listeners and is destroyed; another fighter runs the
 * listeners and is switched off. Tests create a fighter with Make, kill it through ApplyDamage,
 * move the engine clock on and then read the journal and the HUD's fail dialog. Journal entries
 * end in tenths of a second of engine time, so "dead@20" means two seconds after the start.
 */
#include <string>
#include <vector>

#include "hud/GpUiManager.h"
#include "hud/HudBuilder.h"
#include "level/EnemyDied.h"
#include "platform/melee/EnemyFighter.h"
#include "platform/melee/MeleeFighter.h"
#include "state/GameConstants.h"
#include "support/GameFixture.h"

using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using game::EnemyDied;
using game::GameConstants;
using game::GpUiManager;

namespace {

// A fighting level's HUD and fighters with their EnemyDied; each OnDead notes the time and
// whether the level had failed by then.
class EnemyDiedTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GameConstants::currentLevel = 4;
    hud = &game::HudBuilder::Build(Scene::Create("Canvas"));
    hud->gameObject().SetActive(true);
  }

  // The fighter component goes on before EnemyDied, which listens to it. The object's name matters
  // too: it decides whether the death counts as the player's.
  template <class Fighter>
  EnemyDied& Make(const std::string& name) {
    Scene::BuildScope scope;
    SceneObject& o = Scene::Create(name);
    o.Add<Fighter>();
    auto& died = o.Add<EnemyDied>();
    died.OnDead.Add([this] {
      // Adding 0.5 before the cast rounds to the nearest tenth, so a frame landing at 2.017 s
      // gives 20.67 and is written as 20. levelFailed is read as the listener runs, which exposes
      // the order of failing and notifying.
      journal.push_back(std::string(GameConstants::levelFailed ? "dead after fail@" : "dead@") +
                        std::to_string(static_cast<int>(engine::Time::time() * 10 + 0.5)));
    });
    return died;
  }
  // Looks the component up by its base type, so it serves both EnemyFighter and MeleeFighter.
  static engine::MeleeCharacter& CharacterOf(EnemyDied& d) {
    return *d.gameObject().Get<engine::MeleeCharacter>();
  }
  bool FailDialogShown() const { return hud->levelFailDialogue->activeSelf(); }

  GpUiManager* hud = nullptr;
  std::vector<std::string> journal;
};

TEST_F(EnemyDiedTest, EnemyFighterCountsTwoSecondsAfterItsDeathThenSwitchesOff) {
  EnemyDied& died = Make<engine::EnemyFighter>("Thug");
  SceneObject& thug = died.gameObject();
  ASSERT_TRUE(died.listening());
  // One second passes before the blow, so the death is due at 3 s and the journal reads 30, which
  // shows the delay runs from the death.
  engine().RunFor(1.f);
  CharacterOf(died).ApplyDamage(1000.f);
  // 1.9 s and then 2.1 s after the death bracket the two-second delay.
  engine().RunFor(1.9f);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(thug.activeSelf());
  engine().RunFor(0.2f);
  EXPECT_EQ(journal, (std::vector<std::string>{"dead@30"}));
  EXPECT_FALSE(thug.activeSelf());
  EXPECT_FALSE(thug.destroyed());
  EXPECT_FALSE(FailDialogShown()) << "an enemy's death never fails the level";
}

TEST_F(EnemyDiedTest, PlayersFighterFailsTheLevelThenIsDestroyed) {
  EnemyDied& died = Make<engine::MeleeFighter>(EnemyDied::kPlayerFighterName);
  // A Ref reads as null once its object is destroyed, so it can be asked after the fighter is
  // gone; the died reference cannot.
  Ref<SceneObject> fighter(died.gameObject());
  CharacterOf(died).ApplyDamage(1000.f);
  engine().RunFor(1.9f);
  EXPECT_FALSE(FailDialogShown());
  engine().RunFor(0.2f);
  EXPECT_TRUE(FailDialogShown());
  EXPECT_EQ(journal, (std::vector<std::string>{"dead after fail@20"}))
      << "the failure is asked for before the listeners run";
  EXPECT_EQ(fighter.get(), nullptr);
}

TEST_F(EnemyDiedTest, CompletedLevelIsNotFailedByALateDeath) {
  EnemyDied& died = Make<engine::MeleeFighter>(EnemyDied::kPlayerFighterName);
  CharacterOf(died).ApplyDamage(1000.f);
  engine().RunFor(1.f);
  hud->ShowLevelCompleteDialogue();  // the last enemy went down first
  // The death is now 2.5 s old, past the moment it would have failed the level.
  engine().RunFor(1.5f);
  EXPECT_FALSE(FailDialogShown());
  EXPECT_TRUE(GameConstants::levelComplete);
  EXPECT_EQ(journal.size(), 1u) << "the listeners still run";
}

TEST_F(EnemyDiedTest, OnlyThePlayersFighterFailsTheLevel) {
  // A fighter of the player's side that is not the player's own one is handled as an enemy.
  EnemyDied& died = Make<engine::MeleeFighter>("Sparring Partner");
  CharacterOf(died).ApplyDamage(1000.f);
  engine().RunFor(2.5f);
  // The component is the same as the player's fighter has; the name alone makes the difference.
  EXPECT_EQ(journal, (std::vector<std::string>{"dead@20"}));
  EXPECT_FALSE(FailDialogShown());
}

TEST_F(EnemyDiedTest, ExtraBlowsAfterDeathChangeNothing) {
  EnemyDied& died = Make<engine::MeleeFighter>(EnemyDied::kPlayerFighterName);
  CharacterOf(died).ApplyDamage(1000.f);
  CharacterOf(died).ApplyDamage(1000.f);
  // Three death signals at one instant must still give one journal entry and raise levelFailCount
  // once.
  CharacterOf(died).onDead.Invoke();  // even a stray repeat of the kit's event
  engine().RunFor(3.f);
  EXPECT_EQ(journal, (std::vector<std::string>{"dead after fail@20"}));
  EXPECT_EQ(GameConstants::levelFailCount, 1);
}

TEST_F(EnemyDiedTest, WithoutAHudTheDeathIsStillHandled) {
  Scene::Destroy(hud->gameObject());
  // Lets the destruction of the HUD finish before the fighter is created.
  Frames(1);
  engine::LogCapture log;
  EnemyDied& died = Make<engine::MeleeFighter>(EnemyDied::kPlayerFighterName);
  Ref<SceneObject> fighter(died.gameObject());
  CharacterOf(died).ApplyDamage(1000.f);
  engine().RunFor(2.1f);
  EXPECT_EQ(log.Count("no HUD"), 1);
  // No HUD means no failure was recorded, hence plain "dead", yet the listeners ran and the
  // fighter is destroyed as usual.
  EXPECT_EQ(journal, (std::vector<std::string>{"dead@20"}));
  EXPECT_EQ(fighter.get(), nullptr);
}

TEST_F(EnemyDiedTest, WithoutAFighterItDoesNothing) {
  SceneObject& prop = Scene::Create("Crate");
  auto& died = prop.Add<EnemyDied>();
  // Three seconds is longer than the two-second delay, so a wrongly started countdown would have
  // switched the crate off.
  engine().RunFor(3.f);
  EXPECT_FALSE(died.listening());
  EXPECT_TRUE(prop.activeSelf());
}

}  // namespace
