#include "platform/audio/Audio.h"

#include <future>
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
  std::future<std::unique_ptr<SdlMixer>> pendingDevice;
};

AudioState& State() {
  static AudioState state;
  return state;
}
}  // namespace

AudioMixer& Audio::mixer() { return *State().mixer; }

void Audio::Install(std::unique_ptr<AudioMixer> mixer) {
  AudioState& s = State();
  if (!mixer) mixer = std::make_unique<NullMixer>();
  mixer->SetMuted(s.muted);
  // The old mixer closes its device only after the new one is in place, so nothing ever sees an
  // empty access point.
  std::unique_ptr<AudioMixer> old = std::exchange(s.mixer, std::move(mixer));
  old.reset();
}

bool Audio::InstallDevice() {
  std::unique_ptr<SdlMixer> device = SdlMixer::Open();
  const bool opened = device != nullptr;
  if (device) device->WarmUp(ClipSynth::SharedClips());
  Install(std::move(device));
  return opened;
}

void Audio::OpenDeviceInBackground(const char* driver) {
  AudioState& s = State();
  if (s.pendingDevice.valid()) return;
  s.pendingDevice = std::async(std::launch::async, [driver] { return SdlMixer::Open(driver); });
}

bool Audio::PollDevice() {
  AudioState& s = State();
  if (!s.pendingDevice.valid()) return true;
  if (s.pendingDevice.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  std::unique_ptr<SdlMixer> device = s.pendingDevice.get();
  if (!device) return true;  // the mixer logged why; the null mixer plays on
  device->WarmUp(ClipSynth::SharedClips());
  // Music and loops started on the null mixer go on on the device.
  std::vector<AudioSource*> looping;
  for (AudioSource* a : LiveList<AudioSource>::All())
    if (a->loop && a->isPlaying() && !a->isPaused()) looping.push_back(a);
  Install(std::move(device));
  for (AudioSource* a : looping) a->RestartOnNewMixer();
  return true;
}

void Audio::AbandonDevice() {
  AudioState& s = State();
  if (s.pendingDevice.valid()) s.pendingDevice.wait();
  s.pendingDevice = {};
}

void Audio::SetMuted(bool muted) {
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
  Install(nullptr);
}

}  // namespace engine
