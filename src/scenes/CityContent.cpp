/*
 * Turns a JSON city description into a CityLayout of boxes, materials, named anchors and traffic
 * settings, refusing input that breaks a rule. Reading runs in stages that lean on earlier ones:
 * grid sizes bound block numbers, materials must be known before parts and palettes name them, and
 * landmarks claim their blocks before districts fill the rest from a seeded generator. Street
 * paint follows, then the levels, whose starts are tested against the finished buildings, and last
 * the car routes, which need the levels' action areas. The stages share one layout under
 * construction and one ContentReader that takes the error path and reason. Two small lookups at
 * the end answer which landmark owns a block and where the sea lies around the ground.
 */
#include "scenes/CityContent.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <random>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "scenes/ContentReader.h"
#include "scenes/StreetRoutes.h"

namespace game {
namespace {

using nlohmann::json;

// How far a level's start may be from its action area (ground distance).
constexpr float kFlyingReach = 120.f;

// One rule for filling a rectangle of blocks. The pairs lots, height and setback are low and high
// bounds for random draws; lots counts the lots along one side of a block, and the two sides are
// drawn separately.
struct District {
  std::string name;
  glm::ivec2 from{0}, to{0};
  glm::ivec2 lots{1, 1};
  glm::vec2 height{10.f, 20.f};
  glm::vec2 setback{1.f, 3.f};
  std::vector<std::string> palette;
  float parking = 0.f;      // chance a lot is a car park
  float treeSpacing = 0.f;  // 0: no street trees
  float lampSpacing = 24.f;
  // Both corners are inclusive, so from equal to to covers a single block. With from above to on
  // either axis it covers nothing.
  bool Covers(int i, int j) const { return i >= from.x && i <= to.x && j >= from.y && j <= to.y; }
};

// Landmark parts and points are written in the landmark's own frame: origin at its block's
// centre on the ground, +Z the way its front looks. Facings are quarter turns, so every box
// stays axis-aligned (colliders, merged meshes and the minimap all rely on that).
struct Frame {
  glm::vec3 origin{0.f};
  float yaw = 0.f;
  // Rounding the sine and cosine gives exact -1, 0 or 1, so turned points pick up no drift. At yaw
  // 90, c is 0 and s is 1: local (0, 0, 5) lands at origin + (5, 0, 0), so a front that looked
  // along +Z looks along +X.
  glm::vec3 Point(const glm::vec3& local) const {
    const float r = glm::radians(yaw), c = std::round(std::cos(r)), s = std::round(std::sin(r));
    return origin + glm::vec3(local.x * c + local.z * s, local.y, -local.x * s + local.z * c);
  }
  // An odd number of quarter turns swaps width and depth; an even number leaves the size alone.
  // Yaw 270 gives 3, whose low bit is set, so (4, 10, 8) becomes (8, 10, 4). The low bit also
  // works for negative turns.
  glm::vec3 Size(const glm::vec3& size) const {
    const int quarter = static_cast<int>(std::lround(yaw / 90.f)) & 1;
    return quarter ? glm::vec3(size.z, size.y, size.x) : size;
  }
};

// Good for one document: Parse moves the layout out at the end, so a second call would start from
// a moved-from state. The stage methods return false after a refusal, which ends the parse.
class CityParser {
 public:
  CityParser(const std::string& file, ContentError& error) : r_(file, error) {}

  std::optional<CityLayout> Parse(const json& doc) {
    if (!doc.is_object()) return Refuse("(top)", "needs an object");
    // The order matters. Grid compares its extent with the ground size, Edge and Traffic use
    // grid.half, and Districts looks its palettes up among the materials. The || chain stops at
    // the first stage that refuses, so a later one cannot run on half-read values.
    if (!Ground(doc) || !Grid(doc) || !Edge(doc) || !Traffic(doc) || !Materials(doc) ||
        !Districts(doc))
      return std::nullopt;
    // Sized once grid.half is final and before Landmarks writes through BlockIndex. An empty
    // string means that no district or landmark holds the block.
    city_.blockDistrict.assign(BlockCount(), "");
    city_.blockLandmark.assign(BlockCount(), "");
    if (!Landmarks(doc)) return std::nullopt;
    FillDistricts();
    Streets();
    // Levels comes after the blocks are filled because it checks starts against generated
    // buildings too. RoutesOnTheRoad comes after Levels because it walks the action anchors that
    // Levels adds.
    if (!Levels(doc) || !RoutesOnTheRoad()) return std::nullopt;
    // A member is not moved implicitly on return, so without std::move the whole layout would be
    // copied.
    return std::move(city_);
  }

 private:
  // Lets Parse report and return in one statement, as the optional it returns needs nullopt where
  // the other methods return false.
  std::nullopt_t Refuse(const std::string& path, const std::string& what) {
    r_.Fail(path, what);
    return std::nullopt;
  }
  // Blocks run from -half to half on both axes, so half 3 gives 7 a side and 49 in all.
  std::size_t BlockCount() const {
    const std::size_t n = static_cast<std::size_t>(2 * city_.grid.half + 1);
    return n * n;
  }
  // Row by row, with j as the row. For half 2, n is 5 and block (1, -1) gives (-1 + 2) * 5 + (1 +
  // 2) = 8. The caller must keep i and j within -half..half. CityLayout::BlockLandmark repeats
  // this formula, so the two must change together.
  std::size_t BlockIndex(int i, int j) const {
    const int n = 2 * city_.grid.half + 1;
    return static_cast<std::size_t>((j + city_.grid.half) * n + (i + city_.grid.half));
  }
  bool Has(const json& j, const char* field) const { return j.is_object() && j.contains(field); }

