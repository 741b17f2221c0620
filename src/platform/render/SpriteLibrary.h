#pragma once
// Interface pictures by name, as Image::sprite names them. The game's own pictures are
// generated; scene builders may register more. An unknown name draws a plain rectangle.
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace engine {

class SpriteLibrary {
 public:
  // Built in: "Circle" (round buttons, the stick), "Ring" (the stick's base), "RoundedRect"
  // (panels, buttons), "MiniMap" (the mini-map's street grid), "Crosshair".
  static std::shared_ptr<Texture> Find(const std::string& name);
  static void Register(const std::string& name, std::shared_ptr<Texture> texture);
};

}  // namespace engine
