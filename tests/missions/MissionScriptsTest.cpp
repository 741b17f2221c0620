// The mission scripts on small fixtures: their timetables and the rules the levels rely on.
#include <gtest/gtest.h>

#include <set>

#include "missions/CarBlastHandler.h"
#include "missions/HiestHandler.h"
#include "missions/PersonHitHandler.h"
#include "missions/RobotBattleHandler.h"
#include "missions/TriosLevelHandler.h"
#include "missions/TutorialHandler.h"
#include "missions/TutorialWalkPoint.h"
#include "platform/anim/Animation.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GameConstants.h"
#include "support/GameFixture.h"

namespace {

using engine::Scene;
using engine::SceneObject;
using game::GameConstants;

// Tests create a handler's host inactive, fill the fields and only then activate it, so the script
// starts with its settings in place. Durations are differences on the engine's clock.
class MissionScriptsTest : public testsupport::GameTest {
 protected:
  SceneObject& Obj(const std::string& name, bool active = true) {
    SceneObject& o = Scene::Create(name);
    o.SetActive(active);
    return o;
  }
  // Runs until the event is raised; the game time it took, or -1.
  template <class E>
  float TimeUntil(E& event, float limit) {
    // The listener writes to this local by reference, so it has to be removed before the function
    // returns.
    bool raised = false;
    const auto id = event.Add([&raised] { raised = true; });
    const float start = engine::Time::time();
    const bool ok = engine().RunUntil([&] { return raised; }, limit);
    event.Remove(id);
    // The -1 of a timeout lies outside each caller's tolerance, so their EXPECT_NEAR fails without
    // a separate check.
    return ok ? engine::Time::time() - start : -1.f;
  }
};

// One level's settings and the state expected when its objective appears. The real officers need
// no field of their own: they must be active exactly when dual is set.
struct HeistCase {
  int level;
  bool dual;
  bool officerShot;
  bool dummyOfficersStay;
};

class HeistOfficers : public MissionScriptsTest, public ::testing::WithParamInterface<HeistCase> {};

// Plays the opening once per case and checks the scene at the moment the objective is raised. The
// criminals start active and must be hidden by the activation itself, before a step has run.
TEST_P(HeistOfficers, ShotAndRemovedAsTheLevelSays) {
  const HeistCase c = GetParam();
  GameConstants::currentLevel = c.level;
  SceneObject& host = Obj("Heist", false);
  auto& heist = host.Add<game::HiestHandler>();
  SceneObject& officers = Obj("DummyOfficers");
  SceneObject& real = Obj("RealOfficers", false);
  SceneObject& criminals = Obj("RealCriminals");
  auto& shot = Obj("OfficerToDie").Add<engine::Animation>();
  shot.AddClip("GotShot", 10.f);  // still playing when the scene ends
  heist.dummyOfficers = officers;
  heist.realOfficers = real;
  heist.realCriminals = criminals;
  heist.OfficerToDie = shot;
  heist.isDualLevel = c.dual;
  heist.delayTime = 2.5f;
  host.SetActive(true);
  EXPECT_FALSE(criminals.activeSelf()) << "the doubles act first";
  // With delayTime 2.5 the first part takes no time and the scene lasts 4 s.
  EXPECT_NEAR(TimeUntil(game::HiestHandler::ShowLevelObjective, 6.f), 4.f, 0.05f);
  EXPECT_TRUE(criminals.activeSelf());
  EXPECT_EQ(shot.IsPlaying("GotShot"), c.officerShot);
  EXPECT_EQ(officers.activeSelf(), c.dummyOfficersStay);
  EXPECT_EQ(real.activeSelf(), c.dual);
}

// Levels 8, 12 and 13 are all dual yet end differently, so the handler has to look at the level
// number and not at the flag alone. Level 3 is the one case that is not dual.
INSTANTIATE_TEST_SUITE_P(Levels, HeistOfficers,
                         ::testing::Values(HeistCase{8, true, true, false},
                                           HeistCase{12, true, false, true},
                                           HeistCase{13, true, false, false},
                                           HeistCase{3, false, false, true}));

TEST_F(MissionScriptsTest, CarsExplodeOnTheirTimesAndBurnHalfASecondLater) {
  SceneObject& host = Obj("Blast", false);
  auto& blast = host.Add<game::CarBlastHandler>();
  // These are waits, not clock times: 2, 1 and 1 must give explosions at 2, 4 and 6 s. A wait of 1
  // s makes a gap of 2 s, so a further second passes between cars.
  blast.explosion1Time = 2.f;
  blast.explosion2Time = 1.f;
  blast.explosion3Time = 1.f;
  for (int k = 0; k < 3; ++k) {
    blast.cars.emplace_back(&Obj("Car" + std::to_string(k)));
    blast.burnedCars.emplace_back(&Obj("Burned" + std::to_string(k), false));
    blast.explosion.emplace_back(&Obj("Explosion" + std::to_string(k), false));
  }
  host.SetActive(true);
  const float expected[] = {2.f, 4.f, 6.f};
  float t = 0.f;
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(engine().RunUntil([&] { return blast.explosion[k]->activeSelf(); }, 8.f));
    t = engine::Time::time();
    EXPECT_NEAR(t, expected[k], 0.05f) << "car " << k;
    EXPECT_TRUE(blast.cars[k]->activeSelf());
    // Just past the half second after which the burned car replaces the whole one, and well short
    // of the next explosion, which the loop still has to time.
    engine().RunFor(0.55f);
    EXPECT_FALSE(blast.cars[k]->activeSelf());
    EXPECT_TRUE(blast.burnedCars[k]->activeSelf());
  }
}

