#pragma once
// Draws every active canvas over the 3D picture, bottom canvas first, then the ad SDK's
// overlays on top of everything. Canvas units are scaled to
// the window the way the canvas says (its reference resolution against the screen), then to the
// framebuffer's pixels.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/AdOverlay.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/DrawItem.h"

namespace engine {

class SpriteBatch;
class GpuCache;

class UiPainter {
 public:
  bool Create() { return text_.Open(); }
  void Release(GpuCache& cache);

  // width/height: framebuffer pixels; pixelRatio: framebuffer pixels per logical pixel;
  // logicalSize: the window in logical pixels (the units of pointer positions).
  void Draw(SpriteBatch& batch, GpuCache& cache, int width, int height, float pixelRatio,
            glm::vec2 logicalSize);

  TextRenderer& text() { return text_; }

 private:
  void DrawImage(const DrawItem& item, float scale);
  void DrawText(const DrawItem& item, float scale);
  void Radial(const DrawItem& item, float scale, const Sprite& sprite);
  void Sliced(const UiRect& rect, float scale, const Sprite& sprite, glm::vec4 color);
  // The keyboard and pad focus, around the focused control, over every canvas.
  void DrawFocusFrame(float pixelRatio);
  void Rect(glm::vec2 p0, glm::vec2 p1, glm::vec4 color);

  TextRenderer text_;
  AdOverlay ads_;
  std::vector<DrawItem> items_;
  SpriteBatch* batch_ = nullptr;
  GpuCache* cache_ = nullptr;
};

}  // namespace engine
