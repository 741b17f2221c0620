/*
 * Fills a scene with a sun, a ground, a camera and rows of posed models that stand further and
 * further from the camera. BuildModelGallery sets out robots, people and vehicles in that order,
 * using Place for position and heading, and returns pointers to the camera and the front-row
 * robots so a caller need not search for them by name. BuildRobotPreview makes one idle robot and
 * is also usable on its own under a parent.
 */
#include "scenes/ModelGalleryScene.h"

#include <string>

#include "platform/anim/JointAnimator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureGenerator.h"
#include "scenes/ModelBuilders.h"

namespace game {

using engine::Scene;
using engine::SceneObject;

namespace {

// Writes the whole rotation, so a pitch or roll set earlier is lost. The yaw is in degrees.
void Place(SceneObject& o, const glm::vec3& at, float yaw) {
  o.transform().SetPosition(at);
  o.transform().SetEulerAngles(glm::vec3(0.f, yaw, 0.f));
}

}  // namespace

// Leaves the new object's transform alone, which is what keeps the robot at its parent's origin; a
// caller that wants it elsewhere moves it afterwards, as the gallery does.
SceneObject& BuildRobotPreview(int robot, SceneObject* parent) {
  SceneObject& o = Scene::Create("RobotPreview" + std::to_string(robot), parent);
  AttachModel(o, RobotModelName(robot));
  AnimateModel(o, "robot_clips").Play("idle", 0.f);
  return o;
}

GalleryParts BuildModelGallery() {
  GalleryParts g;
  SceneObject& sun = Scene::Create("Sun");
  sun.transform().SetEulerAngles(glm::vec3(50.f, -30.f, 0.f));
  sun.Add<engine::Light>();

  SceneObject& ground = Scene::Create("Ground");
  auto asphalt =
      engine::Material::Create("ground", glm::vec4(1.f), engine::TextureGenerator::Ground());
  asphalt->textureScale = glm::vec2(4.f);
  ground.transform().SetLocalScale(glm::vec3(8.f, 1.f, 8.f));
  ground.Add<engine::MeshRenderer>(engine::Mesh::Plane(), asphalt);

  SceneObject& cam = Scene::Create("GalleryCamera");
  cam.SetTag("MainCamera");
  Place(cam, glm::vec3(0.f, 2.6f, -7.5f), 0.f);
  // Has to come after Place, which sets the pitch to 0. The camera stands 2.6 up and is tipped 10
  // degrees down towards the models.
  cam.transform().SetEulerAngles(glm::vec3(10.f, 0.f, 0.f));
  cam.Add<engine::Camera>().fieldOfView = 55.f;
  g.camera = &cam;

  // The robots face the camera, which looks along +Z.
  for (int i = 0; i < kRobotModelCount; ++i) {
    SceneObject& r = BuildRobotPreview(i, nullptr);
    // Five robots land at x = -5, -2.5, 0, 2.5 and 5, centred on the camera's x of 0.
    Place(r, glm::vec3(-5.f + 2.5f * static_cast<float>(i), 0.f, 0.f), 180.f);
    g.robots.push_back(&r);
  }

  // A robot carrying a rescued worker, as after a pick-up.
  SceneObject& carrier = Scene::Create("Carrier");
  // Takes the same steps as BuildRobotPreview but starts carry_idle instead of idle. The carrier
  // is not added to g.robots, so an index there still equals the robot number.
  AttachModel(carrier, RobotModelName(0));
  AnimateModel(carrier, "robot_clips").Play("carry_idle", 0.f);
  BuildPersonInArms("PersonInArms", carrier);
  Place(carrier, glm::vec3(-7.6f, 0.f, 1.5f), 120.f);

  // One row of a display table. The clip matters for people only, as BuildVehicle is given none.
  struct Figure {
    const char* model;
    const char* variant;
    const char* clip;
  };
  static constexpr Figure kPeople[] = {{"person", "", "walk"},
                                       {"person", "red", "idle"},
                                       {"person_long_hair", "", "wave"},
                                       {"person", "green", "flee"},
                                       {"gunman", "", "aim"},
                                       {"gunman", "camo", "shoot"},
                                       {"brawler", "", "guard"},
                                       {"brawler", "blue", "punch1"},
                                       {"police", "", "idle"},
                                       {"worker", "", "wave"},
                                       {"person_long_hair", "teal", "run"},
                                       {"worker", "dark", "lie"}};
  // Gives both the name and the place in the row: twelve people run from x = -6.6 to -6.6 + 1.2 *
  // 11 = 6.6, so adding one would put the row off centre.
  int n = 0;
  for (const Figure& f : kPeople) {
    SceneObject& p =
        BuildPerson(std::string("Person") + std::to_string(n), nullptr, f.model, f.variant, f.clip);
    Place(p, glm::vec3(-6.6f + 1.2f * static_cast<float>(n), 0.f, 4.f), 180.f);
    ++n;
  }
  static constexpr Figure kVehicles[] = {{"car", "", ""},       {"police_car", "", ""},
                                         {"ambulance", "", ""}, {"van", "blue", ""},
                                         {"truck", "", ""},     {"car", "yellow", ""}};
  // Starts again from 0 so the vehicles are named from Vehicle0 and the row begins at x = -10; the
  // sixth stands at -10 + 4 * 5 = 10.
  n = 0;
  for (const Figure& v : kVehicles) {
    SceneObject& c =
        BuildVehicle(std::string("Vehicle") + std::to_string(n), nullptr, v.model, v.variant);
    Place(c, glm::vec3(-10.f + 4.f * static_cast<float>(n), 0.f, 11.f), 150.f);
    ++n;
  }
  return g;
}

void BuildModelGalleryScene() { BuildModelGallery(); }

}  // namespace game
