#include "scenes/MissionProps.h"

#include <glm/geometric.hpp>

#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/spline/PathManager.h"
#include "platform/spline/SplineMove.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/WorldBuilders.h"

namespace game::props {

using engine::Scene;
using engine::SceneObject;

SceneObject& CutSceneCamera(SceneObject& parent, const glm::vec3& pos, const glm::vec3& look) {
  SceneObject& cam = Scene::Create("CutSceneCamera", &parent);
  cam.transform().SetPosition(pos);
  if (glm::length(look - pos) > 0.01f) cam.transform().LookAt(look);
  cam.Add<engine::Camera>().depth = 1.f;
  return cam;
}

SceneObject& Person(const std::string& name, SceneObject* parent, const glm::vec3& at, Look look,
                    float yaw) {
  struct Colours {
    glm::vec3 body, head;
  };
  static const Colours kLooks[] = {
      {{0.3f, 0.55f, 0.8f}, {0.9f, 0.75f, 0.6f}},     // civilian
      {{0.15f, 0.15f, 0.17f}, {0.85f, 0.7f, 0.55f}},  // criminal
      {{0.1f, 0.2f, 0.5f}, {0.85f, 0.7f, 0.55f}},     // officer
      {{0.95f, 0.95f, 0.95f}, {0.8f, 0.6f, 0.5f}},    // medic
      {{0.85f, 0.3f, 0.1f}, {0.85f, 0.7f, 0.55f}},    // firefighter
      {{0.95f, 0.7f, 0.1f}, {0.85f, 0.7f, 0.55f}},    // worker
      {{0.45f, 0.45f, 0.5f}, {0.8f, 0.1f, 0.1f}},     // robot
  };
  const Colours& c = kLooks[static_cast<int>(look)];
  const bool robot = look == Look::Robot;
  SceneObject& p =
      BuildProp(name, parent, "capsule", glm::vec3(0.f, robot ? 1.2f : 0.9f, 0.f),
                robot ? glm::vec3(1.f, 1.2f, 0.8f) : glm::vec3(0.6f, 0.9f, 0.45f), c.body);
  BuildProp("Head", &p, robot ? "box" : "sphere", glm::vec3(0.f, robot ? 2.6f : 1.75f, 0.f),
            glm::vec3(robot ? 0.5f : 0.3f), c.head);
  p.transform().SetPosition(at);
  p.transform().SetEulerAngles(glm::vec3(0.f, yaw, 0.f));
  return p;
}

SceneObject& Car(const std::string& name, SceneObject* parent, const glm::vec3& at, float yaw,
                 Vehicle kind) {
  struct Shape {
    glm::vec3 size, color;
  };
  static const Shape kShapes[] = {
      {{1.9f, 1.4f, 4.4f}, {0.75f, 0.1f, 0.12f}},   // car
      {{1.9f, 1.1f, 4.4f}, {0.12f, 0.1f, 0.1f}},    // wreck
      {{2.2f, 2.4f, 5.5f}, {0.95f, 0.95f, 0.95f}},  // ambulance
      {{2.4f, 2.6f, 7.f}, {0.85f, 0.1f, 0.08f}},    // fire engine
      {{2.1f, 2.2f, 5.f}, {0.2f, 0.2f, 0.25f}},     // van
  };
  const Shape& s = kShapes[static_cast<int>(kind)];
  SceneObject& car =
      BuildProp(name, parent, "box", glm::vec3(0.f, s.size.y * 0.5f + 0.3f, 0.f), s.size, s.color);
  BuildProp("Wheels", &car, "box", glm::vec3(0.f, 0.3f, 0.f),
            glm::vec3(s.size.x + 0.1f, 0.6f, s.size.z * 0.7f), glm::vec3(0.05f));
  car.transform().SetPosition(at);
  car.transform().SetEulerAngles(glm::vec3(0.f, yaw, 0.f));
  return car;
}

SceneObject& Block(const std::string& name, SceneObject* parent, const glm::vec3& base,
                   const glm::vec3& size, const glm::vec3& color) {
  SceneObject& b = BuildProp(name, parent, "box", glm::vec3(0.f, size.y * 0.5f, 0.f), size, color);
  b.transform().SetPosition(base);
  auto& box = b.Add<engine::BoxCollider>();
  box.SetCenter(glm::vec3(0.f, size.y * 0.5f, 0.f));
  box.SetSize(size);
  return b;
}

engine::Animation& Clips(SceneObject& actor, std::initializer_list<const char*> clips) {
  auto& a = actor.Add<engine::Animation>();
  for (const char* c : clips) a.AddClip(c, 1.f);
  return a;
}

engine::SplineMove& Path(SceneObject& actor, SceneObject& parent,
                         const std::vector<glm::vec3>& points, float speed, bool onStart) {
  SceneObject& path = Scene::Create(actor.name() + "Path", &parent);
  auto& manager = path.Add<engine::PathManager>();
  for (const glm::vec3& p : points) manager.AddWaypoint(p);
  auto& mover = actor.Add<engine::SplineMove>();
  mover.pathContainer = manager;
  mover.speed = speed;
  mover.onStart = onStart;
  if (!points.empty()) actor.transform().SetPosition(points.front());
  return mover;
}

SceneObject& Effect(const std::string& name, SceneObject* parent, const glm::vec3& at,
                    engine::ParticleEffects::Kind kind) {
  SceneObject& e = Scene::Create(name, parent);
  e.transform().SetPosition(at);
  engine::ParticleEffects::Add(e, kind);
  e.SetActive(false);
  return e;
}

engine::Image& FullScreenBlack(const std::string& name, SceneObject& canvas) {
  SceneObject& o = Scene::Create(name, &canvas);
  o.Add<engine::RectTransform>().Stretch();
  auto& image = o.Add<engine::Image>();
  image.color = glm::vec4(0.f, 0.f, 0.f, 0.f);
  image.raycastTarget = true;  // nothing is pressed through the black
  o.SetActive(false);
  return image;
}

engine::Text& Caption(const std::string& name, SceneObject& parent, glm::vec2 anchor,
                      glm::vec2 position, glm::vec2 size, const std::string& text, int fontSize) {
  SceneObject& o = Scene::Create(name, &parent);
  o.Add<engine::RectTransform>().Place(anchor, position, size);
  auto& t = o.Add<engine::Text>();
  t.text = text;
  t.fontSize = fontSize;
  return t;
}

}  // namespace game::props
