#include "platform/anim/JointAnimator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SafeCall.h"
#include "platform/core/Transform.h"
#include "platform/model/ModelRenderer.h"

namespace engine {

namespace {

float ClipTime(const JointClip& clip, float normalized) {
  if (clip.loop) return (normalized - std::floor(normalized)) * clip.length;
  return std::clamp(normalized, 0.f, 1.f) * clip.length;
}

}  // namespace

void JointAnimator::OnEnable() { Engine::Get().System<PoseSystem>().Add(*this); }

void JointAnimator::OnDisable() {
  if (auto* sys = Engine::Get().FindSystem<PoseSystem>()) sys->Remove(*this);
}

JointAnimator::~JointAnimator() = default;

void JointAnimator::Play(const std::string& clip, float fade) {
  const JointClip* c = clips ? clips->Find(clip) : nullptr;
  if (!c) {
    Log::Warning("JointAnimator on '" + gameObject().name() + "': no clip '" + clip + "'");
    return;
  }
  if (followAnimator_ && bound_) StartPoseFade(std::max(fade, 0.f));
  followAnimator_ = false;
  if (own_.clip == c) return;
  fadingOut_ = own_;
  own_ = {c, 0.f};
  fade_ = std::max(fade, 0.f);
  fadeElapsed_ = 0.f;
}

void JointAnimator::StartPoseFade(float seconds) {
  fromRot_ = rot_;
  fromPos_ = pos_;
  poseFade_ = seconds;
  poseFadeElapsed_ = 0.f;
}

void JointAnimator::FollowAnimator() {
  followAnimator_ = true;
  own_ = fadingOut_ = {};
}

int JointAnimator::JointOf(const std::string& joint) {
  return model_ && model_->model ? model_->model->JointIndex(joint) : -1;
}

bool JointAnimator::Bind() {
  if (bound_) return true;
  model_ = Get<ModelRenderer>();
  if (!model_ || !model_->model || !clips) return false;
  animator_ = Get<Animator>();
  legacy_ = Get<Animation>();
  const std::size_t n = model_->model->joints.size();
  std::vector<bool> moved(n, false);
  for (const auto& [name, clip] : clips->clips)
    for (const JointCurve& c : clip.curves) {
      const int j = JointOf(c.joint);
      if (j >= 0) moved[static_cast<std::size_t>(j)] = true;
    }
  for (std::size_t j = 0; j < n; ++j)
    if (moved[j]) touched_.push_back(static_cast<int>(j));
  rot_.assign(n, glm::vec3(0.f));
  pos_.assign(n, glm::vec3(0.f));
  weight_.assign(n, 0.f);
  if (!own_.clip && !clips->defaultClip.empty() && (!animator_ || !followAnimator_))
    own_ = {clips->Find(clips->defaultClip), 0.f};
  bound_ = true;
  return true;
}

void JointAnimator::AddBinding(const ClipBinding& b, float normalizedTime, float weight,
                               float paramValue, std::vector<Weighted>& out) const {
  auto add = [&](const std::string& name, float w) {
    if (w <= 1e-4f) return;
    if (const JointClip* c = clips->Find(name))
      out.push_back({c, ClipTime(*c, normalizedTime * b.rate), w * weight});
  };
  if (b.clips.size() == 1 || b.parameter.empty()) {
    add(b.clips.front().second, 1.f);
    return;
  }
  float v = b.absolute ? std::abs(paramValue) : paramValue;
  if (v <= b.clips.front().first) return add(b.clips.front().second, 1.f);
  if (v >= b.clips.back().first) return add(b.clips.back().second, 1.f);
  for (std::size_t i = 1; i < b.clips.size(); ++i) {
    if (v > b.clips[i].first) continue;
    const float a = b.clips[i - 1].first, c = b.clips[i].first;
    const float f = c > a ? (v - a) / (c - a) : 1.f;
    add(b.clips[i - 1].second, 1.f - f);
    add(b.clips[i].second, f);
    return;
  }
}

void JointAnimator::AddState(const std::string& name, float normalizedTime, float weight,
                             std::vector<Weighted>& out) const {
  // A state of the same name can mean another pose in another controller ("MoveTree" on foot
  // and in flight), so "controller/state" is looked up first.
  auto it = clips->states.find(animator_->runtimeAnimatorController()->name + "/" + name);
  if (it == clips->states.end()) it = clips->states.find(name);
  if (it == clips->states.end()) return;
  const ClipBinding& b = it->second;
  const float value = b.parameter.empty() ? 0.f : animator_->GetFloat(b.parameter);
  AddBinding(b, normalizedTime, weight, value, out);
}

void JointAnimator::Advance(float dt) {
  if (!Bind()) return;
  std::vector<Weighted> active;
  // A legacy clip of the same name as a joint clip (the enemy kit's "death") wins over the
  // animator while it plays.
  const JointClip* legacyClip =
      legacy_ && legacy_->isPlaying() ? clips->Find(legacy_->playingClip()) : nullptr;
  // A one-shot (a death) holds its last pose once it has played.
  if (legacyClip && !legacyClip->loop) heldLegacy_ = legacyClip;
  if (!legacyClip) legacyClip = heldLegacy_;
  const bool useAnimator = followAnimator_ && !legacyClip && animator_ &&
                           animator_->isActiveAndEnabled() && animator_->HasController();
  if (!useAnimator && usedAnimator_) StartPoseFade(0.15f);
  usedAnimator_ = useAnimator;
  if (useAnimator) {
    if (animator_->runtimeAnimatorController().get() != lastController_) {
      // A new controller restarts its layers: fade from the pose held a moment ago.
      if (lastController_) StartPoseFade(0.25f);
      lastController_ = animator_->runtimeAnimatorController().get();
    }
    const AnimatorStateInfo cur = animator_->GetCurrentAnimatorStateInfo(0);
    const float p = animator_->GetTransitionProgress(0);
    // Bindings name a state by its path in the layer ("WallRun.RunL") or its short name.
    auto path = [](const AnimatorStateInfo& s) {
      const auto dot = s.fullName().find('.');
      return dot == std::string::npos ? s.fullName() : s.fullName().substr(dot + 1);
    };
    auto addState = [&](const AnimatorStateInfo& s, float w) {
      if (!s.valid()) return;
      const std::size_t before = active.size();
      AddState(path(s), s.normalizedTime, w, active);
      if (active.size() == before) AddState(s.shortName(), s.normalizedTime, w, active);
    };
    addState(cur, 1.f - p);
    if (animator_->IsInTransition(0)) addState(animator_->GetNextAnimatorStateInfo(0), p);
  } else {
    // Ground speed, smoothed, picks among the speed clips.
    const glm::vec3 at = transform().position();
    if (hasLastPosition_ && dt > 0.f) {
      const glm::vec3 d = at - lastPosition_;
      const float v = std::sqrt(d.x * d.x + d.z * d.z) / dt;
      measuredSpeed_ += (v - measuredSpeed_) * std::clamp(dt * 8.f, 0.f, 1.f);
    }
    lastPosition_ = at;
    hasLastPosition_ = true;
    // A prop with a legacy Animation (the minigun's spinning barrels) plays the joint clip of
    // the same name while that clip plays, and the set's default otherwise.
    if (legacy_ && followAnimator_) {
      const JointClip* c = legacyClip ? legacyClip : clips->Find(clips->defaultClip);
      if (c && own_.clip != c) {
        fadingOut_ = own_;
        own_ = {c, 0.f};
        fade_ = 0.1f;
        fadeElapsed_ = 0.f;
      }
    }
    if (!speedClips.empty() && followAnimator_) {
      ClipBinding b;
      b.parameter = "speed";
      b.clips = speedClips;
      const JointClip* first = clips->Find(speedClips.front().second);
      phase_ += phasePerUnit > 0.f ? measuredSpeed_ * dt * phasePerUnit
                                   : dt * speed / (first ? first->length : 1.f);
      AddBinding(b, phase_, 1.f, measuredSpeed_, active);
    } else if (own_.clip) {
      own_.time += dt * speed;
      float w = 1.f;
      if (fadingOut_.clip && fadeElapsed_ < fade_) {
        fadeElapsed_ += dt;
        w = std::clamp(fadeElapsed_ / std::max(fade_, 1e-4f), 0.f, 1.f);
        fadingOut_.time += dt * speed;
        active.push_back({fadingOut_.clip,
                          ClipTime(*fadingOut_.clip, fadingOut_.time / fadingOut_.clip->length),
                          1.f - w});
      }
      active.push_back({own_.clip, ClipTime(*own_.clip, own_.time / own_.clip->length), w});
    }
  }

  for (int j : touched_) {
    const auto k = static_cast<std::size_t>(j);
    rot_[k] = pos_[k] = glm::vec3(0.f);
  }
  for (const Weighted& w : active)
    for (const JointCurve& c : w.clip->curves) {
      const int j = JointOf(c.joint);
      if (j < 0) continue;
      (c.position ? pos_ : rot_)[static_cast<std::size_t>(j)] += c.Sample(w.time) * w.weight;
    }
  if (poseFade_ > 0.f) {
    poseFadeElapsed_ += dt;
    const float f = std::clamp(poseFadeElapsed_ / poseFade_, 0.f, 1.f);
    for (int j : touched_) {
      const auto k = static_cast<std::size_t>(j);
      rot_[k] = fromRot_[k] + (rot_[k] - fromRot_[k]) * f;
      pos_[k] = fromPos_[k] + (pos_[k] - fromPos_[k]) * f;
    }
    if (f >= 1.f) poseFade_ = 0.f;
  }
  const auto& joints = model_->model->joints;
  for (int j : touched_) {
    const auto k = static_cast<std::size_t>(j);
    Transform* t = k < model_->joints.size() ? model_->joints[k].get() : nullptr;
    if (!t) continue;
    t->SetLocalPosition(joints[k].position + pos_[k]);
    t->SetLocalRotation(joints[k].rotation * Transform::FromEuler(rot_[k]));
  }
}

void PoseSystem::Add(JointAnimator& a) {
  for (const auto& r : animators_)
    if (r.get() == &a) return;
  animators_.emplace_back(&a);
}

void PoseSystem::Remove(JointAnimator& a) {
  animators_.erase(
      std::remove_if(animators_.begin(), animators_.end(),
                     [&](const Ref<JointAnimator>& r) { return !r.get() || r.get() == &a; }),
      animators_.end());
}

void PoseSystem::Animate(float dt) {
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                  [](const Ref<JointAnimator>& r) { return !r.get(); }),
                   animators_.end());
  const auto snapshot = animators_;
  for (const auto& r : snapshot) {
    JointAnimator* a = r.get();
    if (a && a->isActiveAndEnabled()) SafeCall(*a, "Animate", [&] { a->Advance(dt); });
  }
}

}  // namespace engine
