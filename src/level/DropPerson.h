#pragma once
// The marker of a gang level where a carried person is set down. The first time the hero
// enters its trigger it hides itself and its mini-map icon and announces the drop, on which
// the hub hands over to the level's gang script.
#include "platform/core/Core.h"

namespace game {

class DropPerson : public engine::Component {
 public:
  using DropThePerson = void();
  static inline engine::Event<DropThePerson> OnDropingPosition{"DropPerson", "OnDropingPosition"};

  static constexpr const char* kHeroTag = "Player";

  engine::Ref<engine::SceneObject> mapPoint{"mapPoint"};
  bool once = false;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
