#pragma once
// The pieces opening scenes are made of: the cut-scene camera, people and vehicles that act in
// them, their clips, the paths they drive or run along, blasts and fires, and the full-screen
// panels some scripts draw on.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/render/ParticleEffects.h"
#include "scenes/MissionContent.h"

namespace engine {
class Animation;
class Animator;
class Image;
class SplineMove;
class Text;
}  // namespace engine

namespace game::props {

// A camera drawn over the hero's while it is on (a higher depth), at `pos` looking at `look`.
engine::SceneObject& CutSceneCamera(engine::SceneObject& parent, const glm::vec3& pos,
                                    const glm::vec3& look);

// The opening's own cut-scene camera as its content sets it (`fallback` relative to the area
// when it sets none), easing to its second framing if it has one.
engine::SceneObject& CutSceneCamera(engine::SceneObject& parent, const MissionSetup& setup,
                                    const glm::vec3& fallback);

enum class Look { Civilian, Criminal, Officer, Medic, Firefighter, Worker, Robot };
// A standing person (or scripted robot double), facing yaw degrees.
engine::SceneObject& Person(const std::string& name, engine::SceneObject* parent,
                            const glm::vec3& at, Look look, float yaw = 0.f);

enum class Vehicle { Car, Wreck, Ambulance, FireEngine, Van };
engine::SceneObject& Car(const std::string& name, engine::SceneObject* parent, const glm::vec3& at,
                         float yaw, Vehicle kind);

// A block with a collider (a roof to push from, a burning building, a pump).
engine::SceneObject& Block(const std::string& name, engine::SceneObject* parent,
                           const glm::vec3& base, const glm::vec3& size, const glm::vec3& color);

// A legacy animation component holding the named clips (a second each).
engine::Animation& Clips(engine::SceneObject& actor, std::initializer_list<const char*> clips);

// An animator of people_controllers.json on an actor, so the parameters its script sets
// ("isStable", "Stumble") and the script switching it on show on the model; off until the script
// says, unless `enabled`.
engine::Animator& Animated(engine::SceneObject& actor, const char* controller, bool enabled);

// The actor's model plays `clip` while `camera` is on (see OpeningClip).
void ActsWhileFilmed(engine::SceneObject& actor, const std::string& clip,
                     engine::SceneObject& camera, float pace = 1.f);

// Moves `actor` along a path through `points` at `speed`; onStart drives from the first frame.
engine::SplineMove& Path(engine::SceneObject& actor, engine::SceneObject& parent,
                         const std::vector<glm::vec3>& points, float speed, bool onStart);

// An inactive effect, switched on by its script.
engine::SceneObject& Effect(const std::string& name, engine::SceneObject* parent,
                            const glm::vec3& at, engine::ParticleEffects::Kind kind);

// Interface pieces on the canvas.
engine::Image& FullScreenBlack(const std::string& name, engine::SceneObject& canvas);
engine::Text& Caption(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor,
                      glm::vec2 position, glm::vec2 size, const std::string& text, int fontSize);

}  // namespace game::props
