#pragma once
// Moves an object to a world position over a time with an easing curve, then calls back once:
// a function, or a method exposed under a name on the object's components (SendMessage).
// Tweens run on scaled game time, pause while their object is inactive and end silently when
// it is destroyed. A new move of the same object replaces the one it is running.
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <string>

#include "platform/tween/Ease.h"

namespace engine {

class SceneObject;

using TweenId = std::uint64_t;

class Tween {
 public:
  static constexpr Ease kDefaultEase = Ease::OutExpo;

  static TweenId MoveTo(SceneObject& object, const glm::vec3& target, float seconds,
                        Ease ease = kDefaultEase, std::function<void()> onComplete = {});
  static TweenId MoveTo(SceneObject& object, const glm::vec3& target, float seconds,
                        const std::string& onCompleteMessage, Ease ease = kDefaultEase);

  static void Cancel(TweenId id);
  static void CancelAll(SceneObject& object);
  static bool IsRunning(TweenId id);
  static int RunningCount(const SceneObject& object);
};

}  // namespace engine
