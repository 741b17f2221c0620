#include "platform/ads/AdServices.h"

#include "platform/ads/AdLayout.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"

namespace engine {

namespace {
// A run without a window lays its canvases out at their reference size.
constexpr glm::vec2 kHeadlessScreen{1280.f, 720.f};
}  // namespace

AdServices& AdServices::Get() { return Engine::Get().System<AdServices>(); }

void AdServices::BeginFrame() {
  auto* house = dynamic_cast<SimulatedAdSdk*>(sdk_.get());
  if (house) house->Tick(Time::unscaledDeltaTime());
  // The interface lays its screens out around the banner and the medium rectangle.
  EventSystem* events = Engine::Get().FindSystem<EventSystem>();
  if (!events) return;
  EventSystem::AdCover cover;
  if (house) {
    const glm::vec2 screen = events->hasScreenSize() ? events->screenSize() : kHeadlessScreen;
    const AdLayout::Rects r =
        AdLayout::Compute(house->visible(), screen, static_cast<float>(house->config().bannerHeight));
    // Ad rectangles are top-left based; the interface's screen space is bottom-left based.
    auto flip = [&screen](const UiRect& a) {
      return UiRect{{a.min.x, screen.y - a.max.y}, {a.max.x, screen.y - a.min.y}};
    };
    if (r.banner) cover.banner = flip(*r.banner);
    if (r.bannerView) cover.banner = flip(*r.bannerView);
    if (r.mrecView) cover.mrec = flip(*r.mrecView);
  }
  events->SetAdCover(std::move(cover));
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
