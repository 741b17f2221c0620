// Carrying a rescued person: the pick-up marker, the pick-up animation's hand-overs, the person
// swap, the destination marker, and the gang levels' drop point and exit.
#include <algorithm>

#include "HubFixture.h"
#include "platform/anim/Animator.h"
#include "platform/ui/UiInteraction.h"
#include "state/Progress.h"

namespace hubtest {
namespace {

// Opens rescue level 7, starts play and counts how often the pick-up event is raised.
class RescueLevel : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    game::PickUpHandler::OnPickingPosition.Add([this] { ++pickUps; });
    BuildAndOpen(7, Rescue());
    PlayFromSetup();
    body = robot->Get<engine::Rigidbody>();
  }
  // Puts the robot at `where` and lets physics report what it entered.
  void MoveRobotTo(glm::vec3 where) {
    body->SetPosition(where);
    // Clears any speed left from flying or falling, which could carry the robot away from the spot
    // before the trigger is reported.
    body->SetVelocity(glm::vec3(0.f));
    // A trigger is only reported when physics steps, so moving the body alone would change
    // nothing.
    engine().RunFor(0.1f);
  }
  bool PickUpButtonShown() const { return hud->rescueControls[0]->activeSelf(); }

  engine::Rigidbody* body = nullptr;
  int pickUps = 0;
};

TEST_F(RescueLevel, PickUpPointIsAnnouncedTwoSecondsIn) {
  EXPECT_EQ(hub->pickingUpPosition(), &pickPoint->transform());
  EXPECT_FALSE(PickUpButtonShown()) << "outside pick-up mode the button stays hidden";
}

TEST_F(RescueLevel, ReachingThePersonStopsFlightSnapsOntoThePointAndShowsTheButton) {
  GpUiManager::OnFlyPressed.Raise();
  // The robot must really be flying first, or the later check that flight stops would prove
  // nothing.
  ASSERT_TRUE(engine().RunUntil([&] { return ctrl->PlayerState(); }, 1.f));
  // Half a unit aside and one above the marker's centre, so the robot arrives off the point and
  // has something to be corrected.
  MoveRobotTo(pickUpMarker->transform().position() + glm::vec3(0.5f, 1.f, 0.f));

  EXPECT_EQ(pickUps, 1);
  EXPECT_TRUE(hud->inPickingPosition);
  EXPECT_TRUE(PickUpButtonShown());
  EXPECT_FALSE(MeshShown(*pickUpMarker));
  EXPECT_FALSE(mapPoint->activeSelf());
  EXPECT_TRUE(finalSpot->activeSelf());
  const glm::quat want = pickPoint->transform().rotation();
  // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1;
  // the absolute value accepts both.
  EXPECT_NEAR(std::abs(glm::dot(robot->transform().rotation(), want)), 1.f, 1e-3f);
  // Flight ends some time after the marker is touched, not at once, so the test waits for it and
  // then gives the HUD a moment to follow.
  ASSERT_TRUE(engine().RunUntil([&] { return !ctrl->PlayerState(); }, 2.f));
  engine().RunFor(0.2f);
  EXPECT_FALSE(hud->isFlying());
}

TEST_F(RescueLevel, EnteringThePickUpMarkerAgainDoesNothing) {
  MoveRobotTo(pickUpMarker->transform().position());
  ASSERT_EQ(pickUps, 1);
  // Leaves the marker first, because a trigger reports an entry only when a new contact begins.
  // Without this step the second visit would test nothing.
  MoveRobotTo(glm::vec3(0.f, 0.f, 0.f));
  MoveRobotTo(pickUpMarker->transform().position());
  EXPECT_EQ(pickUps, 1);
}

