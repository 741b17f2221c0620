/*
 * Tints the robot's shared materials and sets a glow on its models when a player-health event
 * arrives, then undoes both after a delay. Hit saves the original colours for Restore, so a
 * non-empty saved_ means the tint is already applied and must not be captured again.
 */
#include "hero/HeroHitFlash.h"

#include <glm/common.hpp>

#include "platform/enemykit/NPCAttack.h"
#include "platform/model/ModelRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void HeroHitFlash::OnEnable() {
  engine::NPCAttack::ConsumePlayerHealth.Add(this, &HeroHitFlash::Hit);
}

void HeroHitFlash::OnDisable() {
  engine::NPCAttack::ConsumePlayerHealth.Remove(this, &HeroHitFlash::Hit);
  // The tint sits in shared materials, so without this it would outlast the disabled component.
  Restore();
}

void HeroHitFlash::Hit(float) {
  if (saved_.empty()) {
    for (engine::MeshRenderer* r : gameObject().GetAllInChildren<engine::MeshRenderer>()) {
      const auto& m = r->sharedMaterial;
      if (!m) continue;
      bool seen = false;
      // Renderers may share a material; a second pass would save the tinted colour as the original
      // and blend twice.
      for (const auto& [material, colour] : saved_) seen = seen || material == m;
      if (seen) continue;
      saved_.emplace_back(m, m->color);
      m->color = glm::vec4(glm::mix(glm::vec3(m->color), flashColor, strength), m->color.a);
    }
    for (engine::ModelRenderer* r : gameObject().GetAllInChildren<engine::ModelRenderer>()) {
      r->flashGlow = flashColor * strength;
      models_.emplace_back(*r);
    }
  }
  // Another hit during a flash keeps it lit a little longer.
  StopRoutine(fade_);
  fade_ = StartRoutine(Fade());
  if (auto* s = sparks.get()) s->Emit(kSparks);
}

engine::Routine HeroHitFlash::Fade() {
  co_await engine::Seconds(kFlashSeconds);
  fade_ = 0;
  Restore();
}

void HeroHitFlash::Restore() {
  for (auto& [material, colour] : saved_) material->color = colour;
  saved_.clear();
  // Glow returns to zero, not to a saved value; models that no longer resolve are skipped.
  for (auto& model : models_)
    if (auto* r = model.get()) r->flashGlow = glm::vec3(0.f);
  models_.clear();
}

}  // namespace game
