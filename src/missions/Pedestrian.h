#pragma once
// A person walking a sidewalk loop. Gunfire or an explosion close by makes them run: away from
// it, turning round on their loop when the danger lies ahead, and back to a walk once things
// have been quiet for a while. A level's own people (victims, gunmen) are not pedestrians.
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Core.h"
#include "platform/spline/PathManager.h"
#include "platform/spline/SplineMove.h"

namespace game {

class Pedestrian : public engine::Component {
 public:
  engine::Ref<engine::SplineMove> walker{"walker"};
  engine::Ref<engine::PathManager> way{"way"};          // the loop being walked
  engine::Ref<engine::PathManager> wayBack{"wayBack"};  // the same loop the other way round
  float walkSpeed = 1.4f;
  float fleeSpeed = 5.f;
  float calmAfter = 6.f;  // seconds without danger before walking again
  float hearing = 35.f;   // how far gunfire is heard

  bool fleeing() const { return fleeing_; }

  // Everyone within radius of `at` runs from it.
  static void Alarm(const glm::vec3& at, float radius);
  void Flee(const glm::vec3& from);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HeardGunfire(engine::SceneObject* target);
  engine::Routine CalmDown();
  void TurnRound();

  static std::vector<Pedestrian*>& Live();
  bool fleeing_ = false;
  engine::RoutineId calm_{};
};

// Put on an explosion: when it starts, the people around it run.
class StreetAlarm : public engine::Component {
 public:
  float radius = 40.f;
  void Start() override { Pedestrian::Alarm(transform().position(), radius); }
};

}  // namespace game
