// The destination marker: once per level, for the hero only, two seconds from arrival to the
// level's end, then the marker's mesh goes.
#include "HubFixture.h"

namespace hubtest {
namespace {

// Tests call OnTriggerEnter themselves with a chosen collider, so no physics contact or movement
// is needed and the arrival time is exact.
class FinalSpotMarker : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Stores the time of each completion: the size tells how often it was raised, the value tells
    // when.
    game::FinalSpotHandler::LevelCompleteHandler.Add(
        [this] { completions.push_back(engine::Time::time()); });
    marker = &Scene::Create("FinalSpot");
    marker->Add<engine::BoxCollider>().SetIsTrigger(true);
    // The order of the children matters. The mesh must be the second child, index 1, because the
    // handler and MeshShown both look there.
    Scene::Create("Ring", marker);
    Scene::Create("Mesh", marker).Add<engine::MeshRenderer>();
    spot = &marker->Add<game::FinalSpotHandler>();
    hero = &Scene::Create("Robot");
    hero->SetTag("Player");
    heroCollider = &hero->Add<engine::CapsuleCollider>();
    // A bare controller: this marker only switches it off. Its Start reports the missing
    // animator once, which is all a bare controller does.
    heroCtrl = &hero->Add<game::HeroCtrl>();
  }
  bool MeshShown() const { return marker->child(1)->Get<engine::MeshRenderer>()->enabled(); }

  std::vector<double> completions;
  SceneObject* marker = nullptr;
  game::FinalSpotHandler* spot = nullptr;
  SceneObject* hero = nullptr;
  engine::CapsuleCollider* heroCollider = nullptr;
  game::HeroCtrl* heroCtrl = nullptr;
};

TEST_F(FinalSpotMarker, HeroArrivingStopsInputAndCompletesTwoSecondsLater) {
  spot->OnTriggerEnter(*heroCollider);
  EXPECT_TRUE(spot->once);
  EXPECT_FALSE(heroCtrl->enabled());
  // 1.95 s and then 2.05 s bracket the two-second wait.
  engine().RunFor(1.95f);
  EXPECT_TRUE(completions.empty());
  EXPECT_TRUE(MeshShown());
  engine().RunFor(0.1f);
  ASSERT_EQ(completions.size(), 1u);
  // The wait ends on a frame, so one frame at 60 per second is allowed, plus a little for
  // rounding.
  EXPECT_NEAR(completions[0], 2.0, 1.0 / 60.0 + 1e-6);
  EXPECT_FALSE(MeshShown());
}

TEST_F(FinalSpotMarker, SecondArrivalDoesNothing) {
  spot->OnTriggerEnter(*heroCollider);
  engine().RunFor(1.f);
  // Switched back on by hand, so that a second arrival that still took effect would show by
  // switching it off again.
  heroCtrl->SetEnabled(true);
  spot->OnTriggerEnter(*heroCollider);
  engine().RunFor(3.f);
  EXPECT_EQ(completions.size(), 1u);
  EXPECT_TRUE(heroCtrl->enabled());
}

TEST_F(FinalSpotMarker, OnlyTheHeroCounts) {
  SceneObject& npc = Scene::Create("Pedestrian");
  spot->OnTriggerEnter(npc.Add<engine::CapsuleCollider>());
  engine().RunFor(3.f);
  EXPECT_TRUE(completions.empty());
  // The flag is still clear, so a passer-by does not use up the hero's single arrival.
  EXPECT_FALSE(spot->once);
}

TEST_F(FinalSpotMarker, HeroPartWithItsOwnColliderStopsTheRobotsController) {
  // The collider sits on a child while the controller is on its parent, so the controller has to
  // be found from the part that touched the marker.
  SceneObject& arm = Scene::Create("Arm", hero);
  arm.SetTag("Player");
  spot->OnTriggerEnter(arm.Add<engine::BoxCollider>());
  EXPECT_FALSE(heroCtrl->enabled());
}

TEST_F(FinalSpotMarker, FighterWithoutARobotControllerAlsoFinishes) {
  SceneObject& fighter = Scene::Create("Bat3rdPerson Instance");
  fighter.SetTag("Player");
  // There is no HeroCtrl on this object to switch off, and the countdown must run all the same.
  spot->OnTriggerEnter(fighter.Add<engine::CapsuleCollider>());
  engine().RunFor(2.1f);
  EXPECT_EQ(completions.size(), 1u);
}

TEST_F(FinalSpotMarker, MarkerWithoutAMeshStillCompletesAndSaysSo) {
  // With the mesh gone the ring is the only child left, so index 1 no longer exists when the wait
  // ends. The step lets the destruction take effect first.
  Scene::Destroy(*marker->child(1));
  engine().Step();
  engine::LogCapture log;
  spot->OnTriggerEnter(*heroCollider);
  engine().RunFor(2.1f);
  EXPECT_EQ(completions.size(), 1u);
  EXPECT_TRUE(log.Contains("no renderer on its second child"));
}

}  // namespace
}  // namespace hubtest
