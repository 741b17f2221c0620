#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "scenes/CityContent.h"
#include "scenes/CityLandmarks.h"
#include "scenes/Content.h"

namespace {

using nlohmann::json;

const game::CityLayout& Shipped() {
  // Parsed on first use and kept for the whole run. A parse failure is reported there and leaves
  // an empty layout, so the tests using it then fail on missing places as well.
  static const game::CityLayout city = [] {
    game::ContentError error;
    auto parsed = game::ParseCity(game::Content::File("city.json"), "city.json", error);
    EXPECT_TRUE(parsed) << error.message;
    return parsed ? *parsed : game::CityLayout{};
  }();
  return city;
}

// The smallest city the parser accepts, for the refusal table to spoil one field at a time.
json Minimal() {
  // With a pitch of 80, the bank on block (1, 0) is centred at x 80, z 0 and the square at the
  // origin. The expected positions and the refusal table below are worked out from these numbers,
  // so change them together.
  return json::parse(R"({
    "ground": {"size": [300, 300]},
    "grid": {"pitch": 80, "road": 16, "sidewalk": 4, "half": 1, "seed": 3},
    "materials": {"asphalt": {"colour": [0.2, 0.2, 0.2]}, "sidewalk": {"colour": [0.6, 0.6, 0.6]},
                  "paint": {"colour": [1, 1, 1]}, "lamp": {"colour": [0.2, 0.2, 0.2]},
                  "trunk": {"colour": [0.4, 0.3, 0.2]}, "leaves": {"colour": [0.2, 0.5, 0.2]},
                  "brick": {"colour": [0.8, 0.5, 0.4], "facade": true}},
    "districts": [{"name": "all", "from": [-1, -1], "to": [1, 1], "height": [8, 20],
                   "lots": [1, 2], "palette": ["brick"]}],
    "landmarks": [{"name": "bank", "block": [1, 0], "facing": 270,
                   "parts": [{"at": [0, 0, 0], "size": [20, 10, 20], "mat": "brick"}],
                   "points": {"atm": {"at": [8, 0, 14]}}},
                  {"name": "square", "block": [0, 0]}],
    "levels": [{"level": 0, "near": "square", "start": [0, 0.1, -40]}]
  })");
}

TEST(CityContentTest, ShippedCityNamesEveryPlaceTheLevelsUse) {
  const game::CityLayout& city = Shipped();
  std::vector<std::string> names = {"bank",       "atm",      "museum",       "policeStation",
                                    "petrolPump", "hospital", "ambulanceBay", "prisonYard",
                                    "prisonGate", "lab",      "marketStreet", "roofPush",
                                    "roofFire",   "park",     "waterTrigger", "tutorialGround",
                                    "robotArena"};
  for (int level = 0; level < 20; ++level) {
    names.push_back("start" + std::to_string(level));
    names.push_back("action" + std::to_string(level));
  }
  for (const std::string& name : names) EXPECT_TRUE(city.anchors.count(name)) << name;
  ASSERT_TRUE(city.water);
  EXPECT_EQ(city.water->name, "WaterTrigger");
  EXPECT_FALSE(city.climbables.empty());
}

// Each level plays in its own part of the city, so two levels never share their streets.
TEST(CityContentTest, LevelActionAreasLieApart) {
  const auto& anchors = Shipped().anchors;
  for (int a = 0; a < 20; ++a)
    for (int b = a + 1; b < 20; ++b) {
      // Distance is taken on the ground plane from x and z, so a difference in height can't make
      // two close areas pass. Starting b at a + 1 visits each pair once.
      const glm::vec3 pa = anchors.at("action" + std::to_string(a)).pos;
      const glm::vec3 pb = anchors.at("action" + std::to_string(b)).pos;
      EXPECT_GE(glm::distance(glm::vec2(pa.x, pa.z), glm::vec2(pb.x, pb.z)), 50.f)
          << "levels " << a << " and " << b;
    }
}

