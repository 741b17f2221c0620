// How the minigun reads to a player in a real shooting level: a burst on an enemy flashes,
// lights, traces, throws shells, spins the barrels and sounds; it goes on into open sky and
// winds down when the line meets something else. FIRE with nothing to shoot answers with a
// pulse, a dry click and, the first times, a hint, and fires nothing. The weapon change moves
// the gun's model and sounds. Hits mark the crosshair and light the enemy, and a hit on the
// robot points to where it came from.
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "hero/BarrelSpin.h"
#include "hero/GunSound.h"
#include "hero/HomingMissile_Launcher.h"
#include "hero/MiniGun_FireScript_Handler.h"
#include "hud/DamageDirectionCue.h"
#include "hud/DryFireCue.h"
#include "hud/GpUiManager.h"
#include "hud/HitMarker.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/World.h"
#include "platform/enemykit/CharacterDamage.h"
#include "platform/enemykit/EnemyAI.h"
#include "platform/enemykit/NPCAttack.h"
#include "platform/input/Input.h"
#include "platform/model/ModelRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInteraction.h"
#include "scenes/Scenes.h"
#include "support/GameFixture.h"

namespace {

using engine::Scene;
using engine::SceneObject;
using game::MiniGun_FireScript_Handler;

constexpr float kReach = 40.f;  // the aim line's length, as the robot builder makes it

class GunFeel : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Input::UseScripted();
    game::RegisterScenes();
    game::DryFireCue::hintsShown = 0;
    engine::Audio::SetStartObserver([this](const engine::AudioSource& s, bool oneShot) {
      if (s.gameObject().name() == "GunCues")
        cues_.push_back(oneShot ? std::string("oneShot") : s.clip ? s.clip->name() : "");
    });
    bullets_ = MiniGun_FireScript_Handler::GunBulletsFired.Add([this](SceneObject*) { ++hits_; });
  }

  // Level 1 past its opening and objective, the robot standing still facing a way where the
  // aim line meets nothing, and one enemy held still, out of the way.
  void PlayLevelOne() {
    StartLevel(1);
    ASSERT_TRUE(engine().RunUntil([] { return Pressable("ObjectiveOkButton"); }, 40.f));
    engine::UiInteraction::PressButton("ObjectiveOkButton");
    engine().RunFor(0.5f);
    robot_ = Scene::Find("Robot");
    ASSERT_NE(robot_, nullptr);
    gun_ = robot_->GetInChildren<MiniGun_FireScript_Handler>();
    ASSERT_NE(gun_, nullptr);
    std::vector<SceneObject*> enemies = Scene::FindAllWithTag("Enemy");
    ASSERT_FALSE(enemies.empty());
    enemy_ = enemies.front();
    for (SceneObject* e : enemies) {
      e->Get<engine::EnemyAI>()->SetEnabled(false);
      e->Get<engine::NPCAttack>()->SetEnabled(false);
      e->Get<engine::CharacterDamage>()->hitPoints = 1e9f;
      e->Get<engine::Rigidbody>()->SetIsKinematic(true);  // stays where the test puts it
      Teleport(*e, robot_->transform().position() + glm::vec3(0.f, -40.f, 0.f));
    }
    engine().RunFor(0.1f);
    // Turn the robot until its gun looks down a clear line: open sky.
    bool clear = false;
    for (int yaw = 0; yaw < 360 && !clear; yaw += 15) {
      const glm::quat turn =
          glm::angleAxis(glm::radians(static_cast<float>(yaw)), glm::vec3(0.f, 1.f, 0.f));
      robot_->Get<engine::Rigidbody>()->SetRotation(turn);
      robot_->transform().SetRotation(turn);
      Frames(2);
      clear = !engine::Physics::RaycastIgnoring(*robot_, AimFrom(), AimDir(), kReach);
    }
    ASSERT_TRUE(clear) << "no clear line around the robot's start";
  }

  glm::vec3 AimFrom() const { return gun_->startPosition->position(); }
  glm::vec3 AimDir() const {
    return glm::normalize(gun_->gameObject().child(0)->transform().position() - AimFrom());
  }
  static void Teleport(SceneObject& o, const glm::vec3& at) {
    if (auto* body = o.Get<engine::Rigidbody>()) body->SetPosition(at);
    o.transform().SetPosition(at);
  }
  // The enemy on the aim line, this far along it, standing on the robot's ground.
  void EnemyOnTheLine(float along) {
    glm::vec3 at = AimFrom() + AimDir() * along;
    at.y = robot_->transform().position().y;
    Teleport(*enemy_, at);
  }
  template <class T>
  T& Under(const char* name) const {
    SceneObject* o = gun_->gameObject().FindDescendant(name);
    T* t = o ? o->Get<T>() : nullptr;
    if (!t) throw std::runtime_error(std::string("the gun has no ") + name);
    return *t;
  }
  engine::ParticleSystem& Effect(const char* name) const {
    return Under<engine::ParticleSystem>(name);
  }
  engine::PointLight& MuzzleLight() const { return Under<engine::PointLight>("MuzzleLight"); }
  static int CountNamed(const std::string& name) {
    int n = 0;
    for (const SceneObject* o : engine::World::Get().objects()) n += o->name() == name;
    return n;
  }
  game::GunSound& Sound() const { return *gun_->gameObject().Get<game::GunSound>(); }
  game::BarrelSpin& Spin() const { return *gun_->gun_object->Get<game::BarrelSpin>(); }
  static SceneObject& Hud(const char* name) {
    SceneObject* o = game::GpUiManager::instance->gameObject().FindDescendant(name);
    if (!o) throw std::runtime_error(std::string("the HUD has no ") + name);
    return *o;
  }
  int OneShotsSince(std::size_t from) const {
    int n = 0;
    for (std::size_t i = from; i < cues_.size(); ++i) n += cues_[i] == "oneShot";
    return n;
  }
  void TapFire() {
    ASSERT_TRUE(engine::UiInteraction::HoldButton("FireButton"));
    Frames(3);
    engine::UiInteraction::ReleaseButton("FireButton");
  }

  SceneObject* robot_ = nullptr;
  SceneObject* enemy_ = nullptr;
  MiniGun_FireScript_Handler* gun_ = nullptr;
  std::vector<std::string> cues_;
  std::uint64_t bullets_ = 0;
  int hits_ = 0;
};

