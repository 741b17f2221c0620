#include "hero/HeroCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "hero/HeroCtrl.h"
#include "hero/ShakeCamera.h"
#include "platform/core/RenderPoses.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "state/GameOptions.h"

namespace game {

using engine::Input;
using engine::Key;
using engine::Time;

namespace {

constexpr float kDragFactor = 0.02f;
constexpr float kTurnToViewRate = 35.f;

// Degrees in (-180, 180], so a camera looking slightly up reads as a small negative pitch.
float Signed(float degrees) {
  // 350 comes out as -10. Without this, ClampPitch would take a slightly raised view for 350
  // degrees and push it to the upper limit.
  float d = std::fmod(degrees, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

// From `from` towards `to` along the shorter arc, by fraction t.
float LerpAngle(float from, float to, float t) {
  // From 350 to 10 the raw difference is -340, which becomes +20, so half way gives 360. The
  // result is not wrapped back.
  float delta = std::fmod(to - from, 360.f);
  if (delta > 180.f) delta -= 360.f;
  if (delta < -180.f) delta += 360.f;
  return from + delta * t;
}

}  // namespace

void HeroCamera::Start() {
  hero = &transform();
  hCtrl = Get<HeroCtrl>();
  const glm::vec3 euler = cam->eulerAngles();
  xAngl = euler.y;
  yAngl = Signed(euler.x);
  // All three distances start equal, so the first frames do not zoom.
  curDist = desDist = finalDist = heroDistance;
  if (!headBone.get()) {
    // Searches the whole robot for an object called "head". The walk does not stop at a match, so
    // with several the last one visited is kept.
    std::vector<engine::SceneObject*> stack{&gameObject()};
    while (!stack.empty()) {
      engine::SceneObject* o = stack.back();
      stack.pop_back();
      if (o->name() == "head") headBone = &o->transform();
      for (auto* c : o->children()) stack.push_back(c);
    }
  }
  started_ = true;
}

void HeroCamera::ReadOptions() {
  // The player's options change rarely; read the store only when one did.
  if (optionsRevision_ == GameOptions::revision()) return;
  optionsRevision_ = GameOptions::revision();
  lookScale_ = GameOptions::LookSensitivity();
  invertLook_ = GameOptions::InvertLook();
}

void HeroCamera::LateUpdate() {
  if (!started_) return;
  camInput.doFPS = Input::GetKeyDown(Key::Alpha1);
  camInput.doOrbit = Input::GetKeyDown(Key::Alpha2);
  camInput.do3rdP = Input::GetKeyDown(Key::Alpha3);
  camInput.doLShift = Input::GetKey(Key::LeftShift);
  ReadOptions();
  camInput.mX = Input::GetAxis("Horizontal_Touch") * lookScale_;
  camInput.mY = Input::GetAxis("Vertical_Touch") * lookScale_;

  if (camInput.doFPS) {
    SetFieldOfView(80.f);
    camState = CameraState::FirstPerson;
  } else if (camInput.doOrbit) {
    SetFieldOfView(70.f);
    camState = CameraState::Orbit;
  } else if (camInput.do3rdP) {
    SetFieldOfView(70.f);
    camState = CameraState::ThirdPerson;
  } else if (useIdleOrbit) {
    IdleOrbitCheck();
  }

  // A camera shake is an offset on the followed pose, never a pose the follow builds on.
  ShakeCamera* shaker = cam->gameObject().Get<ShakeCamera>();
  if (shaker) shaker->RemoveJitter();
  switch (camState) {
    case CameraState::ThirdPerson:
      Follow(false);
      break;
    case CameraState::Orbit:
      Follow(true);
      break;
    case CameraState::FirstPerson:
      FirstPersonUpdate();
      break;
  }
  if (shaker) shaker->ApplyJitter();
}

void HeroCamera::SetFieldOfView(float degrees) {
  fieldOfView = degrees;
  if (auto* lens = cam->gameObject().Get<engine::Camera>()) lens->fieldOfView = degrees;
}

void HeroCamera::IdleOrbitCheck() {
  HeroCtrl* ctrl = hCtrl.get();
  if (!ctrl) return;
  if (ctrl->h == 0.f && ctrl->v == 0.f) {
    ctrl->canRotate = false;
    camState = CameraState::Orbit;
  } else if (camState == CameraState::Orbit) {
    // The stick has just moved again, so the robot gets a single turn towards the orbit yaw before
    // third person takes over. At 0.02 s the fraction is 0.7; from 1/35 s upwards it turns fully.
    const glm::quat view = engine::Transform::FromEuler(glm::vec3(0.f, xAngl, 0.f));
    const float t = std::min(Time::deltaTime() * kTurnToViewRate, 1.f);
    glm::quat from = hero->rotation();
    // A quaternion and its negative are the same rotation; flipping the sign makes the blend take
    // the shorter way.
    if (glm::dot(from, view) < 0.f) from = -from;
    hero->SetRotation(glm::normalize(glm::mix(from, view, t)));
    ctrl->canRotate = true;
    camState = CameraState::ThirdPerson;
  }
}

void HeroCamera::UpdateDistance() {
  desDist -= camInput.mSW * Time::deltaTime() * static_cast<float>(zoomRate) * std::abs(desDist);
  // Also brings the distance back into range after first person, which leaves desDist at
  // fpsCamDist: -0.15 becomes 2.
  desDist = std::clamp(desDist, minDistance, maxDistance);
  finalDist = desDist;
}

void HeroCamera::ClampPitch(float minY, float maxY) {
  if (yAngl < -360.f) yAngl += 360.f;
  if (yAngl > 360.f) yAngl -= 360.f;
  yAngl = std::clamp(yAngl, minY, maxY);
}

std::optional<engine::RaycastHit> HeroCamera::Obstruction(const glm::vec3& from,
                                                          const glm::vec3& to) const {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  // Dividing by a length near zero would give no usable direction.
  if (length < 1e-6f) return std::nullopt;
  // The line starts at the robot's head; the robot itself is never in the way.
  return engine::Physics::RaycastIgnoring(gameObject(), from, d / length, length, collisionLayers);
}

void HeroCamera::Follow(bool orbit) {
  const float dt = Time::deltaTime();
  UpdateDistance();
  if (orbit)
    xAngl += camInput.mX * xSpeed * kDragFactor;
  else
    xAngl = LerpAngle(cam->eulerAngles().y, hero->eulerAngles().y,
                      std::clamp(rotationDampening * dt, 0.f, 1.f));
  ClampPitch(static_cast<float>(minAngleY), static_cast<float>(maxAngleY));
  const glm::quat r = engine::Transform::FromEuler(glm::vec3(yAngl, xAngl, 0.f));
  const glm::vec3 forward = r * glm::vec3(0.f, 0.f, 1.f);
  // Where the robot is drawn, so the view and the robot move together between physics steps.
  const glm::vec3 heroPos = engine::RenderPoses::Position(*hero);
  const glm::vec3 lookAt = heroPos + glm::vec3(0.f, heroHeight, 0.f);
  const glm::vec3 lift(0.f, heroHeight / 1.2f, 0.f);
  const glm::vec3 wanted = heroPos - forward * desDist + lift;
  const glm::vec3 lineEnd = orbit ? wanted : wanted - glm::vec3(0.f, 1.f, 0.f) + glm::vec3(0, 0, 1);

  bool jumped = false;
  if (const auto hit = Obstruction(lookAt, lineEnd)) {
    finalDist = glm::distance(lookAt, hit->point) - offsetFromWall;
    if (curDist >= finalDist) {
      curDist = finalDist;
      jumped = true;
    }
  }
  if (!jumped) curDist += (finalDist - curDist) * std::clamp(dt * zoomDampening, 0.f, 1.f);
  // The line above ends below and beside the camera's wanted spot, so it can pass a wall the
  // camera would stand in. The camera's own line from the robot has the last word: the camera
  // never goes further along it than offsetFromWall short of the first thing in the way.
  const glm::vec3 pivot = heroPos + lift;
  if (const auto hit = Obstruction(pivot, pivot - forward * (curDist + offsetFromWall)))
    curDist = std::min(curDist, std::max(hit->distance - offsetFromWall, 0.f));

  if (!camInput.doLShift) {
    const float drag = camInput.mY * ySpeed * kDragFactor;
    yAngl += (invertMouseY != invertLook_) ? drag : -drag;
  }
  cam->SetRotation(r);
  cam->SetPosition(heroPos - forward * curDist + lift);
}

void HeroCamera::FirstPersonUpdate() {
  xAngl = hero->eulerAngles().y;
  desDist = fpsCamDist;
  ClampPitch(static_cast<float>(minAngleY) / 1.5f, static_cast<float>(maxAngleY) / 1.1f);
  const glm::quat r = engine::Transform::FromEuler(glm::vec3(yAngl, xAngl, 0.f));
  const float drag = camInput.mY * ySpeed * kDragFactor;
  yAngl += (invertMouseY != invertLook_) ? drag : -drag;
  // Read before SetRotation, so the offset uses the camera's previous orientation. A negative
  // desDist puts the camera in front of the head bone.
  const glm::vec3 f = cam->forward();
  const glm::vec3 u = cam->up();
  const glm::vec3 anchor = engine::RenderPoses::Position(*headBone);
  cam->SetRotation(r);
  cam->SetPosition(anchor - f * desDist + u * heroHeight * 0.25f);
}

}  // namespace game
