#pragma once
// The GPU copies of meshes and textures, made on first use and refreshed when a texture's
// pixels change. Entries whose mesh or texture is gone are freed by Sweep, so the cache never
// outgrows what the scenes hold.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace engine {

class GpuCache {
 public:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };

  GpuCache() = default;
  ~GpuCache() { Release(); }
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  const GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh);
  // The GL texture name for this texture, uploaded or refreshed as needed.
  unsigned TextureFor(const std::shared_ptr<Texture>& texture);
  // Frees entries whose source object no longer exists.
  void Sweep();
  // Frees everything (the context is about to go).
  void Release();

  std::size_t meshCount() const { return meshes_.size(); }
  std::size_t textureCount() const { return textures_.size(); }

 private:
  struct MeshEntry {
    std::weak_ptr<Mesh> source;
    GpuMesh gpu;
  };
  struct TextureEntry {
    std::weak_ptr<Texture> source;
    unsigned name = 0;
    std::uint64_t version = 0;
  };
  std::unordered_map<std::uint64_t, MeshEntry> meshes_;
  std::unordered_map<std::uint64_t, TextureEntry> textures_;
};

}  // namespace engine