TEST_F(RescueLevel, CarriedToTheDestinationTheLevelIsWon) {
  MoveRobotTo(pickUpMarker->transform().position());
  engine().RunFor(0.5f);  // landed
  ASSERT_TRUE(engine::UiInteraction::PressButton("PickUpButton"));
  EXPECT_FALSE(PickUpButtonShown());

  // The pick-up clip swaps the persons, gives the controls back and puts the robot on the point.
  ASSERT_TRUE(engine().RunUntil([&] { return personInHand->activeSelf(); }, 2.f));
  EXPECT_FALSE(lyingPerson->activeSelf());
  // The hand-overs are awaited in sequence: first the persons are swapped, then picking mode ends
  // and the common controls return, and finally the robot gets the animator controller for
  // carrying.
  ASSERT_TRUE(engine().RunUntil([&] { return !hud->inPickingPosition; }, 2.f));
  EXPECT_TRUE(hud->commonControls[0]->activeSelf());
  ASSERT_TRUE(engine().RunUntil(
      [&] {
        return robot->Get<engine::Animator>()->runtimeAnimatorController() == baseCWithPerson;
      },
      2.f));
  EXPECT_NEAR(glm::distance(robot->transform().position(), pickPoint->transform().position()), 0.f,
              0.05f);

  // Read after the pick-up, so the difference of 50 is the reward for the delivery alone.
  const int coins = game::Progress::Coins();
  MoveRobotTo(finalSpot->transform().position());
  EXPECT_FALSE(ctrl->enabled()) << "the robot stops taking input at the destination";
  // MoveRobotTo has already used 0.1 seconds, so this checks at 1.9 and the next step at 2.1: the
  // dialog opens about two seconds after arrival, and the destination marker stays visible until
  // then.
  engine().RunFor(1.8f);
  EXPECT_FALSE(Active(hud->levelCompleteDialogue));
  EXPECT_TRUE(MeshShown(*finalSpot));
  engine().RunFor(0.2f);
  EXPECT_TRUE(Active(hud->levelCompleteDialogue));
  EXPECT_FALSE(MeshShown(*finalSpot));
  EXPECT_EQ(game::Progress::Coins(), coins + 50);
  // A rescue win uses no slow motion, unlike a win by kills.
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(RescueLevel, SetPositionEventPutsTheRobotBackOnThePoint) {
  // Moves the robot off the point first, so the event has a visible effect.
  robot->transform().SetPosition(glm::vec3(3.f, 0.f, 3.f));
  game::HeroControllerExtension::OnSetPosition.Raise();
  EXPECT_EQ(robot->transform().position(), pickPoint->transform().position());
}

// A later announcement replaces the pick-up point that the level itself gave two seconds in.
TEST_F(RescueLevel, GangScriptsAnnounceLaterPickUpPoints) {
  SceneObject& second = Scene::Create("SecondPickPoint");
  game::TriosLevelHandler::SetPickUpPosition.Raise(&second.transform());
  EXPECT_EQ(hub->pickingUpPosition(), &second.transform());
}

// --- The person swap, level by level --------------------------------------------------------

struct SwapCase {
  int level;
  // Functions rather than references, because the cases are built before the handler whose fields
  // they name; each test applies them to its own handler.
  std::vector<engine::Ref<SceneObject>* (*)(game::PersonSwitchingHandler&)> hidden;
  // Null when the level swaps nobody.
  engine::Ref<SceneObject>* (*shown)(game::PersonSwitchingHandler&);
  // Text the swap must log, or null when no line is checked.
  const char* line;
};

// Lambdas without captures convert to plain function pointers, which is what SwapCase stores. Each
// returns the address of one field of the handler it is given.
#define PERSON(field) [](game::PersonSwitchingHandler& p) { return &p.field; }

class CarrySwap : public testsupport::GameTest, public ::testing::WithParamInterface<SwapCase> {
 protected:
  // Every person of every level, the lying ones shown and the carried ones hidden.
  void SetUp() override {
    GameTest::SetUp();
    persons = &Scene::Create("Persons").Add<game::PersonSwitchingHandler>();
    auto& p = *persons;
    // Every object takes the name of the reference that holds it, so a failure prints the field
    // concerned, and Changed() can tell carried persons by "InHand" in the name.
    for (auto* lying :
         {&p.level1LyingPerson, &p.level3LyingPerson, &p.level22LyingPerson, &p.level6LyingPerson,
          &p.level8LyingPerson, &p.level9LyingPerson, &p.level10LyingPerson, &p.level13LyingPerson,
          &p.level14LyingPerson1, &p.level14LyingPerson2, &p.level15LyingPerson1,
          &p.level15LyingPerson2, &p.level16LyingPerson1, &p.level16LyingPerson2})
      *lying = &Scene::Create(lying->name());
    for (auto* carried : {&p.level1PersonInHand, &p.level3PersonInHand, &p.level22PersonInHand,
                          &p.level6PersonInHand, &p.level8PersonInHand, &p.level9PersonInHand,
                          &p.level10PersonInHand, &p.level13PersonInHand, &p.level14PersonInHand,
                          &p.level15PersonInHand, &p.level16PersonInHand}) {
      *carried = &Scene::Create(carried->name());
      (*carried)->SetActive(false);
    }
    // Collects the persons of all levels, not just those of the case, so a swap that touches
    // another level's person is noticed.
    for (SceneObject* o : Scene::Roots())
      if (o != &persons->gameObject()) everyone.push_back(o);
  }
  // Names of the persons whose state differs from the start.
  std::vector<std::string> Changed() const {
    std::vector<std::string> out;
    for (SceneObject* o : everyone) {
      const bool carried = o->name().find("InHand") != std::string::npos;
      // At the start a lying person is active and a carried one is not. The two values are
      // therefore equal only after a change: a hidden lying person gives false and false, a shown
      // carried one true and true.
      if (o->activeSelf() == carried) out.push_back(o->name());
    }
    return out;
  }

  game::PersonSwitchingHandler* persons = nullptr;
  std::vector<SceneObject*> everyone;
};

TEST_P(CarrySwap, HidesTheLevelsLyingPersonsThenShowsTheCarriedOne) {
  const SwapCase& c = GetParam();
  // The handler takes the level from this global when SwitchPersons runs and keeps it in its own
  // currentLevel.
  GameConstants::currentLevel = c.level;
  engine::LogCapture log;
  persons->SwitchPersons();
  EXPECT_EQ(persons->currentLevel, c.level);

  std::vector<std::string> want;
  for (auto field : c.hidden) want.push_back((*field)(*persons)->get()->name());
  if (c.shown) want.push_back((*c.shown)(*persons)->get()->name());
  std::vector<std::string> got = Changed();
  // Changed() lists persons in scene order and the case in its own order; sorting both compares
  // them as sets.
  std::sort(want.begin(), want.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want);
  if (c.line) {
    EXPECT_TRUE(log.Contains(c.line));
  }
  // All fields are filled here, so a swap has no missing reference to report.
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0);
}

