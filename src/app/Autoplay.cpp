#include "app/Autoplay.h"

#include <cstdio>

#include "app/AutoplayPilot.h"
#include "hero/HeroCtrl.h"
#include "level/LevelHandler.h"
#include "missions/RobotBattleHandler.h"
#include "missions/TutorialWalkPoint.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiInteraction.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"

namespace app {
namespace {

// A button a player could press right now: on screen, interactable, not behind a dialog.
bool Pressable(const char* name) {
  engine::SceneObject* o = engine::Scene::Find(name);
  if (!o) return false;
  auto* b = o->Get<engine::Button>();
  return b && engine::FocusNavigator::FingerCouldPress(*b);
}

// On the level selection: the level the last one led to (NEXT), when its card is open and the
// level exists; else level 0, so a run goes round every level there is.
template <class Press>
bool PressLevelCard(Press& press, int nextLevel) {
  if (!engine::Scene::Find("LevelCards")) return false;
  const engine::SceneObject* handler = engine::Scene::FindIncludingInactive("LevelHandler");
  const int configured = handler ? static_cast<int>(handler->childCount()) : 0;
  int level = nextLevel >= 0 ? nextLevel : game::GameConstants::currentLevel;
  const std::string card = "LevelCard" + std::to_string(level);
  const engine::SceneObject* cardObject = engine::Scene::Find(card);
  // Battle cards start whatever their overlay shows.
  const bool locked = level <= game::GameConstants::TotalLevels && cardObject &&
                      cardObject->child(0) && cardObject->child(0)->activeSelf();
  if (level >= configured || !cardObject || locked) level = 0;
  return press(("LevelCard" + std::to_string(level)).c_str(),
               "choose level " + std::to_string(level));
}

}  // namespace

void Autoplay::Enable(Printer print, double readSeconds, int levels) {
  Autoplay& autoplay = engine::Engine::Get().System<Autoplay>();
  autoplay.print_ = print;
  autoplay.readSeconds_ = readSeconds;
  autoplay.levelsToPlay_ = levels;
}

void Autoplay::BeginFrame() {
  const std::string& scene = engine::SceneManager::ActiveScene();
  if (scene != scene_) {
    scene_ = scene;
    enteredAt_ = engine::Time::unscaledTime();
    levelStartedAt_ = engine::Time::time();
    reported_ = false;
    step_ = 0;
  }
  const double now = engine::Time::unscaledTime();
  // One decision every tenth of a second (a press then waits half a second) keeps the run
  // readable and gives the game time to react.
  if (now - lastAction_ < 0.5 || now - lastTick_ < 0.1) return;
  lastTick_ = now;
  auto press = [&](const char* button, const std::string& what) {
    if (!Pressable(button)) return false;
    if (engine::UiInteraction::PressButton(button)) {
      lastAction_ = now;
      if (print_) print_("autoplay: " + what);
      return true;
    }
    return false;
  };
  // A dialog is answered once it has been read: readSeconds_ of real time from when its button
  // could first be pressed. Until then the reader does nothing else.
  if (!reading_.empty() && !Pressable(reading_.c_str())) reading_.clear();
  enum class Answer { None, Reading, Pressed };
  auto answer = [&](const char* button, const std::string& what) {
    if (!Pressable(button)) return Answer::None;
    if (reading_ != button) {
      reading_ = button;
      readingSince_ = now;
    }
    if (now - readingSince_ < readSeconds_) return Answer::Reading;
    reading_.clear();
    return press(button, what) ? Answer::Pressed : Answer::None;
  };
  if (now - enteredAt_ < 1.0) return;
  if (scene_ == "ConsentScene") {
    answer("ConsentAcceptButton", "accept the consent screen");
    return;
  }
  if (scene_ != "GamePlay") return;
  // The menu's own dialogs first: they cover what the run wants to press.
  if (answer("ClaimRewardButton", "claim the daily reward") != Answer::None) return;
  if (answer("NotNowButton", "rate us: not now") != Answer::None) return;
  if (answer("UpdateLaterButton", "update: later") != Answer::None) return;
  if (answer("ExitNoButton", "stay in the game") != Answer::None) return;
  if (press("PlayButton", "play from the main menu")) return;
  if (PressLevelCard(press, nextLevel_)) {
    nextLevel_ = -1;
    return;
  }
  if (press("RobotSelectButton", "select the robot and start the level")) return;
  if (answer("ObjectiveOkButton", "objective read, start the level") != Answer::None) return;
  if (ReportLevelEnd()) return;
  // NEXT stays on the last ordinary level; the run goes on to the battle levels after it.
  const bool lastOrdinary = game::GameConstants::currentLevel == game::GameConstants::TotalLevels;
  if (const Answer a = answer("NextButton", "level complete, next level"); a != Answer::None) {
    if (a == Answer::Pressed && lastOrdinary) nextLevel_ = game::GameConstants::TotalLevels + 1;
    return;
  }
  if (answer("LevelEndRestartButton", "level failed, try again") != Answer::None) return;
  // The wave count is the last battle's until a battle starts: heists and gang levels above 10
  // are not battles and end at their destination.
  const game::LevelHandler* level = game::LevelHandler::instance.get();
  const bool waveBattle = level && !level->isDualLevel &&
                          game::GameConstants::currentLevel > game::GameConstants::TotalLevels;
  if (!game::GameConstants::levelComplete && !game::GameConstants::levelFailed && waveBattle &&
      game::RobotBattleHandler::wavesCleared >= kWavesToClear) {
    // Battle levels never end by themselves: enough waves, then pause and home.
    if (press("PauseButton", "enough waves, pause")) return;
    if (const Answer a = answer("PauseHomeButton", "leave the battle"); a != Answer::None) {
      if (a == Answer::Pressed) {
        Report("waves " + std::to_string(game::RobotBattleHandler::wavesCleared));
        nextLevel_ = game::GameConstants::currentLevel + 1;
      }
      return;
    }
  }
  // In play: the tutorial's fly button whenever it is offered, the person when the robot is at
  // them, rockets whenever they are ready, fists for the fighter; the pilot moves and aims.
  if (TutorialRunning() && TutorialAsksToPressFly() && press("FlyButton", "tutorial: fly"))
    return;
  if (press("PickUpButton", "pick the person up")) return;
  if (press("RocketButton", "fire a homing rocket")) return;
  // The shield once the fight turns bad: it takes the next shots in place of the robot.
  if (!game::GameConstants::shield_check && HealthLow() &&
      press("ShieldButton", "raise the shield"))
    return;
  if (Pressable("PunchButton")) {
    engine::UiInteraction::PressButton("PunchButton");  // too many to print
    Steer(ChooseTarget());
    return;
  }
  Steer(ChooseTarget());
}

bool Autoplay::HealthLow() const {
  engine::SceneObject* bar = engine::Scene::Find("HealthBarFill");
  auto* fill = bar ? bar->Get<engine::Image>() : nullptr;
  return fill && fill->fillAmount() < 0.6f;
}

bool Autoplay::TutorialAsksToPressFly() const {
  // The fly button stays up through the flight lesson: it is pressed to take off (again, after
  // the stamina ran out) and, at the flight target, to land and finish.
  engine::SceneObject* robot = engine::Scene::Find("Robot");
  auto* hero = robot ? robot->Get<game::HeroCtrl>() : nullptr;
  engine::SceneObject* target = engine::Scene::FindIncludingInactive("SecondPosition");
  auto* point = target ? target->Get<game::TutorialWalkPoint>() : nullptr;
  return !hero || !hero->PlayerState() || (point && point->once);
}

bool Autoplay::TutorialRunning() const {
  return engine::Scene::Find("TutorialUi") != nullptr && game::GameConstants::currentLevel == 0;
}

bool Autoplay::ReportLevelEnd() {
  // Once per level played: the flags outlive the level into the menus, the level handler not.
  game::LevelHandler* handler = game::LevelHandler::instance.get();
  const bool inLevel = handler && handler->isActiveAndEnabled();
  const bool ended = game::GameConstants::levelComplete || game::GameConstants::levelFailed;
  if (!inLevel || !ended || reported_) return false;
  reported_ = true;
  std::string result = game::GameConstants::levelComplete ? "won" : "lost";
  if (game::GameConstants::currentLevel > game::GameConstants::TotalLevels && !handler->isDualLevel)
    result += ", waves " + std::to_string(game::RobotBattleHandler::wavesCleared);
  Report(result);
  return false;
}

void Autoplay::Report(const std::string& result) {
  const int level = game::GameConstants::currentLevel;
  std::string kind = "tutorial";
  if (game::LevelHandler* h = game::LevelHandler::instance.get()) {
    if (level > game::GameConstants::TotalLevels && !h->isDualLevel)
      kind = "battle";
    else if (h->isDualLevel)
      kind = "dual";
    else if (h->isRescueLevel)
      kind = "rescue";
    else if (h->isFightingLevel)
      kind = "fighting";
    else if (h->isShootingLevel)
      kind = "shooting";
  }
  char line[160];
  std::snprintf(line, sizeof line, "level %d (%s): %s at %.1f s game time, coins %d", level,
                kind.c_str(), result.c_str(), engine::Time::time() - levelStartedAt_,
                engine::PlayerPrefs::GetInt(game::MyPlayerPrefs::coins, 0));
  if (print_) print_(line);
  // A run asked for a number of levels is over with the last one's line; playing on into the
  // next levels would only spend time.
  if (levelsToPlay_ > 0 && ++levelsEnded_ >= levelsToPlay_) engine::Engine::Get().Quit();
}

}  // namespace app
