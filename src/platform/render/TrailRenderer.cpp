#include "platform/render/TrailRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace engine {

float TrailRenderer::AgeOf(const Point& p) const {
  if (!(time > 0.f)) return 1.f;
  return std::clamp(static_cast<float>((Time::time() - p.stamp) / time), 0.f, 1.f);
}

void TrailRenderer::LateUpdate() {
  const double now = Time::time();
  if (emitting) {
    const glm::vec3 pos = transform().position();
    // A standing object lays no new points, so its trail runs out after `time`.
    if (points_.empty() || glm::distance(points_.back().position, pos) >= minVertexDistance)
      points_.push_back({pos, now});
  }
  const double maxAge = std::max(time, 0.f);
  while (!points_.empty() && now - points_.front().stamp > maxAge) points_.pop_front();
}

}  // namespace engine
