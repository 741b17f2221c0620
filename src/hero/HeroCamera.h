#pragma once
// The gameplay camera around the hero robot: third person trailing the robot's heading, orbit
// while the movement stick is idle, first person at the head. Sits on the robot and moves the
// camera object given in the scene; its pitch limits are how the controller locks the view on
// foot and frees it in flight.
#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>

#include "platform/core/Core.h"
#include "platform/physics/RaycastHit.h"

namespace game {

class HeroCtrl;

class HeroCamera : public engine::Component {
 public:
  enum class CameraState { FirstPerson = 0, ThirdPerson = 1, Orbit = 2 };

  struct CamInput {
    float mX = 0.f;   // screen-drag axis
    float mY = 0.f;   // vertical drag axis
    float mSW = 0.f;  // zoom input; nothing writes it
    bool doFPS = false, do3rdP = false, doOrbit = false, doLShift = false;
  };

  std::uint32_t collisionLayers = ~0u;
  float heroHeight = 2.0f;
  float heroDistance = 5.0f;
  float minDistance = 2.0f;
  float maxDistance = 10.0f;
  int zoomRate = 200;
  float zoomDampening = 5.0f;
  float xSpeed = 200.f;
  float ySpeed = 200.f;
  bool invertMouseY = false;  // the scene's choice; the player's invert-look option flips it
  float rotationDampening = 3.0f;
  float offsetFromWall = 0.1f;
  float fpsCamDist = -0.15f;
  bool useIdleOrbit = true;
  CameraState camState = CameraState::ThirdPerson;
  engine::Ref<engine::Transform> cam{"cam"};
  engine::Ref<engine::Transform> hero{"hero"};
  engine::Ref<engine::Transform> headBone{"headBone"};
  int minAngleY = -50;
  int maxAngleY = 60;
  float xAngl = 0.f;
  float yAngl = 0.f;
  float curDist = 5.0f, desDist = 5.0f, finalDist = 5.0f;
  engine::Ref<HeroCtrl> hCtrl{"hCtrl"};
  CamInput camInput;
  // Field of view the mode keys ask for; the camera object's lens follows it.
  float fieldOfView = 70.f;

  void Start() override;
  void LateUpdate() override;

 private:
  void ReadOptions();
  int optionsRevision_ = -1;
  float lookScale_ = 1.f;
  bool invertLook_ = false;
  void SetFieldOfView(float degrees);
  void IdleOrbitCheck();
  void UpdateDistance();
  void ClampPitch(float minY, float maxY);
  void Follow(bool orbit);
  void FirstPersonUpdate();
  std::optional<engine::RaycastHit> Obstruction(const glm::vec3& from, const glm::vec3& to) const;

  bool started_ = false;
};

}  // namespace game