// Traffic drives every street and people walk every sidewalk, so nothing solid may stand there.
TEST(CityContentTest, RoadsAndSidewalksStayClearOfEverythingSolid) {
  const game::CityLayout& city = Shipped();
  // Taking the sidewalk off the block's half width makes sidewalks count as road here.
  const float pitch = city.grid.pitch, kerb = city.grid.BlockHalf() - city.grid.sidewalk;
  auto onRoad = [&](const game::CityBox& b) {
    for (int axis : {0, 2}) {
      // Distance of each edge from its nearest block centre line.
      const float lo = b.center[axis] - b.size[axis] * 0.5f,
                  hi = b.center[axis] + b.size[axis] * 0.5f;
      // Rounding finds the nearest block centre: with pitch 80 and kerb 28, a box centred at 100
      // belongs to block 80, whose free span is 52..108. If it is 20 wide it ends at 110 and is
      // refused. One axis out of bounds is enough, and the small tolerance lets a box touch the
      // kerb.
      const float block = std::round(b.center[axis] / pitch) * pitch;
      if (lo < block - kerb - 1e-3f || hi > block + kerb + 1e-3f) return true;
    }
    return false;
  };
  for (const auto* list : {&city.buildings, &city.props})
    for (const game::CityBox& b : *list)
      EXPECT_FALSE(onRoad(b)) << b.material << " at " << b.center.x << ", " << b.center.z;
}

TEST(CityContentTest, SameCityEveryTimeWithLandmarkBlocksLeftToTheirLandmark) {
  game::ContentError error;
  const auto a = game::ParseCity(Minimal(), "c", error);
  const auto b = game::ParseCity(Minimal(), "c", error);
  ASSERT_TRUE(a && b) << error.message;
  // Equal sizes are asserted first because the loop indexes both lists with one counter.
  ASSERT_EQ(a->buildings.size(), b->buildings.size());
  for (std::size_t i = 0; i < a->buildings.size(); ++i)
    EXPECT_EQ(a->buildings[i].center, b->buildings[i].center);
  // The square (block 0, 0) has no buildings; the bank's block holds only the bank.
  for (const game::CityBox& box : a->buildings) {
    EXPECT_FALSE(std::abs(box.center.x) < 32.f && std::abs(box.center.z) < 32.f);
    // A pitch of 80 less 16 of road leaves 64, so a block reaches 32 either side of its centre.
    if (std::abs(box.center.x - 80.f) < 32.f && std::abs(box.center.z) < 32.f) {
      EXPECT_EQ(box.size, glm::vec3(20.f, 10.f, 20.f));
    }
  }
}

TEST(CityContentTest, LandmarkPointsTurnWithTheirLandmark) {
  game::ContentError error;
  const auto city = game::ParseCity(Minimal(), "c", error);
  ASSERT_TRUE(city) << error.message;
  game::CityLandmarks::Use(*city);
  // The bank faces -X (270): its local +Z (front) is world -X, its local +X is world +Z.
  const auto atm = game::CityLandmarks::Find("atm");
  ASSERT_TRUE(atm);
  EXPECT_NEAR(atm->pos.x, 80.f - 14.f, 1e-4f);
  EXPECT_NEAR(atm->pos.z, 8.f, 1e-4f);
  EXPECT_FLOAT_EQ(atm->yaw, 270.f);
  const auto start = game::CityLandmarks::Find("start0");
  ASSERT_TRUE(start);
  EXPECT_NEAR(start->yaw, 0.f, 1e-3f);  // facing its action area, the square to the north

  engine::LogCapture log;
  // A reader that asks names the field itself; only a fallback position says so.
  EXPECT_FALSE(game::CityLandmarks::Find("nowhere"));
  EXPECT_FALSE(log.Contains("no place named"));
  EXPECT_EQ(game::CityLandmarks::Position("nowhere", glm::vec3(1.f, 2.f, 3.f)),
            glm::vec3(1.f, 2.f, 3.f));
  EXPECT_TRUE(log.Contains("no place named 'nowhere'"));
  game::CityLandmarks::Reset();
}

