#pragma once
// Interface pictures by name, as Image::sprite names them. The game's own pictures are
// generated: the interface style's panels, buttons, bars, stick and icons live in one atlas
// (IconAtlas), a few full pictures in textures of their own; scene builders may register more.
// An unknown name draws a plain rectangle.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/Texture.h"

namespace engine {

// A picture: a texture, or a region of one (texture coordinates with v = 0 at the top row).
struct Sprite {
  std::shared_ptr<Texture> texture;
  glm::vec2 uvMin{0.f};
  glm::vec2 uvMax{1.f};
  // For sliced drawing: texels at the left, bottom, right and top edges that keep their size
  // when the picture is stretched (the rounded corners of a panel).
  glm::vec4 border{0.f};
  // Size of the region in texels.
  glm::vec2 texels() const;
};

class SpriteLibrary {
 public:
  // Built in: the style's sprites and icons (see UiStyle), and "Circle" (round buttons), "Ring",
  // "RoundedRect", "MiniMap" and "Crosshair" as whole textures.
  static std::optional<Sprite> FindSprite(const std::string& name);
  // The texture of a sprite (the whole atlas for an atlas region); null when unknown.
  static std::shared_ptr<Texture> Find(const std::string& name);
  // A render target registers the right way up (its rows run bottom up).
  static void Register(const std::string& name, std::shared_ptr<Texture> texture);
  static void Register(const std::string& name, Sprite sprite);
  // Draws the built-in pictures now, the atlas's pixels too, if not yet (they take tens of
  // milliseconds): a worker can have them ready before the first interface is drawn; a lookup
  // meanwhile waits for the library, an upload for the atlas's pixels.
  static void Warm();
};

}  // namespace engine
