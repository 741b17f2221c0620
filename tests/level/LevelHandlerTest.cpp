/*
 * Runs the level handler over small hand-built levels and checks what it announces, and when. A
 * journal component subscribes to the handler's static events and writes each one down with its
 * rounded game time, so a whole opening can be compared as a list of strings. The fixture builds
 * the journal first and the handler inactive; switching the handler on starts the timetable, so
 * the current level and the configurations must be set before that. Later tests cover object
 * activation, battle levels, a level without configuration, an unset start point and a second
 * handler.
 */
#include <string>
#include <vector>

#include "level/LevelHandler.h"
#include "state/GameConstants.h"
#include "support/GameFixture.h"

using engine::Scene;
using engine::SceneObject;
using game::GameConstants;
using game::LevelHandler;
using game::LevelModel;

namespace {

// Listens to the handler's events the way the hub does, writing "time:event(arg)".
class Journal : public engine::Component {
 public:
  std::vector<std::string> lines;
  // Subscribes as soon as the component is enabled, which has to be before the handler starts, or
  // the first announcements would be lost.
  void OnEnable() override {
    LevelHandler::SetLevelType.Add(this, &Journal::Type);
    LevelHandler::SetEnemiesToKill.Add(this, &Journal::Kill);
    LevelHandler::SetPickUpPosition.Add(this, &Journal::Pick);
    LevelHandler::ShowWeaponary.Add(this, &Journal::Weapons);
    LevelHandler::SetStartPosition.Add(this, &Journal::Place);
  }
  void Type(int t) { Note("type(" + std::to_string(t) + ")"); }
  void Kill(int n) { Note("kill(" + std::to_string(n) + ")"); }
  void Pick(engine::Transform* p) { Note("pick(" + p->gameObject().name() + ")"); }
  void Weapons() { Note("weapons"); }
  void Place(engine::Transform* p) { Note("place(" + p->gameObject().name() + ")"); }

