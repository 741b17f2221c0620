#include "menus/TextPageHandler.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "menus/MenuLinks.h"
#include "platform/ui/Canvas.h"

namespace game {

namespace {
void Click() {
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayButtonClickSound();
}
}  // namespace

void TextPageHandler::BackClicked() {
  Click();
  gameObject().SetActive(false);
}

void TextPageHandler::OpenAddressClicked() {
  Click();
  if (!addressSetting.empty()) MenuLinks::Open(addressSetting.c_str());
}

void TextPageHandler::KeepClearOfTheBanner() {
  engine::RectTransform* rt = panel.get();
  const engine::Canvas* canvas = gameObject().GetInParent<engine::Canvas>();
  if (!rt || !canvas) return;
  const float scale = canvas->scaleFactor();
  if (scale == laidOutScale_ || !(scale > 0.f)) return;
  laidOutScale_ = scale;
  const float top = std::max(margin, kBannerPixels / scale + margin * 0.5f);
  rt->sizeDelta = {-2.f * margin, -(top + margin)};
  rt->anchoredPosition = {0.f, (margin - top) * 0.5f};
}

}  // namespace game