  // A missing ground keeps the layout's default size. The numbers are not range-checked here; Grid
  // compares them with the street extent afterwards.
  bool Ground(const json& doc) {
    if (!Has(doc, "ground")) return true;
    const json& g = doc["ground"];
    if (!g.is_object()) return r_.Fail("ground", "needs an object");
    if (!Has(g, "size") || !g["size"].is_array() || g["size"].size() != 2)
      return r_.Fail("ground.size", "needs [width, depth]");
    return r_.Number(g["size"][0], "ground.size[0]", city_.groundSize.x) &&
           r_.Number(g["size"][1], "ground.size[1]", city_.groundSize.y);
  }

  // A missing field passes and leaves the default in out. Zero is refused as well as negative
  // values, since these fields serve as widths, distances and speeds.
  bool Positive(const json& parent, const char* field, const std::string& path, float& out) {
    if (!Has(parent, field)) return true;
    if (!r_.Number(parent[field], path + "." + field, out)) return false;
    return out > 0.f || r_.Fail(path + "." + field, "must be more than 0");
  }

  bool Grid(const json& doc) {
    if (!Has(doc, "grid")) return r_.Fail("grid", "is missing");
    const json& g = doc["grid"];
    // Else every field of a grid that is not an object would quietly read as its default.
    if (!g.is_object()) return r_.Fail("grid", "needs an object");
    CityGrid& grid = city_.grid;
    if (!Positive(g, "pitch", "grid", grid.pitch) || !Positive(g, "road", "grid", grid.road) ||
        !Positive(g, "sidewalk", "grid", grid.sidewalk) ||
        !Positive(g, "laneOffset", "grid", grid.laneOffset))
      return false;
    if (Has(g, "half") && !r_.Int(g["half"], "grid.half", grid.half, 1, 20)) return false;
    // The seed's range fits an int and stays non-negative, so the cast to unsigned in
    // FillDistricts keeps its value.
    if (Has(g, "seed") && !r_.Int(g["seed"], "grid.seed", seed_, 0, 1 << 30)) return false;
    if (grid.road >= grid.pitch) return r_.Fail("grid.road", "must be narrower than the pitch");
    // Two sidewalks must leave a strip of block between them. With pitch 60 and road 16 the block
    // is 44 wide, so a sidewalk of 22 is refused and 21 leaves 2 for lots. FillBlock divides that
    // strip into lots and relies on it being positive.
    if (grid.sidewalk * 2.f >= grid.pitch - grid.road)
      return r_.Fail("grid.sidewalk", "leaves no room for buildings");
    // The offset may be at most a quarter of the road's width: a road of 16 accepts 4 and refuses
    // 4.5.
    if (grid.laneOffset * 4.f > grid.road)
      return r_.Fail("grid.laneOffset", "puts the kerb lane off the road");
    // Measured between the centre lines of the outermost streets, which Streets lays at (half +
    // 0.5) * pitch from the middle. Half 3 and pitch 60 need a ground of at least 420 both ways.
    const float extent = (grid.half + 0.5f) * grid.pitch * 2.f;
    if (city_.groundSize.x < extent || city_.groundSize.y < extent)
      return r_.Fail("ground.size", "is smaller than the street grid");
    return true;
  }

  // The edge lies beyond the last street and within the ground, so the robot can always
  // stand wherever it is let go.
  bool Edge(const json& doc) {
    if (!Has(doc, "edge")) return true;
    const json& e = doc["edge"];
    CityEdge& edge = city_.edge;
    if (!e.is_object()) return r_.Fail("edge", "needs an object");
    // Both distances must be written out, because the checks below compare them with each other
    // and half an edge has no meaning.
    if (!Has(e, "turnBack") || !Has(e, "wall"))
      return r_.Fail("edge", "needs turnBack and wall");
    if (!Positive(e, "turnBack", "edge", edge.turnBack) || !Positive(e, "wall", "edge", edge.wall))
      return false;
    if (Has(e, "sea") && !r_.Number(e["sea"], "edge.sea", edge.sea)) return false;
    // From the centre outwards the order must be streets, turnBack, wall, ground border. With half
    // 3 and pitch 60 the streets end at 210, so turnBack 220 and wall 240 pass, given a ground of
    // at least 480 on its shorter side.
    const float streets = (city_.grid.half + 0.5f) * city_.grid.pitch;
    if (edge.turnBack < streets) return r_.Fail("edge.turnBack", "lies inside the streets");
    if (edge.wall <= edge.turnBack) return r_.Fail("edge.wall", "must lie beyond turnBack");
    if (edge.wall * 2.f > std::min(city_.groundSize.x, city_.groundSize.y))
      return r_.Fail("edge.wall", "lies beyond the ground");
    if (edge.sea >= 0.f || edge.sea < -50.f)
      return r_.Fail("edge.sea", "must lie below the ground, by at most 50");
    return true;
  }

