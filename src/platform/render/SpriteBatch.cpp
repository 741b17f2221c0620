/*
 * Collects vertices on the CPU and cuts them into draws wherever the texture or blend mode
 * changes, then uploads them together and replays the draws in the order they were submitted. A
 * run goes Begin, state and shapes, End. Each draw is only a range into the shared vertex list, so
 * nothing reaches the GPU before End.
 */
#include "platform/render/SpriteBatch.h"

#include <cstddef>

#include "platform/render/GlApi.h"

namespace engine {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = texture(uTex, vUv) * vColor;
}
)";

}  // namespace

bool SpriteBatch::Create(bool gles) {
  if (!shader_.Build("sprite", kVertex, kFragment, gles)) return false;
  gl::GenVertexArrays(kBuffers, vaos_);
  gl::GenBuffers(kBuffers, vbos_);
  const GLsizei stride = sizeof(Vertex);
  // Each vertex array remembers its own buffer and layout, so End can switch buffers without
  // describing the attributes again.
  for (int i = 0; i < kBuffers; ++i) {
    gl::BindVertexArray(vaos_[i]);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbos_[i]);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, color)));
  }
  gl::BindVertexArray(0);
  return true;
}

void SpriteBatch::Release() {
  if (vaos_[0]) gl::DeleteVertexArrays(kBuffers, vaos_);
  if (vbos_[0]) gl::DeleteBuffers(kBuffers, vbos_);
  for (int i = 0; i < kBuffers; ++i) vaos_[i] = vbos_[i] = 0;
  shader_.Release();
  vertices_.clear();
  draws_.clear();
}

// Vertices left from a run that never reached End are dropped here.
void SpriteBatch::Begin(const glm::mat4& viewProjection) {
  viewProjection_ = viewProjection;
  vertices_.clear();
  draws_.clear();
  drawnUpTo_ = 0;
  texture_ = 0;
  blend_ = Blend::Alpha;
}

void SpriteBatch::SetTexture(unsigned texture) {
  if (texture == texture_) return;
  // The pending vertices belong to the old texture, so they are closed into a draw before it
  // changes; SetBlend does the same.
  Flush();
  texture_ = texture;
}

void SpriteBatch::SetBlend(Blend blend) {
  if (blend == blend_) return;
  Flush();
  blend_ = blend;
}

// Splits the quad along the a-c diagonal into a, b, c and a, c, d, so four corners become six
// vertices.
void SpriteBatch::Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void SpriteBatch::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  vertices_.insert(vertices_.end(), {a, b, c});
}

// With 6 vertices already closed and 18 in the list, this records first 6, count 12. Without new
// vertices it records nothing, so changing state repeatedly makes no empty draws.
void SpriteBatch::Flush() {
  if (vertices_.size() == drawnUpTo_) return;
  draws_.push_back({texture_, blend_, static_cast<int>(drawnUpTo_),
                    static_cast<int>(vertices_.size() - drawnUpTo_)});
  drawnUpTo_ = vertices_.size();
}

void SpriteBatch::End() {
  Flush();
  if (draws_.empty()) return;
  // Slots go 0, 1, 2, 3, 0; an empty run has already returned and uses none up.
  const int slot = next_;
  next_ = (next_ + 1) % kBuffers;
  shader_.Use();
  shader_.Set("uViewProj", viewProjection_);
  shader_.Set("uTex", 0);
  gl::Enable(GL_BLEND);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindVertexArray(vaos_[slot]);
  // The vertex array does not carry the array-buffer binding, so the upload needs it set
  // explicitly.
  gl::BindBuffer(GL_ARRAY_BUFFER, vbos_[slot]);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
  for (const Draw& d : draws_) {
    if (d.blend == Blend::Additive)
      gl::BlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::BindTexture(GL_TEXTURE_2D, d.texture);
    gl::DrawArrays(GL_TRIANGLES, d.first, d.count);
    ++drawCalls_;
  }
  gl::BindVertexArray(0);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  vertices_.clear();
  draws_.clear();
  drawnUpTo_ = 0;
}

}  // namespace engine