// The field numbers don't always match the level. Level 2 uses the level22 persons and level 5 the
// level1 ones, while levels 3 and 4, 6 and 7, 8 and 11, and 9 and 12 share a pair. Levels 14 to 16
// hide two lying persons for one carried, and levels 1 and 17 swap nobody.
INSTANTIATE_TEST_SUITE_P(
    CarrySwapLevels, CarrySwap,
    ::testing::Values(
        SwapCase{1, {}, nullptr, nullptr},
        SwapCase{2, {PERSON(level22LyingPerson)}, PERSON(level22PersonInHand), "lying 2"},
        SwapCase{3, {PERSON(level3LyingPerson)}, PERSON(level3PersonInHand), nullptr},
        SwapCase{4, {PERSON(level3LyingPerson)}, PERSON(level3PersonInHand), nullptr},
        SwapCase{5, {PERSON(level1LyingPerson)}, PERSON(level1PersonInHand), "lying 1"},
        SwapCase{6, {PERSON(level6LyingPerson)}, PERSON(level6PersonInHand), nullptr},
        SwapCase{7, {PERSON(level6LyingPerson)}, PERSON(level6PersonInHand), nullptr},
        SwapCase{8, {PERSON(level8LyingPerson)}, PERSON(level8PersonInHand), nullptr},
        SwapCase{11, {PERSON(level8LyingPerson)}, PERSON(level8PersonInHand), nullptr},
        SwapCase{9, {PERSON(level9LyingPerson)}, PERSON(level9PersonInHand), nullptr},
        SwapCase{12, {PERSON(level9LyingPerson)}, PERSON(level9PersonInHand), nullptr},
        SwapCase{10, {PERSON(level10LyingPerson)}, PERSON(level10PersonInHand), nullptr},
        SwapCase{13, {PERSON(level13LyingPerson)}, PERSON(level13PersonInHand), nullptr},
        SwapCase{14,
                 {PERSON(level14LyingPerson1), PERSON(level14LyingPerson2)},
                 PERSON(level14PersonInHand),
                 nullptr},
        SwapCase{15,
                 {PERSON(level15LyingPerson1), PERSON(level15LyingPerson2)},
                 PERSON(level15PersonInHand),
                 nullptr},
        SwapCase{16,
                 {PERSON(level16LyingPerson1), PERSON(level16LyingPerson2)},
                 PERSON(level16PersonInHand),
                 nullptr},
        SwapCase{17, {}, nullptr, nullptr}));

