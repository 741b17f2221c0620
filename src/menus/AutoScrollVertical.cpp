/*
 * On every update, finds the selected entry, checks whether it sticks out of the visible window
 * and, if so, moves the scroll position part of the way towards showing it. Heights are compared
 * in one frame, the content's centre with up positive, while the scroll position is 0 at the
 * bottom and 1 at the top. An entry already in view leaves the list where it is.
 */
#include "menus/AutoScrollVertical.h"

#include <algorithm>

#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace game {

void AutoScrollVertical::Awake() {
  sr = gameObject().Get<engine::ScrollRect>();
  if (!contentRect && sr) contentRect = sr->content.get();
}

void AutoScrollVertical::Update() { OnUpdateSelected(); }

void AutoScrollVertical::OnUpdateSelected() {
  engine::SceneObject* selected = engine::EventSystem::Get().currentSelectedGameObject();
  // Only a direct child of the content counts as an entry; a selection nested deeper or in another
  // list moves nothing.
  if (!selected || !contentRect || selected->parent() != &contentRect->gameObject()) return;
  auto* item = selected->Get<engine::RectTransform>();
  engine::RectTransform* view = sr->viewRect();
  if (!item || !view) return;
  const engine::UiRect content = contentRect->WorldRect();
  const engine::UiRect entry = item->WorldRect();
  const float hc = content.height();
  const float hv = view->size().y;
  if (hc - hv <= 0.f) return;  // everything fits: nothing to scroll
  // Positions measured from the content's centre, whatever pivot the content was given.
  const float y = entry.center().y - content.center().y;
  const float h = entry.height();
  const glm::vec2 p = sr->normalizedPosition();
  const float itemTop = y + 0.5f * h;
  // With content 1000 high and a view of 400, position 1 puts the view at 100 to 500 and position
  // 0 at -500 to -100.
  const float viewBottom = (hc - hv) * p.y - 0.5f * hc;
  const float viewTop = viewBottom + hv;
  float target = 0.f;
  if (itemTop > viewTop) {
    // Puts the view's top one entry height above the entry, so a neighbour shows as well; the
    // other branch leaves the same margin below.
    target = itemTop - hv + h;
  } else {
    const float itemBottom = y - 0.5f * h;
    if (itemBottom >= viewBottom) return;
    target = itemBottom - h;
  }
  // The normalized position that puts the view's bottom at target (the inverse of viewBottom
  // above).
  const float goal = std::clamp((target + 0.5f * hc) / (hc - hv), 0.f, 1.f);
  const float t = std::clamp(10.f * engine::Time::fixedDeltaTime(), 0.f, 1.f);
  sr->SetNormalizedPosition({p.x + (0.f - p.x) * t, p.y + (goal - p.y) * t});
}

}  // namespace game
