/*
 * Builds a child object for each joint of a model and later reads those objects back as world
 * matrices. Attach fills joints in the model's order, and that shared index ties a ModelJoint to
 * its Transform and its matrix. Enabled renderers enter and leave one static list, which Live
 * hands out.
 */
#include "platform/model/ModelRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"

namespace engine {

namespace {
std::vector<ModelRenderer*>& LiveList() {
  static std::vector<ModelRenderer*> list;
  return list;
}
}  // namespace

ModelRenderer& ModelRenderer::Attach(SceneObject& obj, std::shared_ptr<const Model> model,
                                     const std::string& variant) {
  auto& r = obj.Add<ModelRenderer>();
  r.model = std::move(model);
  if (!r.model) return r;
  if (!variant.empty()) {
    const int v = r.model->VariantIndex(variant);
    // One line per model, not one per figure dressed in it: a model whose variants are all
    // gone is one fault, however many colours the street asks of it.
    static std::set<std::string> told;
    // VariantIndex is negative for an unknown name, and only then does the model's name enter the
    // set; -1 becomes variant 0 below.
    if (v < 0 && told.insert(r.model->name).second)
      Log::Warning("model '" + r.model->name + "' has no variant '" + variant +
                   "'; its own colours are shown");
    r.variant = std::max(v, 0);
  }
  std::vector<SceneObject*> made;
  for (const ModelJoint& j : r.model->joints) {
    // A parent must come before its children in the model: a joint with parent 2 needs made[2]
    // filled already.
    SceneObject* parent = j.parent < 0 ? &obj : made[static_cast<std::size_t>(j.parent)];
    SceneObject& jo = Scene::Create(j.name, parent);
    jo.transform().SetLocalPosition(j.position);
    jo.transform().SetLocalRotation(j.rotation);
    made.push_back(&jo);
    r.joints.emplace_back(&jo.transform());
  }
  return r;
}

glm::vec3 ModelRenderer::glow() const {
  // The null checks keep a skin without a texture from matching an unset warningTexture.
  if (skin && warningTexture && skin->mainTexture == warningTexture) return warningGlow + flashGlow;
  return flashGlow;
}

const ModelVariant& ModelRenderer::colours() const {
  // An index out of range is pulled in: with 3 variants, 7 gives 2 and -1 gives 0. The model must
  // have at least one variant.
  const auto v = static_cast<std::size_t>(
      std::clamp(variant, 0, static_cast<int>(model->variants.size()) - 1));
  return model->variants[v];
}

void ModelRenderer::JointMatrices(const glm::mat4& objectToWorld,
                                  std::vector<glm::mat4>& out) const {
  const auto& js = model->joints;
  // out may already hold other matrices, so parent indices count from here: with 10 present,
  // parent 2 is out[12].
  const std::size_t first = out.size();
  for (std::size_t i = 0; i < js.size(); ++i) {
    glm::mat4 local;
    const Transform* t = i < joints.size() ? joints[i].get() : nullptr;
    if (t) {
      local = glm::translate(glm::mat4(1.f), t->localPosition()) *
              glm::mat4_cast(t->localRotation()) * glm::scale(glm::mat4(1.f), t->localScale());
    } else {
      local = glm::translate(glm::mat4(1.f), js[i].position) * glm::mat4_cast(js[i].rotation);
    }
    const int p = js[i].parent;
    out.push_back((p < 0 ? objectToWorld : out[first + static_cast<std::size_t>(p)]) * local);
  }
}

Transform* ModelRenderer::Joint(const std::string& name) const {
  if (!model) return nullptr;
  const int i = model->JointIndex(name);
  return i < 0 || static_cast<std::size_t>(i) >= joints.size()
             ? nullptr
             : joints[static_cast<std::size_t>(i)].get();
}

const std::vector<ModelRenderer*>& ModelRenderer::Live() { return LiveList(); }

// Takes the pointer off the live list before it dangles; if it has already left, nothing is
// removed.
ModelRenderer::~ModelRenderer() { OnDisable(); }

void ModelRenderer::OnEnable() { LiveList().push_back(this); }

void ModelRenderer::OnDisable() {
  auto& l = LiveList();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

}  // namespace engine
