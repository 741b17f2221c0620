/*
 * Picks button colours and measures how readable a label is on them. Channels are linearised into
 * a luminance, two luminances give a contrast ratio, and WorstLabelContrast keeps the lowest ratio
 * over several blended backgrounds.
 */
#include "platform/ui/UiStyle.h"

#include <algorithm>
#include <cmath>

namespace engine {

UiStyle::ButtonColours UiStyle::Colours(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Primary:
      return {{1.f, 0.74f, 0.18f, 0.97f}, kTextDark};
    case ButtonKind::Secondary:
      return {{0.2f, 0.26f, 0.38f, 0.95f}, kText};
    case ButtonKind::Danger:
      return {{0.68f, 0.12f, 0.11f, 0.96f}, kText};
    case ButtonKind::Normal:
      break;
  }
  // Normal lands here by breaking out of the switch, as would a value outside the enum.
  return {{0.1f, 0.14f, 0.24f, 0.86f}, kText};
}

float UiStyle::RelativeLuminance(glm::vec3 c) {
  auto lin = [](float v) {
    v = std::clamp(v, 0.f, 1.f);
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float UiStyle::ContrastRatio(glm::vec3 a, glm::vec3 b) {
  const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // The offset keeps the divisor above zero; black against white gives 1.05 / 0.05 = 21, equal
  // colours give 1.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float UiStyle::WorstLabelContrast(glm::vec4 label, glm::vec4 face) {
  float worst = 1e9f;
  for (float shade : {1.f, kButtonShadeBottom})
    for (float behind : {0.f, 1.f}) {
      // Shading darkens only the face's share. At alpha 0.86, white behind adds 0.14 to each
      // channel and black adds nothing.
      const glm::vec3 seen = glm::vec3(face) * shade * face.a + glm::vec3(behind) * (1.f - face.a);
      worst = std::min(worst, ContrastRatio(glm::vec3(label), seen));
    }
  return worst;
}

const std::vector<std::string>& UiStyle::IconNames() {
  static const std::vector<std::string> names = {
      "fly",       "fire",        "rocket",  "gun",      "shield", "pickup",  "punch", "pause",
      "coin",      "health",      "timer",   "stamina",  "home",   "restart", "next",  "play",
      "video",     "back",        "close",   "settings", "lock",   "star",    "sound", "music",
      "crosshair", "target_lock", "scanner", "enemy",    "forward"};
  return names;
}

}  // namespace engine
