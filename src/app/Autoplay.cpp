#include "app/Autoplay.h"

#include "platform/core/Core.h"
#include "platform/ui/UiInteraction.h"

namespace app {

void Autoplay::Enable(Printer print) { engine::Engine::Get().System<Autoplay>().print_ = print; }

void Autoplay::BeginFrame() {
  const std::string& scene = engine::SceneManager::ActiveScene();
  if (scene != scene_) {
    scene_ = scene;
    enteredAt_ = engine::Time::unscaledTime();
    step_ = 0;
  }
  const double inScene = engine::Time::unscaledTime() - enteredAt_;
  auto press = [&](const char* button, const char* what) {
    if (engine::UiInteraction::PressButton(button) && print_)
      print_(std::string("autoplay: ") + what);
  };
  if (scene_ == "ConsentScene" && step_ == 0 && inScene > 1.0) {
    press("ConsentAcceptButton", "accept the consent screen");
    ++step_;
  }
}

}  // namespace app
