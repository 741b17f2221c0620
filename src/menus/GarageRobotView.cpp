#include "menus/GarageRobotView.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/model/ModelRenderer.h"
#include "platform/render/Camera.h"
#include "state/SavedValues.h"

namespace game {

void GarageRobotView::OnEnable() {
  if (!savedChoice.empty()) {
    const int last = SavedValues::Read(saved::prev_robot);
    const bool known = static_cast<std::size_t>(last) < savedChoice.size();
    robot = savedChoice[known ? static_cast<std::size_t>(last) : 0];
  }
  stage->SetActive(true);
  robot->SetActive(true);
  turntable->transform().SetLocalEulerAngles(glm::vec3(0.f, kStartYaw, 0.f));
  const engine::ModelRenderer* model = robot->GetInChildren<engine::ModelRenderer>();
  if (!model || !model->model) return;
  // Frame the whole robot, whatever its size: back off until it fills the camera's view,
  // looking a little down on it. The bounding sphere is generous (it holds the arms spread), so
  // the robot may come closer than the sphere would allow.
  engine::Camera& camera = *stageCamera;
  const float radius = model->model->boundsRadius;
  const glm::vec3 centre = robot->transform().localPosition() + model->model->boundsCenter;
  const float halfFov = glm::radians(camera.fieldOfView * 0.5f);
  const float distance = radius / std::tan(halfFov) * kCloseness;
  const float pitch = 12.f;
  const glm::vec3 back{0.f, std::sin(glm::radians(pitch)), -std::cos(glm::radians(pitch))};
  camera.transform().SetLocalPosition(centre + back * distance);
  camera.transform().SetLocalEulerAngles(glm::vec3(pitch, 0.f, 0.f));
}

void GarageRobotView::OnDisable() {
  // The scene may be going away around us; then there is nothing left to switch off.
  if (engine::SceneObject* r = robot.get()) r->SetActive(false);
  if (engine::SceneObject* s = stage.get()) s->SetActive(false);
}

}  // namespace game
