#pragma once
// The mini-map in the HUD's corner: the blocks and buildings of the streets around the robot,
// north up, the robot in the middle as an arrow
// pointing its heading, and the icons of enemies,
// the pick-up point, the destination and drop points. An icon beyond the map's edge sits on
// the edge in its direction, so the map still says which way to go.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/Image.h"

namespace game {

class MiniMap : public engine::Component {
 public:
  // A rectangle of the city seen from above (world x and z).
  struct Area {
    glm::vec2 min, max;
    glm::vec4 colour;
  };

  engine::Ref<engine::Transform> robot{"robot"};
  // The fighter of fighting levels: the map centres on it while it is active.
  engine::Ref<engine::Transform> fighter{"fighter"};
  std::vector<Area> areas;  // drawn in order: blocks first, then the buildings on them
  float worldSpan = 240.f;  // world units across the map
  float inset = 4.f;        // canvas units kept clear inside the map's frame

  void Awake() override;
  void LateUpdate() override;

  // Where a world point lands on the map (canvas units from its bottom-left corner), for the
  // map centred on `centre`.
  glm::vec2 ToMap(glm::vec2 worldXZ, glm::vec2 centre) const;

 private:
  // The same for a map of that size: a frame places hundreds of points, and the map's size
  // comes from a walk up the canvas.
  glm::vec2 ToMap(glm::vec2 worldXZ, glm::vec2 centre, glm::vec2 mapSize) const;
  engine::Image& Pooled(std::vector<engine::Image*>& pool, std::size_t index,
                        engine::SceneObject& layer, const char* name);
  void Put(engine::Image& image, glm::vec2 min, glm::vec2 max, glm::vec4 colour);

  engine::SceneObject* areaLayer_ = nullptr;
  engine::SceneObject* iconLayer_ = nullptr;
  std::vector<engine::Image*> areaPool_, iconPool_;
  engine::Image* needle_ = nullptr;
};

}  // namespace game
