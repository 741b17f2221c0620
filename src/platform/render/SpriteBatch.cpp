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

// Flush well before the vertex count gets large enough to stall a mobile driver.
constexpr std::size_t kMaxVertices = 6 * 4096;

}  // namespace

bool SpriteBatch::Create(bool gles) {
  if (!shader_.Build("sprite", kVertex, kFragment, gles)) return false;
  gl::GenVertexArrays(1, &vao_);
  gl::BindVertexArray(vao_);
  gl::GenBuffers(1, &vbo_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
  gl::BindVertexArray(0);
  vertices_.reserve(kMaxVertices);
  return true;
}

void SpriteBatch::Release() {
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
  if (vbo_) gl::DeleteBuffers(1, &vbo_);
  vao_ = vbo_ = 0;
  shader_.Release();
  vertices_.clear();
}

void SpriteBatch::Begin(const glm::mat4& viewProjection) {
  vertices_.clear();
  shader_.Use();
  shader_.Set("uViewProj", viewProjection);
  shader_.Set("uTex", 0);
  texture_ = 0;
  blend_ = Blend::Alpha;
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void SpriteBatch::SetTexture(unsigned texture) {
  if (texture == texture_) return;
  Flush();
  texture_ = texture;
}

void SpriteBatch::SetBlend(Blend blend) {
  if (blend == blend_) return;
  Flush();
  blend_ = blend;
}

void SpriteBatch::Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  if (vertices_.size() + 6 > kMaxVertices) Flush();
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void SpriteBatch::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  if (vertices_.size() + 3 > kMaxVertices) Flush();
  vertices_.insert(vertices_.end(), {a, b, c});
}

void SpriteBatch::Flush() {
  if (vertices_.empty()) return;
  if (blend_ == Blend::Additive)
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE);
  else
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, texture_);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Orphan the old storage so the driver need not wait for the previous draw.
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
  gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  gl::BindVertexArray(0);
  ++drawCalls_;
  vertices_.clear();
}

}  // namespace engine
