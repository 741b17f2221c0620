/*
 * Hands each texture an id from one atomic counter, so textures created on different threads still
 * get different ids.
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
  // A zero or negative size becomes 1, so the target never has an empty side.
  t->targetWidth_ = std::max(width, 1);
  t->targetHeight_ = std::max(height, 1);
  t->wrap = Wrap::Clamp;
  return t;
}

void Texture::SetPixels(Bitmap pixels) {
  pixels_ = std::move(pixels);
  ++version_;
}

}  // namespace engine
