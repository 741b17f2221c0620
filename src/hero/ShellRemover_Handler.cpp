/*
 * Pushes the shell once with a random force, then starts its removal timer; a shell without a
 * Rigidbody gets no push but still disappears.
 */
#include "hero/ShellRemover_Handler.h"

#include "platform/physics/Rigidbody.h"

namespace game {

void ShellRemover_Handler::Start() {
  if (auto* body = Get<engine::Rigidbody>())
    body->AddForce(transform().forward() * static_cast<float>(engine::Random::Range(40, 70)));
  StartRoutine(RemoveShell());
}

engine::Routine ShellRemover_Handler::RemoveShell() {
  co_await engine::Seconds(kLifetime);
  engine::Scene::Destroy(gameObject());
}

}  // namespace game
