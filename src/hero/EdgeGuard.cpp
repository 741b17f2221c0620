#include "hero/EdgeGuard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "hero/HeroCtrl.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {
// How far a safe spot is lifted when the robot is put back on it, so it lands, not sticks.
constexpr float kPutBackLift = 0.5f;
// Even just past the line the robot is moved in, not left hovering on it.
constexpr float kLeastPush = 0.25f;
}  // namespace

void EdgeGuard::OnEnable() {
  lastSafe_ = transform().position();
  outside_ = false;
}

void EdgeGuard::OnDisable() { ShowCue(false); }

void EdgeGuard::ShowCue(bool on) {
  engine::SceneObject* c = cue.get();
  if (c && c->activeSelf() != on) c->SetActive(on);
}

void EdgeGuard::FixedUpdate() {
  auto* body = Get<engine::Rigidbody>();
  auto* ctrl = Get<HeroCtrl>();
  const glm::vec3 at = transform().position();
  if (at.y < fallBelow) {
    engine::Log::Warning("EdgeGuard: the robot fell below the ground at (" +
                         std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
                         std::to_string(at.z) + "); put back where it last stood");
    if (body) {
      body->SetPosition(lastSafe_ + glm::vec3(0.f, kPutBackLift, 0.f));
      body->SetVelocity(glm::vec3(0.f));
    } else {
      transform().SetPosition(lastSafe_ + glm::vec3(0.f, kPutBackLift, 0.f));
    }
    return;
  }
  const float out = std::max(std::abs(at.x), std::abs(at.z));
  const bool edged = turnBack > 0.f;
  if (ctrl && ctrl->Grounded() && (!edged || out < turnBack)) lastSafe_ = at;
  outside_ = edged && out > turnBack;
  ShowCue(outside_);
  if (outside_ && ctrl && ctrl->PlayerState() && body && !body->isKinematic()) SteerHome(at);
}

void EdgeGuard::SteerHome(const glm::vec3& at) {
  auto* body = Get<engine::Rigidbody>();
  glm::vec3 v = body->velocity();
  const float span = std::max(wall - turnBack, 1.f);
  for (int axis : {0, 2}) {
    const float over = std::abs(at[axis]) - turnBack;
    if (over <= 0.f) continue;
    const float home = at[axis] > 0.f ? -1.f : 1.f;
    const float wanted = kHomeSpeed * std::clamp(over / span, kLeastPush, 1.f);
    // Whatever the stick says, the robot drifts back in along this axis.
    if (v[axis] * home < wanted) v[axis] = home * wanted;
  }
  body->SetVelocity(v);
}

}  // namespace game
