#pragma once
// Stands in for a level's scripted opening scene until that mission's own script is built: it
// waits as long as the opening would, then announces the objective through the event of the
// mission it stands in for, so the hub opens the objective dialog exactly as it will later.
#include <string>

#include "platform/core/Core.h"

namespace game {

class OpeningStandIn : public engine::Component {
 public:
  std::string mission = "PersonHitHandler";  // one of the missions whose objective the hub hears
  float seconds = 3.f;

  void OnEnable() override;

  // Raises the named mission's ShowLevelObjective; false for an unknown name.
  static bool RaiseObjectiveOf(const std::string& mission);

 private:
  engine::Routine Opening();
};

}  // namespace game
