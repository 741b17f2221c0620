/*
 * Watches a camera object each frame and lends the model a clip and speed while that camera is
 * active.
 */
#include "missions/OpeningClip.h"

#include "platform/anim/JointAnimator.h"

namespace game {

void OpeningClip::Update() {
  engine::JointAnimator* m = model.get();
  if (!m) return;
  engine::SceneObject* cam = camera.get();
  const bool on = cam && cam->activeInHierarchy();
  if (on && !shown_) {
    shown_ = true;
    paceBefore_ = m->speed;
    m->speed = pace;
    m->Play(clip);
  } else if (!on && shown_) {
    m->speed = paceBefore_;
    m->FollowAnimator();
    // shown_ stays true, so the clip is started for one opening only.
    SetEnabled(false);
  }
}

}  // namespace game
