#include "menus/ScrollHint.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace game {

bool ScrollHint::MoreBelow() const {
  const engine::ScrollRect* s = scroll.get();
  const engine::RectTransform* content = s ? s->content.get() : nullptr;
  const engine::RectTransform* view = s ? s->viewRect() : nullptr;
  if (!content || !view) return false;
  const float hidden = content->rect().size().y - view->rect().size().y;
  // The vertical position is 1 with the top in view and 0 with the bottom in view.
  return hidden > kEndSlack && s->verticalNormalizedPosition() * hidden > kEndSlack;
}

void ScrollHint::LateUpdate() {
  const bool show = MoreBelow();
  engine::SceneObject& h = *hint;
  if (h.activeSelf() != show) h.SetActive(show);
}

}  // namespace game