  bool Traffic(const json& doc) {
    if (!Has(doc, "traffic")) return true;
    const json& t = doc["traffic"];
    if (!t.is_object()) return r_.Fail("traffic", "needs an object");
    CityTraffic& out = city_.traffic;
    if (Has(t, "cars") && !r_.Int(t["cars"], "traffic.cars", out.cars, 0, 500)) return false;
    if (Has(t, "pedestrians") &&
        !r_.Int(t["pedestrians"], "traffic.pedestrians", out.pedestrians, 0, 1000))
      return false;
    // The && chain leaves the routes unread once a speed is refused. Speeds not given keep their
    // defaults.
    return Positive(t, "carSpeed", "traffic", out.carSpeed) &&
           Positive(t, "walkSpeed", "traffic", out.walkSpeed) &&
           Positive(t, "fleeSpeed", "traffic", out.fleeSpeed) && Routes(t);
  }

  // With no list the layout's default routes stay; a given list replaces them whole, and an empty
  // one is refused. The new routes are gathered in a local vector and moved in after the last has
  // passed.
  bool Routes(const json& t) {
    if (!Has(t, "routes")) return true;
    const json& list = t["routes"];
    if (!list.is_array() || list.empty())
      return r_.Fail("traffic.routes", "needs a list of routes");
    std::vector<CarRoute> routes;
    for (std::size_t k = 0; k < list.size(); ++k) {
      const json& j = list[k];
      const std::string path = "traffic.routes[" + std::to_string(k) + "]";
      CarRoute route;
      if (!Has(j, "from") || !Has(j, "to")) return r_.Fail(path, "needs from and to blocks");
      if (!Block(j["from"], path + ".from", route.from) || !Block(j["to"], path + ".to", route.to))
        return false;
      // Equal corners are allowed, so a route may go round a single block. Requiring from to be
      // the lower corner on both axes gives the route code one fixed orientation.
      if (route.from.x > route.to.x || route.from.y > route.to.y)
        return r_.Fail(path + ".to", "must not lie west or south of from");
      std::string lane = "inner";
      if (!r_.Text(j, "lane", path, lane, false)) return false;
      if (lane != "inner" && lane != "outer")
        return r_.Fail(path + ".lane", "must be inner or outer, got \"" + lane + "\"");
      route.outer = lane == "outer";
      routes.push_back(route);
    }
    city_.traffic.routes = std::move(routes);
    return true;
  }

  // Every level's traffic drives its routes round the block of its action. A route that would
  // take a vehicle off the asphalt inside the city (over a sidewalk's corner, a lane by the
  // kerb too wide for a truck) is refused; one that runs off the city's edge there is left out
  // for that level, and must be driven on some level.
  bool RoutesOnTheRoad() {
    std::vector<bool> driven(city_.traffic.routes.size(), false);
    for (const auto& [name, anchor] : city_.anchors) {
      // Anchors share one map, so levels are found by the prefix that Levels gives them; the
      // number starts after its six letters, and "action12" yields 12.
      if (name.rfind("action", 0) != 0) continue;
      const int level = std::atoi(name.c_str() + 6);
      const glm::ivec2 block = StreetLifeBlock(city_, level);
      for (std::size_t k = 0; k < city_.traffic.routes.size(); ++k) {
        // The result is empty when the whole route stays on the road, and otherwise holds a point
        // where it leaves. That point decides the case: within the city the whole document is
        // refused, outside it the route just does not count as driven for this level.
        const auto off = RouteLeavesRoad(city_, city_.traffic.routes[k], block);
        if (!off) {
          driven[k] = true;
          continue;
        }
        if (!WithinTheCity(city_, *off)) continue;
        char where[64];
        std::snprintf(where, sizeof where, "(%.1f, %.1f)", off->x, off->y);
        return r_.Fail("traffic.routes[" + std::to_string(k) + "]",
                       "leaves the road at " + std::string(where) + " round level " +
                           std::to_string(level) + "'s block");
      }
    }
    // A route must have been driven round at least one level's block. The test applies only when
    // level 0 has an action area, so a city with an empty level list is not refused for routes
    // that nothing could drive.
    for (std::size_t k = 0; k < driven.size(); ++k)
      if (!driven[k] && city_.anchors.count("action0"))
        return r_.Fail("traffic.routes[" + std::to_string(k) + "]",
                       "runs off the city's edge round every level's block");
    return true;
  }

  bool Materials(const json& doc) {
    if (!Has(doc, "materials") || !doc["materials"].is_object())
      return r_.Fail("materials", "needs an object of named materials");
    for (const auto& [name, m] : doc["materials"].items()) {
      const std::string path = "materials." + name;
      CityMaterial mat;
      if (!Has(m, "colour")) return r_.Fail(path + ".colour", "is missing");
      if (!r_.Vec3(m["colour"], path + ".colour", mat.colour)) return false;
      if (Has(m, "facade")) {
        if (!m["facade"].is_boolean()) return r_.Fail(path + ".facade", "needs true or false");
        mat.facade = m["facade"].get<bool>();
      }
      if (Has(m, "unlit")) {
        if (!m["unlit"].is_boolean()) return r_.Fail(path + ".unlit", "needs true or false");
        mat.unlit = m["unlit"].get<bool>();
      }
      if (Has(m, "alpha")) {
        if (!r_.Number(m["alpha"], path + ".alpha", mat.alpha)) return false;
        if (mat.alpha <= 0.f || mat.alpha > 1.f)
          return r_.Fail(path + ".alpha", "must be in (0, 1]");
      }
      city_.materials[name] = mat;
    }
    for (const char* needed : {"asphalt", "sidewalk", "paint", "lamp", "trunk", "leaves"})
      if (!city_.materials.count(needed))
        return r_.Fail(std::string("materials.") + needed, "is missing (the streets use it)");
    return true;
  }

