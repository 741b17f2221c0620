/*
 * Keeps a list of named clips and a clock for the one that plays, held as an index into that list,
 * with -1 for nothing. Enabling registers the component with AnimationSystem, whose walk calls
 * Advance to move the clock. Clips are added or updated in place and not removed, so the index
 * stays valid while a clip plays.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine {

void Animation::AddClip(std::string name, float length, bool loop) {
  // Written as a negated test so that NaN is refused too; Advance needs a positive length for its
  // fmod.
  if (!(length > 0.f) || !std::isfinite(length)) {
    Log::Warning("Animation on '" + gameObject().name() + "': clip '" + name +
                 "' needs a positive length; using 1");
    length = 1.f;
  }
  for (AnimationClipInfo& c : clips_)
    if (c.name == name) {
      c.length = length;
      c.loop = loop;
      return;
    }
  clips_.push_back({std::move(name), length, loop});
}

bool Animation::HasClip(std::string_view name) const {
  return std::any_of(clips_.begin(), clips_.end(), [&](const auto& c) { return c.name == name; });
}

bool Animation::Play(std::string_view name) {
  for (std::size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) {
      playing_ = static_cast<int>(i);
      time_ = 0.f;
      return true;
    }
  Log::Warning("Animation on '" + gameObject().name() + "': no clip '" + std::string(name) + "'");
  return false;
}

bool Animation::Play() {
  if (!defaultClip_.empty()) return Play(defaultClip_);
  if (clips_.empty()) return false;
  return Play(clips_.front().name);
}

void Animation::Stop() {
  playing_ = -1;
  time_ = 0.f;
}

void Animation::Stop(std::string_view name) {
  if (IsPlaying(name)) Stop();
}

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ >= 0 && clips_[static_cast<std::size_t>(playing_)].name == name;
}

const std::string& Animation::playingClip() const {
  // The result is a reference, so the idle case needs a string that outlives the call.
  static const std::string none;
  return playing_ >= 0 ? clips_[static_cast<std::size_t>(playing_)].name : none;
}

void Animation::Advance(float dt) {
  if (playing_ < 0 || !(dt > 0.f)) return;
  const AnimationClipInfo& c = clips_[static_cast<std::size_t>(playing_)];
  time_ += dt;
  if (time_ >= c.length) {
    // The overshoot carries into the next pass: a 0.5 s loop that reaches 0.6 goes on at 0.1. A
    // clip that does not loop ends with its clock back at 0.
    if (c.loop)
      time_ = std::fmod(time_, c.length);
    else
      Stop();
  }
}

void Animation::OnEnable() {
  Engine::Get().System<AnimationSystem>().Add(*this);
  if (playAutomatically && !isPlaying()) Play();
}

void Animation::OnDisable() {
  if (auto* sys = Engine::Get().FindSystem<AnimationSystem>()) sys->Remove(*this);
  // A clip player that was switched off starts afresh when it is switched on again.
  Stop();
}

}  // namespace engine
