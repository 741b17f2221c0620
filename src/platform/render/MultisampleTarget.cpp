/*
 * Builds an offscreen framebuffer from two renderbuffers, colour and depth with stencil, and blits
 * its colour into other frames. Both ways of creating it first release what was held, then share
 * one builder, which records size and sample count only on success. The blits read that recorded
 * size and do nothing while no framebuffer exists.
 */
#include "platform/render/MultisampleTarget.h"

#include <algorithm>

#include "platform/render/GlApi.h"

namespace engine {

int MultisampleTarget::MostSamples() {
  // Starts at 1 so that a failed query, which writes nothing, makes Create refuse.
  GLint most = 1;
  gl::GetIntegerv(GL_MAX_SAMPLES, &most);
  return static_cast<int>(most);
}

bool MultisampleTarget::Create(int width, int height, int samples) {
  Release();
  samples = std::min(samples, MostSamples());
  if (samples < 2) return false;
  return Make(width, height, samples);
}

bool MultisampleTarget::CreateSingle(int width, int height) {
  Release();
  return Make(width, height, 1);
}

bool MultisampleTarget::Make(int width, int height, int samples) {
  auto storage = [&](GLenum format) {
    if (samples > 1)
      gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
      gl::RenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  };
  gl::GenRenderbuffers(1, &colorRb_);
  gl::BindRenderbuffer(GL_RENDERBUFFER, colorRb_);
  storage(GL_RGBA8);
  gl::GenRenderbuffers(1, &depthRb_);
  gl::BindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  storage(GL_DEPTH24_STENCIL8);
  gl::GenFramebuffers(1, &fbo_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthRb_);
  const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Leaves framebuffer 0 bound, not the caller's earlier one.
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  // Drains the errors a refused format or size raised, so later checks don't inherit them.
  while (gl::GetError() != GL_NO_ERROR) {
  }
  if (!complete) {
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  samples_ = samples;
  return true;
}

void MultisampleTarget::Release() {
  // The destructor comes here too, perhaps with no GL functions loaded; then the names are only
  // forgotten.
  if (gl::Loaded()) {
    if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
    if (colorRb_) gl::DeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) gl::DeleteRenderbuffers(1, &depthRb_);
  }
  fbo_ = colorRb_ = depthRb_ = 0;
  samples_ = 1;
}

void MultisampleTarget::ResolveInto(unsigned into) const {
  if (!fbo_) return;
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
  gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void MultisampleTarget::ScaleInto(unsigned into, int width, int height) const {
  if (!fbo_) return;
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
  // GL refuses to resize a multisampled source, so this needs a frame from CreateSingle. Both
  // blits leave their framebuffers bound.
  gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

}  // namespace engine
