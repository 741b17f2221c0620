/*
 * Builds the sound system from a table, in which each row ties one source field of SoundManager to
 * a synthesised clip and a loop flag. Build adds the manager to the host, then walks the table:
 * every row gets a child object with an AudioSource, and that source is stored in the manager's
 * field. The blast source is set up for distance afterwards, since it must exist first. All of
 * this happens inside one build scope, which ends when Build returns.
 */
#include "audio/SoundManagerBuilder.h"

#include <string>
#include <string_view>

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Scene.h"

namespace game {

namespace {
// `field` is a pointer to member, so one loop can fill any source field. A sound added to
// SoundManager needs a row here as well, or its reference stays unset.
struct SourceSetup {
  SoundManager::Source SoundManager::*field;
  std::string clip;
  bool loop;
};
}  // namespace

SoundManager& SoundManagerBuilder::Build(engine::SceneObject& host) {
  using engine::ClipSynth;
  using SM = SoundManager;
  // Music, cutscene tracks and held sounds such as the minigun and car engine loop until they are
  // paused; one-shot effects run out by themselves. The cutscene numbers skip 5, as the manager's
  // fields do.
  const SourceSetup setups[] = {
      {&SM::gp, std::string(ClipSynth::kGameplayMusic), true},
      {&SM::mm, std::string(ClipSynth::kMenuMusic), true},
      {&SM::ss, std::string(ClipSynth::kSelectionMusic), true},
      {&SM::rocketFireSound, std::string(ClipSynth::kRocket), false},
      {&SM::miniGunFireSound, std::string(ClipSynth::kMinigunLoop), true},
      {&SM::blastSound, std::string(ClipSynth::kBlast), false},
      {&SM::enemyDieSound, std::string(ClipSynth::kEnemyDie), false},
      {&SM::enemyFireSound, std::string(ClipSynth::kEnemyFire), false},
      {&SM::buttonClickSound, std::string(ClipSynth::kClick), false},
      {&SM::robotDeath, std::string(ClipSynth::kRobotDeath), false},
      {&SM::cutScene1, ClipSynth::CutSceneName(1), true},
      {&SM::cutScene2, ClipSynth::CutSceneName(2), true},
      {&SM::cutScene3, ClipSynth::CutSceneName(3), true},
      {&SM::cutScene4, ClipSynth::CutSceneName(4), true},
      {&SM::cutScene6, ClipSynth::CutSceneName(6), true},
      {&SM::cutScene7, ClipSynth::CutSceneName(7), true},
      {&SM::cutScene8, ClipSynth::CutSceneName(8), true},
      {&SM::cutScene9, ClipSynth::CutSceneName(9), true},
      {&SM::ignitionFailure, std::string(ClipSynth::kIgnitionFailure), false},
      {&SM::carEngine, std::string(ClipSynth::kEngineLoop), true},
      {&SM::carCrash, std::string(ClipSynth::kCrash), false},
      {&SM::dialogueBox, std::string(ClipSynth::kDialogueBox), false},
      {&SM::levelComplete, std::string(ClipSynth::kLevelComplete), false},
      {&SM::levelFail, std::string(ClipSynth::kLevelFail), false},
      {&SM::ouch, std::string(ClipSynth::kOuch), false},
      {&SM::flyTakeOff, std::string(ClipSynth::kTakeOff), false},
      {&SM::flying, std::string(ClipSynth::kFlyingLoop), true},
      {&SM::coinSound, std::string(ClipSynth::kCoin), false},
      {&SM::stampSound, std::string(ClipSynth::kStamp), false},
      {&SM::warningBeep, std::string(ClipSynth::kWarningBeep), true},
      {&SM::robotOff, std::string(ClipSynth::kRobotOff), false},
      {&SM::spark, std::string(ClipSynth::kSpark), true},
      {&SM::claimReward, std::string(ClipSynth::kClaimReward), false},
      {&SM::scrollSound, std::string(ClipSynth::kScroll), false},
      {&SM::DeathSound, std::string(ClipSynth::kDeath), false},
  };

  // The manager wakes (and reads the saved volumes) only once its sources are wired.
  engine::Scene::BuildScope scope;
  SoundManager& manager = host.Add<SoundManager>();
  for (const SourceSetup& setup : setups) {
    // A reference into the manager, so the assignment at the end of the loop wires the field
    // itself and not a copy.
    SoundManager::Source& ref = manager.*setup.field;
    engine::SceneObject& child = engine::Scene::Create(ref.name(), &host);
    auto& source = child.Add<engine::AudioSource>();
    source.clip = ClipSynth::Get(setup.clip);
    source.loop = setup.loop;
    ref = source;
  }
  // Blasts are heard from where they go off (PlayBlastSoundAt): full within a dozen units,
  // halving with each doubling of the distance beyond.
  if (engine::AudioSource* blast = manager.blastSound.get()) {
    // Only this source gets its spatial settings here; the others keep the AudioSource defaults.
    blast->spatial.spatialBlend = 1.f;
    blast->spatial.minDistance = SoundManagerBuilder::kBlastFullVolumeDistance;
    // From 12 to 192 units the volume is about 12 divided by the distance: a blast 48 units away
    // plays at a quarter.
    blast->spatial.maxDistance = SoundManagerBuilder::kBlastQuietestDistance;
    blast->spatial.rolloff = engine::AudioRolloff::Logarithmic;
  }
  return manager;
}

}  // namespace game
