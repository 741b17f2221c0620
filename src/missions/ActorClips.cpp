/*
 * Compares the playing clip's name with the last one seen and acts only on a change.
 */
#include "missions/ActorClips.h"

#include "platform/anim/Animation.h"
#include "platform/anim/JointAnimator.h"

namespace game {

void ActorClips::Update() {
  engine::Animation* a = animation.get();
  engine::JointAnimator* m = model.get();
  if (!a || !m || !a->isPlaying()) return;
  const std::string& playing = a->playingClip();
  if (playing == shown_) return;
  // Recorded even when the map has no entry, so an unmapped clip is looked up once, not every
  // frame.
  shown_ = playing;
  if (auto it = clips.find(playing); it != clips.end()) m->Play(it->second);
}

}  // namespace game
