/*
 * Numbers voices from one process-wide counter, starting at 1 because 0 is kNoVoice.
 */
#include "platform/audio/AudioMixer.h"

namespace engine {

VoiceId AudioMixer::NextVoiceId() {
  static VoiceId next = kNoVoice;
  return ++next;
}

}  // namespace engine
