#include "hero/RocketDamage_AreaHandler.h"

#include "hero/HeroSound.h"
#include "platform/enemykit/CharacterDamage.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void RocketDamage_AreaHandler::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& rocket = other.gameObject();
  if (!rocket.CompareTag("Rocket")) return;
  std::erase_if(blownUp_, [](const auto& r) { return !r.get(); });
  for (const auto& r : blownUp_)
    if (r.get() == &rocket) return;
  blownUp_.emplace_back(rocket);
  if (isEnemy) {
    if (auto* damage = gameObject().GetInParent<engine::CharacterDamage>()) {
      damage->ApplyDamage(kRocketDamage, glm::vec3(0.f), glm::vec3(0.f), &transform(), true, false,
                          nullptr, 0.f);
    } else {
      // The missile still has to go, so report and carry on.
      engine::Log::Error("RocketDamage_AreaHandler on '" + gameObject().name() +
                         "': no CharacterDamage on the enemy volume or its parents");
    }
  }
  for (auto* r : rocket.GetAllInChildren<engine::MeshRenderer>(true)) r->SetEnabled(false);
  HeroSound::PlayBlast(rocket.transform().position());
  // A delayed destroy outlives this volume, should its enemy be removed first.
  engine::Scene::Destroy(rocket, kRemoveDelay);
}

}  // namespace game
