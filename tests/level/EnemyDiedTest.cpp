#include <string>
#include <vector>

#include "level/EnemyDied.h"
#include "platform/melee/EnemyFighter.h"
#include "platform/melee/MeleeFighter.h"
#include "support/GameFixture.h"

using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using game::EnemyDied;

namespace {

// Fighters with their EnemyDied, and a journal of what happened when.
class EnemyDiedTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    EnemyDied::showLevelFailDialogue = [this] { Note("fail"); };
  }
  void TearDown() override {
    EnemyDied::showLevelFailDialogue = nullptr;
    GameTest::TearDown();
  }

  template <class Fighter>
  EnemyDied& Make(const std::string& name) {
    Scene::BuildScope scope;
    SceneObject& o = Scene::Create(name);
    o.Add<Fighter>();
    auto& died = o.Add<EnemyDied>();
    died.OnDead.Add([this] { Note("dead"); });
    return died;
  }
  static engine::MeleeCharacter& CharacterOf(EnemyDied& d) {
    return *d.gameObject().Get<engine::MeleeCharacter>();
  }
  void Note(const std::string& what) {
    journal.push_back(what + "@" +
                      std::to_string(static_cast<int>(engine::Time::time() * 10 + 0.5)));
  }

  std::vector<std::string> journal;
};

TEST_F(EnemyDiedTest, EnemyFighterCountsTwoSecondsAfterItsDeathThenSwitchesOff) {
  EnemyDied& died = Make<engine::EnemyFighter>("Thug");
  SceneObject& thug = died.gameObject();
  ASSERT_TRUE(died.listening());
  engine().RunFor(1.f);
  CharacterOf(died).ApplyDamage(1000.f);
  engine().RunFor(1.9f);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(thug.activeSelf());
  engine().RunFor(0.2f);
  EXPECT_EQ(journal, (std::vector<std::string>{"dead@30"}));
  EXPECT_FALSE(thug.activeSelf());
  EXPECT_FALSE(thug.destroyed());
}

TEST_F(EnemyDiedTest, PlayersFighterFailsTheLevelThenIsDestroyed) {
  EnemyDied& died = Make<engine::MeleeFighter>(EnemyDied::kPlayerFighterName);
  Ref<SceneObject> fighter(died.gameObject());
  CharacterOf(died).ApplyDamage(1000.f);
  engine().RunFor(2.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"fail@20", "dead@20"}))
      << "the failure is asked for before the listeners run";
  EXPECT_EQ(fighter.get(), nullptr);
}

TEST_F(EnemyDiedTest, OnlyThePlayersFighterFailsTheLevel) {
  // A fighter of the player's side that is not the player's own one is handled as an enemy.
  EnemyDied& died = Make<engine::MeleeFighter>("Sparring Partner");
  CharacterOf(died).ApplyDamage(1000.f);
  engine().RunFor(2.5f);
  EXPECT_EQ(journal, (std::vector<std::string>{"dead@20"}));
}

TEST_F(EnemyDiedTest, ExtraBlowsAfterDeathChangeNothing) {
  EnemyDied& died = Make<engine::MeleeFighter>(EnemyDied::kPlayerFighterName);
  CharacterOf(died).ApplyDamage(1000.f);
  CharacterOf(died).ApplyDamage(1000.f);
  CharacterOf(died).onDead.Invoke();  // even a stray repeat of the kit's event
  engine().RunFor(3.f);
  EXPECT_EQ(journal, (std::vector<std::string>{"fail@20", "dead@20"}));
}

TEST_F(EnemyDiedTest, WithoutAFighterItDoesNothing) {
  SceneObject& prop = Scene::Create("Crate");
  auto& died = prop.Add<EnemyDied>();
  engine().RunFor(3.f);
  EXPECT_FALSE(died.listening());
  EXPECT_TRUE(prop.activeSelf());
}

}  // namespace
