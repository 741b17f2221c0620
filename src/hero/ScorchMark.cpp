#include "hero/ScorchMark.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureGenerator.h"

namespace game {

engine::SceneObject* ScorchMark::Lay(const glm::vec3& blast, float size) {
  const engine::LayerMask solids = (1u << engine::Layers::kGround) |
                                   (1u << engine::Layers::kBuilding) |
                                   (1u << engine::Layers::kDefault);
  // From a little above: a blast on the ground itself still finds what it stands on.
  const glm::vec3 from = blast + glm::vec3(0.f, 0.5f, 0.f);
  const auto hit = engine::Physics::Raycast(from, glm::vec3(0.f, -1.f, 0.f), kReach + 0.5f, solids);
  if (!hit || hit->normal.y < 0.5f) return nullptr;  // in the air, or against a wall
  static const auto plane = engine::Mesh::Plane(1);
  engine::SceneObject& mark = engine::Scene::Create(kName);
  // Lifted clear of the surface so it never flickers into it; turned at random so a row of
  // marks does not repeat.
  mark.transform().SetPosition(hit->point + hit->normal * 0.04f);
  const glm::quat up = glm::rotation(glm::vec3(0.f, 1.f, 0.f), glm::normalize(hit->normal));
  const float spin = glm::radians(static_cast<float>(mark.instanceId() % 360));
  mark.transform().SetRotation(up * glm::angleAxis(spin, glm::vec3(0.f, 1.f, 0.f)));
  mark.transform().SetLocalScale(glm::vec3(size / 10.f, 1.f, size / 10.f));
  auto material = engine::Material::Create("scorch", glm::vec4(1.f, 1.f, 1.f, 0.85f),
                                           engine::TextureGenerator::Scorch());
  material->transparent = true;
  auto& scorch = mark.Add<ScorchMark>();
  scorch.decal = mark.Add<engine::MeshRenderer>(plane, material);
  scorch.startAlpha = material->color.a;
  return &mark;
}

float ScorchMark::alpha() const {
  if (age_ <= holdTime) return startAlpha;
  return startAlpha * (1.f - std::clamp((age_ - holdTime) / std::max(fadeTime, 1e-3f), 0.f, 1.f));
}

void ScorchMark::Update() {
  age_ += engine::Time::deltaTime();
  decal->sharedMaterial->color.a = alpha();
  if (age_ >= holdTime + fadeTime) engine::Scene::Destroy(gameObject());
}

}  // namespace game
