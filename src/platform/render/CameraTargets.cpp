/*
 * Keeps one framebuffer per target texture, found by the texture's id, and rebuilds it when the
 * texture's GL name or size changes. Begin binds and clears the frame, the caller draws, and End
 * resolves the picture; drawing_ carries the frame from one to the other. The frames hold their
 * textures weakly, so they don't keep them alive.
 */
#include "platform/render/CameraTargets.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/GpuCache.h"

namespace engine {

// Zeroing the names makes a second call harmless and makes Begin build the frame anew.
void CameraTargets::Free(Frame& f) {
  if (f.fbo) gl::DeleteFramebuffers(1, &f.fbo);
  if (f.depthRb) gl::DeleteRenderbuffers(1, &f.depthRb);
  f.multisample.Release();
  f.fbo = f.depthRb = 0;
  f.colorName = 0;
}

bool CameraTargets::Make(Frame& f, unsigned colorName, int width, int height, int samples) {
  Free(f);
  f.colorName = colorName;
  f.width = width;
  f.height = height;
  gl::GenRenderbuffers(1, &f.depthRb);
  gl::BindRenderbuffer(GL_RENDERBUFFER, f.depthRb);
  gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  gl::GenFramebuffers(1, &f.fbo);
  gl::BindFramebuffer(GL_FRAMEBUFFER, f.fbo);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorName, 0);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              f.depthRb);
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    Free(f);
    return false;
  }
  // Without multisampled targets the picture is drawn straight into the texture.
  f.multisample.Create(width, height, samples);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  // Empties GL's error queue, so errors raised during setup aren't reported by a later check
  // elsewhere.
  while (gl::GetError() != GL_NO_ERROR) {
  }
  return true;
}

bool CameraTargets::Begin(GpuCache& cache, const std::shared_ptr<Texture>& target, int samples,
                          glm::vec4 clear) {
  drawing_ = nullptr;
  if (!target || !target->renderTarget()) return false;
  Frame& f = frames_[target->id()];
  // A failed frame isn't tried again while its entry exists, which keeps the log to one line per
  // texture.
  if (f.failed) return false;
  f.source = target;
  const unsigned colorName = cache.TextureFor(target);
  if (!f.fbo || f.colorName != colorName || f.width != target->width() ||
      f.height != target->height()) {
    if (!Make(f, colorName, target->width(), target->height(), samples)) {
      Log::Error("render: camera picture \"" + target->name() +
                 "\" cannot be drawn into; it stays empty");
      f.failed = true;
      return false;
    }
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, f.multisample.made() ? f.multisample.framebuffer() : f.fbo);
  gl::Viewport(0, 0, f.width, f.height);
  gl::ClearColor(clear.r, clear.g, clear.b, clear.a);
  // glClear obeys the depth mask: if earlier drawing had left it off, the old depth values would
  // stay.
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Set only on success, so End after a failed Begin resolves nothing. The pointer survives later
  // insertions into the map, but not the erasing of its entry.
  drawing_ = &f;
  return true;
}

void CameraTargets::End() {
  if (drawing_) drawing_->multisample.ResolveInto(drawing_->fbo);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  drawing_ = nullptr;
}

// Call it outside Begin and End, since erasing the frame being drawn would leave drawing_
// dangling.
void CameraTargets::Sweep() {
  for (auto it = frames_.begin(); it != frames_.end();) {
    if (it->second.source.expired()) {
      Free(it->second);
      it = frames_.erase(it);
    } else {
      ++it;
    }
  }
}

void CameraTargets::Release() {
  // The destructor also ends up here, possibly with no GL functions loaded to call.
  if (gl::Loaded())
    for (auto& [id, f] : frames_) Free(f);
  frames_.clear();
  drawing_ = nullptr;
}

}  // namespace engine
