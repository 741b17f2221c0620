/*
 * Shows elapsed time divided by `seconds`: at 4, one second gives 0.25. Zero or less shows a full
 * bar.
 */
#include "menus/SplashProgress.h"

#include <algorithm>

#include "platform/ui/Image.h"

namespace game {

void SplashProgress::Start() {
  startedAt_ = engine::Time::time();
  fill->SetFillAmount(0.f);
}

void SplashProgress::Update() {
  const double elapsed = engine::Time::time() - startedAt_;
  fill->SetFillAmount(seconds > 0.f ? static_cast<float>(elapsed / seconds) : 1.f);
}

}  // namespace game
