#pragma once
// Moves its object along a PathManager's waypoints at a speed (units per second of scaled game
// time), in Update. It can be paused for a time or until resumed, stopped and restarted; it
// reports each waypoint reached and the end of the path.
#include <glm/vec3.hpp>
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/spline/PathManager.h"

namespace engine {

class SplineMove : public Component {
 public:
  enum class LoopType { None, Loop, PingPong };

  Ref<PathManager> pathContainer{"pathContainer"};
  float speed = 5.f;
  LoopType loopType = LoopType::None;
  // Start moving when the component starts (cars that drive from the first frame).
  bool onStart = false;
  // Face the direction of travel (yaw and pitch, world up kept).
  bool orientToPath = true;
  // Travel from the current position to the first waypoint instead of jumping there.
  bool moveToPath = false;
  // Where a move started by onStart begins (cars spread along one shared loop): at waypoint
  // startWaypoint, then startDistance further along the path.
  int startWaypoint = 0;
  float startDistance = 0.f;

  // The end of the path: once per run for LoopType::None (then it stops); for Loop each time the
  // last waypoint is passed, for PingPong each time either end is reached.
  Signal<> onPathEnd;
  // Every waypoint reached, with its index.
  Signal<int> onWaypoint;
  // A listener list for one waypoint (the scene binds a script's method to the last one).
  Signal<>& EventAt(int waypointIndex) { return waypointEvents_[waypointIndex]; }

  // From the first waypoint (or waypoint `first`, then on along the path); false with a log line
  // when there is no path or it is empty.
  bool StartMove(int first = 0);
  // Holds still; after `seconds` of game time it goes on by itself, 0 holds until Resume().
  void Pause(float seconds = 0.f);
  void Resume();
  // Stops where it is; StartMove begins again from the first waypoint.
  void Stop();
  void ChangeSpeed(float newSpeed);

  // Poses along the way still to go: `count` of them, `spacing` apart, the first `spacing` ahead
  // of the current position, each with the heading of its segment (what Face would turn to).
  // A path that ends repeats its last pose; a looping one goes round, a ping-pong turns back.
  struct Pose {
    glm::vec3 position{0.f};
    glm::vec3 heading{0.f, 0.f, 1.f};
  };
  void PosesAhead(float spacing, int count, std::vector<Pose>& out) const;

  bool moving() const { return moving_; }
  bool paused() const { return paused_; }
  // Index of the waypoint it is heading for.
  int targetWaypoint() const { return target_; }

  void Start() override;
  void Update() override;

 private:
  void Advance(float distance);
  // False when a listener stopped or restarted the move.
  bool ReachWaypoint(int index);
  void NextTarget();
  // The waypoint after `target` going `step`; false at the end of a path that does not loop.
  bool Following(int& target, int& step) const;
  void Face(const glm::vec3& direction);

  std::map<int, Signal<>> waypointEvents_;
  std::vector<glm::vec3> points_;
  int target_ = 0;
  int step_ = 1;              // +1 forward, -1 on the way back of a ping-pong
  bool approaching_ = false;  // moveToPath leg before the first waypoint
  bool moving_ = false;
  bool paused_ = false;
  float pauseLeft_ = 0.f;  // > 0 while a timed pause runs
  int run_ = 0;            // bumped by StartMove/Stop so listeners can restart safely
};

}  // namespace engine
