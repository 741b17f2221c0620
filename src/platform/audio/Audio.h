#pragma once
// The process-wide audio access point: which mixer plays (the device one when there is a
// device, the null one otherwise), the mute switch the window flips on focus loss, and the
// observer that hears every voice an AudioSource starts (the gameplay trace).
#include <functional>
#include <memory>

#include "platform/audio/AudioMixer.h"

namespace engine {

class AudioSource;

class Audio {
 public:
  using StartObserver = std::function<void(const AudioSource& source, bool oneShot)>;

  Audio() = delete;

  // The installed mixer; a NullMixer until something else is installed.
  static AudioMixer& mixer();
  // Replaces the mixer (a null pointer installs a fresh NullMixer). Voices of the old mixer end
  // with it; the mute state carries over.
  static void Install(std::unique_ptr<AudioMixer> mixer);
  // Installs the SDL mixer when an audio device opens, else a NullMixer (the SDL mixer logs
  // why). True when a device is in use.
  static bool InstallDevice();
  // The same without waiting: the device opens on a worker thread (SDL may wait long for a
  // device that never answers) and PollDevice, called once a frame, installs it when it is
  // there. Looping sounds already playing carry over to the device.
  static void OpenDeviceInBackground(const char* driver = nullptr);
  // True once no device open is pending any more (installed, or none answered).
  static bool PollDevice();
  // Waits for a pending open and drops its result (at shutdown).
  static void AbandonDevice();

  static void SetMuted(bool muted);
  static bool muted();

  // An empty observer removes it.
  static void SetStartObserver(StartObserver observer);
  static void NotifyStart(const AudioSource& source, bool oneShot);

  // A fresh NullMixer, unmuted, no observer: what a test starts from.
  static void Reset();
};

}  // namespace engine