TEST(CityContentTest, BadValuesNameFileEntryAndField) {
  const struct {
    const char* pointer;
    json value;
    const char* message;
  } cases[] = {
      {"/landmarks/0/parts/0/mat", "gold", "c: landmarks[0].parts[0].mat: unknown material 'gold'"},
      {"/landmarks/0/parts/0/at", {25, 0, 0}, "c: landmarks[0].parts[0]: reaches out of its block"},
      {"/landmarks/0/facing", 45, "c: landmarks[0].facing: must be a quarter turn"},
      {"/landmarks/1/name", "bank", "c: landmarks[1].name: the name 'bank' is used twice"},
      {"/landmarks/1/block", {1, 0}, "c: landmarks[1].block: is already the block of 'bank'"},
      {"/levels/0/near", "moon", "c: levels[0].near: unknown place 'moon'"},
      {"/levels/0/start", {0, 0.1, -500}, "c: levels[0].start: is out of flying reach"},
      {"/levels/0/start", {80, 2, 0}, "c: levels[0].start: is inside a building"},
      {"/districts/0/palette/0", "chalk", "c: districts[0].palette[0]: unknown material"},
      {"/grid/road", 90, "c: grid.road: must be narrower than the pitch"},
      {"/materials/brick/colour", {1, "x", 1}, "c: materials.brick.colour[1]: needs a number"},
      {"/edge", json::parse(R"({"turnBack": 100, "wall": 140})"),
       "c: edge.turnBack: lies inside the streets"},
      {"/edge", json::parse(R"({"turnBack": 130, "wall": 125})"),
       "c: edge.wall: must lie beyond turnBack"},
      {"/edge", json::parse(R"({"turnBack": 130, "wall": 160})"),
       "c: edge.wall: lies beyond the ground"},
      {"/edge", json::parse(R"({"turnBack": 130, "wall": 145, "sea": 1})"),
       "c: edge.sea: must lie below the ground"},
      {"/edge", json::parse(R"({"wall": 145})"), "c: edge: needs turnBack and wall"},
  };
  for (const auto& c : cases) {
    json doc = Minimal();
    doc[json::json_pointer(c.pointer)] = c.value;
    game::ContentError error;
    EXPECT_FALSE(game::ParseCity(doc, "c", error)) << c.pointer;
    EXPECT_EQ(error.message.rfind(c.message, 0), 0u) << error.message;
  }
}

// The traffic drives its routes round the block of every level's action; a route that would
// take a vehicle off the asphalt there, or one the grid has no room for, is refused.
TEST(CityContentTest, CarRoutesThatWouldLeaveTheRoadAreRefused) {
  const struct {
    json routes;
    float laneOffset;
    const char* message;
    float ground = 300.f;
  } cases[] = {
      // The outer lane 7.5 from the centre line: a truck's side would hang over the kerb.
      {{{{"from", {0, 0}}, {"to", {0, 0}}, {"lane", "outer"}}},
       2.5f,
       "c: traffic.routes[0]: leaves the road at ("},
      // Round the whole grid on a ground plate that ends at the outer streets' centre lines: a
      // truck turning at the outer corners would hang over the edge on every level.
      {{{{"from", {-1, -1}}, {"to", {1, 1}}}}, 2.f,
       "c: traffic.routes[0]: runs off the city's edge round every level's block", 240.f},
      {{{{"from", {0, 0}}, {"to", {0, 0}}, {"lane", "middle"}}},
       2.f,
       "c: traffic.routes[0].lane: must be inner or outer, got \"middle\""},
      {{{{"from", {1, 0}}, {"to", {0, 0}}}}, 2.f,
       "c: traffic.routes[0].to: must not lie west or south of from"},
      {{{{"from", {0, 0, 0}}, {"to", {0, 0}}}}, 2.f, "c: traffic.routes[0].from: needs [column, row]"},
      {json::array(), 2.f, "c: traffic.routes: needs a list of routes"},
  };
  for (const auto& c : cases) {
    json doc = Minimal();
    doc["traffic"] = {{"routes", c.routes}};
    doc["grid"]["laneOffset"] = c.laneOffset;
    doc["ground"]["size"] = {c.ground, c.ground};
    game::ContentError error;
    EXPECT_FALSE(game::ParseCity(doc, "c", error)) << c.routes.dump();
    EXPECT_EQ(error.message.rfind(c.message, 0), 0u) << error.message;
  }
  // Both lanes round the centre block fit the smallest city.
  json doc = Minimal();
  doc["traffic"] = {{"routes",
                     {{{"from", {0, 0}}, {"to", {0, 0}}},
                      {{"from", {0, 0}}, {"to", {0, 0}}, {"lane", "outer"}}}}};
  game::ContentError error;
  const auto city = game::ParseCity(doc, "c", error);
  ASSERT_TRUE(city) << error.message;
  EXPECT_EQ(city->traffic.routes.size(), 2u);
  EXPECT_TRUE(city->traffic.routes[1].outer);
}

}  // namespace
