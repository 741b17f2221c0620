#include "menus/MainMenuBackdrop.h"

namespace game {

void MainMenuBackdrop::OnEnable() { StartRoutine(ShowCity()); }

engine::Routine MainMenuBackdrop::ShowCity() {
  // The first wait ends before the menu's first frame is drawn, the second after it.
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  engine::SceneObject& city = *environment;
  if (!city.activeSelf()) {
    if (engine::SceneObject* street = streetLife.get()) street->SetActive(false);
    city.SetActive(true);
    switchedOn_ = true;
  }
  menuCamera->SetActive(true);
}

void MainMenuBackdrop::OnDisable() {
  // The scene may be going away around us; then there is nothing left to switch off.
  if (engine::SceneObject* camera = menuCamera.get()) camera->SetActive(false);
  if (!switchedOn_) return;
  switchedOn_ = false;
  if (engine::SceneObject* city = environment.get()) city->SetActive(false);
  // Back as built: on under a city that is off, for the level that may switch it on.
  if (engine::SceneObject* street = streetLife.get()) street->SetActive(true);
}

}  // namespace game
