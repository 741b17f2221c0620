#pragma once
// The steps every mission script takes while it plays its opening: switching actors on and off,
// playing their clips and starting or pausing its cut-scene sound. A missing actor or sound is
// logged and skipped, so one bad scene value never keeps a level from reaching its objective.
#include <glm/vec4.hpp>
#include <string>

#include "audio/SoundManager.h"
#include "missions/FadeSteps.h"
#include "platform/core/Core.h"

namespace engine {
class Animation;
class Image;
}  // namespace engine

namespace game::missions {

// Switches a scene actor on or off.
void SetActive(const engine::Component& script, const engine::Ref<engine::SceneObject>& actor,
               bool active);
// Plays a legacy clip on an actor.
void PlayClip(const engine::Component& script, const engine::Ref<engine::Animation>& animation,
              const char* clip);
// The live sound manager, or null (silently: the sound manager logs its own missing sources).
SoundManager* Sound();
// Pauses one of the sound manager's sources directly.
void PauseSource(SoundManager::Source SoundManager::*source);
// The heist-style cut-scene sound, chosen by the level being played.
void HeistCutSceneSound(bool check);

// One step of a fade to or from black over `image`, keeping the colour in `temp`: reads the
// image's colour, changes only its alpha by delta and writes it back.
void FadeStep(engine::Image& image, glm::vec4& temp, float delta);
// The alpha change per fade step; a value that would never finish a fade (not above 0, or not a
// number) is logged and replaced by one step, and one so small that the fade's steps, waiting
// fadeDelay each, would take more than kLongestFadeSeconds is logged and raised to the least
// that does not.
float FadeAmount(const engine::Component& script, float fadeAmount, float fadeDelay);

}  // namespace game::missions
