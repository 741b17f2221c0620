/*
 * Hides a marker by switching off only the renderer on child index 1, and treats a missing child
 * and a missing renderer as the same failure.
 */
#include "level/MarkerMesh.h"

#include "platform/render/MeshRenderer.h"

namespace game {

bool MarkerMesh::Hide(engine::SceneObject& marker) {
  engine::SceneObject* mesh = marker.child(1);
  engine::MeshRenderer* renderer = mesh ? mesh->Get<engine::MeshRenderer>() : nullptr;
  if (!renderer) {
    engine::Log::Error("marker '" + marker.name() +
                       "' has no renderer on its second child; it stays visible");
    return false;
  }
  renderer->SetEnabled(false);
  return true;
}

}  // namespace game
