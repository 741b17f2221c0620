/*
 * Keeps a list of moves and advances them by a time step in Animate, which sets positions and runs
 * completions. Start appends, while cancelling just sets a flag; entries are erased at the end of
 * Animate. This keeps indices valid when a completion callback starts or cancels moves during the
 * loop.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {
bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

TweenId TweenSystem::Start(SceneObject& object, const glm::vec3& target, float seconds, Ease ease,
                           std::function<void()> onComplete, std::string message) {
  // Refused before CancelAll, so a bad request leaves the current move running. The id 0 reports
  // the refusal.
  if (!Finite(target) || !std::isfinite(seconds)) {
    Log::Error("Tween: refused a move of '" + object.name() + "' to a non-finite target or time");
    return 0;
  }
  // A new move of an object replaces the one it is running.
  CancelAll(object);
  Move m;
  m.id = nextId_++;
  m.object = &object;
  m.from = object.transform().position();
  m.to = target;
  // A zero or negative time finishes in the next Animate in which the object is active.
  m.duration = std::max(0.f, seconds);
  m.ease = ease;
  m.onComplete = std::move(onComplete);
  m.message = std::move(message);
  moves_.push_back(std::move(m));
  return moves_.back().id;
}

void TweenSystem::Cancel(TweenId id) {
  for (Move& m : moves_)
    if (m.id == id) m.cancelled = true;
}

void TweenSystem::CancelAll(const SceneObject& object) {
  for (Move& m : moves_)
    if (m.object.get() == &object) m.cancelled = true;
}

// A flagged move may still be in the list, so the flag is tested as well as the object.
bool TweenSystem::IsRunning(TweenId id) const {
  for (const Move& m : moves_)
    if (m.id == id) return !m.cancelled && m.object.get() && !m.object.get()->destroyed();
  return false;
}

int TweenSystem::RunningCount(const SceneObject& object) const {
  int n = 0;
  for (const Move& m : moves_)
    if (!m.cancelled && m.object.get() == &object) ++n;
  return n;
}

void TweenSystem::Animate(float dt) {
  // Callbacks may start new moves; those wait for the next frame.
  const std::size_t count = moves_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (moves_[i].cancelled) continue;
    SceneObject* o = moves_[i].object.get();
    if (!o || o->destroyed()) {
      moves_[i].cancelled = true;  // the object went away: end without a callback
      continue;
    }
    // Elapsed time stands still too, so the move later resumes where it was.
    if (!o->activeInHierarchy()) continue;
    Move& m = moves_[i];
    m.elapsed += std::max(0.f, dt);
    const float t = m.duration > 0.f ? std::min(1.f, m.elapsed / m.duration) : 1.f;
    // The end uses the exact target rather than a mix, avoiding rounding. Halfway in time is not
    // halfway in distance unless the curve says so.
    o->transform().SetPosition(t >= 1.f ? m.to : glm::mix(m.from, m.to, Evaluate(m.ease, t)));
    if (t >= 1.f) {
      // Moved out first: a callback that calls Start may reallocate moves_ and leave m dangling.
      // The entry is flagged before Complete, so the callback sees this move as finished.
      Move done = std::move(m);
      moves_[i].cancelled = true;
      Complete(done);
    }
  }
  moves_.erase(
      std::remove_if(moves_.begin(), moves_.end(), [](const Move& m) { return m.cancelled; }),
      moves_.end());
}

// A standard exception from the function is logged, so it cannot break off the Animate loop, and
// the message is still sent afterwards.
void TweenSystem::Complete(Move& m) {
  SceneObject* o = m.object.get();
  if (m.onComplete) {
    try {
      m.onComplete();
    } catch (const std::exception& e) {
      Log::Error("Tween on '" + (o ? o->name() : std::string("?")) +
                 "': completion failed: " + e.what());
    }
  }
  if (!m.message.empty() && o && !o->SendMessage(m.message))
    Log::Warning("Tween on '" + o->name() + "': no method '" + m.message + "' to call");
}

}  // namespace engine
