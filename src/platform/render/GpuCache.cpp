/*
 * Copies meshes and textures into GL objects the first time they are asked for and hands back the
 * same objects afterwards. Entries are keyed by the source's id and hold only a weak pointer to
 * it, so the cache keeps no mesh or texture alive; Sweep later finds the expired pointers and
 * deletes their GL objects. A mesh is uploaded once, while a texture is uploaded again whenever
 * its version differs from the stored one. MeshFor, TextureFor and Sweep call GL without a check,
 * so they need loaded functions and a current context; Release tests for the former itself.
 */
#include "platform/render/GpuCache.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/GlApi.h"

namespace engine {

namespace {

// The smaller copies of a texture, made here rather than by glGenerateMipmap: on a software
// rasteriser that is a draw whose shaders the driver compiles first, tens of milliseconds on
// the first frame. Each texel is the mean of the two by two it covers, as the driver's is.
void UploadMipLevels(const Bitmap& base) {
  // The two buffers swap roles at each level: last holds the level just made, which from reads
  // while to is refilled. A 4 by 1 base gives 2 by 1, then 1 by 1, where the loop ends.
  std::vector<std::uint8_t> last, to;
  const std::uint8_t* from = base.rgba.data();
  int w = base.width, h = base.height;
  for (int level = 1; w > 1 || h > 1; ++level) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    to.assign(static_cast<std::size_t>(nw) * nh * 4, 0);
    for (int y = 0; y < nh; ++y) {
      // Clamping repeats the only row or column once a side is down to 1. An odd side loses its
      // last one: a width of 5 gives 2 texels, from columns 0 to 3.
      const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
      for (int x = 0; x < nw; ++x) {
        const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
        const std::size_t a = (static_cast<std::size_t>(y0) * w + x0) * 4,
                          b = (static_cast<std::size_t>(y0) * w + x1) * 4,
                          c = (static_cast<std::size_t>(y1) * w + x0) * 4,
                          d = (static_cast<std::size_t>(y1) * w + x1) * 4;
        std::uint8_t* out = &to[(static_cast<std::size_t>(y) * nw + x) * 4];
        // The + 2 rounds to nearest: 1, 2, 2 and 2 sum to 7 and give 2, not 1.
        for (int k = 0; k < 4; ++k)
          out[k] = static_cast<std::uint8_t>((from[a + k] + from[b + k] + from[c + k] + from[d + k] + 2) / 4);
      }
    }
    gl::TexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, to.data());
    last.swap(to);
    from = last.data();
    w = nw;
    h = nh;
  }
}

void Free(GpuCache::GpuMesh& m) {
  if (m.vao) gl::DeleteVertexArrays(1, &m.vao);
  if (m.vbo) gl::DeleteBuffers(1, &m.vbo);
  if (m.ibo) gl::DeleteBuffers(1, &m.ibo);
  m = {};
}
}  // namespace

// A cached mesh is returned without looking at its data again. The reference points into the map
// and lasts until Sweep or Release removes the entry; adding other meshes does not move it.
const GpuCache::GpuMesh& GpuCache::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  auto it = meshes_.find(mesh->id());
  if (it != meshes_.end()) return it->second.gpu;
  GpuMesh g;
  gl::GenVertexArrays(1, &g.vao);
  gl::BindVertexArray(g.vao);
  gl::GenBuffers(1, &g.vbo);
  gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
  const auto& v = mesh->vertices();
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Mesh::Vertex)),
                 v.data(), GL_STATIC_DRAW);
  gl::GenBuffers(1, &g.ibo);
  // The vertex array records this binding, so it must be made while the array is bound.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  const auto& idx = mesh->indices();
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
  const GLsizei stride = sizeof(Mesh::Vertex);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, normal)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, uv)));
  gl::BindVertexArray(0);
  g.indexCount = static_cast<int>(idx.size());
  auto& entry = meshes_[mesh->id()];
  entry.source = mesh;
  entry.gpu = g;
  return entry.gpu;
}

// A new entry starts with name 0; testing the name keeps it from passing as uploaded if the
// texture's version is 0 too. A cached name is returned without being bound, so the caller must
// bind it.
unsigned GpuCache::TextureFor(const std::shared_ptr<Texture>& texture) {
  TextureEntry& e = textures_[texture->id()];
  if (e.name && e.version == texture->version()) return e.name;
  e.source = texture;
  if (!e.name) gl::GenTextures(1, &e.name);
  gl::BindTexture(GL_TEXTURE_2D, e.name);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const Bitmap& b = texture->pixels();
  if (texture->renderTarget()) {
    // Storage only: a camera draws the pixels every frame, so no mip levels to keep up.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mip levels, and a texture with level 0 alone would be
    // incomplete under it.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.version = texture->version();
    return e.name;
  }
  if (b.empty()) {
    // One white texel leaves a tint unchanged, and at 1 by 1 it is a complete mip chain by itself.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  } else {
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, b.width, b.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   b.rgba.data());
  }
  const bool linear = texture->filter == Texture::Filter::Linear;
  if (texture->mipmaps && !b.empty()) UploadMipLevels(b);
  // The nearest mip level costs far less than blending two on a software rasteriser, and the
  // difference hardly shows on these textures.
  const GLint minify = !linear             ? GL_NEAREST
                       : !texture->mipmaps ? GL_LINEAR
                                           : GL_LINEAR_MIPMAP_NEAREST;
  // Filter and wrap are read only during an upload, so a later change to them reaches GL when the
  // version next changes.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  const GLint wrap = texture->wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  e.version = texture->version();
  return e.name;
}

void GpuCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      Free(it->second.gpu);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      if (it->second.name) gl::DeleteTextures(1, &it->second.name);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuCache::Release() {
  // The maps are emptied even when no GL call can be made, so a second Release, such as the
  // destructor's, finds nothing to delete.
  if (gl::Loaded()) {
    for (auto& [id, e] : meshes_) Free(e.gpu);
    for (auto& [id, e] : textures_)
      if (e.name) gl::DeleteTextures(1, &e.name);
  }
  meshes_.clear();
  textures_.clear();
}

}  // namespace engine
