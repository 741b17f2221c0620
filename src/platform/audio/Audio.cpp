#include "platform/audio/Audio.h"

#include <utility>

#include "platform/audio/ClipSynth.h"
#include "platform/audio/NullMixer.h"
#include "platform/audio/SdlMixer.h"

namespace engine {

namespace {
struct AudioState {
  std::unique_ptr<AudioMixer> mixer = std::make_unique<NullMixer>();
  bool muted = false;
  Audio::StartObserver observer;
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
