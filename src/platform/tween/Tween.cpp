/*
 * Forwards the static tween calls to the engine's TweenSystem, which holds the moves. Starting a
 * move goes through System, whereas cancelling and querying use FindSystem and accept null.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace engine {

TweenId Tween::MoveTo(SceneObject& object, const glm::vec3& target, float seconds, Ease ease,
                      std::function<void()> onComplete) {
  // The empty last argument means no message is sent on completion.
  return Engine::Get().System<TweenSystem>().Start(object, target, seconds, ease,
                                                   std::move(onComplete), {});
}

TweenId Tween::MoveTo(SceneObject& object, const glm::vec3& target, float seconds,
                      const std::string& onCompleteMessage, Ease ease) {
  // Here the function is empty and the message carries the callback.
  return Engine::Get().System<TweenSystem>().Start(object, target, seconds, ease, {},
                                                   onCompleteMessage);
}

void Tween::Cancel(TweenId id) {
  // Without a system there is nothing to cancel.
  if (auto* s = Engine::Get().FindSystem<TweenSystem>()) s->Cancel(id);
}

void Tween::CancelAll(SceneObject& object) {
  if (auto* s = Engine::Get().FindSystem<TweenSystem>()) s->CancelAll(object);
}

bool Tween::IsRunning(TweenId id) {
  auto* s = Engine::Get().FindSystem<TweenSystem>();
  // A missing system reads as not running.
  return s && s->IsRunning(id);
}

int Tween::RunningCount(const SceneObject& object) {
  auto* s = Engine::Get().FindSystem<TweenSystem>();
  return s ? s->RunningCount(object) : 0;
}

}  // namespace engine