TEST_F(GunFeel, ABurstShowsAndSoundsOnTheEnemyGoesOnIntoOpenSkyAndWindsDown) {
  PlayLevelOne();
  ASSERT_FALSE(HasFatalFailure());
  EnemyOnTheLine(12.f);
  ASSERT_TRUE(engine().RunUntil([&] { return gun_->firing; }, 2.f)) << "never locked on";
  EXPECT_NE(std::find(cues_.begin(), cues_.end(), std::string(engine::ClipSynth::kMinigunSpinUp)),
            cues_.end())
      << "the lock-on spun the barrels up in silence";
  float light = 0.f;
  bool marked = false, enemyLit = false;
  auto* enemyModel = enemy_->Get<engine::ModelRenderer>();
  ASSERT_NE(enemyModel, nullptr);
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    light = std::max(light, MuzzleLight().intensity);
    marked = marked || Hud("HitMarker").activeSelf();
    enemyLit = enemyLit || enemyModel->flashGlow != glm::vec3(0.f);
  }
  EXPECT_GT(light, 0.5f) << "the muzzle flash lights nothing";
  EXPECT_TRUE(marked) << "no hit marker on the crosshair";
  EXPECT_TRUE(enemyLit) << "the enemy never flashed";
  EXPECT_GT(Effect("MuzzleFlash").particleCount(), 0);
  EXPECT_GT(Effect("Tracers").particleCount(), 0);
  EXPECT_GT(Effect("GunImpact").particleCount(), 0);
  EXPECT_GT(CountNamed("Shell"), 0);
  EXPECT_TRUE(game::SoundManager::instance->miniGunFireSound->isPlaying());
  EXPECT_GT(Spin().turnsPerSecond(), 0.5f * game::BarrelSpin::kFiringTurns);
  const float angle = Spin().angle();
  Frames(1);
  EXPECT_NE(Spin().angle(), angle) << "the barrels stand still while the gun fires";

  // The enemy steps off the line: open sky. The gun goes on firing, its rounds fly to the
  // line's far end and nothing sparks in the air.
  Teleport(*enemy_, robot_->transform().position() + glm::vec3(0.f, -40.f, 0.f));
  Frames(3);
  ASSERT_TRUE(gun_->firing);
  ASSERT_FALSE(gun_->aimOnSurface);
  engine().RunFor(0.5f);
  EXPECT_EQ(Effect("GunImpact").particleCount(), 0) << "sparks with nothing to hit";
  EXPECT_NEAR(glm::distance(gun_->aimPoint, AimFrom()), kReach, 1.f);
  EXPECT_GT(Effect("Tracers").particleCount(), 0);
  EXPECT_TRUE(game::SoundManager::instance->miniGunFireSound->isPlaying());

  // A wall across the line stops it: the loop ends and the barrels wind down, heard and seen.
  SceneObject& wall = Scene::Create("TestWall");
  wall.Add<engine::BoxCollider>().SetSize(glm::vec3(6.f, 6.f, 0.5f));
  wall.transform().SetPosition(AimFrom() + AimDir() * 8.f);
  wall.transform().SetRotation(robot_->transform().rotation());
  ASSERT_TRUE(engine().RunUntil([&] { return !gun_->firing; }, 1.f));
  Frames(1);
  EXPECT_FALSE(game::SoundManager::instance->miniGunFireSound->isPlaying());
  EXPECT_EQ(Sound().lastCue(), engine::ClipSynth::kMinigunWindDown);
  EXPECT_TRUE(Sound().source->isPlaying()) << "no wind-down";
  EXPECT_GT(Spin().turnsPerSecond(), 0.f) << "the barrels stopped dead";
  engine().RunFor(1.5f);
  EXPECT_EQ(Spin().turnsPerSecond(), 0.f);
  EXPECT_EQ(MuzzleLight().intensity, 0.f);
  EXPECT_EQ(Effect("Tracers").particleCount(), 0);
  EXPECT_FALSE(Hud("HitMarker").activeSelf());
  EXPECT_EQ(enemyModel->flashGlow, glm::vec3(0.f));
}

