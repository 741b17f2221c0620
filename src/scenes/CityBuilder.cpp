// Builds the city of "GamePlay" from its parsed content: the ground, one collider per building
// and solid prop, the park's water trigger, the climb objects, the named anchors, and every
// visible piece merged into a few meshes per material and district chunk.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureGenerator.h"
#include "scenes/WorldBuilders.h"

namespace game {

using engine::Scene;
using engine::SceneObject;

namespace {

// One repeat of the facade texture (four window bays) per this many units of wall.
constexpr float kFacadeRepeat = 14.f;
// Pieces this thin (road paint, car park surfaces) only ever show their top.
constexpr float kFlat = 0.05f;
const CityMaterial kPlainFacade{glm::vec3(1.f), true, false, 1.f};
// Trees, lamps, parked cars and road paint further than this are not drawn: at that range in
// the fog they are a few pixels each, and they are most of the city's triangles.
constexpr float kDetailDistance = 170.f;

std::shared_ptr<engine::Material> MakeMaterial(const std::string& name, const CityMaterial& m) {
  auto mat = engine::Material::Create("city_" + name, glm::vec4(m.colour, m.alpha),
                                      m.facade ? engine::TextureGenerator::Building() : nullptr);
  mat->unlit = m.unlit;
  mat->transparent = m.alpha < 1.f;
  return mat;
}

class CityMeshes {
 public:
  explicit CityMeshes(const CityLayout& city) : city_(city) {}

  // Small pieces go into block-sized chunks drawn only near the camera; buildings into quarters.
  void Add(const CityBox& b, bool small = false) {
    const auto known = city_.materials.find(b.material);
    const bool facade = known != city_.materials.end() ? b.facade : true;
    const auto chunk = [&](float c) { return small ? BlockChunk(c) : QuarterChunk(c); };
    engine::MeshBuilder& builder =
        builders_[{b.material, chunk(b.center.x), chunk(b.center.z), small}];
    if (b.mesh == "box" && b.size.y <= kFlat) {
      builder.AddTop(b.center, b.size);
      return;
    }
    if (b.mesh == "box") {
      builder.AddBox(b.center, b.size, facade ? kFacadeRepeat : 0.f);
      return;
    }
    // The unit cylinder is 2 tall; the unit sphere and cylinder are 1 across.
    static const auto cylinder = engine::Mesh::Cylinder(6);
    static const auto sphere = engine::Mesh::Sphere(7, 5);
    const bool isCylinder = b.mesh == "cylinder";
    const glm::vec3 scale = isCylinder ? glm::vec3(b.size.x, b.size.y * 0.5f, b.size.z) : b.size;
    builder.AddMesh(isCylinder ? *cylinder : *sphere,
                    glm::scale(glm::translate(glm::mat4(1.f), b.center), scale));
  }

  void Build(SceneObject& parent) {
    std::map<std::string, std::shared_ptr<engine::Material>> materials;
    for (const auto& [key, builder] : builders_) {
      const auto& [material, cx, cz, small] = key;
      if (builder.empty()) continue;
      auto& mat = materials[material];
      if (!mat) {
        // A layout built in code may name no materials: plain facades then.
        auto it = city_.materials.find(material);
        mat = MakeMaterial(material, it != city_.materials.end() ? it->second : kPlainFacade);
      }
      const std::string name = std::string(small ? "CityDetail_" : "City_") + material + "_" +
                               std::to_string(cx) + "_" + std::to_string(cz);
      SceneObject& o = Scene::Create(name, &parent);
      auto& renderer = o.Add<engine::MeshRenderer>(builder.Build(name), mat);
      if (small) renderer.cullDistance = kDetailDistance;
    }
  }

