#pragma once
// Streams textured, coloured quads and triangles (particles, trails, the interface) to the GPU
// in as few draw calls as the texture and blend changes allow.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/ShaderProgram.h"

namespace engine {

class SpriteBatch {
 public:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  enum class Blend { Alpha, Additive };

  bool Create(bool gles);
  void Release();

  // Starts a run of drawing with this view-projection; the GL depth state is the caller's.
  void Begin(const glm::mat4& viewProjection);
  void SetTexture(unsigned texture);
  void SetBlend(Blend blend);
  // Corners in order around the quad.
  void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
  void Flush();
  void End() { Flush(); }

  int drawCalls() const { return drawCalls_; }
  void ResetCounters() { drawCalls_ = 0; }

 private:
  ShaderProgram shader_;
  unsigned vao_ = 0, vbo_ = 0;
  std::vector<Vertex> vertices_;
  unsigned texture_ = 0;
  Blend blend_ = Blend::Alpha;
  int drawCalls_ = 0;
};

}  // namespace engine