TEST_F(MissionScriptsTest, PedestrianHitShowsTheTrafficCarWithTheObjective) {
  SceneObject& host = Obj("PersonHit", false);
  auto& hit = host.Add<game::PersonHitHandler>();
  SceneObject& car = Obj("TrafficCar");
  hit.trafficCar = car;
  hit.walkingPerson = Obj("Walker");
  hit.walkingDelay = 1.f;
  hit.hitDelay = 2.f;
  host.SetActive(true);
  EXPECT_FALSE(car.activeSelf()) << "held back while the scene plays";
  bool carAtObjective = false;
  // Samples the car inside the event itself. The flag would also stay false if the event never
  // came, but then the timing check below fails on the -1.
  const auto id =
      game::PersonHitHandler::ShowLevelObjective.Add([&] { carAtObjective = car.activeSelf(); });
  EXPECT_NEAR(TimeUntil(game::PersonHitHandler::ShowLevelObjective, 12.f), 9.f, 0.05f);
  engine().Step();
  game::PersonHitHandler::ShowLevelObjective.Remove(id);
  EXPECT_TRUE(car.activeSelf());
  EXPECT_FALSE(hit.walkingPerson->activeSelf());
  EXPECT_FALSE(carAtObjective) << "the car comes back right after the objective, same step";
}

class RobotWaves : public MissionScriptsTest {
 protected:
  // List order gives the indices that newPositions and lastSpawnPosition use, so P0 is index 0.
  // The host is handed back inactive, and the tests call the handler's methods themselves. The
  // prefab's tag lets them count robots.
  game::RobotBattleHandler& Battle(int points, int min, int max) {
    SceneObject& host = Obj("Battle", false);
    auto& b = host.Add<game::RobotBattleHandler>();
    for (int i = 0; i < points; ++i) b.spawnPositions.emplace_back(&Obj("P" + std::to_string(i)));
    b.minimumEnemiesToSpawn = min;
    b.maximumEnemiesToSpawn = max;
    b.enemyPrefab = engine::Prefab{"Robot", [](SceneObject& r) { r.SetTag("Enemy"); }};
    host.SetActive(true);
    host.SetActive(false);  // awake, without its opening
    return b;
  }
};

