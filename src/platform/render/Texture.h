#pragma once
// An image that materials sample. The pixels live on the CPU; the renderer uploads them on first
// use and again whenever the version changes, so a texture can be built and inspected headless.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/render/Bitmap.h"

namespace engine {

class Texture {
 public:
  enum class Filter { Nearest, Linear };
  enum class Wrap { Repeat, Clamp };

  Texture(std::string name, Bitmap pixels);
  static std::shared_ptr<Texture> Create(std::string name, Bitmap pixels) {
    return std::make_shared<Texture>(std::move(name), std::move(pixels));
  }
  // A texture a camera draws into (Camera::targetTexture): its pixels live on the GPU only, its
  // rows run bottom up as GL draws them, and it never wraps.
  static std::shared_ptr<Texture> CreateRenderTarget(std::string name, int width, int height);
  // A texture of a known size whose pixels `draw` makes on their first read, on whichever
  // thread reads them first (the interface's atlas: a headless run never needs its pixels).
  static std::shared_ptr<Texture> CreateDrawnOnUse(std::string name, int width, int height,
                                                   std::function<Bitmap()> draw);

  const std::string& name() const { return name_; }
  int width() const { return sized_ ? targetWidth_ : pixels_.width; }
  int height() const { return sized_ ? targetHeight_ : pixels_.height; }
  bool renderTarget() const { return renderTarget_; }
  const Bitmap& pixels() const;
  // Replacing the pixels bumps the version, which makes the renderer upload them again.
  void SetPixels(Bitmap pixels);
  std::uint64_t version() const { return version_; }
  // Stable for the life of the texture; the renderer keys its GPU copies on it.
  std::uint64_t id() const { return id_; }

  Filter filter = Filter::Linear;
  Wrap wrap = Wrap::Repeat;
  // Off for pictures drawn near their own size (text): no smaller copies to make, and making
  // them on a software rasteriser stops the frame being drawn until it has caught up.
  bool mipmaps = true;

 private:
  std::string name_;
  mutable Bitmap pixels_;  // drawn on first read when made by CreateDrawnOnUse
  std::uint64_t version_ = 1;
  std::uint64_t id_;
  bool renderTarget_ = false;
  bool sized_ = false;  // the size below holds, not the pixels' (a target, pixels still to draw)
  int targetWidth_ = 0, targetHeight_ = 0;
  mutable std::once_flag drawn_;
  mutable std::function<Bitmap()> draw_;
};

}  // namespace engine
