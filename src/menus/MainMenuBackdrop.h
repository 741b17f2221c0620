#pragma once
// The city behind the main menu: while the menu is up, the city (its buildings and streets,
// without the traffic and the people, which only a level needs) is switched on and seen from
// the menu's own camera; when the menu goes, both go off again, so the level selection and
// the garage cost what they did. The city is left alone when something else switched it on.
// It comes a frame after the menu, so the menu's first frame costs what it did before (the
// city's first drawing uploads its meshes).
#include "platform/core/Core.h"

namespace game {

class MainMenuBackdrop : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> environment{"environment"};
  // Kept off while the menu shows the city; optional.
  engine::Ref<engine::SceneObject> streetLife{"streetLife"};
  engine::Ref<engine::SceneObject> menuCamera{"menuCamera"};

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ShowCity();
  bool switchedOn_ = false;
};

}  // namespace game
