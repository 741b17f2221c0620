/*
 * SetUp prepares what outlives a single HUD: the recording ad SDK, the sound manager and listeners
 * on the static events. MakeHud then builds and enables a HUD with its hero, and StartPlay opens
 * the objective dialog and presses its OK button. That press comes back through a listener here,
 * which calls ShowControls on the HUD and so unpauses it. Listeners add to a map that Count reads
 * by event name. MakeHud must come before hud() or StartPlay, because the HUD pointer is null
 * until then.
 */
#pragma once
// A level's interface as the gameplay scene builds it, without the city: the HUD from
// HudBuilder on a canvas, a sound manager, the ad manager over the recording SDK, and small
// hero stand-ins for the objects the HUD reaches into (robot, shield, guns). Every HUD and
// dialog event is counted.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "audio/SoundManager.h"
#include "audio/SoundManagerBuilder.h"
#include "hud/GpUiManager.h"
#include "hud/HudBuilder.h"
#include "hud/LevelEndHandler.h"
#include "hud/ObjectiveDialogueHandler.h"
#include "hud/PauseHandler.h"
#include "platform/ads/RecordingAdSdk.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Core.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInteraction.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"
#include "support/GameFixture.h"

namespace hudtest {

using game::GameConstants;
using game::GpUiManager;

// Level kinds as the level setup announces them.
constexpr int kShooting = 1;
constexpr int kRescue = 2;
constexpr int kDual = 3;
constexpr int kFighting = 4;

class HudTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    sdk_ = std::make_shared<engine::RecordingAdSdk>();
    // The recording SDK is set before the manager is added to the scene, so the manager has it
    // from the start.
    game::AdManager::SetSdk(sdk_);
    engine::Scene::Create(game::AdManager::kObjectName).Add<game::AdManager>();
    sound_ = &game::SoundManagerBuilder::Build(engine::Scene::Create("SoundManager"));
    // Subscribed once per test, not once per HUD, so a test that builds several HUDs still counts
    // each event once.
    CountEvents();
  }

  // The HUD of level `level`, enabled with its hero references set, and told its kind.
  GpUiManager& MakeHud(int level, int kind, game::HudBuilder::Settings settings = {}) {
    // Set before the build because the HUD takes its level number while it is being enabled.
    GameConstants::currentLevel = level;
    {
      engine::Scene::BuildScope scope;
      engine::SceneObject& canvas = engine::Scene::Create("Canvas");
      hud_ = &game::HudBuilder::Build(canvas, settings);
      // The hero references are filled in before the HUD object is activated, so code that runs on
      // enabling already finds them.
      MakeHero();
      hud_->gameObject().SetActive(true);
    }
    hud_->SetLevelType(kind);
    // Drops the ad calls made while building, so a test sees only those it causes itself.
    sdk_->ClearCalls();
    return *hud_;
  }

  // The objective dialog is open and its OK pressed: play is running.
  void StartPlay(const std::string& objective = "Destroy the drones") {
    hud_->ShowObjectiveDialogue(objective);
    // ASSERT_TRUE needs a function that returns void. On failure it leaves only this method, and
    // the calling test carries on.
    ASSERT_TRUE(engine::UiInteraction::PressButton("ObjectiveOkButton"));
    sdk_->ClearCalls();
  }

  GpUiManager& hud() { return *hud_; }
  game::SoundManager& sound() { return *sound_; }

  // The ad calls that show or hide something, as "Show(4, default)" etc.
  std::vector<std::string> AdCalls() const {
    std::vector<std::string> out;
    for (const auto& c : sdk_->calls()) {
      // Keeps five operations in the order they were recorded; other recorded calls are left out
      // of the list.
      if (c.op == "Show" || c.op == "Hide" || c.op == "ShowMrecView" || c.op == "HideMrecView" ||
          c.op == "Cache")
        out.push_back(c.Text());
    }
    return out;
  }
  void ClearAds() { sdk_->ClearCalls(); }
  engine::RecordingAdSdk& sdk() { return *sdk_; }
  void AllAdsLoaded() {
    for (int kind : {1, 2, 4, 8}) {
      // Both answers are set for each kind, so an ad counts as loaded and as allowed to show.
      sdk_->answers().loaded[kind] = true;
      sdk_->answers().canShow[kind] = true;
    }
  }

  int Count(const std::string& event) const {
    // Looked up with find because the method is const; an event that was never raised counts as 0.
    auto it = counts_.find(event);
    return it == counts_.end() ? 0 : it->second;
  }
  // One entry for each OnFirePressed, in order: true for a hold, false for a release.
  std::vector<bool> fireStates;
  // The object passed with each dialog event, in order. Both dialog events add to this one list.
  std::vector<engine::SceneObject*> shownControlsFrom;

  static bool Active(const engine::Ref<engine::SceneObject>& o) { return o->activeSelf(); }
  static float Fill(const engine::Ref<engine::Image>& image) { return image->fillAmount(); }
  static bool Playing(const engine::Ref<engine::AudioSource>& s) { return s->isPlaying(); }
  static std::string CurrentState(engine::SceneObject& o) {
    auto* a = o.Get<engine::Animator>();
    // Returns the first of these names that matches on layer 0, or "?" if none does. A state added
    // to the test controllers must be added here as well, and the object must have an Animator.
    for (const char* name : {"MoveTree", "Block_Animation", "shield_animation", "Idle", "pdeath"})
      if (a->GetCurrentAnimatorStateInfo(0).IsName(name)) return name;
    return "?";
  }

  // Plain pointers to scene objects, which this class does not own. Each MakeHud replaces them, so
  // after a second call they refer to the newest hero.
  engine::SceneObject* player = nullptr;
  engine::SceneObject* shield = nullptr;
  engine::SceneObject* shieldParticles = nullptr;
  engine::SceneObject* robotShield = nullptr;
  engine::SceneObject* armShield = nullptr;
  engine::SceneObject* backShield = nullptr;
  engine::SceneObject* leftGun = nullptr;
  engine::SceneObject* rightGun = nullptr;

 private:
  // Builds a single layer of named states and bools that start at 0, with no transitions added. A
  // state change seen in a test therefore comes from the HUD asking for that state, not from a
  // bool being set.
  static std::shared_ptr<engine::AnimatorController> Controller(std::vector<std::string> states,
                                                                std::vector<std::string> bools) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "test";
    for (auto& b : bools) c->parameters.push_back({b, engine::AnimatorParameterType::Bool, 0.f});
    engine::AnimatorLayer layer;
    for (auto& s : states) {
      engine::AnimatorState st;
      st.path = s;
      layer.states.push_back(st);
    }
    c->layers.push_back(layer);
    return c;
  }

  void MakeHero() {
    player = &engine::Scene::Create("Robot");
    player->SetTag("Player");
    player->Add<engine::Animator>().SetController(Controller({"Idle", "pdeath"}, {}));
    shield = &engine::Scene::Create("Shield", player);
    shield->Add<engine::Animator>().SetController(
        Controller({"MoveTree", "Block_Animation", "shield_animation"}, {"block", "shield_bool"}));
    shieldParticles = &engine::Scene::Create("ShieldParticles", player);
    // The particles, the back shield and both guns start inactive, so a test that finds one active
    // knows that the HUD switched it on.
    shieldParticles->SetActive(false);
    robotShield = &engine::Scene::Create("RobotShield", player);
    armShield = &engine::Scene::Create("ArmShield", player);
    backShield = &engine::Scene::Create("BackShield", player);
    backShield->SetActive(false);
    leftGun = &engine::Scene::Create("LeftGun", player);
    rightGun = &engine::Scene::Create("RightGun", player);
    leftGun->SetActive(false);
    rightGun->SetActive(false);
    hud_->player = player;
    hud_->shield = shield;
    hud_->Shield_particals = shieldParticles;
    hud_->robot_shield = robotShield;
    hud_->arm_shield = armShield;
    hud_->back_shield = backShield;
    hud_->left_gun = leftGun;
    hud_->right_gun = rightGun;
  }

  template <class E>
  void Counted(E& event, const char* name) {
    // Only the pointer to the name is captured, so callers must pass a string literal or other
    // text that lives as long as the listener.
    event.Add([this, name] { ++counts_[name]; });
  }

  void CountEvents() {
    Counted(GpUiManager::OnFlyPressed, "OnFlyPressed");
    // Written out because this event carries a bool, while the listener in Counted takes no
    // argument.
    GpUiManager::OnFirePressed.Add([this](bool check) {
      ++counts_["OnFirePressed"];
      fireStates.push_back(check);
    });
    Counted(GpUiManager::OnEquipWeaponPressed, "OnEquipWeaponPressed");
    Counted(GpUiManager::OnRocketFirePressed, "OnRocketFirePressed");
    Counted(GpUiManager::OnPickUpPressed, "OnPickUpPressed");
    Counted(GpUiManager::DisableJoyStick, "DisableJoyStick");
    Counted(GpUiManager::StopRobotFlying, "StopRobotFlying");
    Counted(GpUiManager::ShowWarning, "ShowWarning");
    Counted(GpUiManager::CancelWarning, "CancelWarning");
    Counted(GpUiManager::OnRobotDied, "OnRobotDied");
    // Two handlers have an event called OnRestartPressed; the prefix keeps their counts apart.
    Counted(game::PauseHandler::OnRestartPressed, "PauseHandler.OnRestartPressed");
    Counted(game::LevelEndHandler::OnRestartPressed, "LevelEndHandler.OnRestartPressed");
    Counted(game::LevelEndHandler::OnNextPressed, "OnNextPressed");
    // The hub's part: both dialog events bring the controls back.
    game::ObjectiveDialogueHandler::ShowControls.Add([this](engine::SceneObject* d) {
      ++counts_["ShowControls"];
      shownControlsFrom.push_back(d);
      // The HUD pointer is read when the event fires, so the controls come back on the HUD built
      // last, although the listener was added before any existed.
      hud_->ShowControls(d);
    });
    game::PauseHandler::ShowGameControls.Add([this](engine::SceneObject* d) {
      ++counts_["ShowGameControls"];
      shownControlsFrom.push_back(d);
      hud_->ShowControls(d);
    });
  }

  // Shared with the ad manager, so the fixture can set answers and read calls while the manager
  // uses the same object.
  std::shared_ptr<engine::RecordingAdSdk> sdk_;
  game::SoundManager* sound_ = nullptr;
  GpUiManager* hud_ = nullptr;
  std::map<std::string, int> counts_;
};

}  // namespace hudtest
