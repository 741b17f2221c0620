#pragma once
// One texture holding every picture of the interface style: the icons (fly, fire, rocket, gun,
// shield, pick-up, punch, pause, coin, bars ...) and the panel, button, bar, frame, stick and
// glow sprites. Each is a vector shape rasterised once, white with an anti-aliased edge, so the
// widget's colour tints it and one texture serves the whole interface (few draw calls).
#include <map>
#include <memory>
#include <string>

#include "platform/render/SpriteLibrary.h"

namespace engine {

class IconAtlas {
 public:
  static constexpr int kCell = 128;  // texels per cell, padding included
  static constexpr int kPad = 4;     // transparent texels around each picture

  // Built on first use; the same pixels every run.
  static const IconAtlas& Get();

  std::shared_ptr<Texture> texture;
  // By sprite name: icons as UiStyle::Icon(name), sprites by their UiStyle names.
  std::map<std::string, Sprite> regions;
};

}  // namespace engine