 private:
  // The city's four quarters: few draw calls, and the quarters behind the camera are culled.
  static int QuarterChunk(float coordinate) { return coordinate < 0.f ? 0 : 1; }
  // Street furniture by two blocks square, so only the blocks near the camera cost vertices.
  int BlockChunk(float coordinate) const {
    return static_cast<int>(std::floor(coordinate / (2.f * city_.grid.pitch)));
  }

  const CityLayout& city_;
  std::map<std::tuple<std::string, int, int, bool>, engine::MeshBuilder> builders_;
};

// A landmark's big pieces stay in sight as far as the fog allows.
bool IsDetail(const CityBox& b) { return std::max({b.size.x, b.size.y, b.size.z}) <= 7.f; }

SceneObject& Solid(const std::string& name, SceneObject& parent, const CityBox& b, int layer) {
  SceneObject& o = Scene::Create(name, &parent);
  o.SetLayer(layer);
  o.transform().SetPosition(b.center);
  o.Add<engine::BoxCollider>().SetSize(b.size);
  return o;
}

void Ground(SceneObject& env, const CityLayout& city) {
  SceneObject& ground = Scene::Create("Ground", &env);
  ground.SetLayer(engine::Layers::kGround);
  ground.transform().SetPosition(glm::vec3(0.f, -0.5f, 0.f));
  ground.Add<engine::BoxCollider>().SetSize(glm::vec3(city.groundSize.x, 1.f, city.groundSize.y));
  auto asphalt =
      engine::Material::Create("ground", glm::vec4(1.f), engine::TextureGenerator::Ground());
  asphalt->textureScale = city.groundSize / 20.f;
  SceneObject& look = Scene::Create("GroundMesh", &ground);
  look.transform().SetLocalScale(glm::vec3(city.groundSize.x, 1.f, city.groundSize.y));
  static const auto box = engine::Mesh::Box();
  look.Add<engine::MeshRenderer>(box, asphalt);
}

// The city ends at a quay over the sea, with hills across the water: a place, not a drop into
// fog. A railing marks where an unseen wall keeps the robot in; the wall sits on the layer the
// weapons' and the default queries look past, so shots never spark on thin air.
void Edge(SceneObject& env, const CityLayout& city, CityMeshes& meshes) {
  const CityEdge& edge = city.edge;
  if (!edge.enabled()) return;
  const glm::vec2 half = city.groundSize * 0.5f;
  constexpr float kWallHeight = 3000.f;
  constexpr float kWallThickness = 4.f;
  SceneObject& walls = Scene::Create("CityEdge", &env);
  const float w = edge.wall + kWallThickness * 0.5f;
  const CityBox sides[] = {
      CityBox({w, kWallHeight * 0.5f - 10.f, 0.f}, {kWallThickness, kWallHeight, w * 2.f}),
      CityBox({-w, kWallHeight * 0.5f - 10.f, 0.f}, {kWallThickness, kWallHeight, w * 2.f}),
      CityBox({0.f, kWallHeight * 0.5f - 10.f, w}, {w * 2.f, kWallHeight, kWallThickness}),
      CityBox({0.f, kWallHeight * 0.5f - 10.f, -w}, {w * 2.f, kWallHeight, kWallThickness})};
  for (const CityBox& b : sides) Solid("EdgeWall", walls, b, engine::Layers::kIgnoreRaycast);

  // The railing along the wall's line, and the quay's stone edge.
  for (float sign : {-1.f, 1.f}) {
    for (float height : {0.55f, 1.1f}) {
      meshes.Add(CityBox({sign * edge.wall, height, 0.f}, {0.12f, 0.1f, edge.wall * 2.f}, "rail"));
      meshes.Add(CityBox({0.f, height, sign * edge.wall}, {edge.wall * 2.f, 0.1f, 0.12f}, "rail"));
    }
    meshes.Add(CityBox({sign * (half.x - 0.6f), 0.1f, 0.f}, {1.2f, 0.2f, half.y * 2.f}, "quay"));
    meshes.Add(CityBox({0.f, 0.1f, sign * (half.y - 0.6f)}, {half.x * 2.f, 0.2f, 1.2f}, "quay"));
  }
  for (float t = -edge.wall; t <= edge.wall; t += 6.f)
    for (float sign : {-1.f, 1.f}) {
      meshes.Add(CityBox({sign * edge.wall, 0.55f, t}, {0.14f, 1.1f, 0.14f}, "rail"), true);
      meshes.Add(CityBox({t, 0.55f, sign * edge.wall}, {0.14f, 1.1f, 0.14f}, "rail"), true);
    }

  // The sea to the far plane (around the ground, never under it), and a ring of hills across
  // it that the fog softens.
  for (const CitySea::Area& a : CitySea::Areas(city)) {
    const glm::vec2 c = (a.min + a.max) * 0.5f, size = a.max - a.min;
    meshes.Add(CityBox({c.x, edge.sea, c.y}, {size.x, 0.02f, size.y}, "sea"));
  }
  const float shore = std::max(half.x, half.y);
  for (int k = 0; k < 20; ++k) {
    const float angle = glm::radians(18.f * static_cast<float>(k) + 7.f);
    const float reach = shore + 170.f + 60.f * static_cast<float>((k * 7) % 5);
    const float wide = 150.f + 25.f * static_cast<float>((k * 3) % 4);
    const float tall = 45.f + 18.f * static_cast<float>((k * 5) % 4);
    meshes.Add(CityBox({std::cos(angle) * reach, edge.sea, std::sin(angle) * reach},
                       {wide, tall * 2.f, wide * 0.8f}, k % 3 == 0 ? "hillRock" : "hill",
                       "sphere"));
  }
}

}  // namespace

SceneObject& BuildCity(const CityLayout& city) {
  SceneObject& env = Scene::Create("Environment");
  Ground(env, city);
  CityMeshes meshes(city);

  SceneObject& buildings = Scene::Create("Buildings", &env);
  int n = 0;
  for (const CityBox& b : city.buildings) {
    // Solid for the robot: it stops at the walls, lands on the roof and runs along the walls.
    Solid(b.name.empty() ? "Building" + std::to_string(n) : b.name, buildings, b,
          engine::Layers::kBuilding);
    ++n;
    meshes.Add(b);
  }
  SceneObject& props = Scene::Create("Props", &env);
  n = 0;
  for (const CityBox& b : city.props) {
    const bool car = b.material.rfind("car", 0) == 0;
    Solid(b.name.empty() ? (car ? "ParkedCar" : "Prop") + std::to_string(n) : b.name, props, b,
          car ? engine::Layers::kVehicle : engine::Layers::kBuilding);
    ++n;
    meshes.Add(b, IsDetail(b));
  }
  // Climb objects sit on the climb layer, which the robot's probe looks for and its body
  // passes through; the wall behind them is what stops it.
  for (const CityBox& b : city.climbables) {
    Solid(b.name, props, b, kClimbLayer);
    meshes.Add(b);
  }
  for (const CityBox& b : city.decor) meshes.Add(b, IsDetail(b));
  Edge(env, city, meshes);
  if (city.water) {
    SceneObject& water = Solid("WaterTrigger", env, *city.water, engine::Layers::kDefault);
    water.Get<engine::BoxCollider>()->SetIsTrigger(true);
    meshes.Add(*city.water);
  }

  SceneObject& looks = Scene::Create("CityMeshes", &env);
  meshes.Build(looks);

  // Every named place of the city, for scripts and tools that look them up in the scene.
  SceneObject& anchors = Scene::Create("Landmarks", &env);
  for (const auto& [name, a] : city.anchors) {
    SceneObject& o = Scene::Create(name, &anchors);
    o.transform().SetPosition(a.pos);
    o.transform().SetEulerAngles(glm::vec3(0.f, a.yaw, 0.f));
  }
  return env;
}

}  // namespace game
