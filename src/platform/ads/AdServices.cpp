/*
 * Chooses the ad SDK on the first request, keeps that choice, and passes frame time on only to the
 * built-in one.
 */
#include "platform/ads/AdServices.h"

#include "platform/ads/SimulatedAdSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {

AdServices& AdServices::Get() { return Engine::Get().System<AdServices>(); }

void AdServices::BeginFrame() {
  // The cast yields null while no SDK exists, so an idle frame creates none.
  if (auto* house = dynamic_cast<SimulatedAdSdk*>(sdk_.get()))
    house->Tick(Time::unscaledDeltaTime());
}

std::shared_ptr<AdSdk> AdServices::sdk() {
  if (!sdk_ && factory_) sdk_ = factory_();
  if (!sdk_) {
    Log::Info("ads: no ad SDK chosen, using the built-in house ads");
    sdk_ = std::make_shared<SimulatedAdSdk>();
  }
  return sdk_;
}

}  // namespace engine