// The maximum is exclusive: with 2 and 3, each of the 50 draws must give 2. The remembered count
// has to match the size just drawn.
TEST_F(RobotWaves, WaveSizeStaysInsideTheRange) {
  auto& b = Battle(5, 2, 3);
  for (int i = 0; i < 50; ++i) {
    b.SelectSpawnPositions();
    EXPECT_EQ(b.numberOfEnemiesToSpawn, 2);
    EXPECT_EQ(b.lastEnemiesCount(), 2);
  }
}

// The previous wave holds 1 and 3 of five points, which leaves 0, 2 and 4 for the first enemy. The
// set gathers where the second one lands.
TEST_F(RobotWaves, OnlyTheFirstEnemyKeepsOffThePreviousWavesPoints) {
  auto& b = Battle(5, 2, 3);
  std::set<int> seenSecond;
  for (int i = 0; i < 200; ++i) {
    // Set again before each draw so that all rounds face the same previous wave. Round 0 has no
    // matching enemy count yet and is not checked.
    b.lastSpawnPosition = {1, 3};
    b.SelectSpawnPositions();  // lastEnemiesCount is 2 after the first round
    if (i == 0) continue;
    EXPECT_TRUE(b.newPositions[0] == 0 || b.newPositions[0] == 2 || b.newPositions[0] == 4)
        << b.newPositions[0];
    seenSecond.insert(b.newPositions[1]);
  }
  EXPECT_TRUE(seenSecond.count(1) || seenSecond.count(3)) << "the second may land anywhere";
}

// Two points and a wave of two leave no index free. If the selection kept redrawing, this test
// would hang instead of reporting a failure.
TEST_F(RobotWaves, AWaveThatTookEveryPointDoesNotStallTheNext) {
  auto& b = Battle(2, 2, 3);
  for (int i = 0; i < 20; ++i) {
    b.lastSpawnPosition = {0, 1};
    b.SelectSpawnPositions();  // would redraw for ever if it insisted on a free point
    EXPECT_EQ(b.numberOfEnemiesToSpawn, 2);
  }
}

// Two calls in a row with no robot removed, so both waves stand in the scene: 2 + 2 = 4. The
// announced number is the latest wave's alone, 2. wavesCleared is static and must be 0 when the
// test begins.
TEST_F(RobotWaves, EachClearedWaveCountsAndSpawnsTheNext) {
  GameConstants::currentLevel = 17;
  auto& b = Battle(4, 2, 3);
  int announced = 0;
  const auto id = game::RobotBattleHandler::SetEnemiesToKill.Add([&](int n) { announced = n; });
  b.ManageEnemies();
  b.ManageEnemies();
  engine().Step();
  game::RobotBattleHandler::SetEnemiesToKill.Remove(id);
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(Scene::FindAllWithTag("Enemy").size(), 4u);
  EXPECT_EQ(game::RobotBattleHandler::wavesCleared, 2);
  EXPECT_EQ(game::RobotBattleHandler::BestWaves(), 2);
}

// Fade steps: in while alpha <= 0.9, out while alpha >= 0.01.
class GangFade : public MissionScriptsTest {};

