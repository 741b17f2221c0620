#pragma once
// Draws a mesh with a material at its object's transform. Disabling the component or
// deactivating the object hides it; the material is shared, not copied.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/LiveList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshRenderer : public Live<MeshRenderer> {
 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> sharedMaterial;
  // Beyond this distance from the camera the mesh is not drawn: small pieces (street furniture,
  // road paint) vanish long before the fog would hide them, which spares their vertices.
  float cullDistance = 0.f;  // 0 = only the frustum and the fog decide

  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
      : mesh(std::move(m)), sharedMaterial(std::move(mat)) {}

  // What the renderer checks before drawing.
  bool visible() const { return mesh && sharedMaterial && isActiveAndEnabled(); }
};

}  // namespace engine
