#include "hero/ShockRing.h"

#include <algorithm>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void ShockRing::Start() {
  if (!ring) ring = Get<engine::MeshRenderer>();
  Pose(0.f);
}

void ShockRing::Update() {
  age_ += engine::Time::deltaTime();
  const float t = std::clamp(age_ / std::max(duration, 1e-3f), 0.f, 1.f);
  Pose(t);
  if (t >= 1.f) engine::Scene::Destroy(gameObject());
}

void ShockRing::Pose(float t) {
  // Fast out of the centre, slowing as it spreads.
  const float eased = 1.f - (1.f - t) * (1.f - t);
  const float r = startRadius + (endRadius - startRadius) * eased;
  // The mesh is a 10-unit plane: a scale of r / 5 makes its ring r across the centre.
  transform().SetLocalScale(glm::vec3(r / 5.f, 1.f, r / 5.f));
  ring->sharedMaterial->color.a = startAlpha * (1.f - t);
}

}  // namespace game
