#include "platform/render/Texture.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture::Texture(std::string name, Bitmap pixels)
    : name_(std::move(name)), pixels_(std::move(pixels)), id_(nextTextureId++) {}

void Texture::SetPixels(Bitmap pixels) {
  pixels_ = std::move(pixels);
  ++version_;
}

}  // namespace engine