 private:
  void Note(const std::string& what) {
    // Adding 0.5 before the cast rounds to the nearest second, so an event at 1.98 or 2.02 is
    // written as 2 and frame timing doesn't upset the comparison.
    lines.push_back(std::to_string(static_cast<int>(engine::Time::time() + 0.5)) + ":" + what);
  }
};

// Everything defaults to off, so a case names only the flags it is about.
struct Flags {
  bool shooting = false, rescue = false, dual = false, fighting = false;
  int criminals = 0;
};

class LevelHandlerTest : public testsupport::GameTest {
 protected:
  // Levels 0..count-1 under one handler object, inactive until the gameplay opens.
  SceneObject& Build(const std::vector<Flags>& levels) {
    Scene::BuildScope scope;
    SceneObject& hub = Scene::Create("hub");
    Scene::DontDestroyOnLoad(hub);  // so a test can read it after a scene load
    journal_ = &hub.Add<Journal>();
    SceneObject& handler = Scene::Create("LevelHandler");
    // Kept inactive while the levels are added, so the timetable can't start on a half-built
    // hierarchy.
    handler.SetActive(false);
    handler.Add<LevelHandler>();
    for (std::size_t i = 0; i < levels.size(); ++i) {
      // The configurations are the handler's only direct children and are added in order, so
      // child(i) is level i.
      SceneObject& cfg = Scene::Create("Level" + std::to_string(i), &handler);
      cfg.SetActive(false);
      auto& m = cfg.Add<LevelModel>();
      m.isShootingLevel = levels[i].shooting;
      m.isRescueLevel = levels[i].rescue;
      m.isDualLevel = levels[i].dual;
      m.isFightingLevel = levels[i].fighting;
      m.criminalCount = levels[i].criminals;
      m.objectiveText = "objective " + std::to_string(i);
      // The names "start" and "pick" are what the journal prints, as in "place(start)".
      m.startPosition = &Scene::Create("start", &cfg).transform();
      m.pickingPosition = &Scene::Create("pick", &cfg).transform();
    }
    return handler;
  }
  std::vector<std::string> Run(int level, const std::vector<Flags>& levels) {
    GameConstants::currentLevel = level;
    SceneObject& handler = Build(levels);
    handler.SetActive(true);
    // One second beyond the last entry of the timetable, which falls at 11.
    engine().RunFor(12);
    return journal_->lines;
  }
  Journal* journal_ = nullptr;
};

TEST_F(LevelHandlerTest, TimetableForEachKindOfLevel) {
  struct Case {
    Flags flags;
    std::vector<std::string> expected;
  };
  // A rescue level that is also a shooting level announces both types and the pick-up point but no
  // kill target, even with 4 criminals. A fighting level gets no weapons, and one without flags is
  // only placed.
  const Case cases[] = {
      {{.shooting = true, .criminals = 5},
       {"2:type(1)", "2:kill(5)", "9:weapons", "11:place(start)"}},
      {{.dual = true, .criminals = 3},
       {"2:type(3)", "2:pick(pick)", "2:kill(3)", "9:weapons", "11:place(start)"}},
      {{.shooting = true, .rescue = true, .criminals = 4},
       {"2:type(1)", "2:type(2)", "2:pick(pick)", "9:weapons", "11:place(start)"}},
      {{.fighting = true, .criminals = 2}, {"2:type(4)", "11:place(start)"}},
      {{}, {"11:place(start)"}},
  };
  for (const auto& c : cases) {
    // The journal writes absolute game time, so the clock must start again for each case;
    // otherwise the second would begin at 12 + 2 = 14 instead of 2.
    engine().ResetForTests();
    EXPECT_EQ(Run(0, {c.flags}), c.expected);
  }
}

TEST_F(LevelHandlerTest, FightingLevelSetsItsTargetSilentlyAndActivatesItsObjects) {
  GameConstants::currentLevel = 1;
  SceneObject& handler = Build({{}, {.fighting = true, .criminals = 2}});
  handler.SetActive(true);
  auto* lh = handler.Get<LevelHandler>();
  engine().RunFor(2.1f);
  // The target is stored in the handler without a kill event; the timetable test shows that a
  // fighting level announces only its type.
  EXPECT_EQ(lh->criminalsToKill, 2);
  EXPECT_FALSE(handler.child(1)->activeSelf());
  engine().RunFor(7);
  EXPECT_TRUE(handler.child(1)->activeSelf());
  EXPECT_FALSE(handler.child(0)->activeSelf());
  EXPECT_EQ(LevelHandler::instance.get(), lh);
}

TEST_F(LevelHandlerTest, BattleLevelLogsAndAnnouncesOnlyItsType) {
  engine::LogCapture log;
  // Eighteen entries make index 17 exist; its 9 criminals must not appear as "kill(9)".
  std::vector<Flags> levels(18);
  levels[17] = {.shooting = true, .criminals = 9};
  EXPECT_EQ(Run(17, levels),
            (std::vector<std::string>{"2:type(1)", "9:weapons", "11:place(start)"}));
  EXPECT_TRUE(log.Contains("PlayingWarRobots"));
}

TEST_F(LevelHandlerTest, MissingConfigurationReturnsToTheMainMenu) {
  engine::LogCapture log;
  bool loaded = false;
  engine::SceneManager::Register("Loading", [&] { loaded = true; });
  // Set to true beforehand, so finding it false shows that the handler cleared it.
  GameConstants::PlayLevel = true;
  // Only level 0 is configured while level 4 is asked for, so the handler loads the scene
  // "Loading" and announces nothing.
  EXPECT_TRUE(Run(4, {{.shooting = true}}).empty());
  EXPECT_TRUE(loaded);
  EXPECT_FALSE(GameConstants::PlayLevel);
  EXPECT_TRUE(log.Contains("no level configuration for level 4"));
}

TEST_F(LevelHandlerTest, UnsetStartPointFailsOnlyThePlacementWithALogLine) {
  engine::LogCapture log;
  GameConstants::currentLevel = 0;
  SceneObject& handler = Build({{.shooting = true, .criminals = 1}});
  handler.child(0)->Get<LevelModel>()->startPosition = nullptr;
  handler.SetActive(true);
  engine().RunFor(12);
  // The earlier announcements come as usual; only "11:place(start)" is missing.
  EXPECT_EQ(journal_->lines, (std::vector<std::string>{"2:type(1)", "2:kill(1)", "9:weapons"}));
  EXPECT_TRUE(log.Contains("missing reference 'startPosition'"));
}

TEST_F(LevelHandlerTest, SecondHandlerDoesNotReplaceTheFirst) {
  auto& first = Scene::Create("a").Add<LevelHandler>();
  Scene::Create("b").Add<LevelHandler>();
  EXPECT_EQ(LevelHandler::instance.get(), &first);
}

}  // namespace