class CarrySwapOrder : public testsupport::GameTest {};

TEST_F(CarrySwapOrder, LyingPersonGoesBeforeTheCarriedOneAppearsAndTheLineComesLast) {
  GameConstants::currentLevel = 2;
  auto& p = Scene::Create("Persons").Add<game::PersonSwitchingHandler>();
  SceneObject& lying = Scene::Create("Lying");
  SceneObject& carried = Scene::Create("Carried");
  carried.SetActive(false);
  p.level22LyingPerson = lying;
  p.level22PersonInHand = carried;
  // What was visible when each line was written.
  std::vector<std::string> order;
  const engine::LogLevel level = engine::Log::MinimumLevel();
  // Lowered so that lines down to Debug reach the sink; the old level is put back afterwards.
  engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
  // Each line is stored with the persons visible at that moment, which turns the order of the
  // steps into text. The lambda refers to local objects, so the previous sink must be restored
  // before the test returns.
  auto previous = engine::Log::SetSink([&](engine::LogLevel, const std::string& line) {
    order.push_back(line + (lying.activeSelf() ? "+lying" : "") +
                    (carried.activeSelf() ? "+carried" : ""));
  });
  p.SwitchPersons();
  engine::Log::SetSink(previous);
  engine::Log::SetMinimumLevel(level);
  // A single line, written when the lying person was already gone and the carried one already
  // shown.
  EXPECT_EQ(order, std::vector<std::string>{"lying 2+carried"});
}

// Level 14 hides two lying persons, and the second is left unset. The log must name the empty
// field, while the first is still hidden and the carried person still shown.
TEST_F(CarrySwapOrder, MissingPersonIsNamedAndTheRestOfTheSwapStillHappens) {
  GameConstants::currentLevel = 14;
  auto& p = Scene::Create("Persons").Add<game::PersonSwitchingHandler>();
  SceneObject& lying = Scene::Create("Lying1");
  SceneObject& carried = Scene::Create("Carried");
  carried.SetActive(false);
  p.level14LyingPerson1 = lying;
  p.level14PersonInHand = carried;
  engine::LogCapture log;
  p.SwitchPersons();
  EXPECT_FALSE(lying.activeSelf());
  EXPECT_TRUE(carried.activeSelf());
  EXPECT_TRUE(log.Contains("level14LyingPerson2"));
}

// --- Gang levels: drop point and exit -------------------------------------------------------

struct DropCase {
  int level;
  Trios* HubTest::*script;
};

