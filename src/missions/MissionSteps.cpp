/*
 * Gives mission scripts scene operations that tolerate gaps: an empty actor reference is logged
 * with the script's type and object name, while an absent sound manager is passed over silently.
 * The heist sound follows the current level number. For fades, FadeAmount settles the step size
 * beforehand and FadeStep applies one step, leaving the loop and its waits to the caller.
 */
#include "missions/MissionSteps.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animation.h"
#include "platform/ui/Image.h"
#include "state/GameConstants.h"

namespace game::missions {
namespace {

void Missing(const engine::Component& script, const char* field, const char* what) {
  engine::Log::Warning(script.typeName() + " on '" + script.gameObject().name() + "': no " + field +
                       "; " + what + " skipped");
}

}  // namespace

void SetActive(const engine::Component& script, const engine::Ref<engine::SceneObject>& actor,
               bool active) {
  if (engine::SceneObject* o = actor.get())
    o->SetActive(active);
  else
    Missing(script, actor.name(), active ? "showing it" : "hiding it");
}

void PlayClip(const engine::Component& script, const engine::Ref<engine::Animation>& animation,
              const char* clip) {
  if (engine::Animation* a = animation.get()) {
    if (!a->Play(clip))
      engine::Log::Warning(script.typeName() + " on '" + script.gameObject().name() +
                           "': " + animation.name() + " has no clip \"" + clip + "\"");
  } else {
    Missing(script, animation.name(), clip);
  }
}

SoundManager* Sound() { return SoundManager::instance.get(); }

void PauseSource(SoundManager::Source SoundManager::*source) {
  if (SoundManager* s = Sound())
    if (engine::AudioSource* a = (s->*source).get()) a->Pause();
}

void HeistCutSceneSound(bool check) {
  SoundManager* s = Sound();
  if (!s) return;
  switch (GameConstants::currentLevel) {
    case 3:
    case 11:
      s->SetCutScene6(check);
      break;
    case 5:
      s->SetCutScene8(check);
      break;
    case 7:
    case 8:
      s->SetCutScene7(check);
      break;
    default:  // 10 and every other level
      s->SetCutScene9(check);
      break;
  }
}

float FadeAmount(const engine::Component& script, float fadeAmount, float fadeDelay) {
  const std::string who = script.typeName() + " on '" + script.gameObject().name() + "'";
  // Written as a negated test so that NaN, which fails every comparison, is caught too; infinity
  // needs the second check.
  if (!(fadeAmount > 0.f) || !std::isfinite(fadeAmount)) {
    engine::Log::Error(who + ": fadeAmount " + std::to_string(fadeAmount) +
                       " would never finish the fade; fading in one step");
    return 1.f;
  }
  // A step of 0.25 takes 4 steps up and 4 down, so with a 0.1 s delay it lasts 0.8 s and passes
  // unchanged.
  if (FadeSeconds(fadeAmount, fadeDelay) <= kLongestFadeSeconds) return fadeAmount;
  // Two steps fewer than the bound allows keep the rounding of the step count inside it; a
  // delay too long for even that fades in one step each way.
  const double steps =
      kLongestFadeSeconds / std::max(static_cast<double>(fadeDelay), kShortestStepSeconds);
  // Going up to 0.9 and back takes roughly 1.8 / step steps. A 0.1 s delay allows about 100, so
  // the least step is 1.8 / 98, about 0.018.
  const float least =
      steps > 4.0 ? static_cast<float>(2.0 * kFadeInEnd / (steps - 2.0)) : 1.f;
  engine::Log::Error(who + ": fadeAmount " + std::to_string(fadeAmount) + " would take " +
                     std::to_string(FadeSteps(fadeAmount)) + " steps; stepping by " +
                     std::to_string(least));
  return least;
}

void FadeStep(engine::Image& image, glm::vec4& temp, float delta) {
  // Reading the colour afresh each step keeps any tint set between steps; a negative delta fades
  // back out.
  temp = image.color;
  temp.a += delta;
  image.color = temp;
}

}  // namespace game::missions