  // Checks the name against the materials already read. Callers depend on this, since they then
  // index city_.materials with operator[], which would add a blank entry for an unknown name.
  bool Material(const json& j, const std::string& path, std::string& out) {
    if (!j.is_string()) return r_.Fail(path, "needs a material name");
    out = j.get<std::string>();
    if (!city_.materials.count(out)) return r_.Fail(path, "unknown material '" + out + "'");
    return true;
  }

  // Refuses blocks outside the grid, which is what keeps BlockIndex in range for landmarks.
  bool Block(const json& j, const std::string& path, glm::ivec2& out) {
    if (!j.is_array() || j.size() != 2) return r_.Fail(path, "needs [column, row]");
    const int h = city_.grid.half;
    return r_.Int(j[0], path + "[0]", out.x, -h, h) && r_.Int(j[1], path + "[1]", out.y, -h, h);
  }

  bool Districts(const json& doc) {
    if (!Has(doc, "districts") || !doc["districts"].is_array())
      return r_.Fail("districts", "needs a list of districts");
    const json& list = doc["districts"];
    for (std::size_t k = 0; k < list.size(); ++k) {
      const json& d = list[k];
      const std::string path = "districts[" + std::to_string(k) + "]";
      District out;
      if (!r_.Text(d, "name", path, out.name, true)) return false;
      if (!Has(d, "from") || !Has(d, "to")) return r_.Fail(path, "needs from and to blocks");
      if (!Block(d["from"], path + ".from", out.from) || !Block(d["to"], path + ".to", out.to))
        return false;
      if (Has(d, "lots")) {
        glm::vec2 lots;
        if (!r_.Range(d["lots"], path + ".lots", lots)) return false;
        // The cast cuts fractions off, so 2.7 lots become 2. The limit of 4 is tested after the
        // cut.
        out.lots = glm::ivec2(static_cast<int>(lots.x), static_cast<int>(lots.y));
        if (out.lots.y > 4) return r_.Fail(path + ".lots", "at most 4 lots a side");
      }
      if (!Has(d, "height")) return r_.Fail(path + ".height", "is missing");
      if (!r_.Range(d["height"], path + ".height", out.height)) return false;
      if (Has(d, "setback") && !r_.Range(d["setback"], path + ".setback", out.setback))
        return false;
      // An empty palette has to be refused: FillBlock draws an index from 0 to size - 1, and that
      // range would be invalid.
      if (!Has(d, "palette") || !d["palette"].is_array() || d["palette"].empty())
        return r_.Fail(path + ".palette", "needs a list of materials");
      for (std::size_t p = 0; p < d["palette"].size(); ++p) {
        std::string m;
        if (!Material(d["palette"][p], path + ".palette[" + std::to_string(p) + "]", m))
          return false;
        out.palette.push_back(m);
      }
      if (Has(d, "parking") && !r_.Number(d["parking"], path + ".parking", out.parking))
        return false;
      if (Has(d, "trees") && !r_.Number(d["trees"], path + ".trees", out.treeSpacing)) return false;
      if (Has(d, "lamps") && !r_.Number(d["lamps"], path + ".lamps", out.lampSpacing)) return false;
      // Tree spacing 0 means no trees. Lamps have no such off value, and their lower limit of 4
      // also bounds how many a block can get.
      if (out.treeSpacing < 0.f || out.lampSpacing < 4.f)
        return r_.Fail(path, "trees must be 0 or more and lamps 4 or more apart");
      districts_.push_back(std::move(out));
    }
    return true;
  }

  // Landmarks, their points, places and the start and action anchors of levels share one set of
  // names. The first holder keeps the name, and a second use is an error instead of an overwrite.
  bool Anchor(const std::string& name, const CityAnchor& a, const std::string& path) {
    if (!city_.anchors.emplace(name, a).second)
      return r_.Fail(path, "the name '" + name + "' is used twice");
    return true;
  }

