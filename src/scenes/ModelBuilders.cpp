/*
 * Puts models from the content folders on scene objects and gives them the animators that pose
 * them. AttachModel and AnimateModel are the two basic steps, and the person, gunman, fighter and
 * vehicle functions combine them with fixed clip sets. Gunmen and fighters also get an Animator
 * with a controller from the shared people set, added before the joint animator that follows it.
 */
#include "scenes/ModelBuilders.h"

#include <filesystem>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/anim/JointAnimator.h"
#include "platform/core/Log.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelRenderer.h"
#include "scenes/Content.h"
#include "scenes/menus/RobotContent.h"

namespace game {

namespace {

// Runs before each library lookup here, so no separate set-up call is needed before the first
// model or clip set is used.
void UseContentFolders() {
  engine::ModelLibrary::SetDirectory(Content::Dir() / "models");
  engine::ClipLibrary::SetDirectory(Content::Dir() / "anim");
}

}  // namespace

std::string RobotModelName(int robot) {
  // Robots() always holds the five garage robots (the built-in ones when the file is bad).
  const std::vector<RobotEntry> robots = Robots();
  // Both ends are checked before the cast to size_t: -1 and 5, with five robots, both become 0.
  if (robot < 0 || robot >= static_cast<int>(robots.size())) robot = 0;
  return robots[static_cast<std::size_t>(robot)].model;
}

// The callers in this namespace's builders ignore a null result, so an object whose model is
// missing still gets its animators and can be used by the scripts.
engine::ModelRenderer* AttachModel(engine::SceneObject& obj, const std::string& model,
                                   const std::string& variant) {
  UseContentFolders();
  auto m = engine::ModelLibrary::Get(model);
  if (!m) return nullptr;
  return &engine::ModelRenderer::Attach(obj, std::move(m), variant);
}

engine::JointAnimator& AnimateModel(engine::SceneObject& obj, const std::string& clips) {
  UseContentFolders();
  auto& a = obj.Add<engine::JointAnimator>();
  a.clips = engine::ClipLibrary::Get(clips);
  return a;
}

const engine::AnimatorControllerSet& PeopleControllers() {
  // Loaded once, on first use. A failed load is logged that one time and the failed set is kept,
  // with no second try.
  static const engine::AnimatorControllerSet set = [] {
    auto s = engine::AnimatorControllerLoader::Load(
        (Content::Dir() / "anim" / "people_controllers.json").string());
    if (!s.ok()) engine::Log::Error("people controllers: " + s.error);
    return s;
  }();
  return set;
}

namespace {
// An animator whose states only pose the model: the body moves by physics, not by the clips.
void AddPoseAnimator(engine::SceneObject& obj, const char* controller) {
  auto& animator = obj.Add<engine::Animator>();
  animator.SetController(PeopleControllers().Get(controller));
  animator.SetApplyRootMotion(false);
}
}  // namespace

void DressGunman(engine::SceneObject& enemy, int variant) {
  static const char* kClothes[] = {"", "red", "camo", "leather"};
  // The cast keeps the index inside the table for any int: 5 gives 1 (red), and -1 wraps to
  // 4294967295, which gives 3 (leather).
  AttachModel(enemy, "gunman", kClothes[static_cast<unsigned>(variant) % 4]);
  AddPoseAnimator(enemy, "shooter");
  enemy.Add<engine::Animation>().AddClip("death", 1.3f, false);
  AnimateModel(enemy, "people_clips");
}

void DressFighter(engine::SceneObject& fighter, const std::string& variant) {
  AttachModel(fighter, "brawler", variant);
  AddPoseAnimator(fighter, "fighter");
  AnimateModel(fighter, "people_clips");
}

engine::SceneObject& BuildPerson(const std::string& name, engine::SceneObject* parent,
                                 const std::string& model, const std::string& variant,
                                 const std::string& clip) {
  engine::SceneObject& o = engine::Scene::Create(name, parent);
  AttachModel(o, model, variant);
  auto& a = AnimateModel(o, "people_clips");
  // An empty clip selects by speed: idle from 0, walk from 1.2, run from 4. A named clip is played
  // at once, but just when the clip set was found.
  if (clip.empty())
    a.speedClips = {{0.f, "idle"}, {1.2f, "walk"}, {4.f, "run"}};
  else if (a.clips)
    a.Play(clip, 0.f);
  return o;
}

// Being a child of the robot, the person moves and turns with it. The 90 degree roll about z lays
// the upright body flat across the arms.
engine::SceneObject& BuildPersonInArms(const std::string& name, engine::SceneObject& robot) {
  engine::SceneObject& p = BuildPerson(name, &robot, "worker", "", "carried");
  p.transform().SetLocalPosition(glm::vec3(0.95f, 1.35f, 0.55f));
  p.transform().SetLocalEulerAngles(glm::vec3(0.f, 0.f, 90.f));
  return p;
}

engine::SceneObject& BuildVehicle(const std::string& name, engine::SceneObject* parent,
                                  const std::string& model, const std::string& variant) {
  engine::SceneObject& o = engine::Scene::Create(name, parent);
  AttachModel(o, model, variant);
  auto& a = AnimateModel(o, "vehicle_clips");
  // The wheels are parked at rest and use the drive clip from a speed of 0.2. Its phase follows
  // distance, not time: 4.52 units of travel make two full turns.
  a.speedClips = {{0.f, "park"}, {0.2f, "drive"}};
  // One turn of a wheel of radius 0.36 covers 2.26 units.
  a.phasePerUnit = 1.f / 2.26f;
  return o;
}

}  // namespace game