TEST_F(GunFeel, FireWithNothingToShootPulsesClicksAndHintsTheFirstTimesAndFiresNothing) {
  PlayLevelOne();
  ASSERT_FALSE(HasFatalFailure());
  SceneObject& hint = Hud("DryFireHint");
  const auto* label = hint.GetInChildren<engine::Text>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "aim at an enemy: the gun fires by itself");
  for (int press = 1; press <= game::DryFireCue::kHintTimes + 1; ++press) {
    const std::size_t before = cues_.size();
    TapFire();
    EXPECT_TRUE(Hud("DryFirePulse").activeSelf()) << "press " << press << ": no pulse";
    EXPECT_EQ(OneShotsSince(before), 1) << "press " << press << ": silence";
    EXPECT_EQ(hint.activeSelf(), press <= game::DryFireCue::kHintTimes) << "press " << press;
    engine().RunFor(game::DryFireCue::kHintSeconds + 0.2f);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_FALSE(Hud("DryFirePulse").activeSelf());
  }
  EXPECT_EQ(hits_, 0) << "FIRE fired the gun";
  EXPECT_FALSE(gun_->firing);

  // With an enemy under the line the gun speaks for itself: a press adds no cue.
  EnemyOnTheLine(12.f);
  ASSERT_TRUE(engine().RunUntil([&] { return gun_->firing; }, 2.f));
  const std::size_t before = cues_.size();
  TapFire();
  EXPECT_EQ(OneShotsSince(before), 0);
  EXPECT_FALSE(Hud("DryFirePulse").activeSelf());
  EXPECT_TRUE(gun_->firing);
}

