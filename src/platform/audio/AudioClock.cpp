/*
 * Passes each frame's unscaled time to whichever mixer is installed at that moment, so mixer swaps
 * need no re-registration.
 */
#include "platform/audio/AudioClock.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {

void AudioClock::BeginFrame() { Audio::mixer().Advance(Time::unscaledDeltaTime()); }

void AudioClock::Ensure() { Engine::Get().System<AudioClock>(); }

}  // namespace engine
