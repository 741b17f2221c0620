/*
 * Declares a list of timed moves, each taking one scene object from a start to an end vector over
 * a duration with an easing curve, where callers start, cancel and query moves by id or by object.
 */
#pragma once
// Runs the tweens started through Tween, in the animation phase with the scaled frame time.
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine {

class TweenSystem : public EngineSystem {
 public:
  void Animate(float dt) override;

  TweenId Start(SceneObject& object, const glm::vec3& target, float seconds, Ease ease,
                std::function<void()> onComplete, std::string message);
  void Cancel(TweenId id);
  void CancelAll(const SceneObject& object);
  bool IsRunning(TweenId id) const;
  int RunningCount(const SceneObject& object) const;

 private:
  struct Move {
    TweenId id = 0;
    Ref<SceneObject> object;
    glm::vec3 from{0.f};
    glm::vec3 to{0.f};
    float duration = 0.f;
    float elapsed = 0.f;
    Ease ease = Ease::OutExpo;
    bool cancelled = false;
    std::function<void()> onComplete;
    std::string message;
  };
  void Complete(Move& m);
  // Growing this vector can relocate its elements, so a Move reference or pointer must not be kept
  // across a push_back.
  std::vector<Move> moves_;
  TweenId nextId_ = 1;
};

}  // namespace engine
