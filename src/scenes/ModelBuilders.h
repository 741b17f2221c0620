#pragma once
// The game's figures and vehicles from the model kit (content/models, clips in content/anim):
// the hero robots, people of every kind, cars, and the robot model each garage slot shows.
#include <string>

#include "platform/core/Core.h"

namespace engine {
class AnimatorControllerSet;
class JointAnimator;
class ModelRenderer;
}  // namespace engine

namespace game {

// The model of robot number robot (GameConstants::currentRobot): "model" of that entry of the
// garage's robots (content/robots.json). Out-of-range numbers show the first robot.
std::string RobotModelName(int robot);
inline constexpr int kRobotModelCount = 5;

// Shows the model on obj (its joints become children of obj); null with one log line when the
// model is missing or refused, and obj then simply shows nothing.
engine::ModelRenderer* AttachModel(engine::SceneObject& obj, const std::string& model,
                                   const std::string& variant = "");
// Poses obj's model from a clip set of content/anim, following obj's Animator when it has one.
engine::JointAnimator& AnimateModel(engine::SceneObject& obj, const std::string& clips);

// The controllers of people driven by the enemy and melee kits: "shooter" (Speed, Walk, Fire)
// and "fighter" (Speed, Punch, Hit, Dead), from content/anim/people_controllers.json.
const engine::AnimatorControllerSet& PeopleControllers();

// A street gunman's looks: the model, an animator for the enemy kit's parameters, a "death"
// clip the kit plays when it dies, and the pose; variant picks the clothes.
void DressGunman(engine::SceneObject& enemy, int variant);
// A hand-to-hand fighter's looks on obj (model "brawler"), driven by the melee kit.
void DressFighter(engine::SceneObject& fighter, const std::string& variant);

// A person (model "person", "gunman", "police", ...) posed by one of the people clips
// ("idle", "walk", "flee", "lie", "wave", ...); walking clips follow the ground speed when
// clip is empty.
engine::SceneObject& BuildPerson(const std::string& name, engine::SceneObject* parent,
                                 const std::string& model, const std::string& variant,
                                 const std::string& clip);
// The rescued worker held across the robot's arms, under robot (posed by the "carried" clip).
engine::SceneObject& BuildPersonInArms(const std::string& name, engine::SceneObject& robot);

// A vehicle ("car", "police_car", "ambulance", "van", "truck") whose wheels roll with the
// distance it moves.
engine::SceneObject& BuildVehicle(const std::string& name, engine::SceneObject* parent,
                                  const std::string& model, const std::string& variant);

}  // namespace game