class CarryDrop : public HubTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(CarryDrop, DropPointCallsTheLevelsGangScriptOnce) {
  const DropCase c = GetParam();
  BuildAndOpen(c.level, LevelSetup{true, false, false, false, 0, 0});
  // The level's objects come on at about nine seconds.
  engine().RunFor(9.1f);  // the level's objects are switched on
  int drops = 0;
  game::DropPerson::OnDropingPosition.Add([&] { ++drops; });
  auto* capsule = robot->Get<engine::CapsuleCollider>();
  auto* drop = dropMarker->Get<game::DropPerson>();
  // Called directly, so physics plays no part; the second call stands for the robot entering again
  // and must not raise the event twice.
  drop->OnTriggerEnter(*capsule);
  drop->OnTriggerEnter(*capsule);
  EXPECT_EQ(drops, 1);
  EXPECT_FALSE(MeshShown(*dropMarker));
  EXPECT_FALSE(dropMapPoint->activeSelf());
  // Checks all three gang scripts, so calling a wrong one fails too. Level 3 is expected to end up
  // at warDogs, like level 15.
  for (Trios* t : {criminalOnLoose, warDogs, killingSpree})
    EXPECT_EQ(t->showCriminals, t == this->*c.script ? 1 : 0) << t->gameObject().name();
}

INSTANTIATE_TEST_SUITE_P(CarryDropLevels, CarryDrop,
                         ::testing::Values(DropCase{14, &HubTest::criminalOnLoose},
                                           DropCase{15, &HubTest::warDogs},
                                           DropCase{16, &HubTest::killingSpree},
                                           DropCase{3, &HubTest::warDogs}));

class CarryExit : public HubTest {};

// Opened as level 15 on purpose: the exit event is expected to hide the level 14 person there as
// well.
TEST_F(CarryExit, LeavingThePickingPositionHidesLevel14sPersonAndEndsCarrying) {
  BuildAndOpen(15, LevelSetup{true, false, false, false, 0, 0});
  engine().RunFor(0.5f);
  SceneObject& carried = *persons->level14PersonInHand.get();
  // Sets the carrying state by hand, person, flag and animator controller, so that each of the
  // three can be seen to go back.
  carried.SetActive(true);
  ctrl->isPersonInHand = true;
  robot->Get<engine::Animator>()->SetController(baseCWithPerson);
  game::TriosLevelHandler::OnExitPickingPosition.Raise();
  EXPECT_FALSE(carried.activeSelf());
  EXPECT_FALSE(ctrl->isPersonInHand);
  EXPECT_EQ(robot->Get<engine::Animator>()->runtimeAnimatorController(), baseC);
}

TEST_F(CarryExit, NonHeroEnteringAMarkerIsIgnored) {
  BuildAndOpen(7, Rescue());
  engine().RunFor(9.1f);
  SceneObject& car = Scene::Create("Car");
  car.SetTag("PlayerCar");
  auto& box = car.Add<engine::BoxCollider>();
  pickUpMarker->Get<game::PickUpHandler>()->OnTriggerEnter(box);
  dropMarker->Get<game::DropPerson>()->OnTriggerEnter(box);
  // A rejected collider must not use up the marker: once stays false, so the hero can still
  // trigger it later.
  EXPECT_FALSE(pickUpMarker->Get<game::PickUpHandler>()->once);
  EXPECT_FALSE(dropMarker->Get<game::DropPerson>()->once);
  EXPECT_FALSE(finalSpot->activeSelf());
}

TEST_F(CarryExit, PickUpMarkerWithoutDestinationStillStartsTheCarry) {
  BuildAndOpen(7, Rescue());
  engine().RunFor(9.1f);
  auto* pick = pickUpMarker->Get<game::PickUpHandler>();
  // With the destination unset, the marker has nothing to switch on. It must log the field's name
  // and still raise the pick-up event, or the level could not go on.
  pick->finalSpot = nullptr;
  engine::LogCapture log;
  pick->OnTriggerEnter(*robot->Get<engine::CapsuleCollider>());
  EXPECT_TRUE(log.Contains("finalSpot"));
  EXPECT_TRUE(hud->inPickingPosition) << "the event still reached the hub";
}

}  // namespace
}  // namespace hubtest
