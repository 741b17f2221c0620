#pragma once
// Plays every piece of music and every sound effect of the game, one audio source per sound.
// Everything else reaches it through SoundManager::instance. The two saved volumes (music and
// effects) are applied each time a source is started; only the main-menu music follows the
// music slider while it plays.
#include <glm/vec3.hpp>
#include <set>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class SoundManager : public engine::Component {
 public:
  using Source = engine::Ref<engine::AudioSource>;

  // Set by gameplay once the hero has died: enemy fire falls silent.
  bool playerDied = false;
  // Set by gameplay once the level is complete or failed: the minigun can be neither started
  // nor stopped any more.
  bool levelCompleted = false;
  // The live sound manager; the newest one created replaces the previous.
  static inline engine::Ref<SoundManager> instance{"SoundManager.instance"};
  float musicValue = 0.f;
  float soundValue = 0.f;

  Source gp{"gp"};
  Source mm{"mm"};
  Source ss{"ss"};
  Source rocketFireSound{"rocketFireSound"};
  Source miniGunFireSound{"miniGunFireSound"};
  Source blastSound{"blastSound"};
  Source enemyDieSound{"enemyDieSound"};
  Source enemyFireSound{"enemyFireSound"};
  Source buttonClickSound{"buttonClickSound"};
  Source robotDeath{"robotDeath"};
  Source cutScene1{"cutScene1"};
  Source cutScene2{"cutScene2"};
  Source cutScene3{"cutScene3"};
  Source cutScene4{"cutScene4"};
  Source cutScene6{"cutScene6"};
  Source cutScene7{"cutScene7"};
  Source cutScene8{"cutScene8"};
  Source cutScene9{"cutScene9"};
  Source ignitionFailure{"ignitionFailure"};
  Source carEngine{"carEngine"};
  Source carCrash{"carCrash"};
  Source dialogueBox{"dialogueBox"};
  Source levelComplete{"levelComplete"};
  Source levelFail{"levelFail"};
  Source ouch{"ouch"};
  Source flyTakeOff{"flyTakeOff"};
  Source flying{"flying"};  // scene data only; nothing drives it
  Source coinSound{"coinSound"};
  Source stampSound{"stampSound"};
  Source warningBeep{"warningBeep"};
  Source robotOff{"robotOff"};
  Source spark{"spark"};
  Source claimReward{"claimReward"};
  Source scrollSound{"scrollSound"};
  Source DeathSound{"DeathSound"};

  // The rocket sound has been started and may not start again until the gameplay interface
  // clears this.
  bool playRocketSoundOnce = false;

  void Awake() override;

  // Volumes: stored at once. The menu music follows the music volume immediately; every other
  // source takes the new value the next time it is started.
  void musicValueChanged(float val);
  void soundValueChanged(float val);

  // On (true): the source's volume is set and it starts from the beginning. Off: paused.
  void SetMainMenuMusic(bool check);
  void SetSelectionScreenMusic(bool check);
  void SetGp(bool check);
  void PlayWarningBeepSound(bool check);
  void PlaySparkSound(bool check);
  void PlayRobotOffSound(bool check);
  void SetCutScene1(bool check);
  void SetCutScene2(bool check);
  void SetCutScene3(bool check);
  void SetCutScene4(bool check);
  void SetCutScene6(bool check);
  void SetCutScene7(bool check);
  void SetCutScene8(bool check);
  void SetCutScene9(bool check);
  void SetIgnitionFailureSound(bool check);
  void SetCarEngineSound(bool check);

  // Always start from the beginning at the effects volume.
  void PlayButtonClickSound();
  void PlayEnemyDieSound();
  void PlayBlastSound();
  // The same blast sound, heard from where the blast goes off: its source (a 3D one) is put
  // there first, so a blast down the street is quieter than one at the robot's feet.
  void PlayBlastSoundAt(const glm::vec3& where);
  void PlayStampSound();
  void PlayScrollSound();
  void PlayClaimRewardSound();
  void PlaycoinSound();
  void PlayRobotDeathSound();
  void PlayCarCrashSound();
  void PlayDialogueBoxSound();
  void PlayLevelCompleteSound();
  void PlayLevelFailSound();
  void PlayOuchSound();
  void PlayFlyTakeOffSound();
  void PlayDeathSound();

  void SetMiniGunFiredSound(bool check);
  void SetRocketFiredSound(bool check);
  void PlayEnemyFireSound();

  static constexpr float kEnemyFireVolumeDivisor = 3.f;
  static constexpr float kEnemyFireMinPitch = 0.86f;
  static constexpr float kEnemyFireMaxPitch = 1.f;
  static constexpr float kEnemyFireOneShotScale = 0.2f;

 private:
  // The source behind a field, or nullptr with one error line per field: a sound missing from
  // the scene silences that sound but never fails the caller's button or event handler.
  engine::AudioSource* Resolve(const Source& source);
  void Switch(const Source& source, float volume, bool check);
  void Start(const Source& source, float volume);

  std::set<std::string> reportedMissing_;
};

}  // namespace game
