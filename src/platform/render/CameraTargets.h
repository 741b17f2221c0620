#pragma once
// The frames that cameras with a target texture draw into: one framebuffer per texture with its
// own depth buffer, multisampled when the context offers it and resolved into the texture once
// the camera's picture is drawn. Frames of textures that are gone are freed by Sweep.
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <unordered_map>

#include "platform/render/MultisampleTarget.h"
#include "platform/render/Texture.h"

namespace engine {

class GpuCache;

class CameraTargets {
 public:
  CameraTargets() = default;
  ~CameraTargets() { Release(); }
  CameraTargets(const CameraTargets&) = delete;
  CameraTargets& operator=(const CameraTargets&) = delete;

  // Binds the frame of this render target for drawing, with the viewport over all of it,
  // cleared to clear (alpha kept). False, with one log line per texture, when it cannot be made.
  bool Begin(GpuCache& cache, const std::shared_ptr<Texture>& target, int samples, glm::vec4 clear);
  // The picture is drawn: resolve it into the texture. Leaves no framebuffer bound.
  void End();
  void Sweep();
  // Frees everything (the context is about to go).
  void Release();

  std::size_t count() const { return frames_.size(); }

 private:
  struct Frame {
    std::weak_ptr<Texture> source;
    unsigned colorName = 0;  // the texture's GL name the frame was made for
    unsigned fbo = 0, depthRb = 0;
    MultisampleTarget multisample;  // drawn into, then resolved into fbo, when the GPU allows
    int width = 0, height = 0;
    bool failed = false;
  };
  static bool Make(Frame& f, unsigned colorName, int width, int height, int samples);
  static void Free(Frame& f);

  std::unordered_map<std::uint64_t, Frame> frames_;
  Frame* drawing_ = nullptr;
};

}  // namespace engine
