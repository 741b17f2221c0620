#pragma once
// The city of "GamePlay" as content (content/city.json): a street grid of square blocks,
// districts that fill their blocks with buildings of their own height, footprint and colours,
// landmarks built from parts with named anchor points, and per level a start and an action
// area. Validated at load: a bad value stops the load with a message naming file, entry and
// field. The layout is generated from the file's seed, so it is the same city in every run.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct ContentError {
  std::string message;  // "levels.json: levels[2].start.pos: needs 3 numbers"
};

// An axis-aligned piece of the city in world space.
struct CityBox {
  CityBox() = default;
  CityBox(const glm::vec3& center, const glm::vec3& size, std::string material = "concrete",
          std::string mesh = "box")
      : center(center), size(size), material(std::move(material)), mesh(std::move(mesh)) {}

  glm::vec3 center{0.f};
  glm::vec3 size{1.f};
  std::string material = "concrete";
  std::string mesh = "box";  // box, cylinder or sphere (scaled to size)
  std::string name;          // object name for pieces scripts look for ("climbObject")
  bool facade = false;       // windows across the walls, a plain roof
};

struct CityMaterial {
  glm::vec3 colour{1.f};
  bool facade = false;  // the window texture
  bool unlit = false;
  float alpha = 1.f;
};

// A named point of the city: where a landmark stands and which way its front looks, or an
// action area (with its radius).
struct CityAnchor {
  glm::vec3 pos{0.f};
  float yaw = 0.f;
  float radius = 0.f;
};

struct CityGrid {
  float pitch = 80.f;      // block centre to block centre
  float road = 16.f;       // kerb to kerb
  float sidewalk = 4.f;    // inside each block's edge
  int half = 4;            // blocks -half..half on both axes
  float laneOffset = 2.f;  // the fast lane's centre from the road's centre line; kerb lane at 3x
  glm::vec2 BlockCentre(int i, int j) const { return {i * pitch, j * pitch}; }
  float BlockHalf() const { return (pitch - road) * 0.5f; }  // kerb edge from block centre
};

// A loop the traffic drives round: the rectangle of blocks `from`..`to`, as offsets from the
// block of the level's action, with the blocks on the drivers' right, in the inner lane (by the
// centre line, grid.laneOffset from it) or the outer one (by the kerb, three times as far).
struct CarRoute {
  glm::ivec2 from{0}, to{0};
  bool outer = false;
};

// How busy the streets around the level are.
struct CityTraffic {
  std::vector<CarRoute> routes{CarRoute{}};
  int cars = 40;
  int pedestrians = 60;
  float carSpeed = 9.f;
  float walkSpeed = 1.4f;
  float fleeSpeed = 5.f;
};

// Where the city ends. Past `turnBack` from the centre (on either axis) the HUD says to turn
// back and flight is steered home; an unseen wall at `wall` keeps the robot in; beyond the
// ground's quay lies the sea at height `sea`, with hills on the horizon.
struct CityEdge {
  float turnBack = 0.f;  // 0: no edge (layouts built in code)
  float wall = 0.f;
  float sea = -1.5f;
  bool enabled() const { return turnBack > 0.f; }
};

struct CityLayout {
  glm::vec2 groundSize{800.f, 800.f};
  CityEdge edge;
  CityGrid grid;
  CityTraffic traffic;
  std::map<std::string, CityMaterial> materials;
  std::vector<CityBox> buildings;   // solid: the robot stands on them and cannot pass
  std::vector<CityBox> props;       // small solid things: parked cars, stalls, pumps
  std::vector<CityBox> decor;       // looks only: kerbs, road paint, lamps, trees, grass
  std::vector<CityBox> climbables;  // climb objects (named), probed by the hero, not walls
  std::optional<CityBox> water;     // the park's "WaterTrigger"
  std::map<std::string, CityAnchor> anchors;
  // District name per block, row-major from (-half, -half); "" for landmark blocks.
  std::vector<std::string> blockDistrict;
  std::vector<std::string> blockLandmark;
  std::string BlockLandmark(int i, int j) const;
};

// The sea around the ground of a city with an edge, as rectangles of world x and z (the
// builder's water and the mini-map's both come from here).
struct CitySea {
  struct Area {
    glm::vec2 min, max;
  };
  static constexpr float kReach = 1200.f;  // from the centre; the far plane is nearer
  static std::vector<Area> Areas(const CityLayout& city);
};

// Reads content/city.json's document; fills error and returns nothing on a bad value.
std::optional<CityLayout> ParseCity(const nlohmann::json& doc, const std::string& file,
                                    ContentError& error);

}  // namespace game
