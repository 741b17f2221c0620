#pragma once
// A platform module that takes part in the frame (input sampling, physics, animation,
// rendering). Systems are created on first use through Engine::System<T>() and live until the
// engine is reset.
namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Lower runs first within each phase.
  virtual int order() const { return 0; }
  virtual void BeginFrame() {}             // 1: input is sampled
  virtual void FixedStep(float /*dt*/) {}  // 2: after FixedUpdate (physics, contacts)
  virtual void Animate(float /*dt*/) {}    // 5: animators, events, root motion, IK
  virtual void Render() {}                 // 7: window mode only
  virtual void EndFrame() {}               // 8: before deferred destroys
  virtual void BeforeSceneLoad() {}
};

}  // namespace engine
