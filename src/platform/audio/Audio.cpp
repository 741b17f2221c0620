/*
 * Holds the one mixer that sounds go through, and swaps it while the game runs. Everything shares
 * a single AudioState, whose mixer pointer is never left empty, so mixer() can be dereferenced at
 * any time. A device opens at once through InstallDevice or after a countdown that PollDevice
 * steps once per call; either way Install does the swap and passes the mute state on.
 */
#include "platform/audio/Audio.h"

#include <utility>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/NullMixer.h"
#include "platform/audio/SdlMixer.h"

namespace engine {

namespace {
struct AudioState {
  std::unique_ptr<AudioMixer> mixer = std::make_unique<NullMixer>();
  bool muted = false;
  Audio::StartObserver observer;
  Audio::DeviceOpener opener;
  int framesBeforeDevice = -1;  // -1: no open put off
};

std::unique_ptr<AudioMixer> OpenSdlDevice() {
  std::unique_ptr<SdlMixer> device = SdlMixer::Open();
  if (device) device->WarmUp(ClipSynth::SharedClips());
  return device;
}

AudioState& State() {
  static AudioState state;
  return state;
}
}  // namespace

AudioMixer& Audio::mixer() { return *State().mixer; }

void Audio::Install(std::unique_ptr<AudioMixer> mixer) {
  AudioState& s = State();
  if (!mixer) mixer = std::make_unique<NullMixer>();
  // Muted before the swap, so a new mixer is never in use with the wrong mute state.
  mixer->SetMuted(s.muted);
  // The old mixer closes its device only after the new one is in place, so nothing ever sees an
  // empty access point.
  std::unique_ptr<AudioMixer> old = std::exchange(s.mixer, std::move(mixer));
  old.reset();
}

bool Audio::InstallDevice() {
  AudioState& s = State();
  // Ends any countdown, so a direct call is not followed by a second open from PollDevice.
  s.framesBeforeDevice = -1;
  std::unique_ptr<AudioMixer> device = s.opener ? s.opener() : OpenSdlDevice();
  if (!device) return false;  // the mixer logged why; the null mixer plays on
  // Music and loops started on the null mixer go on on the device.
  std::vector<AudioSource*> looping;
  // Collected before Install, because the old mixer takes its voices with it and the sources would
  // then no longer read as playing.
  for (AudioSource* a : LiveList<AudioSource>::All())
    if (a->loop && a->isPlaying() && !a->isPaused()) looping.push_back(a);
  Install(std::move(device));
  for (AudioSource* a : looping) a->RestartOnNewMixer();
  return true;
}

void Audio::OpenDeviceAfterFrames(int frames) {
  if (frames <= 0) {
    InstallDevice();
    return;
  }
  State().framesBeforeDevice = frames;
}

bool Audio::PollDevice() {
  AudioState& s = State();
  if (s.framesBeforeDevice < 0) return true;
  // After a request for 2 frames, the first poll leaves 1 and returns false; the second reaches 0
  // and opens the device. A failed open is not retried.
  if (--s.framesBeforeDevice > 0) return false;
  InstallDevice();
  return true;
}

void Audio::CancelPendingDevice() { State().framesBeforeDevice = -1; }

void Audio::SetDeviceOpener(DeviceOpener opener) { State().opener = std::move(opener); }

void Audio::Shutdown() {
  CancelPendingDevice();
  Install(nullptr);
  SdlMixer::ReleaseKeptAudio();
}

void Audio::SetMuted(bool muted) {
  // Remembered here as well as in the mixer, so that the next mixer installed inherits it.
  State().muted = muted;
  State().mixer->SetMuted(muted);
}

bool Audio::muted() { return State().muted; }

void Audio::SetStartObserver(StartObserver observer) { State().observer = std::move(observer); }

void Audio::NotifyStart(const AudioSource& source, bool oneShot) {
  if (State().observer) State().observer(source, oneShot);
}

void Audio::Reset() {
  AudioState& s = State();
  s.muted = false;
  s.observer = nullptr;
  s.opener = nullptr;
  s.framesBeforeDevice = -1;
  // Comes last because Install copies the mute flag, which must already be cleared.
  Install(nullptr);
}

}  // namespace engine