  bool Landmarks(const json& doc) {
    if (!Has(doc, "landmarks") || !doc["landmarks"].is_array())
      return r_.Fail("landmarks", "needs a list of landmarks");
    const json& list = doc["landmarks"];
    const float kerb = city_.grid.BlockHalf();
    for (std::size_t k = 0; k < list.size(); ++k) {
      const json& l = list[k];
      const std::string path = "landmarks[" + std::to_string(k) + "]";
      std::string name;
      if (!r_.Text(l, "name", path, name, true)) return false;
      glm::ivec2 block;
      if (!Has(l, "block")) return r_.Fail(path + ".block", "is missing");
      if (!Block(l["block"], path + ".block", block)) return false;
      Frame frame;
      const glm::vec2 c = city_.grid.BlockCentre(block.x, block.y);
      frame.origin = glm::vec3(c.x, 0.f, c.y);
      if (Has(l, "facing") && !r_.Number(l["facing"], path + ".facing", frame.yaw)) return false;
      // Frame is exact for multiples of 90 only. Negative turns and those past 360 pass too, as
      // the remainder is all that counts.
      if (std::fmod(std::abs(frame.yaw), 90.f) != 0.f)
        return r_.Fail(path + ".facing", "must be a quarter turn (0, 90, 180, 270)");
      // A reference into blockLandmark, so setting it claims the block. FillDistricts later skips
      // claimed blocks, even when the landmark has no parts.
      std::string& owner = city_.blockLandmark[BlockIndex(block.x, block.y)];
      if (!owner.empty())
        return r_.Fail(path + ".block", "is already the block of '" + owner + "'");
      owner = name;
      // The landmark's own anchor is its block's centre unless a point of its name says where.
      const bool ownPoint =
          Has(l, "points") && l["points"].is_object() && l["points"].contains(name);
      // With a point of its own name the landmark waits for the loop over points below; adding the
      // centre as well would make that point a duplicate name.
      if (!ownPoint && !Anchor(name, {frame.origin, frame.yaw, kerb}, path + ".name")) return false;

      if (Has(l, "parts")) {
        if (!l["parts"].is_array()) return r_.Fail(path + ".parts", "needs a list");
        for (std::size_t p = 0; p < l["parts"].size(); ++p)
          if (!Part(l["parts"][p], path + ".parts[" + std::to_string(p) + "]", frame, kerb))
            return false;
      }
      if (Has(l, "water")) {
        CityBox water;
        if (!Box(l["water"], path + ".water", frame, kerb, water)) return false;
        water.name = "WaterTrigger";
        water.material = city_.materials.count("water") ? "water" : "paint";
        // The layout has room for one water box, so a second landmark with water is refused.
        if (city_.water) return r_.Fail(path + ".water", "the city has one water already");
        city_.water = water;
      }
      if (Has(l, "points")) {
        if (!l["points"].is_object()) return r_.Fail(path + ".points", "needs named points");
        for (const auto& [pname, p] : l["points"].items()) {
          const std::string pp = path + ".points." + pname;
          glm::vec3 at;
          float yaw = 0.f, radius = 0.f;
          if (!Has(p, "at") || !r_.Vec3(p["at"], pp + ".at", at))
            return r_.Fail(pp + ".at", "is missing");
          if (Has(p, "facing") && !r_.Number(p["facing"], pp + ".facing", yaw)) return false;
          if (Has(p, "radius") && !r_.Number(p["radius"], pp + ".radius", radius)) return false;
          // Points are turned with the landmark: a point facing 90 in a landmark facing 180 ends
          // up at 270. Unlike boxes they are not held to the block.
          if (!Anchor(pname, {frame.Point(at), frame.yaw + yaw, radius}, pp)) return false;
        }
      }
    }
    return true;
  }

  // Reads a box given by the centre of its underside. With at.y 0 and height 8 the stored centre
  // is at y 4. The block limit is tested before turning, which is enough because the block is
  // square and turns are quarter turns. With kerb 22, a box 20 wide may sit at x 12 (12 + 10 = 22)
  // but not at 13; the small tolerance absorbs rounding.
  bool Box(const json& j, const std::string& path, const Frame& frame, float kerb, CityBox& out) {
    glm::vec3 at, size;
    if (!Has(j, "at") || !r_.Vec3(j["at"], path + ".at", at))
      return r_.Fail(path + ".at", "is missing");
    if (!Has(j, "size") || !r_.Vec3(j["size"], path + ".size", size))
      return r_.Fail(path + ".size", "is missing");
    if (size.x <= 0.f || size.y <= 0.f || size.z <= 0.f)
      return r_.Fail(path + ".size", "needs every edge more than 0");
    // A landmark keeps to its block, so streets and sidewalks stay clear for traffic.
    if (std::abs(at.x) + size.x * 0.5f > kerb + 1e-3f ||
        std::abs(at.z) + size.z * 0.5f > kerb + 1e-3f)
      return r_.Fail(path, "reaches out of its block onto the street");
    out.center = frame.Point(at + glm::vec3(0.f, size.y * 0.5f, 0.f));
    out.size = frame.Size(size);
    return true;
  }

  bool Part(const json& j, const std::string& path, const Frame& frame, float kerb) {
    CityBox box;
    if (!Box(j, path, frame, kerb, box)) return false;
    // The inner test only picks the message: a missing material is reported here, while a wrong
    // one was already reported by Material.
    if (!Has(j, "mat") || !Material(j["mat"], path + ".mat", box.material)) {
      if (!Has(j, "mat")) return r_.Fail(path + ".mat", "is missing");
      return false;
    }
    box.facade = city_.materials[box.material].facade;
    if (Has(j, "mesh")) {
      if (!r_.Text(j, "mesh", path, box.mesh, true)) return false;
      if (box.mesh != "box" && box.mesh != "cylinder" && box.mesh != "sphere")
        return r_.Fail(path + ".mesh", "must be box, cylinder or sphere");
    }
    // The kind picks the list the box joins, and a part without one is solid. Only solid parts
    // join buildings, the list that InsideBuilding searches for level starts.
    std::string kind = "solid";
    if (!r_.Text(j, "kind", path, kind, false)) return false;
    if (!r_.Text(j, "name", path, box.name, false)) return false;
    if (kind == "solid")
      city_.buildings.push_back(box);
    else if (kind == "prop")
      city_.props.push_back(box);
    else if (kind == "decor")
      city_.decor.push_back(box);
    else if (kind == "climb") {
      // The name must begin with "climb"; an unnamed climb part fails here as well.
      if (box.name.rfind("climb", 0) != 0)
        return r_.Fail(path + ".name", "a climb part needs a climb object name");
      city_.climbables.push_back(box);
    } else
      return r_.Fail(path + ".kind", "must be solid, prop, decor or climb");
    return true;
  }

  // --- Generated blocks. Lamps and trees are looks only: a collider each would cost more
  // than it adds; parked cars and buildings are solid.

