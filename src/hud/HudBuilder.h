#pragma once
#include <string>
// Builds the whole in-level interface under a canvas: control groups, bars, glow, counters,
// mini-map, the five dialogs and the two loading covers, with every button wired to its
// handler. Buttons carry stable object names so scripts and tests can press them by name.
// The caller sets the HUD's hero references (player, shield objects, guns) afterwards.
#include "platform/core/SceneObject.h"

namespace game {

class GpUiManager;

class HudBuilder {
 public:
  // Tuning that the gameplay scene reads from its content.
  struct Settings {
    // Fill units per second: a full timer bar lasts 1 / timeDecreaseAmount seconds.
    float timeDecreaseAmount = 1.f / 300.f;
    float staminaIncreaseAmount = 0.1f;
    float staminaDecreaseAmount = 0.05f;
    // The loading cover's title card: the level coming up, its name and the trip's tip.
    int level = 0;
    std::string levelName;
    std::string tip;
  };

  // Object names of the controls, kept in one place for scripts and tests.
  struct Names {
    static constexpr const char* kHud = "GpUiManager";
    // Where a level's own interface goes (hints, arrows, cues): over the controls, under the
    // dialogs, so nothing of the level is drawn over a dialog.
    static constexpr const char* kLevelOverlays = "LevelOverlays";
    static constexpr const char* kFly = "FlyButton";
    static constexpr const char* kFire = "FireButton";
    static constexpr const char* kWeapon = "WeaponButton";
    static constexpr const char* kRocket = "RocketButton";
    static constexpr const char* kPickUp = "PickUpButton";
    static constexpr const char* kShield = "ShieldButton";
    static constexpr const char* kPause = "PauseButton";
    static constexpr const char* kObjectiveOk = "ObjectiveOkButton";
    static constexpr const char* kResume = "ResumeButton";
    static constexpr const char* kPauseHome = "PauseHomeButton";
    static constexpr const char* kPauseRestart = "PauseRestartButton";
    static constexpr const char* kNext = "NextButton";
    static constexpr const char* kLevelEndHome = "LevelEndHomeButton";
    static constexpr const char* kLevelEndRestart = "LevelEndRestartButton";
    static constexpr const char* kWatchVideo = "WatchVideoButton";
    static constexpr const char* kPunch = "PunchButton";
    static constexpr const char* kFighterHealthBar = "FighterHealthBar";
    static constexpr const char* kObjectiveDialogue = "ObjectiveDialogue";
    static constexpr const char* kPauseDialogue = "PauseDialogue";
    static constexpr const char* kLevelCompleteDialogue = "LevelCompleteDialogue";
    static constexpr const char* kLevelFailDialogue = "LevelFailDialogue";
    static constexpr const char* kTutorialEndDialogue = "TutorialEndDialogue";
    static constexpr const char* kWatchVideoToUnlock = "WatchVideoToUnlock";
    static constexpr const char* kMovementJoystick = "MovementJoystick";
    static constexpr const char* kFighterJoystick = "FighterJoystick";
    static constexpr const char* kCameraTouchPad = "CameraTouchPad";
    // The minigun's marks inside the crosshair.
    static constexpr const char* kGreenCrossHair = "GreenCrossHair";
    static constexpr const char* kRedCrossHair = "RedCrossHair";
    static constexpr const char* kScanner = "Scanner";
    static constexpr const char* kTargetLocked = "TargetLocked";
  };

  HudBuilder() = delete;
  // Adds a Canvas to canvasRoot when it has none. The HUD object (the returned component's
  // gameObject()) is created inactive, its controls and dialogs hidden: activating it when the
  // level starts enables the HUD.
  static GpUiManager& Build(engine::SceneObject& canvasRoot, const Settings& settings);
  static GpUiManager& Build(engine::SceneObject& canvasRoot) { return Build(canvasRoot, {}); }
};

}  // namespace game
