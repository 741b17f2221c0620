/*
 * Checks how SoundManager turns its switch and play calls into voices on the mixer. A typical test
 * builds a manager through SoundManagerBuilder, calls it, then compares the AudioSource with the
 * NullMixer voice behind it, so a volume that never reaches the mixer shows up. Volumes are read
 * from PlayerPrefs at creation, with 0.4 for music and 0.8 for effects where nothing usable is
 * stored, so a test that wants other stored values writes them before Build. Plain switches and
 * plain effects run from tables of member pointers; sliders, flags, enemy fire and missing sources
 * have tests of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "audio/SoundManager.h"
#include "audio/SoundManagerBuilder.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullMixer.h"
#include "platform/core/Core.h"
#include "platform/prefs/PlayerPrefs.h"
#include "state/MyPlayerPrefs.h"
#include "support/GameFixture.h"

namespace game {
namespace {

using engine::AudioSource;
using engine::NullMixer;
using engine::PlayerPrefs;

class SoundManagerTest : public testsupport::GameTest {
 protected:
  // Audio state is static, so it is reset for each test. Checks such as startCount() == 1 are
  // absolute and would count the starts of earlier tests without this.
  void SetUp() override {
    GameTest::SetUp();
    engine::Audio::Reset();
  }
  void TearDown() override {
    GameTest::TearDown();
    // Reset comes last, so whatever the base teardown does to sources cannot leave audio state
    // behind for the next test.
    engine::Audio::Reset();
  }
  SoundManager& Build() {
    engine::SceneObject& host = engine::Scene::Create("SoundManager");
    return SoundManagerBuilder::Build(host);
  }
  // The cast is to a reference, so a mixer of another type throws std::bad_cast and the test fails
  // at once.
  static NullMixer& mixer() { return dynamic_cast<NullMixer&>(engine::Audio::mixer()); }
  // Gives -1 when the mixer has no voice for the source. No test expects that value, so a missing
  // voice fails the comparison and cannot pass for a silent one at 0.
  static float VoiceVolume(const AudioSource& s) {
    auto v = mixer().voice(s.mainVoice());
    return v ? v->volume : -1.f;
  }
};

struct StoredVolumes {
  const char* label;
  // When false, the keys stay absent and the music and fx columns are not read.
  bool stored;
  float music, fx;
  float expectMusic, expectFx;
};

class SoundManagerVolumes : public SoundManagerTest,
                            public ::testing::WithParamInterface<StoredVolumes> {};

TEST_P(SoundManagerVolumes, ComeFromTheStoreWhenCreated) {
  const StoredVolumes c = GetParam();
  if (c.stored) {
    PlayerPrefs::SetFloat(MyPlayerPrefs::musicValue, c.music);
    PlayerPrefs::SetFloat(MyPlayerPrefs::fxValue, c.fx);
  }
  // The prefs must be written by now, since the volumes are taken from the store while the manager
  // is created.
  SoundManager& sm = Build();
  EXPECT_FLOAT_EQ(sm.musicValue, c.expectMusic);
  EXPECT_FLOAT_EQ(sm.soundValue, c.expectFx);
  EXPECT_EQ(mixer().voiceCount(), 0) << "nothing plays on creation";
}

// Unusable values fall back to the defaults and are not clamped: 3 and -1 give 0.4 and 0.8, not 1
// and 0. The Saved row shows that an effects volume of 0 is a valid choice and must not be taken
// for an unset key.
INSTANTIATE_TEST_SUITE_P(Cases, SoundManagerVolumes,
                         ::testing::Values(StoredVolumes{"FreshInstall", false, 0, 0, 0.4f, 0.8f},
                                           StoredVolumes{"Saved", true, 0.1f, 0.f, 0.1f, 0.f},
                                           StoredVolumes{"OutOfRange", true, 3.f, -1.f, 0.4f, 0.8f},
                                           StoredVolumes{"NotANumber", true, std::nanf(""),
                                                         std::nanf(""), 0.4f, 0.8f}),
                         [](const auto& info) { return std::string(info.param.label); });

// Destroying the newest manager leaves the instance null. It does not fall back to the first one,
// although that one was never destroyed.
TEST_F(SoundManagerTest, TheNewestManagerIsTheInstance) {
  SoundManager& first = Build();
  EXPECT_EQ(SoundManager::instance.get(), &first);
  SoundManager& second = Build();
  EXPECT_EQ(SoundManager::instance.get(), &second);
  engine::Scene::Destroy(second.gameObject());
  Frames(1);
  EXPECT_EQ(SoundManager::instance.get(), nullptr);
}

// Ties each field to its scene object by name: the object that carries the source is called
// exactly like the field. The start observer test below relies on those names.
TEST_F(SoundManagerTest, EveryFieldHasItsSourceAndClip) {
  SoundManager& sm = Build();
  for (const SoundManager::Source* f : {&sm.gp,
                                        &sm.mm,
                                        &sm.ss,
                                        &sm.rocketFireSound,
                                        &sm.miniGunFireSound,
                                        &sm.blastSound,
                                        &sm.enemyDieSound,
                                        &sm.enemyFireSound,
                                        &sm.buttonClickSound,
                                        &sm.robotDeath,
                                        &sm.cutScene1,
                                        &sm.cutScene2,
                                        &sm.cutScene3,
                                        &sm.cutScene4,
                                        &sm.cutScene6,
                                        &sm.cutScene7,
                                        &sm.cutScene8,
                                        &sm.cutScene9,
                                        &sm.ignitionFailure,
                                        &sm.carEngine,
                                        &sm.carCrash,
                                        &sm.dialogueBox,
                                        &sm.levelComplete,
                                        &sm.levelFail,
                                        &sm.ouch,
                                        &sm.flyTakeOff,
                                        &sm.flying,
                                        &sm.coinSound,
                                        &sm.stampSound,
                                        &sm.warningBeep,
                                        &sm.robotOff,
                                        &sm.spark,
                                        &sm.claimReward,
                                        &sm.scrollSound,
                                        &sm.DeathSound}) {
    // Must be an ASSERT, because the next lines go through the source and would dereference null.
    ASSERT_TRUE(f->get()) << f->name();
    EXPECT_TRUE(f->get()->clip) << f->name();
    EXPECT_EQ(f->get()->gameObject().name(), f->name());
  }
  // The gameplay music and the minigun run until they are switched off, so they loop; a click must
  // end by itself.
  EXPECT_TRUE(sm.gp->loop);
  EXPECT_TRUE(sm.miniGunFireSound->loop);
  EXPECT_FALSE(sm.buttonClickSound->loop);
}

// Pointers to members let one test body serve every operation: op is the method to call, source
// the field it should act on.
struct SwitchCase {
  const char* name;
  void (SoundManager::*op)(bool);
  SoundManager::Source SoundManager::*source;
  bool music;  // which volume it takes
};

class SoundManagerSwitch : public SoundManagerTest,
                           public ::testing::WithParamInterface<SwitchCase> {};

// Off pauses, yet the next on starts again from 0 and does not resume. A caller cannot use these
// switches to continue a track where it left off.
TEST_P(SoundManagerSwitch, OnStartsFromTheBeginningAtItsVolumeAndOffPauses) {
  const SwitchCase c = GetParam();
  // The two volumes differ, so an operation that takes the wrong one of them fails.
  PlayerPrefs::SetFloat(MyPlayerPrefs::musicValue, 0.3f);
  PlayerPrefs::SetFloat(MyPlayerPrefs::fxValue, 0.6f);
  SoundManager& sm = Build();
  // The inner expression picks the Source field of this manager; the outer star gives the
  // AudioSource it refers to.
  AudioSource& src = *(sm.*c.source);

  (sm.*c.op)(true);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_FLOAT_EQ(src.volume(), c.music ? 0.3f : 0.6f);
  EXPECT_FLOAT_EQ(VoiceVolume(src), src.volume());
  // Moves the playhead away from 0, so that the time check at the end can tell a restart from a
  // resume.
  Frames(20);

  (sm.*c.op)(false);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_TRUE(src.isPaused());

  (sm.*c.op)(true);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_EQ(src.time(), 0.f);
  // Still one voice: the restart took the place of the paused voice and did not add a second
  // beside it.
  EXPECT_EQ(mixer().voiceCount(), 1);
}

// The stringized method name becomes the test name. gtest wants those unique within a suite, so an
// operation can be listed only once.
#define SWITCH(op, field, music) \
  SwitchCase { #op, &SoundManager::op, &SoundManager::field, music }
// The warning beep, spark and robot-off sounds follow the music volume, while the cut scenes,
// ignition failure and car engine follow the effects volume. The minigun and rocket switches also
// take a bool but are absent, because flags change what they do; they are tested further down.
INSTANTIATE_TEST_SUITE_P(
    Operations, SoundManagerSwitch,
    ::testing::Values(
        SWITCH(SetMainMenuMusic, mm, true), SWITCH(SetSelectionScreenMusic, ss, true),
        SWITCH(SetGp, gp, true), SWITCH(PlayWarningBeepSound, warningBeep, true),
        SWITCH(PlaySparkSound, spark, true), SWITCH(PlayRobotOffSound, robotOff, true),
        SWITCH(SetCutScene1, cutScene1, false), SWITCH(SetCutScene2, cutScene2, false),
        SWITCH(SetCutScene3, cutScene3, false), SWITCH(SetCutScene4, cutScene4, false),
        SWITCH(SetCutScene6, cutScene6, false), SWITCH(SetCutScene7, cutScene7, false),
        SWITCH(SetCutScene8, cutScene8, false), SWITCH(SetCutScene9, cutScene9, false),
        SWITCH(SetIgnitionFailureSound, ignitionFailure, false),
        SWITCH(SetCarEngineSound, carEngine, false)),
    [](const auto& info) { return std::string(info.param.name); });
#undef SWITCH

struct OneShotCase {
  const char* name;
  void (SoundManager::*op)();
  SoundManager::Source SoundManager::*source;
};

class SoundManagerPlay : public SoundManagerTest,
                         public ::testing::WithParamInterface<OneShotCase> {};

// A second call while the sound still plays restarts it: the time is back at 0 and there is one
// voice, so these effects never overlap themselves.
TEST_P(SoundManagerPlay, StartsFromTheBeginningAtTheEffectsVolume) {
  const OneShotCase c = GetParam();
  PlayerPrefs::SetFloat(MyPlayerPrefs::musicValue, 0.3f);
  PlayerPrefs::SetFloat(MyPlayerPrefs::fxValue, 0.6f);
  SoundManager& sm = Build();
  AudioSource& src = *(sm.*c.source);

  (sm.*c.op)();
  EXPECT_TRUE(src.isPlaying());
  EXPECT_FLOAT_EQ(src.volume(), 0.6f);
  Frames(2);
  (sm.*c.op)();
  EXPECT_EQ(src.time(), 0.f);
  EXPECT_EQ(mixer().voiceCount(), 1);
}

#define PLAY(op, field) \
  OneShotCase { #op, &SoundManager::op, &SoundManager::field }
// PlayEnemyFireSound is not in this table, since it overlaps its own shots and uses a reduced
// volume.
INSTANTIATE_TEST_SUITE_P(
    Operations, SoundManagerPlay,
    ::testing::Values(PLAY(PlayButtonClickSound, buttonClickSound),
                      PLAY(PlayEnemyDieSound, enemyDieSound), PLAY(PlayBlastSound, blastSound),
                      PLAY(PlayStampSound, stampSound), PLAY(PlayScrollSound, scrollSound),
                      PLAY(PlayClaimRewardSound, claimReward), PLAY(PlaycoinSound, coinSound),
                      PLAY(PlayRobotDeathSound, robotDeath), PLAY(PlayCarCrashSound, carCrash),
                      PLAY(PlayDialogueBoxSound, dialogueBox),
                      PLAY(PlayLevelCompleteSound, levelComplete),
                      PLAY(PlayLevelFailSound, levelFail), PLAY(PlayOuchSound, ouch),
                      PLAY(PlayFlyTakeOffSound, flyTakeOff), PLAY(PlayDeathSound, DeathSound)),
    [](const auto& info) { return std::string(info.param.name); });
#undef PLAY

// Both tracks start at the default 0.4. Moving the slider to 0.1 changes the voice of mm at once,
// while gp stays at 0.4 until it is switched off and on, because a start is what picks up the new
// value.
TEST_F(SoundManagerTest, MusicSliderMovesTheMenuMusicAtOnceAndTheRestOnNextStart) {
  SoundManager& sm = Build();
  sm.SetMainMenuMusic(true);
  sm.SetGp(true);
  sm.musicValueChanged(0.1f);

  EXPECT_FLOAT_EQ(sm.musicValue, 0.1f);
  // The fallback of -1 would show that the slider had not written the key.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(MyPlayerPrefs::musicValue, -1.f), 0.1f);
  EXPECT_FLOAT_EQ(VoiceVolume(*sm.mm), 0.1f);
  EXPECT_FLOAT_EQ(VoiceVolume(*sm.gp), 0.4f);

  sm.SetGp(false);
  sm.SetGp(true);
  EXPECT_FLOAT_EQ(VoiceVolume(*sm.gp), 0.1f);
}

// The running car engine keeps the 0.8 it started with; the blast started after the change takes
// 0.25.
TEST_F(SoundManagerTest, EffectsSliderIsStoredAndChangesNothingThatPlays) {
  SoundManager& sm = Build();
  sm.SetCarEngineSound(true);
  sm.soundValueChanged(0.25f);
  EXPECT_FLOAT_EQ(sm.soundValue, 0.25f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(MyPlayerPrefs::fxValue, -1.f), 0.25f);
  EXPECT_FLOAT_EQ(VoiceVolume(*sm.carEngine), 0.8f);
  sm.PlayBlastSound();
  EXPECT_FLOAT_EQ(VoiceVolume(*sm.blastSound), 0.25f);
}

// NaN and infinity are both refused before anything is changed. The HasKey checks are needed as
// well, since a bad value could be kept out of the fields and still reach the store, to be read at
// the next creation.
TEST_F(SoundManagerTest, ASliderValueThatIsNotANumberIsIgnored) {
  SoundManager& sm = Build();
  sm.musicValueChanged(std::nanf(""));
  sm.soundValueChanged(std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(sm.musicValue, 0.4f);
  EXPECT_FLOAT_EQ(sm.soundValue, 0.8f);
  EXPECT_FALSE(PlayerPrefs::HasKey(MyPlayerPrefs::musicValue));
  EXPECT_FALSE(PlayerPrefs::HasKey(MyPlayerPrefs::fxValue));
}

// At volume 0 the source counts as playing and has a voice at 0, unlike enemy fire, which starts
// nothing at that volume.
TEST_F(SoundManagerTest, EffectsAtZeroStillStartTheirSourcesSilently) {
  SoundManager& sm = Build();
  sm.soundValueChanged(0.f);
  sm.PlayCarCrashSound();
  EXPECT_TRUE(sm.carCrash->isPlaying());
  EXPECT_EQ(VoiceVolume(*sm.carCrash), 0.f);
}

// The same voice id, a time above 0 and a single start together show that the second call left the
// running loop alone. The table-driven switches restart at this point, and they pause where this
// one stops.
TEST_F(SoundManagerTest, MinigunSwitchedOnTwiceDoesNotRestart) {
  SoundManager& sm = Build();
  sm.SetMiniGunFiredSound(true);
  const engine::VoiceId voice = sm.miniGunFireSound->mainVoice();
  Frames(10);
  sm.SetMiniGunFiredSound(true);
  EXPECT_EQ(sm.miniGunFireSound->mainVoice(), voice);
  EXPECT_GT(sm.miniGunFireSound->time(), 0.f);
  EXPECT_EQ(mixer().startCount(), 1);
  EXPECT_FLOAT_EQ(VoiceVolume(*sm.miniGunFireSound), 0.8f);

  sm.SetMiniGunFiredSound(false);
  EXPECT_FALSE(sm.miniGunFireSound->isPlaying());
  EXPECT_FALSE(sm.miniGunFireSound->isPaused()) << "stopped, not paused";
}

TEST_F(SoundManagerTest, LevelCompletedKeepsTheMinigunFromStarting) {
  SoundManager& sm = Build();
  sm.levelCompleted = true;
  sm.SetMiniGunFiredSound(true);
  EXPECT_FALSE(sm.miniGunFireSound->isPlaying());
  EXPECT_EQ(mixer().startCount(), 0);
}

// The flag blocks the method in both directions. A caller that wants the minigun quiet must switch
// it off before it sets levelCompleted.
TEST_F(SoundManagerTest, LevelCompletedKeepsTheMinigunFromStopping) {
  SoundManager& sm = Build();
  sm.SetMiniGunFiredSound(true);
  sm.levelCompleted = true;
  sm.SetMiniGunFiredSound(false);
  EXPECT_TRUE(sm.miniGunFireSound->isPlaying());
}

// The first start raises playRocketSoundOnce, and while it is up further requests are ignored,
// even after a stop. Only clearing the flag from outside allows the second start, which is why
// startCount goes 1, 1, 2.
TEST_F(SoundManagerTest, RocketPlaysOncePerFlag) {
  SoundManager& sm = Build();
  sm.SetRocketFiredSound(true);
  EXPECT_TRUE(sm.rocketFireSound->isPlaying());
  EXPECT_TRUE(sm.playRocketSoundOnce);
  sm.SetRocketFiredSound(false);
  EXPECT_FALSE(sm.rocketFireSound->isPlaying());
  EXPECT_TRUE(sm.playRocketSoundOnce) << "stopping does not clear the flag";
  sm.SetRocketFiredSound(true);
  EXPECT_FALSE(sm.rocketFireSound->isPlaying());
  EXPECT_EQ(mixer().startCount(), 1);

  sm.playRocketSoundOnce = false;  // the rocket button is usable again
  sm.SetRocketFiredSound(true);
  EXPECT_TRUE(sm.rocketFireSound->isPlaying());
  EXPECT_EQ(mixer().startCount(), 2);
}

// Enemy fire uses one-shots, so 40 quick calls give 40 overlapping sounds and the source never
// gets a main voice. Each call leaves a pitch between 0.86 and 1 on the source.
TEST_F(SoundManagerTest, EnemyShotsOverlapAtAThirdOfTheEffectsVolume) {
  SoundManager& sm = Build();
  for (int shot = 0; shot < 40; ++shot) {
    sm.PlayEnemyFireSound();
    const float pitch = sm.enemyFireSound->pitch();
    EXPECT_GE(pitch, 0.86f);
    EXPECT_LE(pitch, 1.f);
  }
  EXPECT_FLOAT_EQ(sm.enemyFireSound->volume(), 0.8f / 3.f);
  EXPECT_EQ(sm.enemyFireSound->mainVoice(), engine::kNoVoice) << "only one-shots";
  EXPECT_EQ(sm.enemyFireSound->oneShotCount(), 40);
  // Two factors apply: the source sits at 0.8 / 3, about 0.267, and each one-shot is scaled by 0.2
  // on top, about 0.053 per voice.
  for (const NullMixer::Voice& v : mixer().voices()) EXPECT_FLOAT_EQ(v.volume, 0.8f / 3.f * 0.2f);
}

TEST_F(SoundManagerTest, EnemyShotPitchesVary) {
  SoundManager& sm = Build();
  // Both start outside the pitch range, so the first shot sets them. A constant pitch would leave
  // a spread of 0; the range allows up to 0.14, so 0.05 over 40 shots is a loose bound.
  float lo = 2.f, hi = 0.f;
  for (int shot = 0; shot < 40; ++shot) {
    sm.PlayEnemyFireSound();
    lo = std::min(lo, sm.enemyFireSound->pitch());
    hi = std::max(hi, sm.enemyFireSound->pitch());
  }
  EXPECT_GT(hi - lo, 0.05f);
}

TEST_F(SoundManagerTest, EffectsAtZeroSilenceEnemyFire) {
  SoundManager& sm = Build();
  sm.soundValueChanged(0.f);
  sm.PlayEnemyFireSound();
  EXPECT_EQ(mixer().startCount(), 0);
  EXPECT_EQ(sm.enemyFireSound->volume(), 0.f);
}

// The pitch still being 1 shows that the call gives up before it picks a random pitch, not merely
// before it plays.
TEST_F(SoundManagerTest, PlayerDiedSilencesEnemyFire) {
  SoundManager& sm = Build();
  sm.playerDied = true;
  sm.PlayEnemyFireSound();
  EXPECT_EQ(mixer().startCount(), 0);
  EXPECT_FLOAT_EQ(sm.enemyFireSound->pitch(), 1.f) << "untouched";
}

TEST_F(SoundManagerTest, AFreshManagerAfterALoadStartsWithClearFlags) {
  SoundManager& old = Build();
  // Raised on the old manager, so that flags carried over by a scene load, for instance as
  // statics, would show on the new one.
  old.playerDied = old.levelCompleted = old.playRocketSoundOnce = true;
  engine::SceneManager::Register(
      "GamePlay", [] { SoundManagerBuilder::Build(engine::Scene::Create("SoundManager")); });
  engine::SceneManager::Load("GamePlay");
  Frames(1);
  SoundManager* fresh = SoundManager::instance.get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->playerDied);
  EXPECT_FALSE(fresh->levelCompleted);
  EXPECT_FALSE(fresh->playRocketSoundOnce);
}

// The component is added without the builder, so its sources are empty. Six calls give five
// errors: one for the blast although it is asked for twice, then one each for gp, the minigun,
// enemy fire and the menu music that the slider reaches for.
TEST_F(SoundManagerTest, AMissingSourceIsSilentAndReportedOnce) {
  engine::SceneObject& host = engine::Scene::Create("BareSoundManager");
  SoundManager& sm = host.Add<SoundManager>();
  engine::LogCapture log;
  EXPECT_NO_THROW(sm.PlayBlastSound());
  EXPECT_NO_THROW(sm.PlayBlastSound());
  EXPECT_NO_THROW(sm.SetGp(false));
  EXPECT_NO_THROW(sm.SetMiniGunFiredSound(true));
  EXPECT_NO_THROW(sm.PlayEnemyFireSound());
  EXPECT_NO_THROW(sm.musicValueChanged(0.2f));
  EXPECT_EQ(log.Count("'blastSound'"), 1);
  EXPECT_EQ(log.Count("'gp'"), 1);
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 5);
  EXPECT_FLOAT_EQ(sm.musicValue, 0.2f) << "the volume is still taken and stored";
}

// Covers three ways of starting: a plain effect, a one-shot and a switch. The star marks the
// starts reported as one-shots, and the vector comparison also fixes their order.
TEST_F(SoundManagerTest, EverySoundReachesTheStartObserver) {
  SoundManager& sm = Build();
  std::vector<std::string> heard;
  engine::Audio::SetStartObserver([&](const AudioSource& s, bool oneShot) {
    heard.push_back(s.gameObject().name() + (oneShot ? "*" : ""));
  });
  sm.PlayButtonClickSound();
  sm.PlayEnemyFireSound();
  sm.SetGp(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"buttonClickSound", "enemyFireSound*", "gp"}));
}

}  // namespace
}  // namespace game
