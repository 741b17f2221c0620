#pragma once
// Swaps the person lying at a rescue level's pick-up point for the same person held in the
// robot's arms, when the pick-up animation reaches the moment of lifting. Each level has its own
// pair (some levels share one, a few have two lying persons); all are scene objects.
#include <initializer_list>

#include "platform/core/Core.h"

namespace game {

class PersonSwitchingHandler : public engine::Component {
 public:
  using Person = engine::Ref<engine::SceneObject>;

  Person level1LyingPerson{"level1LyingPerson"};
  Person level1PersonInHand{"level1PersonInHand"};
  Person level3LyingPerson{"level3LyingPerson"};
  Person level3PersonInHand{"level3PersonInHand"};
  Person level22LyingPerson{"level22LyingPerson"};
  Person level22PersonInHand{"level22PersonInHand"};
  Person level6LyingPerson{"level6LyingPerson"};
  Person level6PersonInHand{"level6PersonInHand"};
  Person level8LyingPerson{"level8LyingPerson"};
  Person level8PersonInHand{"level8PersonInHand"};
  Person level9LyingPerson{"level9LyingPerson"};
  Person level9PersonInHand{"level9PersonInHand"};
  Person level10LyingPerson{"level10LyingPerson"};
  Person level10PersonInHand{"level10PersonInHand"};
  Person level13LyingPerson{"level13LyingPerson"};
  Person level13PersonInHand{"level13PersonInHand"};
  Person level14LyingPerson1{"level14LyingPerson1"};
  Person level14LyingPerson2{"level14LyingPerson2"};
  Person level14PersonInHand{"level14PersonInHand"};
  Person level15LyingPerson1{"level15LyingPerson1"};
  Person level15LyingPerson2{"level15LyingPerson2"};
  Person level15PersonInHand{"level15PersonInHand"};
  Person level16LyingPerson1{"level16LyingPerson1"};
  Person level16LyingPerson2{"level16LyingPerson2"};
  Person level16PersonInHand{"level16PersonInHand"};

  // Copy of GameConstants::currentLevel taken at each swap.
  int currentLevel = 0;

  void SwitchPersons();
  // The gang script's person leaves the robot's arms.
  void HidePersonInHand();

 private:
  void Swap(std::initializer_list<const Person*> lying, const Person& inHand,
            const char* debugLine);
  void SetActive(const Person& person, bool active);
};

}  // namespace game
