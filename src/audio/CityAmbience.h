#pragma once
// The city heard under the loading cover and a level's opening: traffic, wind, a siren far off.
// A bed of its own beside the sound manager's sources (it stands in for none of them and never
// shows in the gameplay trace), at a share of the effects volume that follows the slider as it
// moves. Once play begins it sinks to a murmur under the gameplay music.
#include "platform/core/Core.h"

namespace engine {
class AudioSource;
}

namespace game {

class CityAmbience : public engine::Component {
 public:
  // Shares of the effects volume.
  static constexpr float kUnderCover = 0.6f;
  static constexpr float kInPlay = 0.2f;
  static constexpr float kFadeSeconds = 1.5f;

  engine::Ref<engine::AudioSource> source{"source"};
  // Off where no level is played under it (the loading scene): it stays at its cover level.
  bool sinksInPlay = true;

  // Makes the source on host, with the city's clip, looping, out of the trace.
  static CityAmbience& Build(engine::SceneObject& host, bool sinksInPlay);

  void Start() override;
  void Update() override;
  float share() const { return share_; }
  // The routing flags lead into a level (not the menus): the city is what the player hears.
  static bool LevelAhead();
  // The effects volume as the player set it: the live sound manager's, else the saved one.
  static float EffectsVolume();

 private:
  void Apply();
  float share_ = kUnderCover;
};

}  // namespace game
