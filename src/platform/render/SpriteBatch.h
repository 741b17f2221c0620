#pragma once
// Streams textured, coloured quads and triangles (particles, trails, the interface) to the GPU
// in as few draw calls as the texture and blend changes allow. A run's vertices go up in one
// upload at its end, into a buffer no earlier draw of the frame uses: rewriting a buffer the
// frame still reads makes a software rasteriser finish the whole frame first.
#include <cstddef>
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
  // Closes the current draw (texture and blend); the draws go to the GPU at End.
  void Flush();
  void End();

  int drawCalls() const { return drawCalls_; }
  void ResetCounters() { drawCalls_ = 0; }

 private:
  struct Draw {
    unsigned texture;
    Blend blend;
    int first, count;
  };
  static constexpr int kBuffers = 4;

  ShaderProgram shader_;
  unsigned vaos_[kBuffers] = {}, vbos_[kBuffers] = {};
  int next_ = 0;
  glm::mat4 viewProjection_{1.f};
  std::vector<Vertex> vertices_;
  std::vector<Draw> draws_;
  std::size_t drawnUpTo_ = 0;  // vertices already closed into a draw
  unsigned texture_ = 0;
  Blend blend_ = Blend::Alpha;
  int drawCalls_ = 0;
};

}  // namespace engine