// Three signs mark the fade's course: the black object turns active at the call, the exit event
// comes at the turn, and the object turns inactive at the end, 3.3 s in all.
TEST_F(GangFade, TenthStepsTurnAfterNineStepsEachWay) {
  GameConstants::currentLevel = 15;
  SceneObject& host = Obj("Gang", false);
  auto& gang = host.Add<game::TriosLevelHandler>();
  SceneObject& black = Obj("Black", false);
  gang.blackImage = black.Add<engine::Image>();
  SceneObject& second = Obj("PickingPosition2", false);
  gang.pickingPosition2 = second;
  gang.fadeAmount = 0.1f;
  gang.fadeDelay = 0.1f;
  host.SetActive(true);
  engine::Transform* announced = nullptr;
  const auto pickId =
      game::TriosLevelHandler::SetPickUpPosition.Add([&](engine::Transform* t) { announced = t; });
  engine().RunFor(20.f);  // through the opening
  // Cleared so that a position announced during the opening cannot pass for the one the fade must
  // announce.
  announced = nullptr;
  const float start = engine::Time::time();
  gang.ShowCriminals();
  EXPECT_TRUE(black.activeSelf());
  const float turn = TimeUntil(game::TriosLevelHandler::OnExitPickingPosition, 5.f);
  // 0.5 s, then nine steps of 0.1 s: the kept alpha reaches just above 0.9.
  EXPECT_NEAR(turn, 0.5f + 9 * 0.1f, 0.05f);
  EXPECT_GT(gang.temp.a, 0.9f);
  EXPECT_EQ(announced, &second.transform());
  ASSERT_TRUE(engine().RunUntil([&] { return !black.activeSelf(); }, 5.f));
  // One second at full black, then nine steps out.
  EXPECT_NEAR(engine::Time::time() - start, 0.5f + 0.9f + 1.f + 0.9f, 0.1f);
  EXPECT_LT(gang.temp.a, 0.01f);
  game::TriosLevelHandler::SetPickUpPosition.Remove(pickId);
}

// A step of 0 never moves alpha past 0.9. The 30 s limit only tells an end from no end; it does
// not fix the fade's length.
TEST_F(GangFade, AFadeAmountThatCouldNeverFinishEndsAnyway) {
  SceneObject& host = Obj("Gang", false);
  auto& gang = host.Add<game::TriosLevelHandler>();
  SceneObject& black = Obj("Black", false);
  gang.blackImage = black.Add<engine::Image>();
  gang.fadeAmount = 0.f;
  host.SetActive(true);
  gang.ShowCriminals();
  EXPECT_TRUE(engine().RunUntil([&] { return !black.activeSelf(); }, 30.f));
}

// At 1e-9 a step, 0.9 is some 900 million steps of 0.05 s away. The limit of 12.5 s is 10 s of
// steps, 1.5 s of pauses and 1 s to spare.
TEST_F(GangFade, AFadeTooFineToEndInTenSecondsIsCoarsened) {
  SceneObject& host = Obj("Gang", false);
  auto& gang = host.Add<game::TriosLevelHandler>();
  SceneObject& black = Obj("Black", false);
  gang.blackImage = black.Add<engine::Image>();
  gang.fadeAmount = 1e-9f;
  gang.fadeDelay = 0.05f;
  host.SetActive(true);
  gang.ShowCriminals();
  // The steps' ten seconds and the fade's own pauses.
  EXPECT_TRUE(engine().RunUntil([&] { return !black.activeSelf(); }, 12.5f));
}

// Wires up a whole tutorial but leaves its host inactive, so a test can still move the player
// before the start. The seven texts differ, so Text() tells which lesson is showing.
class TutorialFixture : public MissionScriptsTest {
 protected:
  void SetUp() override {
    MissionScriptsTest::SetUp();
    host = &Obj("Tutorial", false);
    tutorial = &host->Add<game::TutorialHandler>();
    tutorial->tutorialTexts = {"t0", "t1", "t2", "t3", "t4", "t5", "t6"};
    black = &Obj("Black", false);
    tutorial->blackImage = black->Add<engine::Image>();
    fly = &Obj("Fly");
    tutorial->FlyButton = fly;
    heading = &Obj("Heading", false);
    tutorial->tutorialHeading = heading;
    tutorial->tutorialTextField = Obj("Text").Add<engine::Text>();
    start = &Obj("Start");
    start->transform().SetPosition({1.f, 0.f, 2.f});
    tutorial->StartPosition = start->transform();
    player = &Obj("Player");
    player->SetTag("Player");
    player->Add<engine::SphereCollider>().SetRadius(0.5f);
    tutorial->myPlayer = player->transform();
    tutorial->secondPosition = Obj("Second", false);
    // Quarters are exact in floating point: alpha passes 0.9 on the fourth step, at 1, and falls
    // below 0.01 on the fourth step back, at 0. With 1.5 s of pauses a fade takes 1.9 s.
    tutorial->fadeAmount = 0.25f;
    tutorial->fadeDelay = 0.05f;
  }
  std::string Text() const { return tutorial->tutorialTextField->text; }
  SceneObject *host, *black, *fly, *heading, *start, *player;
  game::TutorialHandler* tutorial;
};

