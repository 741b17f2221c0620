#pragma once
// Makes every clip the game plays, in memory, from oscillators, noise and envelopes: there are
// no sound files. A clip knows its length at once and makes its samples only when a device first
// needs them, and each clip is made once per process and shared, so start-up and scene loads
// cost next to nothing and headless runs never synthesise at all.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class ClipSynth {
 public:
  struct ClipInfo {
    std::string name;
    float length;  // seconds
    bool loop;     // made to wrap without a click
  };

  // Music loops.
  static constexpr std::string_view kMenuMusic = "music_menu";
  static constexpr std::string_view kSelectionMusic = "music_selection";
  static constexpr std::string_view kGameplayMusic = "music_gameplay";
  // Effects.
  static constexpr std::string_view kBeep = "beep";
  static constexpr std::string_view kClick = "click";
  static constexpr std::string_view kBlast = "blast";
  static constexpr std::string_view kEnemyDie = "enemy_die";
  static constexpr std::string_view kMinigunLoop = "minigun_loop";
  static constexpr std::string_view kMinigunSpinUp = "minigun_spin_up";
  static constexpr std::string_view kMinigunWindDown = "minigun_wind_down";
  static constexpr std::string_view kDryFire = "dry_fire";
  static constexpr std::string_view kWeaponSwap = "weapon_swap";
  static constexpr std::string_view kRocket = "rocket";
  static constexpr std::string_view kEnemyFire = "enemy_fire";
  static constexpr std::string_view kCoin = "coin";
  static constexpr std::string_view kStamp = "stamp";
  static constexpr std::string_view kScroll = "scroll";
  static constexpr std::string_view kCrash = "crash";
  static constexpr std::string_view kEngineLoop = "engine_loop";
  static constexpr std::string_view kIgnitionFailure = "ignition_failure";
  static constexpr std::string_view kPunchSwing = "punch_swing";  // a fist through the air
  static constexpr std::string_view kPunchHit = "punch_hit";      // a fist landing
  static constexpr std::string_view kOuch = "ouch";
  static constexpr std::string_view kWarningBeep = "warning_beep";
  static constexpr std::string_view kSpark = "spark";
  static constexpr std::string_view kRobotOff = "robot_off";
  static constexpr std::string_view kRobotDeath = "robot_death";
  static constexpr std::string_view kTakeOff = "take_off";
  static constexpr std::string_view kFlyingLoop = "flying_loop";
  static constexpr std::string_view kLevelComplete = "level_complete";
  static constexpr std::string_view kLevelFail = "level_fail";
  static constexpr std::string_view kDialogueBox = "dialogue_box";
  static constexpr std::string_view kClaimReward = "claim_reward";
  static constexpr std::string_view kDeath = "death";
  // The city heard from afar (a loop).
  static constexpr std::string_view kCityAmbience = "city_ambience";
  // Cut-scene beds; there is no fifth.
  static std::string CutSceneName(int number);  // "cutscene_<n>"

  static const std::vector<ClipInfo>& Catalogue();
  static bool Has(std::string_view name);

  // The shared clip of that name (samples made on first use); nullptr with an error line for
  // an unknown name.
  static ClipPtr Get(std::string_view name);
  // A fresh, unshared clip with its samples already made (benchmarks, tests).
  static ClipPtr Synthesize(std::string_view name, int sampleRate = AudioClip::kDefaultSampleRate);
  // Every shared clip, samples not made yet; main thread (a device mixer warms these up).
  static std::vector<ClipPtr> SharedClips();
  // Makes the samples of every shared clip now.
  static void SynthesizeAll();
};

}  // namespace engine
