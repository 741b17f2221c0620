#pragma once
// A snapshot of the state an animator layer is playing, as the game queries it: names, tag,
// normalised time (grows past 1; the integer part counts loops), length and speed. It copies
// what it needs, so a cached info stays valid after the controller is swapped.
#include <string>
#include <string_view>

namespace engine {

struct AnimatorState;

class AnimatorStateInfo {
 public:
  AnimatorStateInfo() = default;
  AnimatorStateInfo(const AnimatorState* state, std::string layerName, float normalizedTime,
                    float speed);

  // Short ("RunL"), partial ("WallRun.RunL") or full ("Base Layer.WallRun.RunL") name.
  bool IsName(std::string_view name) const;
  bool IsTag(std::string_view tag) const;
  bool valid() const { return valid_; }
  const std::string& fullName() const { return fullName_; }
  const std::string& shortName() const { return shortName_; }
  const std::string& tag() const { return tag_; }

  float normalizedTime = 0.f;
  float length = 0.f;
  float speed = 1.f;
  bool loop = false;

 private:
  bool valid_ = false;
  std::string fullName_;
  std::string shortName_;
  std::string tag_;
};

}  // namespace engine
