#include "hud/AimReticle.h"

#include "hero/MiniGun_FireScript_Handler.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game {

void AimReticle::LateUpdate() {
  engine::SceneObject& mark = *reticle;
  const MiniGun_FireScript_Handler* g = gun.get();
  const engine::Camera* camera = engine::Camera::Current();
  bool show =
      g && g->gameObject().activeInHierarchy() && weaponControl->activeInHierarchy() && camera;
  if (show) {
    auto* rt = mark.Get<engine::RectTransform>();
    const engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) throw engine::MissingReference("reticle's RectTransform on a canvas");
    const glm::vec2 size = canvas->size();
    const glm::vec3 v = camera->WorldToViewportPoint(g->aimPoint, size.x / size.y);
    // Behind the camera there is nothing to mark.
    show = v.z > 0.f;
    // The reticle hangs from the centre of its parent, which fills the canvas.
    if (show) rt->anchoredPosition = (glm::vec2(v) - 0.5f) * size;
  }
  if (mark.activeSelf() != show) mark.SetActive(show);
}

}  // namespace game
