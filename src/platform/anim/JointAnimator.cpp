#include "platform/anim/JointAnimator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SafeCall.h"
#include "platform/core/Transform.h"
#include "platform/model/ModelRenderer.h"

namespace engine {

namespace {
// One line per clip the figures lack, not one per figure asked to play it.
void WarnNoClip(const std::string& figure, const std::string& clip) {
  static std::set<std::string> told;
  if (told.insert(clip).second)
    Log::Warning("JointAnimator on '" + figure + "': no clip '" + clip + "'");
}
}  // namespace

namespace {

// Seconds into the clip for a normalised time. With a 2 second clip, 2.25 gives 0.5 if it loops
// and 2 if not; floor also wraps negative times, so -0.25 gives 1.5 in a loop.
float ClipTime(const JointClip& clip, float normalized) {
  if (clip.loop) return (normalized - std::floor(normalized)) * clip.length;
  return std::clamp(normalized, 0.f, 1.f) * clip.length;
}

}  // namespace

void JointAnimator::OnEnable() { Engine::Get().System<PoseSystem>().Add(*this); }

void JointAnimator::OnDisable() {
  if (auto* sys = Engine::Get().FindSystem<PoseSystem>()) sys->Remove(*this);
  deferred_->Settle();
}

JointAnimator::~JointAnimator() { deferred_->Orphan(); }

const std::string& JointAnimator::playing() const {
  // A clip requested before binding is reported at once, although own_ takes it over only in
  // Rebind.
  if (!pendingOwn_.empty()) return pendingOwn_;
  return own_.clip ? own_.clip->clip->name : none_;
}

bool JointAnimator::IsPosing(std::string_view clip) const {
  for (const Weighted& w : posed_)
    if (w.clip && w.clip->clip->name == clip) return true;
  return false;
}

void JointAnimator::Play(const std::string& clip, float fade) {
  if (!bound_ || !Bind()) {
    // Nothing to pose yet: the clip starts once the model is there.
    if (!clips || !clips->Find(clip)) {
      WarnNoClip(gameObject().name(), clip);
      return;
    }
    followAnimator_ = false;
    if (playing() == clip) return;
    pendingOut_ = playing();
    pendingOwn_ = clip;
    fade_ = std::max(fade, 0.f);
    fadeElapsed_ = 0.f;
    return;
  }
  const RigClip* c = rig_->Find(clip);
  if (!c) {
    WarnNoClip(gameObject().name(), clip);
    return;
  }
  if (followAnimator_) StartPoseFade(std::max(fade, 0.f));
  followAnimator_ = false;
  if (own_.clip == c) return;
  fadingOut_ = own_;
  own_ = {c, 0.f};
  fade_ = std::max(fade, 0.f);
  fadeElapsed_ = 0.f;
}

void JointAnimator::StartPoseFade(float seconds) {
  ComputePose();
  fromRot_ = rot_;
  fromPos_ = pos_;
  poseFade_ = seconds;
  poseFadeElapsed_ = 0.f;
}

void JointAnimator::FollowAnimator() {
  followAnimator_ = true;
  own_ = fadingOut_ = {};
  pendingOwn_.clear();
  pendingOut_.clear();
}

bool JointAnimator::Bind() {
  if (!bound_) {
    model_ = Get<ModelRenderer>();
    modelAlive_ = model_;
    if (!model_ || !model_->model || !clips) return false;
    animator_ = Get<Animator>();
    legacy_ = Get<Animation>();
    bound_ = true;
    Rebind();
    return true;
  }
  if (!model_->model || !clips) return false;
  if (!rig_->Uses(clips.get(), model_->model.get()) || !pendingOwn_.empty()) Rebind();
  return true;
}

void JointAnimator::Rebind() {
  // The last frame's pose belongs to the rig being replaced.
  deferred_->Settle();
  auto rig = ClipRig::For(clips, model_->model);
  // What plays keeps playing, by name, in the new clips (or stops where they lack it).
  auto remap = [&](const RigClip* c) { return c ? rig->Find(c->clip->name) : nullptr; };
  own_.clip = remap(own_.clip);
  fadingOut_.clip = remap(fadingOut_.clip);
  heldLegacy_ = remap(heldLegacy_);
  if (!pendingOwn_.empty()) {
    own_ = {rig->Find(pendingOwn_), 0.f};
    fadingOut_ = {pendingOut_.empty() ? nullptr : rig->Find(pendingOut_), 0.f};
    pendingOwn_.clear();
    pendingOut_.clear();
  }
  rig_ = std::move(rig);
  cursors_.assign(rig_->curves().size(), 0);
  targetsValid_ = false;
  stateBindings_.clear();
  boundSpeedClips_ = speedClips;
  speedBinding_ = rig_->Resolve({"speed", false, 1.f, speedClips});
  const std::size_t n = rig_->model().joints.size();
  if (rot_.size() != n) {
    rot_.assign(n, glm::vec3(0.f));
    pos_.assign(n, glm::vec3(0.f));
    fromRot_ = rot_;
    fromPos_ = pos_;
    poseFade_ = 0.f;
  }
  if (!own_.clip && (!animator_ || !followAnimator_)) own_ = {rig_->Find(clips->defaultClip), 0.f};
}

const std::vector<Transform*>& JointAnimator::JointTargets() {
  const SceneObject& self = gameObject();
  const auto& refs = model_->joints;
  if (targetsValid_ && targetsVersion_ == self.subtreeVersion() && targetsOf_ == refs.data() &&
      targetsCount_ == refs.size())
    return targets_;
  targets_.clear();
  ++targetsBuilt_;
  bool inside = true;
  for (int j : rig_->touched()) {
    const auto k = static_cast<std::size_t>(j);
    Transform* t = k < refs.size() ? refs[k].get() : nullptr;
    if (t && !t->gameObject().IsDescendantOf(self)) inside = false;
    if (t) t->DeferPoseTo(deferred_);
    targets_.push_back(t);
  }
  targetsValid_ = inside;
  targetsVersion_ = self.subtreeVersion();
  targetsOf_ = refs.data();
  targetsCount_ = refs.size();
  return targets_;
}

// Adds the binding's clips to active_, picked by the parameter. The thresholds must ascend. With
// clips at 0, 2 and 6, a value of 3 gives the clip at 2 a share of 0.75 and the one at 6 a share
// of 0.25, each times weight; beyond either end the outermost clip plays alone.
void JointAnimator::AddBinding(const RigBinding& b, float normalizedTime, float weight,
                               float paramValue) {
  auto add = [&](const RigClip* c, float w) {
    if (w <= 1e-4f || !c) return;
    // The clips share one normalised time, so a walk and a run of different lengths stay in step
    // while they blend.
    active_.push_back({c, ClipTime(*c->clip, normalizedTime * b.rate), w * weight});
  };
  if (b.clips.empty()) return;
  if (b.clips.size() == 1 || b.parameter.empty()) return add(b.clips.front().second, 1.f);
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

// Looks up a state's bindings once and caches them by index. It reads lastController_, so Advance
// sets that and empties the cache before any AddState. The returned reference lasts only until the
// next call, which may resize the vector.
const JointAnimator::StateBindings& JointAnimator::BindingsOf(int state) {
  const auto i = static_cast<std::size_t>(state);
  if (stateBindings_.size() <= i) stateBindings_.resize(i + 1);
  StateBindings& b = stateBindings_[i];
  if (b.resolved) return b;
  const AnimatorController& controller = *lastController_;
  const AnimatorLayer& layer = controller.layers.front();
  const AnimatorState& s = layer.states[i];
  // Bindings name a state by its path in the layer ("WallRun.RunL") or its short name. A state
  // of the same name can mean another pose in another controller ("MoveTree" on foot and in
  // flight), so "controller/state" is looked up first.
  auto find = [&](const std::string& name) {
    const RigBinding* r = rig_->State(controller.name + "/" + name);
    return r ? r : rig_->State(name);
  };
  const std::string full = s.FullName(layer.name);
  const auto dot = full.find('.');
  b.byPath = find(dot == std::string::npos ? full : full.substr(dot + 1));
  b.byShort = find(s.ShortName());
  b.resolved = true;
  return b;
}

void JointAnimator::AddState(int state, float normalizedTime, float weight) {
  if (state < 0) return;
  const StateBindings& b = BindingsOf(state);
  auto add = [&](const RigBinding& r) {
    const float value = r.parameter.empty() ? 0.f : animator_->GetFloat(r.parameter);
    AddBinding(r, normalizedTime, weight, value);
  };
  const std::size_t before = active_.size();
  if (b.byPath) add(*b.byPath);
  // Comparing sizes also catches a path binding that exists but whose clips the set lacks; the
  // short name then gets its turn.
  if (active_.size() == before && b.byShort) add(*b.byShort);
}

void JointAnimator::Advance(float dt) {
  if (!Bind()) return;
  active_.clear();
  // A legacy clip of the same name as a joint clip (the enemy kit's "death") wins over the
  // animator while it plays.
  const RigClip* legacyClip =
      legacy_ && legacy_->isPlaying() ? rig_->Find(legacy_->playingClip()) : nullptr;
  // A one-shot (a death) holds its last pose once it has played.
  if (legacyClip && !legacyClip->clip->loop) heldLegacy_ = legacyClip;
  if (!legacyClip) legacyClip = heldLegacy_;
  const bool useAnimator = followAnimator_ && !legacyClip && animator_ &&
                           animator_->isActiveAndEnabled() && animator_->HasController();
  if (!useAnimator && usedAnimator_) StartPoseFade(0.15f);
  usedAnimator_ = useAnimator;
  if (useAnimator) {
    const auto& controller = animator_->runtimeAnimatorController();
    if (controller != lastController_) {
      // A new controller restarts its layers: fade from the pose held a moment ago.
      if (lastController_) StartPoseFade(0.25f);
      lastController_ = controller;
      stateBindings_.clear();
    }
    const Animator::LayerPlayback play = animator_->Playback(0);
    AddState(play.state, play.time, 1.f - play.progress);
    if (play.next >= 0) AddState(play.next, play.nextTime, play.progress);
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
      const RigClip* c = legacyClip ? legacyClip : rig_->Find(clips->defaultClip);
      if (c && own_.clip != c) {
        fadingOut_ = own_;
        own_ = {c, 0.f};
        fade_ = 0.1f;
        fadeElapsed_ = 0.f;
      }
    }
    if (!speedClips.empty() && followAnimator_) {
      if (speedClips != boundSpeedClips_) {
        boundSpeedClips_ = speedClips;
        speedBinding_ = rig_->Resolve({"speed", false, 1.f, speedClips});
      }
      const RigClip* first = speedBinding_.clips.front().second;
      phase_ += phasePerUnit > 0.f ? measuredSpeed_ * dt * phasePerUnit
                                   : dt * speed / (first ? first->clip->length : 1.f);
      AddBinding(speedBinding_, phase_, 1.f, measuredSpeed_);
    } else if (own_.clip) {
      own_.time += dt * speed;
      float w = 1.f;
      if (fadingOut_.clip && fadeElapsed_ < fade_) {
        fadeElapsed_ += dt;
        w = std::clamp(fadeElapsed_ / std::max(fade_, 1e-4f), 0.f, 1.f);
        fadingOut_.time += dt * speed;
        const JointClip& out = *fadingOut_.clip->clip;
        active_.push_back({fadingOut_.clip, ClipTime(out, fadingOut_.time / out.length), 1.f - w});
      }
      const JointClip& own = *own_.clip->clip;
      active_.push_back({own_.clip, ClipTime(own, own_.time / own.length), w});
    }
  }

  posed_.swap(active_);
  posedFade_ = -1.f;
  if (poseFade_ > 0.f) {
    poseFadeElapsed_ += dt;
    posedFade_ = std::clamp(poseFadeElapsed_ / poseFade_, 0.f, 1.f);
    if (posedFade_ >= 1.f) poseFade_ = 0.f;
  }
  poseDue_ = true;
  // While a pose waits its joints keep no world values, so a read below them comes up through
  // them and settles it. Kept ones appear only after a pose settled, or on joints new here.
  const bool settled = !deferred_->pending();
  deferred_->Defer();
  const std::uint32_t rebuilt = targetsBuilt_;
  const std::vector<Transform*>& targets = JointTargets();
  if (settled || rebuilt != targetsBuilt_)
    for (Transform* t : targets)
      if (t) t->Invalidate();
  // A joint the physics world copies must show its move before the next step looks.
  if (deferred_->watched()) deferred_->Settle();
}

void JointAnimator::ComputePose() {
  if (!poseDue_) return;
  poseDue_ = false;
  const std::vector<int>& touched = rig_->touched();
  for (int j : touched) {
    const auto k = static_cast<std::size_t>(j);
    rot_[k] = pos_[k] = glm::vec3(0.f);
  }
  const std::vector<RigCurve>& curves = rig_->curves();
  for (const Weighted& w : posed_) {
    const std::uint32_t end = w.clip->firstCurve + w.clip->curveCount;
    for (std::uint32_t i = w.clip->firstCurve; i < end; ++i) {
      const RigCurve& c = curves[i];
      (c.position ? pos_ : rot_)[static_cast<std::size_t>(c.joint)] +=
          rig_->Sample(c, w.time, cursors_[i]) * w.weight;
    }
  }
  if (posedFade_ >= 0.f) {
    const float f = posedFade_;
    for (int j : touched) {
      const auto k = static_cast<std::size_t>(j);
      rot_[k] = fromRot_[k] + (rot_[k] - fromRot_[k]) * f;
      pos_[k] = fromPos_[k] + (pos_[k] - fromPos_[k]) * f;
    }
  }
}

void JointAnimator::WritePose() {
  ComputePose();
  // A model taken away or swapped since: its joints were never this pose's to take.
  if (!modelAlive_.get() || model_->model.get() != &rig_->model()) return;
  const std::vector<int>& touched = rig_->touched();
  const auto& joints = rig_->model().joints;
  const std::vector<Transform*>& targets = JointTargets();
  for (std::size_t n = 0; n < touched.size(); ++n) {
    Transform* t = targets[n];
    if (!t) continue;
    const auto k = static_cast<std::size_t>(touched[n]);
    t->SetLocalPosition(joints[k].position + pos_[k]);
    t->SetLocalRotation(joints[k].rotation * Transform::FromEuler(rot_[k]));
  }
}

void PoseSystem::Add(JointAnimator& a) {
  // A second entry for the same animator would advance it twice per frame.
  for (const auto& r : animators_)
    if (r.get() == &a) return;
  animators_.emplace_back(&a);
}

// Also sweeps out references whose animator is gone.
void PoseSystem::Remove(JointAnimator& a) {
  animators_.erase(
      std::remove_if(animators_.begin(), animators_.end(),
                     [&](const Ref<JointAnimator>& r) { return !r.get() || r.get() == &a; }),
      animators_.end());
}

void PoseSystem::Animate(float dt) {
  // Posing runs no game code, so nothing joins or leaves the list while it is walked; the walk
  // goes by index all the same, and drops the destroyed in the same pass, keeping the order.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < animators_.size(); ++i) {
    JointAnimator* a = animators_[i].get();
    if (!a) continue;
    if (kept != i) animators_[kept] = animators_[i];
    ++kept;
    if (a->isActiveAndEnabled()) SafeCall(*a, "Animate", [&] { a->Advance(dt); });
  }
  animators_.resize(kept);
}

}  // namespace engine
