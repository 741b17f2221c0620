/*
 * Shared helpers that mission coroutines call between their waits. Each one checks its target at
 * the moment of the call and returns normally when it is absent, so the caller's sequence goes on.
 * Actor and clip problems are logged with the script's type and object name, while absent sound
 * objects are passed over silently.
 */
#include "missions/MissionSteps.h"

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
    // The clip name stands in for the skipped action, so the log shows which clip was not played.
    Missing(script, animation.name(), clip);
  }
}

SoundManager* Sound() { return SoundManager::instance.get(); }

// Taking a pointer to member lets one function serve whichever source the caller names, and the
// manager is looked up only here.
void PauseSource(SoundManager::Source SoundManager::*source) {
  if (SoundManager* s = Sound())
    if (engine::AudioSource* a = (s->*source).get()) a->Pause();
}

void HeistCutSceneSound(bool check) {
  SoundManager* s = Sound();
  if (!s) return;
  // The level is read anew on each call, so the calls that switch a sound on and off must come
  // while the same level is current.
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

float FadeAmount(const engine::Component& script, float fadeAmount) {
  // NaN fails the first comparison and infinity the second, so both end up as 1, as do 0 and -0.1.
  if (fadeAmount > 0.f && std::isfinite(fadeAmount)) return fadeAmount;
  engine::Log::Error(script.typeName() + " on '" + script.gameObject().name() + "': fadeAmount " +
                     std::to_string(fadeAmount) +
                     " would never finish the fade; fading in one step");
  return 1.f;
}

void FadeStep(engine::Image& image, glm::vec4& temp, float delta) {
  // Alpha is not clamped: 0.95 plus 0.1 gives 1.05. Callers must stop the fade themselves.
  temp = image.color;
  temp.a += delta;
  image.color = temp;
}

}  // namespace game::missions
