#include "app/Autoplay.h"

#include <glm/geometric.hpp>

#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/UiInteraction.h"
#include "state/GameConstants.h"

namespace app {
namespace {

// A button a player could press right now: on screen, interactable, not behind a dialog.
bool Pressable(const char* name) {
  engine::SceneObject* o = engine::Scene::Find(name);
  if (!o) return false;
  auto* b = o->Get<engine::Button>();
  return b && engine::FocusNavigator::FingerCouldPress(*b);
}

// Walks the robot towards the active marker of a rescue level (the waiting person, then the
// destination), steering with the movement axes relative to the camera, as a thumb would.
bool SteerTowardsMarker() {
  engine::SceneObject* robot = engine::Scene::Find("Robot");
  engine::SceneObject* camera = engine::Scene::FindWithTag("MainCamera");
  // The destination opens once the person is picked up; until then the person's marker.
  engine::SceneObject* marker = engine::Scene::Find("FinalSpot");
  if (!marker) marker = engine::Scene::Find("PickUpSpot");
  auto& input = engine::Input::UseScripted();
  if (!robot || !camera || !marker) {
    input.SetAxis("Horizontal", 0.f);
    input.SetAxis("Vertical", 0.f);
    return false;
  }
  glm::vec3 to = marker->transform().position() - robot->transform().position();
  to.y = 0.f;
  if (glm::length(to) < 1.f) to = glm::vec3(0.f);
  glm::vec3 forward = camera->transform().forward(), right = camera->transform().right();
  forward.y = right.y = 0.f;
  const float len = glm::length(to);
  const glm::vec3 dir = len > 0.f ? to / len : to;
  input.SetAxis("Horizontal", glm::length(right) > 0 ? glm::dot(dir, glm::normalize(right)) : 0.f);
  input.SetAxis("Vertical",
                glm::length(forward) > 0 ? glm::dot(dir, glm::normalize(forward)) : 0.f);
  return true;
}

// On the level selection: the level the last one led to (NEXT), when its card is open and the
// level exists; else level 0, so a run goes round every level there is.
template <class Press>
bool PressLevelCard(Press& press) {
  if (!engine::Scene::Find("LevelCards")) return false;
  const engine::SceneObject* handler = engine::Scene::FindIncludingInactive("LevelHandler");
  const int configured = handler ? static_cast<int>(handler->childCount()) : 0;
  int level = game::GameConstants::currentLevel;
  const std::string card = "LevelCard" + std::to_string(level);
  const engine::SceneObject* cardObject = engine::Scene::Find(card);
  const bool locked = cardObject && cardObject->child(0) && cardObject->child(0)->activeSelf();
  if (level >= configured || !cardObject || locked) level = 0;
  return press(("LevelCard" + std::to_string(level)).c_str(),
               "choose level " + std::to_string(level));
}

}  // namespace

void Autoplay::Enable(Printer print) { engine::Engine::Get().System<Autoplay>().print_ = print; }

void Autoplay::BeginFrame() {
  const std::string& scene = engine::SceneManager::ActiveScene();
  if (scene != scene_) {
    scene_ = scene;
    enteredAt_ = engine::Time::unscaledTime();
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
  if (now - enteredAt_ < 1.0) return;
  if (scene_ == "ConsentScene") {
    press("ConsentAcceptButton", "accept the consent screen");
    return;
  }
  if (scene_ != "GamePlay") return;
  // The menu's own dialogs first: they cover what the run wants to press.
  if (press("NotNowButton", "rate us: not now")) return;
  if (press("UpdateLaterButton", "update: later")) return;
  if (press("ExitNoButton", "stay in the game")) return;
  if (press("PlayButton", "play from the main menu")) return;
  if (PressLevelCard(press)) return;
  if (press("RobotSelectButton", "select the robot and start the level")) return;
  if (press("ObjectiveOkButton", "objective read, start the level")) return;
  if (press("NextButton", "level complete, next level")) return;
  if (press("LevelEndRestartButton", "level failed, try again")) return;
  // In play: homing rockets find the nearest enemy by themselves; fists for the fighter; the
  // rescue marker for a rescue.
  if (press("PickUpButton", "pick the person up")) return;
  if (press("RocketButton", "fire a homing rocket")) return;
  if (Pressable("PunchButton")) {
    engine::UiInteraction::PressButton("PunchButton");  // too many to print
    return;
  }
  SteerTowardsMarker();
}

}  // namespace app
