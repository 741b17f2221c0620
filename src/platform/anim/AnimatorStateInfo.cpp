/*
 * Copies a state's names, tag, length and loop flag on construction and answers name and tag
 * queries from the copies. Built from a null state, it stays invalid and both queries answer
 * false.
 */
#include "platform/anim/AnimatorStateInfo.h"

#include "platform/anim/AnimatorController.h"

namespace engine {

AnimatorStateInfo::AnimatorStateInfo(const AnimatorState* state, std::string layerName,
                                     float normalized, float playSpeed)
    : normalizedTime(normalized), speed(playSpeed) {
  if (!state) return;
  valid_ = true;
  length = state->length;
  loop = state->loop;
  fullName_ = state->FullName(layerName);
  shortName_ = state->ShortName();
  tag_ = state->tag;
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
  if (!valid_ || name.empty() || name.size() > fullName_.size()) return false;
  if (fullName_.compare(fullName_.size() - name.size(), name.size(), name) != 0) return false;
  // A partial match must begin right after a dot, so "unL" does not match "WallRun.RunL".
  return name.size() == fullName_.size() || fullName_[fullName_.size() - name.size() - 1] == '.';
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return valid_ && tag_ == tag; }

}  // namespace engine