TEST_F(GunFeel, TheWeaponChangeSwingsTheGunsModelWithASoundAndLeavesItsAimAlone) {
  PlayLevelOne();
  ASSERT_FALSE(HasFatalFailure());
  engine::Transform& model = gun_->gun_object->transform();
  const glm::quat rest = model.localRotation();
  const glm::vec3 aim = AimDir();
  const std::size_t before = cues_.size();
  ASSERT_TRUE(engine::UiInteraction::PressButton("WeaponButton"));
  EXPECT_EQ(OneShotsSince(before), 1) << "the weapon change is silent";
  engine().RunFor(0.2f);
  const float swung = glm::degrees(glm::angle(glm::inverse(rest) * model.localRotation()));
  EXPECT_GT(swung, 30.f) << "the gun's model did not move";
  EXPECT_LT(glm::distance(AimDir(), aim), 1e-3f) << "the swap moved the aim line";
  engine().RunFor(0.5f);
  EXPECT_LT(glm::degrees(glm::angle(glm::inverse(rest) * model.localRotation())), 0.5f);
}

TEST_F(GunFeel, ARocketHitMarksTheCrosshairBiggerAndLightsTheEnemy) {
  PlayLevelOne();
  ASSERT_FALSE(HasFatalFailure());
  auto& marker = *game::GpUiManager::instance->gameObject().Get<game::HitMarker>();
  game::HomingMissile_Launcher::RocketFired.Raise(enemy_, nullptr);
  Frames(1);
  EXPECT_TRUE(Hud("HitMarker").activeSelf());
  EXPECT_GE(Hud("HitMarker").Get<engine::RectTransform>()->sizeDelta.x,
            game::HitMarker::kRocketSize);
  EXPECT_NE(enemy_->Get<engine::ModelRenderer>()->flashGlow, glm::vec3(0.f));
  EXPECT_EQ(marker.hits(), 1);
}

struct Bearing {
  float degrees;  // from straight ahead of the view, positive to the right
  const char* arrow;
  int side;  // along its edge: -1 left or down of the middle, 0 the middle, +1 right or up
};

class DamageDirection : public GunFeel, public ::testing::WithParamInterface<Bearing> {};

TEST_P(DamageDirection, AHitOnTheRobotPointsToTheShooter) {
  const Bearing b = GetParam();
  PlayLevelOne();
  ASSERT_FALSE(HasFatalFailure());
  const engine::Camera* camera = engine::Camera::Current();
  ASSERT_NE(camera, nullptr);
  glm::vec3 f = camera->transform().forward();
  f.y = 0.f;
  f = glm::normalize(f);
  const glm::vec3 right = glm::cross(glm::vec3(0.f, 1.f, 0.f), f);
  const float a = glm::radians(b.degrees);
  const glm::vec3 chest = robot_->transform().position() + glm::vec3(0.f, 1.2f, 0.f);
  Teleport(*enemy_, robot_->transform().position() + (f * std::cos(a) + right * std::sin(a)) * 5.f);
  Frames(2);
  auto& attack = *enemy_->Get<engine::NPCAttack>();
  const engine::NPCAttack::Shot shot =
      attack.FireAlong(glm::normalize(chest - attack.MuzzlePosition()));
  ASSERT_TRUE(shot.raised) << "the shot missed the robot";
  Frames(1);
  for (const char* name : {"DamageTop", "DamageRight", "DamageBottom", "DamageLeft"})
    EXPECT_EQ(Hud(name).activeSelf(), std::string(name) == b.arrow) << name;
  const glm::vec2 at = Hud(b.arrow).Get<engine::RectTransform>()->anchoredPosition;
  const bool horizontal =
      std::string(b.arrow) == "DamageTop" || std::string(b.arrow) == "DamageBottom";
  const float along = horizontal ? at.x : at.y;
  if (b.side == 0)
    EXPECT_NEAR(along, 0.f, 40.f);
  else
    EXPECT_GT(along * static_cast<float>(b.side), 40.f);
  engine().RunFor(game::DamageDirectionCue::kSeconds + 0.1f);
  EXPECT_FALSE(Hud(b.arrow).activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Shooters, DamageDirection,
    ::testing::Values(Bearing{0.f, "DamageTop", 0}, Bearing{90.f, "DamageRight", 0},
                      Bearing{180.f, "DamageBottom", 0}, Bearing{-90.f, "DamageLeft", 0},
                      Bearing{30.f, "DamageTop", 1}, Bearing{-150.f, "DamageBottom", -1}));

}  // namespace
