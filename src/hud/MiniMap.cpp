/*
 * Redraws a map centred on the current hero in every late update. Areas are clipped to the map and
 * icons are held at its edge, each taking the next image from a pool that grows on demand and
 * hides its unused tail. Awake must have built the layers and the needle first. Positions are
 * measured from the map's bottom-left corner, with world X to the right and world Z up.
 */
#include "hud/MiniMap.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "hud/GuideArrows.h"
#include "hud/MapIcon.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

constexpr float kIconSize = 9.f;
constexpr float kNeedleSize = 24.f;

engine::SceneObject& Layer(const char* name, engine::SceneObject& parent) {
  engine::SceneObject& o = engine::Scene::Create(name, &parent);
  o.Add<engine::RectTransform>().Stretch();
  return o;
}

}  // namespace

void MiniMap::Awake() {
  areaLayer_ = &Layer("MapAreas", gameObject());
  iconLayer_ = &Layer("MapIcons", gameObject());
  // The robot is the arrow in the middle, pointing where it faces.
  engine::SceneObject& needle = engine::Scene::Create("MapRobot", &gameObject());
  needle.Add<engine::RectTransform>();
  needle_ = &needle.Add<engine::Image>();
  needle_->color = {0.4f, 0.85f, 1.f, 1.f};
}

glm::vec2 MiniMap::ToMap(glm::vec2 worldXZ, glm::vec2 centre) const {
  return ToMap(worldXZ, centre, Get<engine::RectTransform>()->size());
}

glm::vec2 MiniMap::ToMap(glm::vec2 worldXZ, glm::vec2 centre, glm::vec2 size) const {
  // The hero's own position lands in the middle. With a span of 100 and a map 200 wide, a point 25
  // units to the right maps to 25 / 100 * 200 + 100 = 150.
  return (worldXZ - centre) / worldSpan * size + size * 0.5f;
}

engine::Image& MiniMap::Pooled(std::vector<engine::Image*>& pool, std::size_t index,
                               engine::SceneObject& layer, const char* name) {
  // Images are made once and reused by index, so a slot may stand for a different area or icon
  // each frame. Put therefore rewrites its place, size and colour and switches it back on.
  while (pool.size() <= index) {
    engine::SceneObject& o = engine::Scene::Create(name + std::to_string(pool.size()), &layer);
    auto& rt = o.Add<engine::RectTransform>();
    rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rt.pivot = {0.f, 0.f};
    pool.push_back(&o.Add<engine::Image>());
  }
  return *pool[index];
}

void MiniMap::Put(engine::Image& image, glm::vec2 min, glm::vec2 max, glm::vec4 colour) {
  auto* rt = image.Get<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.f, 0.f};
  rt->pivot = {0.f, 0.f};
  rt->anchoredPosition = min;
  rt->sizeDelta = max - min;
  image.color = colour;
  image.gameObject().SetActive(true);
}

void MiniMap::LateUpdate() {
  engine::Transform* r = MapIcon::Hero(robot.get(), fighter.get());
  auto* rect = Get<engine::RectTransform>();
  // Without a hero there is no centre, so the last drawn picture stays.
  if (!r || !rect) return;
  const glm::vec3 at = r->position();
  const glm::vec2 centre(at.x, at.z);
  const glm::vec2 size = rect->size();
  const glm::vec2 lo(inset), hi = size - glm::vec2(inset);

  // Streets are the map's own background; blocks and buildings are cut at its edge.
  std::size_t used = 0;
  for (const Area& a : areas) {
    const glm::vec2 min = glm::max(ToMap(a.min, centre, size), lo);
    const glm::vec2 max = glm::min(ToMap(a.max, centre, size), hi);
    // Clipping an area wholly outside the map turns its range round: 210 to 230 against an upper
    // limit of 196 gives min 210, max 196. It is skipped before it takes a pool slot.
    if (min.x >= max.x || min.y >= max.y) continue;
    Put(Pooled(areaPool_, used++, *areaLayer_, "MapArea"), min, max, a.colour);
  }
  // Slots filled last frame but not this one would otherwise leave stale blocks behind.
  for (std::size_t i = used; i < areaPool_.size(); ++i) areaPool_[i]->gameObject().SetActive(false);

  used = 0;
  for (const MapIcon* icon : MapIcon::Live()) {
    if (!icon->shown()) continue;
    const glm::vec3 p = icon->transform().position();
    // Enemies get half of 4.5 and the other kinds 7.2, so goals look larger. The clamp below uses
    // it to keep the whole icon inside the inset, not just its centre.
    const float half = icon->kind == MapIcon::Kind::Enemy ? kIconSize * 0.5f : kIconSize * 0.8f;
    // Off the map: on its edge, in the icon's direction from the robot.
    const glm::vec2 point = glm::clamp(ToMap({p.x, p.z}, centre, size), lo + half, hi - half);
    engine::Image& image = Pooled(iconPool_, used++, *iconLayer_, "MapIcon");
    image.sprite = "Circle";
    Put(image, point - half, point + half, icon->colour());
  }
  for (std::size_t i = used; i < iconPool_.size(); ++i) iconPool_[i]->gameObject().SetActive(false);

  const glm::vec2 mid = size * 0.5f;
  // The robot's forward on the map: +X right, +Z up, as a bearing clockwise from up.
  const glm::vec3 f = r->forward();
  // X goes first so that zero is up: facing +Z gives 0 degrees, +X gives 90 and -X gives -90.
  const float bearing = glm::degrees(std::atan2(f.x, f.z));
  needle_->sprite = GuideArrows::Sprite(bearing);
  Put(*needle_, mid - kNeedleSize * 0.5f, mid + kNeedleSize * 0.5f, needle_->color);
}

}  // namespace game
