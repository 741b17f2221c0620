#pragma once
// Builders of the game scene's world: the city district, the robot hero with its camera and
// weapons, the street enemies. What they build is the same in a window and headless; the mesh
// renderers simply draw nothing without a window.
#include <glm/vec3.hpp>
#include <memory>

#include "platform/core/Core.h"
#include "platform/physics/Layers.h"
#include "scenes/LevelContent.h"

namespace engine {
struct AnimatorControllerSet;
class Material;
class ModelRenderer;
class Texture;
}  // namespace engine

namespace game {

class HeroCtrl;
class HeroControllerExtension;
class MiniGun_FireScript_Handler;
class LauncherMechanics_Handler;
class ShakeCamera;

// Physics layers of the scene contract; the table of all layers is engine::Layers.
inline constexpr int kPlayerLayer = engine::Layers::kPlayer;
inline constexpr int kClimbLayer = engine::Layers::kClimb;
inline constexpr int kShellLayer = engine::Layers::kShell;
inline constexpr int kRocketLayer = engine::Layers::kRocket;

// The robot's controllers from content/anim/robot_controllers.json, read once.
const engine::AnimatorControllerSet& RobotControllers();

// The city ("Environment"): ground, buildings, props, water, climb objects, named anchors.
engine::SceneObject& BuildCity(const CityLayout& city);

struct RobotParts {
  engine::SceneObject* robot = nullptr;
  engine::SceneObject* camera = nullptr;  // the robot's follow camera ("MainCamera")
  engine::SceneObject* dust = nullptr;    // landing dust
  engine::ModelRenderer* body = nullptr;  // the robot's model; its joints are the bones
  HeroCtrl* ctrl = nullptr;
  HeroControllerExtension* ext = nullptr;
  MiniGun_FireScript_Handler* gun = nullptr;
  LauncherMechanics_Handler* launcher = nullptr;
  ShakeCamera* shake = nullptr;
  std::shared_ptr<engine::Material> material;    // its skin; the hub swaps the texture on it
  std::shared_ptr<engine::Texture> warningSkin;  // the skin that makes the robot flash red
};

// The robot and its camera, both inactive until the level starts (the router activates them).
RobotParts BuildRobot();

// A street enemy with health, a gun and a mind of its own; tagged "Enemy".
// The explosion a rocket leaves where it blows up.
engine::Prefab RocketBlastPrefab();
engine::SceneObject& BuildEnemy(const std::string& name, const glm::vec3& at,
                                engine::SceneObject* parent);
// Makes `e` such an enemy (the battle levels' template fills its copies with it).
void FillEnemy(engine::SceneObject& e);

// A coloured primitive drawn by the new object itself, under parent (marker meshes).
engine::SceneObject& BuildMesh(const std::string& name, engine::SceneObject* parent,
                               const std::string& mesh, const glm::vec3& localPos,
                               const glm::vec3& scale, const glm::vec3& color);

// A coloured primitive for looks only (markers, wrecks), under parent.
engine::SceneObject& BuildProp(const std::string& name, engine::SceneObject* parent,
                               const std::string& mesh, const glm::vec3& localPos,
                               const glm::vec3& scale, const glm::vec3& color);

}  // namespace game
