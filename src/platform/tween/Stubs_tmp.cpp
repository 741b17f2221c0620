/*
 * Gives the tween interface bodies that do nothing: no move is started, each returned id is 0, and
 * nothing counts as running. Objects stay where they are, and completion functions and messages
 * are dropped without being called. Evaluate returns its input unchanged for each curve.
 */
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
namespace engine {
float Evaluate(Ease, float t) { return t; }
TweenId Tween::MoveTo(SceneObject&, const glm::vec3&, float, Ease, std::function<void()>) { return 0; }
TweenId Tween::MoveTo(SceneObject&, const glm::vec3&, float, const std::string&, Ease) { return 0; }
void Tween::Cancel(TweenId) {}
void Tween::CancelAll(SceneObject&) {}
bool Tween::IsRunning(TweenId) { return false; }
int Tween::RunningCount(const SceneObject&) { return 0; }
void TweenSystem::Animate(float) {}
TweenId TweenSystem::Start(SceneObject&, const glm::vec3&, float, Ease, std::function<void()>, std::string) { return 0; }
void TweenSystem::Cancel(TweenId) {}
void TweenSystem::CancelAll(const SceneObject&) {}
bool TweenSystem::IsRunning(TweenId) const { return false; }
int TweenSystem::RunningCount(const SceneObject&) const { return 0; }
}  // namespace engine
