/*
 * Compares the options' revision with the last one applied on each update, so the controls are
 * touched only after a change or on enabling. The dead zone is then written to every live stick,
 * while the mirrored rectangles are flipped only if the handedness differs from the present
 * layout.
 */
#include "hud/HudOptions.h"

#include "platform/joystick/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "state/GameOptions.h"

namespace game {

void HudOptions::OnEnable() { Apply(); }

void HudOptions::Update() {
  if (applied_ != GameOptions::revision()) Apply();
}

void HudOptions::Apply() {
  applied_ = GameOptions::revision();
  const float deadZone = GameOptions::StickDeadZone();
  for (auto& stick : sticks)
    if (engine::Joystick* j = stick.get()) j->deadZone = deadZone;
  const bool left = GameOptions::LeftHanded();
  // Mirror undoes itself when run twice, so an unchanged side must not be flipped again.
  if (left == mirrored_) return;
  for (auto& rt : mirrored)
    if (engine::RectTransform* r = rt.get()) Mirror(*r);
  mirrored_ = left;
}

void HudOptions::Mirror(engine::RectTransform& rt) {
  // Kept because the next line overwrites it: anchors 0.1 to 0.3 become 0.7 to 0.9.
  const float minX = rt.anchorMin.x;
  rt.anchorMin.x = 1.f - rt.anchorMax.x;
  rt.anchorMax.x = 1.f - minX;
  rt.pivot.x = 1.f - rt.pivot.x;
  rt.anchoredPosition.x = -rt.anchoredPosition.x;
}

std::vector<engine::Ref<engine::RectTransform>> HudOptions::PlacedChildren(
    const engine::SceneObject& root) {
  std::vector<engine::Ref<engine::RectTransform>> out;
  for (engine::SceneObject* child : root.children()) {
    engine::RectTransform* rt = child->Get<engine::RectTransform>();
    if (rt && rt->anchorMin == rt->anchorMax) out.emplace_back(*rt);
  }
  return out;
}

}  // namespace game
