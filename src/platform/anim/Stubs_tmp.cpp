/*
 * Gives the animator, animation and controller loader classes bodies that do no work: commands
 * ignore their arguments, and queries answer false, zero, null, -1 or a default value.
 * SetController is the exception among the commands, as it stores what it is given. A caller
 * therefore sees an animator with no layers, no parameters and no running transition, and a loader
 * whose sets yield no controller.
 */
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLoader.h"

namespace engine {
float AnimatorParameterSet::Get(std::string_view) const { return 0.f; }
bool AnimatorParameterSet::Has(std::string_view) const { return false; }
// The parameters play no part; the result is the curve's constant.
glm::vec3 MotionCurve::Evaluate(const AnimatorParameterSet&) const { return constant; }
bool MotionCurve::IsZero() const { return true; }
std::string AnimatorState::ShortName() const { return path; }
const AnimatorParameter* AnimatorController::FindParameter(std::string_view) const { return nullptr; }
// -1 means no state. 0 could be taken for the first state's index, so a caller must test the
// result before indexing with it.
int AnimatorController::FindState(int, std::string_view) const { return -1; }
int AnimatorController::DefaultState(int) const { return -1; }
bool AnimatorController::NameMatches(const AnimatorState&, const std::string&, std::string_view) { return false; }
// The arguments are dropped and the members keep their defaults; IsName and IsTag then answer
// false for every name.
AnimatorStateInfo::AnimatorStateInfo(const AnimatorState*, std::string, float, float) {}
bool AnimatorStateInfo::IsName(std::string_view) const { return false; }
bool AnimatorStateInfo::IsTag(std::string_view) const { return false; }
Animator::Animator() = default;
Animator::~Animator() = default;
// Taken by value and moved, so the animator shares ownership and the controller lives at least as
// long as it is set here.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) { controller_ = std::move(c); }
// Nothing is kept by the setters: SetFloat("AxisY", 1) followed by GetFloat("AxisY") gives 0, and
// HasParameter still answers false.
void Animator::SetBool(std::string_view, bool) {}
void Animator::SetInt(std::string_view, int) {}
void Animator::SetFloat(std::string_view, float) {}
void Animator::SetFloat(std::string_view, float, float, float) {}
void Animator::SetTrigger(std::string_view) {}
void Animator::ResetTrigger(std::string_view) {}
bool Animator::GetBool(std::string_view) const { return false; }
int Animator::GetInt(std::string_view) const { return 0; }
float Animator::GetFloat(std::string_view) const { return 0.f; }
bool Animator::HasParameter(std::string_view) const { return false; }
// With no layers, a loop over them makes no turns, which agrees with the -1 that GetLayerIndex
// returns.
int Animator::layerCount() const { return 0; }
std::string Animator::GetLayerName(int) const { return {}; }
int Animator::GetLayerIndex(std::string_view) const { return -1; }
float Animator::GetLayerWeight(int) const { return 0.f; }
void Animator::SetLayerWeight(int, float) {}
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const { return {}; }
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int) const { return {}; }
// Always false, so a caller that cross-fades during transitions stays with the current state's
// info.
bool Animator::IsInTransition(int) const { return false; }
void Animator::Play(std::string_view, int, float) {}
void Animator::CrossFade(std::string_view, float, int, float) {}
glm::vec3 Animator::velocity() const { return {}; }
void Animator::SetIKPosition(AvatarIKGoal, const glm::vec3&) {}
void Animator::SetIKPositionWeight(AvatarIKGoal, float) {}
void Animator::SetIKRotation(AvatarIKGoal, const glm::quat&) {}
void Animator::SetIKRotationWeight(AvatarIKGoal, float) {}
glm::vec3 Animator::GetIKPosition(AvatarIKGoal) const { return {}; }
float Animator::GetIKPositionWeight(AvatarIKGoal) const { return 0.f; }
// The identity rotation, w first. An all-zero quaternion would not be a rotation, so the empty
// braces used for positions would not do here.
glm::quat Animator::GetIKRotation(AvatarIKGoal) const { return {1, 0, 0, 0}; }
float Animator::GetIKRotationWeight(AvatarIKGoal) const { return 0.f; }
void Animator::SetLookAtWeight(float, float, float, float, float) {}
Transform* Animator::GetBoneTransform(std::string_view) const { return nullptr; }
void Animator::Advance(float) {}
void Animator::OnEnable() {}
void Animator::OnDisable() {}
// No list of components is kept, so Add and Remove may come in any order and Animate has nothing
// to advance.
void AnimationSystem::Animate(float) {}
void AnimationSystem::Add(Animator&) {}
void AnimationSystem::Remove(Animator&) {}
void AnimationSystem::Add(Animation&) {}
void AnimationSystem::Remove(Animation&) {}
void Animation::AddClip(std::string, float, bool) {}
bool Animation::HasClip(std::string_view) const { return false; }
bool Animation::Play(std::string_view) { return false; }
bool Animation::Play() { return false; }
void Animation::Stop() {}
void Animation::Stop(std::string_view) {}
bool Animation::IsPlaying(std::string_view) const { return false; }
// Returns a reference, so it needs a string that outlives the call; the member is valid as long as
// the component is.
const std::string& Animation::playingClip() const { return defaultClip_; }
void Animation::Advance(float) {}
void Animation::OnEnable() {}
void Animation::OnDisable() {}
std::shared_ptr<const AnimatorController> AnimatorControllerSet::Get(const std::string&) const { return nullptr; }
// Neither Load nor Parse looks at its text; both return a default set, whose Get gives null for
// any name.
AnimatorControllerSet AnimatorControllerLoader::Load(const std::string&) { return {}; }
AnimatorControllerSet AnimatorControllerLoader::Parse(const std::string&, const std::string&) { return {}; }
}  // namespace engine
