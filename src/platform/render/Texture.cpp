/*
 * Creates textures whose pixels are given at once, drawn by a callback on first read, or left
 * empty for a render target, each with its own id.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture::Texture(std::string name, Bitmap pixels)
    : name_(std::move(name)), pixels_(std::move(pixels)), id_(nextTextureId++) {}

std::shared_ptr<Texture> Texture::CreateRenderTarget(std::string name, int width, int height) {
  auto t = Create(std::move(name), Bitmap());
  t->renderTarget_ = true;
  t->sized_ = true;
  t->targetWidth_ = std::max(width, 1);
  t->targetHeight_ = std::max(height, 1);
  t->wrap = Wrap::Clamp;
  return t;
}

std::shared_ptr<Texture> Texture::CreateDrawnOnUse(std::string name, int width, int height,
                                                   std::function<Bitmap()> draw) {
  auto t = Create(std::move(name), Bitmap());
  t->sized_ = true;
  t->targetWidth_ = std::max(width, 0);
  t->targetHeight_ = std::max(height, 0);
  t->draw_ = std::move(draw);
  return t;
}

const Bitmap& Texture::pixels() const {
  // Concurrent readers wait here until the first has finished drawing. Clearing the callback
  // afterwards frees whatever it captured.
  std::call_once(drawn_, [this] {
    if (!draw_) return;
    pixels_ = draw_();
    draw_ = nullptr;
  });
  return pixels_;
}

void Texture::SetPixels(Bitmap pixels) {
  std::call_once(drawn_, [] {});  // pixels still to be drawn never replace these
  draw_ = nullptr;
  pixels_ = std::move(pixels);
  // The new pixels now give the size, except on a render target, which keeps its declared one.
  sized_ = renderTarget_;
  ++version_;
}

}  // namespace engine
