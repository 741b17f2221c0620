#pragma once
// Holds the ad SDK the game talks to and, when it is the built-in house-ads SDK, advances it at
// the start of every frame in unscaled time (so an ad on screen during the pause dialog still
// closes). Being an engine system it is reset with the engine, so no test sees another's SDK.
#include <functional>
#include <memory>

#include "platform/ads/AdSdk.h"
#include "platform/core/EngineSystem.h"

namespace engine {

class AdServices : public EngineSystem {
 public:
  using Factory = std::function<std::shared_ptr<AdSdk>()>;

  static AdServices& Get();

  int order() const override { return 60; }  // after input sampling
  void BeginFrame() override;

  // The SDK in use: the one set, else one made by the factory, else the house-ads SDK.
  std::shared_ptr<AdSdk> sdk();
  void SetSdk(std::shared_ptr<AdSdk> sdk) { sdk_ = std::move(sdk); }
  // Used on the first request for an SDK when none was set.
  void SetFactory(Factory factory) { factory_ = std::move(factory); }
  bool hasSdk() const { return sdk_ != nullptr; }

 private:
  std::shared_ptr<AdSdk> sdk_;
  Factory factory_;
};

}  // namespace engine