TEST_F(TutorialFixture, QuarterStepsFadeInFourAndOutFour) {
  player->transform().SetPosition({50.f, 0.f, 50.f});
  host->SetActive(true);
  engine().Step();
  ASSERT_TRUE(black->activeSelf());
  EXPECT_FALSE(fly->activeSelf()) << "the fly button waits for its lesson";
  const float begin = engine::Time::time();
  ASSERT_TRUE(engine().RunUntil([&] { return !black->activeSelf(); }, 5.f));
  EXPECT_NEAR(engine::Time::time() - begin, 1.5f + 8 * 0.05f, 0.06f);
  EXPECT_EQ(player->transform().position(), start->transform().position());
  EXPECT_TRUE(heading->activeSelf());
  EXPECT_EQ(Text(), "t0");
}

// Drives the lessons by calling the handlers directly, without physics or a real button. What a
// press does depends on the stage: the first opens the flight lesson, the two before the target
// leave the text alone, and the one after FinalPointReached ends the tutorial.
TEST_F(TutorialFixture, WalkPointActsOnceAndTheFlyButtonEndsTheTutorialOnlyAfterTheTarget) {
  host->SetActive(true);
  engine().RunFor(3.f);
  SceneObject& point = Obj("PlayerPoint");
  point.Add<engine::SphereCollider>().SetIsTrigger(true);
  auto& walk = point.Add<game::TutorialWalkPoint>();
  walk.tutorialHandler = *tutorial;
  tutorial->playerPoint = point;
  int disabled = 0;
  const auto id = game::TutorialHandler::DisableJoyStick.Add([&] { ++disabled; });
  engine::Collider& robot = *player->Get<engine::Collider>();
  walk.OnTriggerEnter(robot);
  walk.OnTriggerEnter(robot);
  EXPECT_EQ(disabled, 1) << "a walk point acts once";
  // Second fade, then the touch-pad lesson shows the fly button after 6 s.
  ASSERT_TRUE(engine().RunUntil([&] { return fly->activeSelf(); }, 12.f));
  EXPECT_EQ(Text(), "t2");
  int completed = 0;
  const auto doneId = game::TutorialHandler::LevelCompleteHandler.Add([&] { ++completed; });
  tutorial->FlyButtonClicked();
  EXPECT_TRUE(fly->activeSelf()) << "the lesson asks for flight";
  EXPECT_EQ(Text(), "t3");
  ASSERT_TRUE(engine().RunUntil([&] { return tutorial->secondPosition->activeSelf(); }, 13.f));
  EXPECT_EQ(Text(), "t5");
  tutorial->FlyButtonClicked();  // landing and taking off again on the way
  tutorial->FlyButtonClicked();
  // Longer than the 4 s that completion takes after the final press, so a completion started by
  // either of these two presses would be counted.
  engine().RunFor(5.f);
  EXPECT_EQ(completed, 0) << "no way to end the tutorial before the target";
  EXPECT_EQ(Text(), "t5");
  game::TutorialHandler::LevelCompleteHandler.Remove(doneId);
  tutorial->FinalPointReached();
  EXPECT_EQ(disabled, 2);
  EXPECT_TRUE(fly->activeSelf());
  EXPECT_EQ(Text(), "t6");
  tutorial->FlyButtonClicked();
  EXPECT_NEAR(TimeUntil(game::TutorialHandler::LevelCompleteHandler, 6.f), 4.f, 0.05f);
  // The host has to switch itself off within about a second of completion; the 0.05 s allows for
  // the step size.
  engine().RunFor(1.05f);
  EXPECT_FALSE(host->activeSelf());
  game::TutorialHandler::DisableJoyStick.Remove(id);
}

}  // namespace
