#include "app/Autoplay.h"

#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiInteraction.h"

namespace app {
namespace {

// A button a player could press right now: on screen and interactable.
bool Pressable(const char* name) {
  engine::SceneObject* o = engine::Scene::Find(name);
  if (!o) return false;
  auto* b = o->Get<engine::Button>();
  return b && b->interactable && b->isActiveAndEnabled();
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
  // One decision every half second keeps the run readable and gives the game time to react.
  if (now - lastAction_ < 0.5) return;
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
  if (press("PlayButton", "play from the main menu")) return;
  if (press("ObjectiveOkButton", "objective read, start the level")) return;
  if (press("NextButton", "level complete, next level")) return;
  if (press("LevelEndRestartButton", "level failed, try again")) return;
  // In play: homing rockets find the nearest enemy by themselves.
  if (press("RocketButton", "fire a homing rocket")) return;
}

}  // namespace app
