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
  // Installs the device mixer when an audio device opens, else a NullMixer (the SDL mixer logs
  // why). True when a device is in use. Looping sounds already playing carry over to the device.
  static bool InstallDevice();
  // The same, put off until this many frames have been shown, so the window's first frames never
  // wait on the device. It opens on this (the main) thread inside PollDevice: SDL's sub-systems
  // may not be started or stopped on two threads at once.
  static void OpenDeviceAfterFrames(int frames);
  // Called once after every shown frame: opens a put-off device when its frame has come. True
  // once no open is pending any more.
  static bool PollDevice();
  // Drops a put-off open that has not happened yet (the window is closing).
  static void CancelPendingDevice();
  // What opening the device does; an empty opener restores the SDL mixer on the system's driver.
  using DeviceOpener = std::function<std::unique_ptr<AudioMixer>()>;
  static void SetDeviceOpener(DeviceOpener opener);
  // The mixer gone and SDL's audio released (at exit).
  static void Shutdown();

  static void SetMuted(bool muted);
  static bool muted();

  // An empty observer removes it.
  static void SetStartObserver(StartObserver observer);
  static void NotifyStart(const AudioSource& source, bool oneShot);

  // A fresh NullMixer, unmuted, no observer: what a test starts from.
  static void Reset();
};

}  // namespace engine
