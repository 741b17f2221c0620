/*
 * Turns trigger callbacks into stop and go for one car and its wheels, keeping no state between
 * calls; car must be assigned, while empty wheel slots are skipped.
 */
#include "missions/TrafficController.h"

#include "platform/physics/Collider.h"

namespace game {

bool TrafficController::Halts(const engine::Collider& other) {
  const engine::SceneObject& o = other.gameObject();
  return o.CompareTag("Player") || o.CompareTag("Enemy");
}

void TrafficController::Hold() {
  car->Pause(0.f);
  for (auto& wheel : wheelAnims)
    if (engine::Animation* a = wheel.get()) a->Stop();
}

void TrafficController::DriveOn() {
  car->Resume();
  for (auto& wheel : wheelAnims)
    if (engine::Animation* a = wheel.get()) a->Play();
}

void TrafficController::OnTriggerEnter(engine::Collider& other) {
  if (Halts(other)) Hold();
}

void TrafficController::OnTriggerStay(engine::Collider& other) {
  // Repeating the hold undoes a DriveOn caused by another body leaving.
  if (Halts(other)) Hold();
}

void TrafficController::OnTriggerExit(engine::Collider& other) {
  if (Halts(other)) DriveOn();
}

}  // namespace game
