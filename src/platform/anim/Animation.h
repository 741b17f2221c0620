#pragma once
// The legacy clip player: named clips with a length and a loop flag, one playing at a time.
// Used for simple props (a shield raise, a door) that need no state machine.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

struct AnimationClipInfo {
  std::string name;
  float length = 1.f;
  bool loop = false;
};

class Animation : public Component {
 public:
  void AddClip(std::string name, float length, bool loop = false);
  bool HasClip(std::string_view name) const;
  const std::vector<AnimationClipInfo>& clips() const { return clips_; }

  // Starts the clip from the beginning; false (and a warning) for an unknown name.
  bool Play(std::string_view name);
  // Plays the default clip (the first added, or the one set with SetDefaultClip).
  bool Play();
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const { return playing_ >= 0; }
  const std::string& playingClip() const;
  float time() const { return time_; }  // seconds into the playing clip

  void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
  bool playAutomatically = false;  // plays the default clip when enabled

  void Advance(float dt);
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<AnimationClipInfo> clips_;
  std::string defaultClip_;
  int playing_ = -1;
  float time_ = 0.f;
};

}  // namespace engine