  void FillDistricts() {
    std::mt19937 gen(static_cast<unsigned>(seed_));
    const int h = city_.grid.half;
    for (int j = -h; j <= h; ++j)
      for (int i = -h; i <= h; ++i) {
        const District* d = nullptr;
        // The first district in the list that covers the block wins, so small special districts
        // belong before the large ones they lie in.
        for (const District& candidate : districts_)
          if (candidate.Covers(i, j)) {
            d = &candidate;
            break;
          }
        // Laid before the checks below, so landmark blocks and open lots get their sidewalk slab
        // too.
        Kerb(i, j);
        if (!city_.blockLandmark[BlockIndex(i, j)].empty()) continue;
        if (!d) continue;  // an open lot
        city_.blockDistrict[BlockIndex(i, j)] = d->name;
        FillBlock(*d, i, j, gen);
      }
  }

  float Uniform(std::mt19937& gen, float a, float b) {
    return std::uniform_real_distribution<float>(a, b)(gen);
  }
  // Both ends are included, unlike Uniform, whose upper end is nominally left out.
  int Whole(std::mt19937& gen, int a, int b) {
    return std::uniform_int_distribution<int>(a, b)(gen);
  }

  // The slab reaches from the ground to 0.12 and covers the whole block; car park asphalt sits on
  // that height.
  void Kerb(int i, int j) {
    const CityGrid& g = city_.grid;
    const glm::vec2 c = g.BlockCentre(i, j);
    const float side = g.BlockHalf() * 2.f;
    city_.decor.push_back(
        CityBox(glm::vec3(c.x, 0.06f, c.y), glm::vec3(side, 0.12f, side), "sidewalk"));
  }

  void FillBlock(const District& d, int i, int j, std::mt19937& gen) {
    const CityGrid& g = city_.grid;
    const glm::vec2 c = g.BlockCentre(i, j);
    const float inner = g.BlockHalf() - g.sidewalk;
    // Lots fill the block inside its sidewalks. With inner 18 and nx 3, lotW is 36 / 3 = 12 and
    // the lot centres lie at -12, 0 and 12 from the block's centre.
    const int nx = Whole(gen, d.lots.x, d.lots.y), nz = Whole(gen, d.lots.x, d.lots.y);
    const float lotW = inner * 2.f / nx, lotD = inner * 2.f / nz;
    for (int lz = 0; lz < nz; ++lz)
      for (int lx = 0; lx < nx; ++lx) {
        const glm::vec2 lot(c.x - inner + lotW * (lx + 0.5f), c.y - inner + lotD * (lz + 0.5f));
        if (Uniform(gen, 0.f, 1.f) < d.parking) {
          CarPark(lot, lotW, lotD, gen);
          continue;
        }
        const float sx = Uniform(gen, d.setback.x, d.setback.y);
        const float sz = Uniform(gen, d.setback.x, d.setback.y);
        // The setback comes off both sides, but a building never gets thinner than 4: a lot of 6
        // with setback 3 would leave 0 and becomes 4.
        const float w = std::max(lotW - 2.f * sx, 4.f), dd = std::max(lotD - 2.f * sz, 4.f);
        const float height = Uniform(gen, d.height.x, d.height.y);
        const auto pick =
            static_cast<std::size_t>(Whole(gen, 0, static_cast<int>(d.palette.size()) - 1));
        CityBox b = CityBox(glm::vec3(lot.x, height * 0.5f, lot.y), glm::vec3(w, height, dd),
                            d.palette[pick]);
        b.facade = city_.materials[b.material].facade;
        city_.buildings.push_back(b);
        // A stair house on some roofs: something to land beside, and a skyline that is not flat.
        if (w > 10.f && dd > 10.f && Uniform(gen, 0.f, 1.f) < 0.5f) {
          const glm::vec3 hs(Uniform(gen, 3.f, 5.f), 2.5f, Uniform(gen, 3.f, 5.f));
          const glm::vec3 at(lot.x + Uniform(gen, -w * 0.25f, w * 0.25f), height + hs.y * 0.5f,
                             lot.y + Uniform(gen, -dd * 0.25f, dd * 0.25f));
          city_.buildings.push_back(CityBox(at, hs, "roofTop"));
        }
      }
    SidewalkFurniture(d, c, gen);
  }

  // Rows are 7 apart and bays 3.2, with at least one row however shallow the lot. A lot 20 by 20
  // gets (20 - 4) / 7, cut to 2 rows, at -6 and 1 from its centre, and 5 bays from -7 to 5.8. The
  // asphalt lies from 0.12 to 0.14 and the cars start at 0.15, so the surfaces do not coincide.
  void CarPark(const glm::vec2& lot, float w, float d, std::mt19937& gen) {
    city_.decor.push_back(
        CityBox(glm::vec3(lot.x, 0.13f, lot.y), glm::vec3(w - 1.f, 0.02f, d - 1.f), "asphalt"));
    static const char* kColours[] = {"carRed", "carBlue", "carWhite", "carYellow", "carBlack"};
    const int rows = std::max(1, static_cast<int>((d - 4.f) / 7.f));
    for (int row = 0; row < rows; ++row) {
      const float z = lot.y - d * 0.5f + 4.f + row * 7.f;
      for (float x = lot.x - w * 0.5f + 3.f; x < lot.x + w * 0.5f - 2.f; x += 3.2f) {
        if (Uniform(gen, 0.f, 1.f) < 0.35f) continue;  // an empty bay
        // The colour is drawn before the material is looked up, so a missing car material changes
        // the look but not the sequence of draws.
        std::string colour = kColours[Whole(gen, 0, 4)];
        if (!city_.materials.count(colour)) colour = "lamp";
        city_.props.push_back(CityBox(glm::vec3(x, 0.85f, z), glm::vec3(1.9f, 1.4f, 4.2f), colour));
      }
    }
  }

