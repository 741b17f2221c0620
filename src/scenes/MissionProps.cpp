/*
 * Builds the objects an opening is staged with: each function creates an object or fits out one it
 * is given, and most hand back a reference for the caller to wire into its script. People and cars
 * are assembled first and then moved and turned as a whole, so whatever hangs under them goes
 * along. Clips and ActsWhileFilmed look for a JointAnimator already on the actor, so the model
 * must be posed before they are called. Effects and the black panel start inactive.
 */
#include "scenes/MissionProps.h"

#include <glm/geometric.hpp>
#include <map>

#include "missions/ActorClips.h"
#include "missions/CutSceneMove.h"
#include "missions/OpeningClip.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/anim/JointAnimator.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/spline/PathManager.h"
#include "platform/spline/SplineMove.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ModelBuilders.h"
#include "scenes/WorldBuilders.h"

namespace game::props {

using engine::Scene;
using engine::SceneObject;

SceneObject& CutSceneCamera(SceneObject& parent, const glm::vec3& pos, const glm::vec3& look) {
  SceneObject& cam = Scene::Create("CutSceneCamera", &parent);
  cam.transform().SetPosition(pos);
  // With the target on top of the camera there is no direction to turn to, so closer than 0.01 the
  // camera keeps the rotation it was created with.
  if (glm::length(look - pos) > 0.01f) cam.transform().LookAt(look);
  cam.Add<engine::Camera>().depth = 1.f;
  cam.Add<engine::AudioListener>();  // an opening's blast is heard from where it is watched
  return cam;
}

SceneObject& CutSceneCamera(SceneObject& parent, const MissionSetup& m, const glm::vec3& fallback) {
  // Both the setup's position and the fallback are offsets, so the area is added once, here: area
  // (100, 0, 50) with cameraPos (0, 5, -10) puts the camera at (100, 5, 40).
  const glm::vec3 pos = m.At(m.cameraPos ? *m.cameraPos : fallback);
  SceneObject& cam = CutSceneCamera(parent, pos, m.At(m.cameraLook));
  if (m.cameraMove) {
    auto& move = cam.Add<CutSceneMove>();
    // The move begins at the very framing the camera was just given, area included; a different
    // start would make the picture jump.
    move.fromPos = pos;
    move.fromLook = m.At(m.cameraLook);
    move.toPos = m.At(m.cameraMove->pos);
    move.toLook = m.At(m.cameraMove->look);
    move.delay = m.cameraMove->at;
    move.seconds = m.cameraMove->seconds;
  }
  return cam;
}

SceneObject& Person(const std::string& name, SceneObject* parent, const glm::vec3& at, Look look,
                    float yaw) {
  struct Dress {
    const char* model;
    const char* variant;
  };
  // Indexed by the value of Look, so the rows must stay in the enum's order and a new look needs
  // its row at the same place. The robot's row is never read, as that look takes the branch below.
  static const Dress kDress[] = {
      {"person", "green"},    // civilian
      {"gunman", "leather"},  // criminal
      {"police", "light"},    // officer
      {"person", "white"},    // medic
      {"worker", "dark"},     // firefighter
      {"worker", "yellow"},   // worker
      {"", ""},               // robot
  };
  SceneObject* p = nullptr;
  if (look == Look::Robot) {
    p = &Scene::Create(name, parent);
    AttachModel(*p, "robot_tank");
    AnimateModel(*p, "robot_clips").speedClips = {{0.f, "idle"}, {1.f, "walk"}};
  } else {
    const Dress& d = kDress[static_cast<int>(look)];
    // The empty clip leaves the pose to the ground speed, so a person sent along a Path walks or
    // runs without a clip being named.
    p = &BuildPerson(name, parent, d.model, d.variant, "");
  }
  p->transform().SetPosition(at);
  p->transform().SetEulerAngles(glm::vec3(0.f, yaw, 0.f));
  return *p;
}

SceneObject& Car(const std::string& name, SceneObject* parent, const glm::vec3& at, float yaw,
                 Vehicle kind) {
  struct Model {
    const char* model;
    const char* variant;
  };
  // Indexed by the value of Vehicle, in the enum's order: Wreck is 1 and gets the black car,
  // FireEngine is 3 and gets the red truck.
  static const Model kModels[] = {
      {"car", "blue"}, {"car", "black"}, {"ambulance", ""}, {"truck", "red"}, {"van", "brown"},
  };
  const Model& m = kModels[static_cast<int>(kind)];
  SceneObject& car = BuildVehicle(name, parent, m.model, m.variant);
  // The charred box is a child of the car, so it follows the placing and turning below.
  if (kind == Vehicle::Wreck) {
    // A burned-out shell: the car's body sits low and charred.
    BuildProp("Char", &car, "box", glm::vec3(0.f, 0.7f, 0.f), glm::vec3(1.95f, 1.1f, 4.3f),
              glm::vec3(0.08f, 0.07f, 0.07f));
  }
  car.transform().SetPosition(at);
  car.transform().SetEulerAngles(glm::vec3(0.f, yaw, 0.f));
  return car;
}

SceneObject& Block(const std::string& name, SceneObject* parent, const glm::vec3& base,
                   const glm::vec3& size, const glm::vec3& color) {
  SceneObject& b = BuildProp(name, parent, "box", glm::vec3(0.f, size.y * 0.5f, 0.f), size, color);
  b.transform().SetPosition(base);
  auto& box = b.Add<engine::BoxCollider>();
  // Raised by half the height so that base is the middle of the collider's underside: a block 6
  // high with its base at y = 10 is solid from 10 to 16.
  box.SetCenter(glm::vec3(0.f, size.y * 0.5f, 0.f));
  box.SetSize(size);
  return b;
}

engine::Animation& Clips(SceneObject& actor, std::initializer_list<const char*> clips) {
  auto& a = actor.Add<engine::Animation>();
  for (const char* c : clips) a.AddClip(c, 1.f);
  // The script's clips show on the actor's model, where it has one.
  if (auto* model = actor.Get<engine::JointAnimator>()) {
    // Translates the scripts' clip names to the model's. Keys must match the names passed in
    // letter for letter, case and spaces included; a name not listed here still goes on the
    // Animation but gets no entry in the mirror.
    static const std::map<std::string, std::string> kModelClips = {
        {"GotShot", "death"},        {"attack 1", "punch1"},       {"idle", "idle"},
        {"run", "run"},              {"CarDoorOpen", "door_open"}, {"CarDoorClos", "door_close"},
        {"wheels", "drive"}};
    auto& mirror = actor.Add<ActorClips>();
    mirror.animation = a;
    mirror.model = model;
    for (const char* c : clips)
      if (auto it = kModelClips.find(c); it != kModelClips.end()) mirror.clips[c] = it->second;
  }
  return a;
}

engine::Animator& Animated(SceneObject& actor, const char* controller, bool enabled) {
  auto& animator = actor.Add<engine::Animator>();
  animator.SetController(PeopleControllers().Get(controller));
  // The clips must not shift the actor: its place is left to its transform and whatever moves
  // that.
  animator.SetApplyRootMotion(false);
  animator.SetEnabled(enabled);
  return animator;
}

void ActsWhileFilmed(SceneObject& actor, const std::string& clip, SceneObject& camera, float pace) {
  auto* model = actor.Get<engine::JointAnimator>();
  // An actor without a posed model is left as it was, with no OpeningClip and no message.
  if (!model) return;
  auto& acts = actor.Add<OpeningClip>();
  acts.clip = clip;
  acts.pace = pace;
  acts.camera = camera;
  acts.model = model;
}

engine::SplineMove& Path(SceneObject& actor, SceneObject& parent,
                         const std::vector<glm::vec3>& points, float speed, bool onStart) {
  // The path hangs under parent, not under the actor, or its waypoints would be carried along by
  // the very object that follows them.
  SceneObject& path = Scene::Create(actor.name() + "Path", &parent);
  auto& manager = path.Add<engine::PathManager>();
  for (const glm::vec3& p : points) manager.AddWaypoint(p);
  auto& mover = actor.Add<engine::SplineMove>();
  mover.pathContainer = manager;
  mover.speed = speed;
  mover.onStart = onStart;
  // Puts the actor at the start at once, even when onStart is false, replacing any position it was
  // built with. An empty list leaves it where it stands.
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
  // Alpha is 0, so switching the panel on darkens nothing by itself; the script also has to raise
  // the alpha.
  image.color = glm::vec4(0.f, 0.f, 0.f, 0.f);
  image.raycastTarget = true;  // nothing is pressed through the black
  o.SetActive(false);
  return image;
}

engine::Text& Caption(const std::string& name, SceneObject& parent, glm::vec2 anchor,
                      glm::vec2 position, glm::vec2 size, const std::string& text, int fontSize) {
  // Unlike the black panel, the caption is left active, so a caller that wants it hidden at first
  // must switch it off.
  SceneObject& o = Scene::Create(name, &parent);
  o.Add<engine::RectTransform>().Place(anchor, position, size);
  auto& t = o.Add<engine::Text>();
  t.text = text;
  t.fontSize = fontSize;
  return t;
}

}  // namespace game::props
