// Minigun lock-on, its one report per frame while locked, and the ejected shells.
#include <algorithm>
#include <map>
#include <vector>

#include "HeroFixture.h"

using game::MiniGun_FireScript_Handler;

namespace {

// Puts one enemy on the aim line before the first frame, so each test begins with a lock-on that
// can start at once. The handler stores each report for the tests to count.
class MiniGun : public herotest::HeroFixture {
 protected:
  void SetUp() override {
    HeroFixture::SetUp();
    Build();
    // The aim line runs along +Z at the gun's height, x = 0.6.
    enemy = &Enemy("Enemy1", glm::vec3(0.6f, 0.f, 12.f));
    MiniGun_FireScript_Handler::GunBulletsFired.Add([this](engine::SceneObject* e) {
      reports.push_back({engine::Time::frameCount(), e});
    });
  }

  // The frame number lets a test find a skipped or doubled report, which a plain count could hide.
  struct Report {
    std::uint64_t frame;
    engine::SceneObject* enemy;
  };
  engine::SceneObject* enemy = nullptr;
  std::vector<Report> reports;
};

TEST_F(MiniGun, LocksOnForHalfASecondThenReportsOncePerFrame) {
  Frames(1);
  ASSERT_TRUE(gun->onceAgain) << "line not on the enemy";
  // Taken after the frame in which the line first met the enemy, so the half second counts from
  // there.
  const double lockStart = engine::Time::time();
  EXPECT_TRUE(scanner->activeSelf());

  ASSERT_TRUE(engine().RunUntil([&] { return !reports.empty(); }, 2.f));
  const double firstReport = engine::Time::time();
  EXPECT_GE(firstReport - lockStart, 0.5 - 1e-6);
  EXPECT_LE(firstReport - lockStart, 0.5 + 2.0 / 60.0);
  EXPECT_TRUE(gun->isTargetLocked);
  EXPECT_FALSE(scanner->activeSelf());
  EXPECT_TRUE(targetLocked->activeSelf());
  EXPECT_TRUE(redCrossHair->activeSelf());

  reports.clear();
  const std::uint64_t from = engine::Time::frameCount();
  Frames(60);
  ASSERT_EQ(reports.size(), 60u);
  for (std::size_t i = 0; i < reports.size(); ++i) {
    // from is the last frame already run, so report 0 belongs to from + 1 and report 59 to from +
    // 60.
    EXPECT_EQ(reports[i].frame, from + 1 + i);
    EXPECT_EQ(reports[i].enemy, enemy);
  }
}

TEST_F(MiniGun, ANonEnemyOnTheLineResetsTheLock) {
  ASSERT_TRUE(engine().RunUntil([&] { return !reports.empty(); }, 2.f));
  // A crate between gun and enemy.
  auto& crate = Box("Crate", glm::vec3(0.6f, 1.5f, 6.f), glm::vec3(1.f));
  Frames(2);
  EXPECT_FALSE(gun->isTargetLocked);
  EXPECT_FALSE(gun->firing);
  EXPECT_TRUE(greenCrossHair->activeSelf());
  EXPECT_FALSE(redCrossHair->activeSelf());

  engine::Scene::Destroy(crate);
  // Removes the reports of the first lock, which would otherwise end the wait below at once.
  reports.clear();
  Frames(1);
  const double relock = engine::Time::time();
  ASSERT_TRUE(engine().RunUntil([&] { return !reports.empty(); }, 2.f));
  // The lower limit is two frames short of 0.5 s, since the lock may begin shortly before relock
  // is read.
  EXPECT_GE(engine::Time::time() - relock, 0.5 - 2.0 / 60.0) << "needs a new lock-on";
}

TEST_F(MiniGun, EjectsAShellEveryTenthOfASecondAndEachGoesHalfASecondLater) {
  // Both times are -1 until the event is seen. They are read once per frame, so each can be late
  // by up to a frame.
  struct Life {
    engine::Ref<engine::SceneObject> shell;
    double born = -1.0, gone = -1.0;
  };
  // Keyed by instance id, so a shell keeps its first birth time however often it is found, and its
  // entry outlives the object.
  std::map<std::uint64_t, Life> shells;
  auto track = [&] {
    for (auto* s : engine::Scene::FindObjectsOfType<game::ShellRemover_Handler>()) {
      auto& life = shells[s->gameObject().instanceId()];
      if (life.born < 0) {
        life.shell = &s->gameObject();
        life.born = engine::Time::time();
      }
    }
    for (auto& [id, life] : shells)
      if (life.gone < 0 && !life.shell.get()) life.gone = engine::Time::time();
  };
  // At 60 frames a second this is 2.5 s, time for about 25 shells.
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    track();
  }

  std::vector<Life> lives;
  for (auto& [id, life] : shells) lives.push_back(life);
  // The map is ordered by id, so the shells are put in order of birth before neighbours are
  // compared.
  std::sort(lives.begin(), lives.end(), [](auto& x, auto& y) { return x.born < y.born; });
  ASSERT_GE(lives.size(), 15u);
  const double frame = 1.0 / 60.0;
  for (std::size_t i = 1; i < lives.size(); ++i)
    EXPECT_NEAR(lives[i].born - lives[i - 1].born, 0.1, frame + 1e-6) << "shell " << i;
  int ended = 0;
  for (const auto& life : lives) {
    // Shells still alive at the end have no end time. The count below makes sure that enough
    // others were checked.
    if (life.gone < 0) continue;
    ++ended;
    EXPECT_NEAR(life.gone - life.born, 0.5, 2 * frame + 1e-6);
  }
  EXPECT_GE(ended, 10);
}

}  // namespace
