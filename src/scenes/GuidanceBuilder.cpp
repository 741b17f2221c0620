#include "scenes/GuidanceBuilder.h"

#include "hero/EdgeGuard.h"
#include "hud/GoalArrow.h"
#include "hud/HudBuilder.h"
#include "hud/GpUiManager.h"
#include "hud/MiniMap.h"
#include "platform/ui/DrawnOver.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiKit.h"

namespace game {
namespace {

using Area = MiniMap::Area;

// The landmark is tested before the district, so a park downtown is green and not downtown grey.
// Unknown or empty names end at the neutral grey of the last line.
glm::vec4 BlockColour(const std::string& district, const std::string& landmark) {
  if (landmark == "park") return {0.3f, 0.55f, 0.28f, 1.f};
  if (!landmark.empty()) return {0.72f, 0.66f, 0.52f, 1.f};
  if (district == "downtown") return {0.5f, 0.54f, 0.6f, 1.f};
  if (district == "old town") return {0.62f, 0.55f, 0.5f, 1.f};
  if (district == "docks") return {0.5f, 0.5f, 0.46f, 1.f};
  return {0.56f, 0.57f, 0.56f, 1.f};
}

// Drops the height and keeps x and z as opposite corners. A box centred at x 10, z 20 and
// measuring 6 by 4 becomes (7, 18) to (13, 22).
Area Footprint(const CityBox& b, glm::vec4 colour) {
  const glm::vec2 c(b.center.x, b.center.z), h(b.size.x * 0.5f, b.size.z * 0.5f);
  return {c - h, c + h, colour};
}

std::vector<Area> MapAreas(const CityLayout& city) {
  std::vector<Area> areas;
  // Beyond the quay the map shows the sea, so the edge reads as a coast, not more streets.
  for (const CitySea::Area& sea : CitySea::Areas(city))
    areas.push_back({sea.min, sea.max, {0.2f, 0.38f, 0.55f, 1.f}});
  const CityGrid& g = city.grid;
  const float kerb = g.BlockHalf();
  const int n = 2 * g.half + 1;
  for (int j = -g.half; j <= g.half; ++j)
    for (int i = -g.half; i <= g.half; ++i) {
      const auto index = static_cast<std::size_t>((j + g.half) * n + (i + g.half));
      const std::string district =
          index < city.blockDistrict.size() ? city.blockDistrict[index] : "";
      const glm::vec2 c = g.BlockCentre(i, j);
      areas.push_back({c - kerb, c + kerb, BlockColour(district, city.BlockLandmark(i, j))});
    }
  // Buildings darker on their blocks; roof-top huts are too small to read.
  for (const CityBox& b : city.buildings)
    if (b.center.y - b.size.y * 0.5f < 1.f && b.size.y > 1.5f)
      areas.push_back(Footprint(b, {0.32f, 0.34f, 0.4f, 1.f}));
  if (city.water) areas.push_back(Footprint(*city.water, {0.25f, 0.5f, 0.85f, 1.f}));
  return areas;
}

}  // namespace

void BuildGuidance(GpUiManager& hud, engine::SceneObject& robot, engine::SceneObject& fighter,
                   const CityLayout& city) {
  engine::SceneObject* map = hud.map.get();
  if (!map) {
    engine::Log::Error("GamePlay: the HUD has no mini-map; no map and no goal arrow");
    return;
  }
  // The map's own picture is the streets' colour; blocks and buildings are drawn over it.
  if (auto* background = map->Get<engine::Image>()) {
    background->sprite.clear();
    background->color = {0.17f, 0.18f, 0.21f, 0.9f};
  }
  auto& mini = map->Add<MiniMap>();
  mini.robot = robot.transform();
  mini.fighter = fighter.transform();
  mini.areas = MapAreas(city);

  // The arrow lives on the HUD's full-screen layer for the level's own pieces (under the
  // dialogs); it shows and hides with the map.
  engine::SceneObject* root = hud.gameObject().FindDescendant(HudBuilder::Names::kLevelOverlays);
  if (!root) root = map->parent();
  engine::SceneObject& arrowObject = engine::Scene::Create("GoalArrow", root ? root : map);
  arrowObject.Add<engine::RectTransform>().Place({0.5f, 0.5f}, {0.f, 0.f}, {64.f, 64.f});
  auto& image = arrowObject.Add<engine::Image>();
  image.SetEnabled(false);
  arrowObject.Add<engine::DrawnOver>();  // rides round the screen's edge toward the goal
  auto& arrow = map->Add<GoalArrow>();
  arrow.robot = robot.transform();
  arrow.fighter = fighter.transform();
  arrow.arrow = image;

  // At the city's edge the HUD says so, and the robot is kept in; falls through the world end
  // on the last safe ground in every city.
  engine::SceneObject& cue =
      engine::UiKit::Node("TurnBack", root ? *root : *map, {0.5f, 1.f}, {0.f, -118.f},
                          {620.f, 60.f});
  engine::UiKit::AddPanel(cue, engine::UiStyle::kBarBack);
  engine::UiKit::Label(cue, "Turn back! The city ends here", 30, "Label",
                       engine::UiStyle::kTimer);
  cue.SetActive(false);
  auto& guard = robot.Add<EdgeGuard>();
  guard.turnBack = city.edge.turnBack;
  guard.wall = city.edge.wall;
  guard.cue = &cue;
}

}  // namespace game
