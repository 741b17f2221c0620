#pragma once
// Shows a model of the kit on its object. The model's joints are child objects named as in the
// model (roots directly under this object), so animation, the game (a lean on "RootBone", a gun
// held under "HandR") and the camera ("head") reach them like any transform. Every frame the
// renderer turns the joints into matrices for rigid skinning; renderers showing the same model
// draw together, instanced. Enabled renderers sit on a live list, so drawing never scans the
// scene.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/model/Model.h"
#include "platform/render/SeeThrough.h"

namespace engine {

class Material;
class Texture;

class ModelRenderer : public Component {
 public:
  // Builds the joints under obj and adds the renderer. An unknown variant name (or a null
  // model) logs once; the default colours (or nothing) are shown.
  static ModelRenderer& Attach(SceneObject& obj, std::shared_ptr<const Model> model,
                               const std::string& variant = "");

  std::shared_ptr<const Model> model;
  int variant = 0;
  std::vector<Ref<Transform>> joints;  // one per model joint, in the model's order
  // Glow added to every part while skin's texture is warningTexture: the robot's damage flash
  // swaps the texture of its shared material, and the model shows it as a red pulse.
  std::shared_ptr<Material> skin;
  std::shared_ptr<Texture> warningTexture;
  glm::vec3 warningGlow{0.9f, 0.08f, 0.05f};
  // A brief glow that effects lay on top (the flash of a hit).
  glm::vec3 flashGlow{0.f};
  // Thins the model out round a point of the screen (the robot round the crosshair); the
  // shadow it casts stays whole.
  ScreenFade fadeAround;

  bool visible() const { return model && isActiveAndEnabled(); }
  glm::vec3 glow() const;
  const ModelVariant& colours() const;
  // World matrices of the joints, parents before children; a joint whose object is gone keeps
  // its rest pose.
  void JointMatrices(const glm::mat4& objectToWorld, std::vector<glm::mat4>& out) const;
  Transform* Joint(const std::string& name) const;

  static const std::vector<ModelRenderer*>& Live();

  ~ModelRenderer() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
