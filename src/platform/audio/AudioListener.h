#pragma once
// Where the player hears from: sources set to sound in 3D (spatialBlend above 0) grow quieter
// with their distance from it. The listener enabled last is the one heard through, so a
// cut-scene camera carrying one takes over while it is on and hands back when it goes.
#include "platform/core/Component.h"
#include "platform/core/LiveList.h"

namespace engine {

class AudioListener : public Live<AudioListener> {
 public:
  // The enabled listener that was enabled last; none: everything sounds as in 2D.
  static const AudioListener* Current() {
    const auto& all = LiveList<AudioListener>::All();
    return all.empty() ? nullptr : all.back();
  }
};

}  // namespace engine
