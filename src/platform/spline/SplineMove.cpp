/*
 * Moves an object along a copy of its path's waypoints and raises events as it reaches them.
 * StartMove copies the points and picks the first target; Update turns frame time into a distance,
 * and Advance spends it, crossing several waypoints in one frame if need be. Event handlers may
 * stop or restart the move from inside these calls, so StartMove and Stop raise run_, and code
 * that has just raised an event compares it before going on. PosesAhead walks the same route on
 * local copies, moving nothing and raising no events.
 */
#include "platform/spline/SplineMove.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace engine {

bool SplineMove::StartMove(int first) {
  ++run_;
  moving_ = false;
  paused_ = false;
  pauseLeft_ = 0.f;
  PathManager* path = pathContainer.get();
  if (!path) {
    Log::Error("SplineMove on '" + gameObject().name() + "': no path (pathContainer)");
    return false;
  }
  // The positions are a snapshot: a path that moves later has no effect until the next StartMove.
  points_ = path->Waypoints();
  if (points_.empty()) {
    Log::Error("SplineMove on '" + gameObject().name() + "': path '" + path->name() +
               "' has no waypoints");
    return false;
  }
  moving_ = true;
  step_ = 1;
  const int last = static_cast<int>(points_.size()) - 1;
  // Out-of-range starts are clamped: with 4 waypoints, -2 becomes 0 and 9 becomes 3.
  target_ = first < 0 ? 0 : (first > last ? last : first);
  approaching_ = moveToPath;
  // Without moveToPath the object jumps to the waypoint, and that waypoint's events fire before
  // StartMove returns.
  if (!approaching_) {
    const auto at = static_cast<std::size_t>(target_);
    transform().SetPosition(points_[at]);
    if (at + 1 < points_.size()) Face(points_[at + 1] - points_[at]);
    // False means a handler stopped or restarted the move, so the target must not be advanced
    // here.
    if (!ReachWaypoint(target_)) return true;
    NextTarget();
  }
  return true;
}

void SplineMove::Pause(float seconds) {
  paused_ = true;
  // Zero left means no time limit, so a zero, negative or non-finite duration pauses until Resume.
  pauseLeft_ = (std::isfinite(seconds) && seconds > 0.f) ? seconds : 0.f;
}

void SplineMove::Resume() {
  paused_ = false;
  pauseLeft_ = 0.f;
}

void SplineMove::Stop() {
  // Ends any Advance that is still running further up the call stack; onPathEnd is not raised.
  ++run_;
  moving_ = false;
  paused_ = false;
  pauseLeft_ = 0.f;
}

void SplineMove::ChangeSpeed(float newSpeed) {
  if (std::isfinite(newSpeed) && newSpeed >= 0.f) speed = newSpeed;
}

void SplineMove::Start() {
  if (onStart && StartMove(startWaypoint) && startDistance > 0.f && std::isfinite(startDistance))
    Advance(startDistance);
}

// Steps the caller's target and direction, false only when a LoopType::None path has ended.
// Working on references lets NextTarget change the real state and PosesAhead its copies.
bool SplineMove::Following(int& target, int& step) const {
  const int last = static_cast<int>(points_.size()) - 1;
  const bool atEnd = (step > 0 && target >= last) || (step < 0 && target <= 0);
  if (!atEnd) {
    target += step;
    return true;
  }
  switch (loopType) {
    case LoopType::None:
      return false;
    case LoopType::Loop:
      target = 0;
      return true;
    case LoopType::PingPong:
      step = -step;
      // With 3 waypoints, arriving at 2 turns the step to -1 and the target to 1. A single
      // waypoint stays its own target.
      target = last > 0 ? target + step : target;
      return true;
  }
  return false;
}