  void SidewalkFurniture(const District& d, const glm::vec2& c, std::mt19937& gen) {
    const float kerb = city_.grid.BlockHalf();
    // Walks the four sides of the block at once, starting half a spacing in and stopping 2 short
    // of the far corner. With kerb 22 and spacing 24, t is -10 and 14, giving 8 places. The early
    // return is needed because a spacing of 0 would never advance t.
    auto along = [&](float spacing, float inset, auto place) {
      if (spacing <= 0.f) return;
      for (float t = -kerb + spacing * 0.5f; t < kerb - 2.f; t += spacing) {
        place(glm::vec2(c.x + t, c.y - kerb + inset));
        place(glm::vec2(c.x + t, c.y + kerb - inset));
        place(glm::vec2(c.x - kerb + inset, c.y + t));
        place(glm::vec2(c.x + kerb - inset, c.y + t));
      }
    };
    // Lamps take no random draws, so changing their spacing leaves the buildings as they were.
    // Trees draw once each, so changing theirs shifts the blocks that follow.
    along(d.lampSpacing, 0.5f, [&](const glm::vec2& p) {
      city_.decor.push_back(
          CityBox(glm::vec3(p.x, 3.f, p.y), glm::vec3(0.25f, 6.f, 0.25f), "lamp", "cylinder"));
      city_.decor.push_back(CityBox(glm::vec3(p.x, 6.1f, p.y), glm::vec3(0.8f, 0.25f, 0.8f),
                                    city_.materials.count("lampLight") ? "lampLight" : "lamp"));
    });
    along(d.treeSpacing, 0.9f, [&](const glm::vec2& p) {
      const float crown = Uniform(gen, 2.6f, 3.6f);
      city_.decor.push_back(
          CityBox(glm::vec3(p.x, 1.2f, p.y), glm::vec3(0.4f, 2.4f, 0.4f), "trunk", "cylinder"));
      // The crown's centre sits 0.45 of its size above the trunk's top at 2.4. A crown of 3 starts
      // at 2.4 + 1.35 - 1.5 = 2.25, so it overlaps the trunk and shows no gap.
      city_.decor.push_back(
          CityBox(glm::vec3(p.x, 2.4f + crown * 0.45f, p.y), glm::vec3(crown), "leaves", "sphere"));
    });
  }

  // Dashed centre lines and zebra crossings on every street.
  void Streets() {
    const CityGrid& g = city_.grid;
    const float kerb = g.BlockHalf();
    // There is one more street line than blocks on an axis, hence k from -half - 1: half 1 gives
    // lines at -1.5, -0.5, 0.5 and 1.5 pitches. Each pass paints one block's length of a street
    // along X and its mirror along Z by swapping the coordinates.
    for (int i = -g.half; i <= g.half; ++i)
      for (int k = -g.half - 1; k <= g.half; ++k) {
        const float line = (k + 0.5f) * g.pitch;  // the street between block k and k+1
        const float c = i * g.pitch;
        // Dashes of 3 with gaps of 3. With kerb 22, t runs from -19 to 17, which makes 7 dashes.
        // They stand between 0.01 and 0.03, just above the ground.
        for (float t = -kerb + 3.f; t < kerb - 2.f; t += 6.f) {
          city_.decor.push_back(
              CityBox(glm::vec3(c + t, 0.02f, line), glm::vec3(3.f, 0.02f, 0.25f), "paint"));
          city_.decor.push_back(
              CityBox(glm::vec3(line, 0.02f, c + t), glm::vec3(0.25f, 0.02f, 3.f), "paint"));
        }
        // Crossings at both ends of the block's side.
        for (float end : {-1.f, 1.f})
          for (float s = -g.road * 0.5f + 1.f; s < g.road * 0.5f - 0.5f; s += 1.6f) {
            // Stripes are spaced across the road and run along it. A road of 16 gets 10, from s -7
            // to 7.4; each is 2.4 long and ends 0.3 before the block's corner.
            city_.decor.push_back(CityBox(glm::vec3(c + end * (kerb - 1.5f), 0.02f, line + s),
                                          glm::vec3(2.4f, 0.02f, 0.7f), "paint"));
            city_.decor.push_back(CityBox(glm::vec3(line + s, 0.02f, c + end * (kerb - 1.5f)),
                                          glm::vec3(0.7f, 0.02f, 2.4f), "paint"));
          }
      }
  }

  // --- Per level: where the robot starts and where the level's action is.

  // Street places that belong to no block: crossings, avenues.
  bool Places(const json& doc) {
    if (!Has(doc, "places")) return true;
    if (!doc["places"].is_array()) return r_.Fail("places", "needs a list");
    for (std::size_t k = 0; k < doc["places"].size(); ++k) {
      const json& p = doc["places"][k];
      const std::string path = "places[" + std::to_string(k) + "]";
      std::string name;
      CityAnchor a;
      if (!r_.Text(p, "name", path, name, true)) return false;
      if (!Has(p, "at") || !r_.Vec3(p["at"], path + ".at", a.pos))
        return r_.Fail(path + ".at", "is missing");
      if (Has(p, "facing") && !r_.Number(p["facing"], path + ".facing", a.yaw)) return false;
      if (!Anchor(name, a, path + ".name")) return false;
    }
    return true;
  }

