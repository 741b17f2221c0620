#pragma once
// Leaves a fading ribbon behind a moving object (rockets, the flying robot). `time` is how many
// seconds of the path the ribbon covers, so it sets the trail's length: a longer time, a longer
// tail. Points older than `time` fall off every frame, in scaled game time.
#include <deque>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/LiveList.h"

namespace engine {

class TrailRenderer : public Live<TrailRenderer> {
 public:
  struct Point {
    glm::vec3 position;
    double stamp;  // game time the point was laid
  };

  float time = 1.f;
  float startWidth = 0.3f;
  float endWidth = 0.f;
  glm::vec4 startColor{1.f, 0.85f, 0.5f, 0.9f};
  glm::vec4 endColor{1.f, 0.4f, 0.1f, 0.f};
  float minVertexDistance = 0.1f;
  bool emitting = true;
  bool additive = true;

  const std::deque<Point>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  void Clear() { points_.clear(); }
  // Age 0..1 of a point along the trail (0 newest, 1 about to fall off).
  float AgeOf(const Point& p) const;

  void OnEnable() override { Clear(); }
  void LateUpdate() override;

 private:
  std::deque<Point> points_;
};

}  // namespace engine