void SplineMove::PosesAhead(float spacing, int count, std::vector<Pose>& out) const {
  out.clear();
  if (count <= 0) return;
  Pose pose;
  pose.position = transform().position();
  const glm::vec3 f = transform().forward();
  pose.heading = glm::length(f) > 1e-6f ? glm::normalize(f) : glm::vec3(0.f, 0.f, 1.f);
  if (!moving_ || points_.empty() || !(spacing > 0.f)) {
    out.assign(static_cast<std::size_t>(count), pose);
    return;
  }
  int target = target_, step = step_;
  float need = spacing;
  // Every waypoint at most twice round: a loop whose points all coincide must still end.
  std::size_t hops = 0;
  const std::size_t maxHops = points_.size() * 2 + static_cast<std::size_t>(count) * 2 + 2;
  while (static_cast<int>(out.size()) < count) {
    const glm::vec3 d = points_[static_cast<std::size_t>(target)] - pose.position;
    const float length = glm::length(d);
    if (length > 1e-6f) pose.heading = d / length;
    // Distance carries over corners: with spacing 2 and segments of 3, the first pose lies 2
    // along, and the next uses the remaining 1 and then 1 of the second segment.
    if (length >= need && length > 1e-6f) {
      pose.position += d * (need / length);
      out.push_back(pose);
      need = spacing;
      continue;
    }
    need -= length;
    pose.position = points_[static_cast<std::size_t>(target)];
    if (++hops > maxHops || !Following(target, step)) break;
  }
  while (static_cast<int>(out.size()) < count) out.push_back(pose);
}

void SplineMove::Update() {
  if (!moving_) return;
  float dt = Time::deltaTime();
  if (paused_) {
    if (pauseLeft_ <= 0.f) return;  // until resumed
    // With 0.010 s left and a frame of 0.016 s this reaches -0.006, leaving 0.006 s of movement.
    pauseLeft_ -= dt;
    if (pauseLeft_ > 0.f) return;
    // The pause ended inside this frame: move for the part of the frame after it.
    dt = -pauseLeft_;
    Resume();
  }
  Advance(speed * dt);
}

void SplineMove::Advance(float distance) {
  const int run = run_;
  // Zero-length hops cost no distance; a looping path whose points all coincide must still end
  // the frame.
  std::size_t zeroHops = 0;
  // A pause from a handler ends the loop after the next target is chosen, and the rest of this
  // frame's distance is dropped.
  while (moving_ && !paused_ && distance > 0.f && run == run_) {
    const glm::vec3 goal = points_[static_cast<std::size_t>(target_)];
    const glm::vec3 pos = transform().position();
    const glm::vec3 d = goal - pos;
    const float length = glm::length(d);
    if (length > distance) {
      transform().SetPosition(pos + d * (distance / length));
      Face(d);
      return;
    }
    transform().SetPosition(goal);
    if (length > 1e-6f) {
      Face(d);
      // Real progress resets the count, so only an unbroken run of coinciding points gives up.
      zeroHops = 0;
    } else if (++zeroHops > points_.size() + 1) {
      return;
    }
    distance -= length;
    approaching_ = false;
    if (!ReachWaypoint(target_)) return;
    NextTarget();
  }
}

bool SplineMove::ReachWaypoint(int index) {
  const int run = run_;
  onWaypoint.Invoke(index);
  // After a restart, points_ and target_ belong to the new run, so the caller must leave them
  // alone.
  if (run != run_ || !moving_) return false;
  auto it = waypointEvents_.find(index);
  if (it != waypointEvents_.end()) {
    it->second.Invoke();
    if (run != run_ || !moving_) return false;
  }
  return true;
}

// Picks the next waypoint after reaching target_, handling the ends of the path.
void SplineMove::NextTarget() {
  const int last = static_cast<int>(points_.size()) - 1;
  // Worked out before Following, which changes the target and step it depends on.
  const bool atEnd = (step_ > 0 && target_ >= last) || (step_ < 0 && target_ <= 0);
  // A loop drives on from the last waypoint to the first (a closed circuit).
  if (!Following(target_, step_)) {
    // Cleared before the event, so a handler that calls StartMove is not undone afterwards.
    moving_ = false;
    onPathEnd.Invoke();
    return;
  }
  // Looping paths raise the event at each turn, with the new target already set; PingPong does so
  // at both ends.
  if (atEnd) onPathEnd.Invoke();
}

void SplineMove::Face(const glm::vec3& direction) {
  if (!orientToPath) return;
  const float length = glm::length(direction);
  if (length < 1e-6f) return;
  const glm::vec3 dir = direction / length;
  // Straight up or down has no heading; keep the last one.
  if (std::abs(glm::dot(dir, glm::vec3(0.f, 1.f, 0.f))) > 0.999f) return;
  transform().SetRotation(Transform::LookRotation(dir));
}

}  // namespace engine