  // Strictly inside on all three axes, so a point on a surface counts as outside. In a building 20
  // high standing on the ground, y 20 gives d.y = 10 - 10 = 0, which lets a start stand on the
  // roof. Props, decor and climb parts are not tested.
  bool InsideBuilding(const glm::vec3& p) const {
    for (const CityBox& b : city_.buildings) {
      const glm::vec3 d = glm::abs(p - b.center) - b.size * 0.5f;
      if (d.x < 0.f && d.y < 0.f && d.z < 0.f) return true;
    }
    return false;
  }

  // Per level: the action area around a named place, and a start on the street within flying
  // reach of it, facing it unless told otherwise.
  bool Levels(const json& doc) {
    // Places must be read first so that a level's near can name one. It can also name the start or
    // action anchor of a level earlier in the list, since those join the same map.
    if (!Places(doc)) return false;
    if (!Has(doc, "levels") || !doc["levels"].is_array())
      return r_.Fail("levels", "needs a start and an action area per level");
    const json& list = doc["levels"];
    std::set<int> seen;
    for (std::size_t k = 0; k < list.size(); ++k) {
      const json& l = list[k];
      const std::string path = "levels[" + std::to_string(k) + "]";
      int level = 0;
      if (!Has(l, "level")) return r_.Fail(path + ".level", "is missing");
      if (!r_.Int(l["level"], path + ".level", level, 0, 99)) return false;
      if (!seen.insert(level).second) return r_.Fail(path + ".level", "is given twice");
      std::string near;
      if (!r_.Text(l, "near", path, near, true)) return false;
      auto it = city_.anchors.find(near);
      if (it == city_.anchors.end()) return r_.Fail(path + ".near", "unknown place '" + near + "'");
      // Takes only the position from the named place; its yaw and radius are not carried over. The
      // offset is added along the world axes, whatever way the place faces.
      CityAnchor action{it->second.pos, 0.f, 30.f};
      glm::vec3 offset(0.f);
      if (Has(l, "offset") && !r_.Vec3(l["offset"], path + ".offset", offset)) return false;
      action.pos += offset;
      if (Has(l, "radius") && !r_.Number(l["radius"], path + ".radius", action.radius))
        return false;
      if (action.radius <= 0.f) return r_.Fail(path + ".radius", "must be more than 0");
      CityAnchor start;
      if (!Has(l, "start")) return r_.Fail(path + ".start", "is missing");
      if (!r_.Vec3(l["start"], path + ".start", start.pos)) return false;
      const glm::vec3 to = action.pos - start.pos;
      // Height is left out of the distance. A start 90 and 80 away on the two ground axes is about
      // 120.4 off and refused; 90 and 79 is about 119.7 and passes.
      if (glm::length(glm::vec2(to.x, to.z)) > kFlyingReach)
        return r_.Fail(path + ".start", "is out of flying reach of its action area");
      if (InsideBuilding(start.pos)) return r_.Fail(path + ".start", "is inside a building");
      // The arguments are x then z because yaw 0 looks along +Z, as in Frame: an action due +X
      // gives 90. A given facing replaces this angle and is not added to it.
      start.yaw = glm::degrees(std::atan2(to.x, to.z));
      if (Has(l, "facing") && !r_.Number(l["facing"], path + ".facing", start.yaw)) return false;
      const std::string n = std::to_string(level);
      if (!Anchor("start" + n, start, path + ".start") ||
          !Anchor("action" + n, action, path + ".near"))
        return false;
    }
    return true;
  }

  ContentReader r_;
  CityLayout city_;
  // Kept in document order, which decides between overlapping districts.
  std::vector<District> districts_;
  int seed_ = 1;
};

}  // namespace

// Gives an empty string for a block outside the grid as well as for one without a landmark, so
// callers may ask about neighbours past the border. The size test covers a layout whose
// blockLandmark was never filled.
std::string CityLayout::BlockLandmark(int i, int j) const {
  const int n = 2 * grid.half + 1;
  if (i < -grid.half || i > grid.half || j < -grid.half || j > grid.half) return "";
  const auto index = static_cast<std::size_t>((j + grid.half) * n + (i + grid.half));
  return index < blockLandmark.size() ? blockLandmark[index] : "";
}

// On failure the result is empty and error carries the path and reason. A fresh parser is made per
// call.
std::optional<CityLayout> ParseCity(const json& doc, const std::string& file, ContentError& error) {
  return CityParser(file, error).Parse(doc);
}

// Four rectangles frame the ground, and there are none when the city has no edge. The two on the X
// sides run the full length and the two on the Z sides only span the ground's width, so none
// overlap. A ground of 400 by 300 gives h (200, 150): the first covers x from 200 to kReach, the
// third x from -200 to 200 and z from 150 to kReach.
std::vector<CitySea::Area> CitySea::Areas(const CityLayout& city) {
  if (!city.edge.enabled()) return {};
  const glm::vec2 h = city.groundSize * 0.5f;
  const float o = kReach;
  return {{{h.x, -o}, {o, o}},
          {{-o, -o}, {-h.x, o}},
          {{-h.x, h.y}, {h.x, o}},
          {{-h.x, -o}, {h.x, -h.y}}};
}

}  // namespace game
