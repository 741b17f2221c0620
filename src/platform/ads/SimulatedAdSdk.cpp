/*
 * Plays the part of an ad network inside the game, driven only by the time given to Tick. Each ad
 * kind has a slot that goes from empty to caching to loaded; using, expiring or destroying the ad
 * empties it, and Refill starts over when auto-caching is on. Banners and medium rectangles are
 * remembered as requests and revealed once loaded, while full-screen ads need a loaded slot and
 * share a single overlay. Methods change state at once but queue their callbacks, which go out at
 * the end of Tick, so without ticks nothing loads, closes or reports.
 */
#include "platform/ads/SimulatedAdSdk.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace engine {
namespace {

// The position here is what Index returns, and Tick handles the kinds in this order, so it also
// sets the order of callbacks within a tick. Index counts to four, so its loop must change along
// with this list.
constexpr std::array<int, 4> kKinds = {AdKind::kInterstitial, AdKind::kBanner,
                                       AdKind::kRewardedVideo, AdKind::kMrec};

// The text goes into the adType and adUnitName of revenue records, so a changed spelling changes
// what the listener receives. A combined mask matches no case and gives Unknown.
const char* KindName(int kind) {
  switch (kind) {
    case AdKind::kInterstitial:
      return "Interstitial";
    case AdKind::kBanner:
      return "Banner";
    case AdKind::kRewardedVideo:
      return "RewardedVideo";
    case AdKind::kMrec:
      return "Mrec";
  }
  return "Unknown";
}

void Call(const std::function<void()>& f) {
  if (f) f();
}

// Styles are compared whole, not as bits: 6, bottom and top together, is no banner style, and Show
// then refuses it.
bool IsBannerStyle(int style) {
  return style == AdShowStyle::kBannerBottom || style == AdShowStyle::kBannerTop ||
         style == AdShowStyle::kBannerLeft || style == AdShowStyle::kBannerRight;
}

}  // namespace

SimulatedAdSdk::SimulatedAdSdk() : SimulatedAdSdk(Config{}) {}
SimulatedAdSdk::SimulatedAdSdk(Config config) : config_(std::move(config)) {}

bool SimulatedAdSdk::IsValidAppKey(const std::string& appKey) {
  if (appKey.size() != 48) return false;
  // The character is taken as unsigned because isxdigit is undefined for negative values, which a
  // plain char may hold.
  for (unsigned char c : appKey)
    if (!std::isxdigit(c)) return false;
  return true;
}

// Gives -1 for an unknown kind or a combined mask such as 3. Public queries check this before they
// call State, which needs a single valid kind.
int SimulatedAdSdk::Index(int kind) {
  for (int i = 0; i < 4; ++i)
    if (kKinds[i] == kind) return i;
  return -1;
}

// Splits a mask into single kinds: 5 gives interstitial and rewarded video. Bits outside the four
// kinds are dropped, so callers may pass the results to State directly.
std::vector<int> SimulatedAdSdk::KindsIn(int kinds) {
  std::vector<int> out;
  for (int k : kKinds)
    if (kinds & k) out.push_back(k);
  return out;
}

bool SimulatedAdSdk::IsCaching(int kind) const {
  return Index(kind) >= 0 && State(kind).slot == Slot::kCaching;
}

// --- time ---------------------------------------------------------------------------------

void SimulatedAdSdk::Tick(float dt) {
  // A NaN would stick in the timers and make every later comparison false, so caching would never
  // end. Bad steps count as zero time, and the callbacks are still delivered.
  if (!std::isfinite(dt) || dt < 0.f) dt = 0.f;
  for (int kind : kKinds) {
    // One timer has two meanings: it counts down while caching and counts up as the ad's age once
    // loaded. FinishCaching sets it to zero between the two.
    KindState& s = State(kind);
    if (s.slot == Slot::kCaching) {
      // With a delay of 1 and steps of 0.4 the timer goes 0.6, 0.2, -0.2 and the ad loads on the
      // third tick. A delay of zero finishes on the next tick even if no time passes.
      s.timer -= dt;
      if (s.timer <= 0.f) FinishCaching(kind);
    } else if (s.slot == Slot::kLoaded && kind != AdKind::kBanner && kind != AdKind::kMrec) {
      // Only full-screen ads go stale; banners refresh themselves.
      s.timer += dt;
      // An expiry of zero or less means that loaded ads never go stale.
      if (config_.expirySeconds > 0.f && s.timer >= config_.expirySeconds) {
        // The slot must be emptied before Refill, which does nothing for a slot in any other
        // state.
        s.slot = Slot::kEmpty;
        PostExpired(kind);
        Refill(kind);
      }
    }
  }
  // The overlay is handled after the slots, so a refill started by closing it begins to count down
  // on the next tick.
  Overlay& o = visible_.overlay;
  if (o.kind != 0) {
    o.shownSeconds += dt;
    // A rewarded video that runs out of time counts as watched to the end and earns its reward. An
    // interstitial closes by itself only when an auto-close time is set; otherwise it stays until
    // CloseOverlay.
    if (o.kind == AdKind::kRewardedVideo) {
      o.remainingSeconds = std::max(0.f, o.remainingSeconds - dt);
      if (o.remainingSeconds <= 0.f) CloseOverlayNow(true);
    } else if (config_.interstitialAutoCloseSeconds > 0.f) {
      o.remainingSeconds = std::max(0.f, o.remainingSeconds - dt);
      if (o.remainingSeconds <= 0.f) CloseOverlayNow(false);
    }
  }
  // Delivery comes last, so listeners see the finished state of this tick and may call Show or
  // Cache from a callback.
  Deliver();
}

void SimulatedAdSdk::Deliver() {
  // A callback may call back into the SDK and post more; those go out in the same tick. The
  // bound only stops a listener that posts forever from hanging the frame.
  for (int round = 0; round < 64 && !pending_.empty(); ++round) {
    // The queue is moved out before it is run, because a callback that posts would otherwise grow
    // the vector being looped over. Anything still queued after the last round waits for the next
    // tick.
    auto batch = std::move(pending_);
    pending_.clear();
    for (auto& callback : batch) callback();
  }
}

// Overwrites whatever the slot holds, so callers first make sure it is empty; otherwise a loaded
// ad would be lost or a running countdown restarted.
void SimulatedAdSdk::StartCaching(int kind, float delay) {
  KindState& s = State(kind);
  s.slot = Slot::kCaching;
  s.timer = delay;
}

void SimulatedAdSdk::FinishCaching(int kind) {
  KindState& s = State(kind);
  // The networks are checked when caching ends, not when it starts, so one disabled in the
  // meantime already counts.
  if (!s.initialized || Networks(kind).empty()) {
    s.slot = Slot::kEmpty;
    PostFailedToLoad(kind);
    // Failure waits for retrySeconds instead of going through Refill, which would use the normal
    // caching time. Without auto-caching the slot stays empty until something asks again.
    if (s.initialized && s.autoCache) StartCaching(kind, config_.retrySeconds);
    return;
  }
  s.slot = Slot::kLoaded;
  s.timer = 0.f;
  // Loaded is posted before RevealPending posts shown, so a listener gets the two in their natural
  // order.
  PostLoaded(kind);
  RevealPending(kind);
}

// May be called at any time, since it acts only on an initialised, auto-caching kind with an empty
// slot. Initialize and SetAutoCache both call it, so they work in either order.
void SimulatedAdSdk::Refill(int kind) {
  KindState& s = State(kind);
  if (s.initialized && s.autoCache && s.slot == Slot::kEmpty)
    StartCaching(kind, config_.cacheSeconds);
}

// Shows what was asked for earlier, once an ad is loaded. The visible checks keep a repeated call
// from posting a second impression. The docked banner and the banner view draw on the same loaded
// banner, and each posts its own impression; neither empties the slot.
void SimulatedAdSdk::RevealPending(int kind) {
  if (kind == AdKind::kBanner) {
    if (bannerRequested_ && !visible_.banner.visible) {
      visible_.banner.visible = true;
      PostShown(kind, visible_.banner.placement);
    }
    if (bannerViewRequested_ && !visible_.bannerView.visible) {
      visible_.bannerView.visible = true;
      PostShown(kind, visible_.bannerView.placement);
    }
  } else if (kind == AdKind::kMrec) {
    if (mrecViewRequested_ && !visible_.mrecView.visible) {
      visible_.mrecView.visible = true;
      PostShown(kind, visible_.mrecView.placement);
    }
  }
}

// --- callbacks ----------------------------------------------------------------------------

void SimulatedAdSdk::PostLoaded(int kind) {
  // House ads are always served at full priority, never as a precache.
  switch (kind) {
    case AdKind::kInterstitial:
      // The listener member is looked up when the callback runs, not when it is posted, so the
      // check for an empty function belongs inside the lambda.
      Post([this] {
        if (listener_.onInterstitialLoaded) listener_.onInterstitialLoaded(false);
      });
      break;
    case AdKind::kBanner:
      Post([this] {
        if (listener_.onBannerLoaded) listener_.onBannerLoaded(config_.bannerHeight, false);
      });
      break;
    case AdKind::kRewardedVideo:
      Post([this] {
        if (listener_.onRewardedVideoLoaded) listener_.onRewardedVideoLoaded(false);
      });
      break;
    case AdKind::kMrec:
      Post([this] {
        if (listener_.onMrecLoaded) listener_.onMrecLoaded(false);
      });
      break;
  }
}

// Serves both a caching attempt that ended without a network and a Cache request for a kind that
// is not initialised.
void SimulatedAdSdk::PostFailedToLoad(int kind) {
  switch (kind) {
    case AdKind::kInterstitial:
      Post([this] { Call(listener_.onInterstitialFailedToLoad); });
      break;
    case AdKind::kBanner:
      Post([this] { Call(listener_.onBannerFailedToLoad); });
      break;
    case AdKind::kRewardedVideo:
      Post([this] { Call(listener_.onRewardedVideoFailedToLoad); });
      break;
    case AdKind::kMrec:
      Post([this] { Call(listener_.onMrecFailedToLoad); });
      break;
  }
}

void SimulatedAdSdk::PostExpired(int kind) {
  switch (kind) {
    case AdKind::kInterstitial:
      Post([this] { Call(listener_.onInterstitialExpired); });
      break;
    case AdKind::kBanner:
      Post([this] { Call(listener_.onBannerExpired); });
      break;
    case AdKind::kRewardedVideo:
      Post([this] { Call(listener_.onRewardedVideoExpired); });
      break;
    case AdKind::kMrec:
      Post([this] { Call(listener_.onMrecExpired); });
      break;
  }
}

void SimulatedAdSdk::PostShowFailed(int kind) {
  switch (kind) {
    case AdKind::kInterstitial:
      Post([this] { Call(listener_.onInterstitialShowFailed); });
      break;
    case AdKind::kBanner:
      Post([this] { Call(listener_.onBannerShowFailed); });
      break;
    case AdKind::kRewardedVideo:
      Post([this] { Call(listener_.onRewardedVideoShowFailed); });
      break;
    case AdKind::kMrec:
      Post([this] { Call(listener_.onMrecShowFailed); });
      break;
  }
}

void SimulatedAdSdk::PostShown(int kind, const std::string& placement) {
  switch (kind) {
    case AdKind::kInterstitial:
      Post([this] { Call(listener_.onInterstitialShown); });
      break;
    case AdKind::kBanner:
      Post([this] { Call(listener_.onBannerShown); });
      break;
    case AdKind::kRewardedVideo:
      Post([this] { Call(listener_.onRewardedVideoShown); });
      break;
    case AdKind::kMrec:
      Post([this] { Call(listener_.onMrecShown); });
      break;
  }
  // Every impression is paid: the revenue record follows the shown callback.
  AdRevenue r;
  // The first enabled network in configured order gets the credit. The list can be empty here if
  // networks were disabled after the ad had loaded, and then the name house is used.
  const auto networks = Networks(kind);
  r.networkName = networks.empty() ? "house" : networks.front();
  r.adType = KindName(kind);
  r.adUnitName = std::string("house_") + KindName(kind);
  r.placement = placement;
  r.demandSource = r.networkName;
  auto it = config_.ecpm.find(kind);
  // The configured value is a price per thousand impressions, so 2.5 is reported as 0.0025 for
  // this one. A kind without an entry earns zero.
  r.revenue = (it == config_.ecpm.end() ? 0.0 : it->second) / 1000.0;
  // The record is captured by value because the local is gone by the time the callback runs.
  Post([this, r] {
    if (listener_.onAdRevenueReceived) listener_.onAdRevenueReceived(r);
  });
}

// Queued callbacks read listener_ when they run, so those posted before this call go to the new
// listener.
void SimulatedAdSdk::SetListener(AdSdkListener listener) { listener_ = std::move(listener); }

// --- settings -----------------------------------------------------------------------------

void SimulatedAdSdk::SetUserId(const std::string& userId) { userId_ = userId; }
void SimulatedAdSdk::SetCustomFilter(const std::string& name, int value) {
  customFilters_[name] = value;
}
void SimulatedAdSdk::ResetCustomFilter(const std::string& name) { customFilters_.erase(name); }
void SimulatedAdSdk::SetExtraData(const std::string& key, const std::string& value) {
  extraData_[key] = value;
}
void SimulatedAdSdk::ResetExtraData(const std::string& key) { extraData_.erase(key); }
void SimulatedAdSdk::SetBannerRotation(int leftDegrees, int rightDegrees) {
  rotation_ = {leftDegrees, rightDegrees};
}
void SimulatedAdSdk::SetSmartBanners(bool on) { smartBanners_ = on; }
void SimulatedAdSdk::SetTabletBanners(bool on) { tabletBanners_ = on; }
void SimulatedAdSdk::SetBannerAnimation(bool on) { bannerAnimation_ = on; }
void SimulatedAdSdk::SetLocationTracking(bool on) { locationTracking_ = on; }
void SimulatedAdSdk::MuteVideosIfCallsMuted(bool on) { muteVideos_ = on; }
void SimulatedAdSdk::SetChildDirectedTreatment(bool on) { childDirected_ = on; }
void SimulatedAdSdk::SetTriggerOnLoadedOnPrecache(int kinds, bool on) {
  for (int kind : KindsIn(kinds)) State(kind).triggerOnPrecache = on;
}
// Takes effect the next time Networks is asked; an ad that is already loaded stays loaded and can
// still be shown.
void SimulatedAdSdk::DisableNetwork(const std::string& network) {
  disabledEverywhere_.insert(network);
}
void SimulatedAdSdk::DisableNetwork(const std::string& network, int kinds) {
  // Masks add up over calls: disabling for 1 and later for 2 stores 3. Bits outside the known
  // kinds are cut off.
  disabledForKinds_[network] |= (kinds & AdKind::kAll);
}

// Switching on starts caching at once for initialised kinds with an empty slot. Switching off does
// not stop a countdown that is already running; it only prevents the next refill or retry.
void SimulatedAdSdk::SetAutoCache(int kinds, bool on) {
  for (int kind : KindsIn(kinds)) {
    State(kind).autoCache = on;
    if (on) Refill(kind);
  }
}

void SimulatedAdSdk::Initialize(const std::string& appKey, int kinds) {
  std::vector<std::string> errors;
  // The key itself never goes into a message: it is a secret of the build.
  if (!IsValidAppKey(appKey))
    errors.push_back("invalid application key: expected 48 hexadecimal characters");
  if ((kinds & AdKind::kAll) == 0) errors.push_back("no ad kinds to initialise");
  // All or nothing: a single error leaves every requested kind as it was, and both errors can be
  // reported together. Kinds initialised by an earlier call stay initialised.
  if (errors.empty()) {
    for (int kind : KindsIn(kinds)) {
      // Must be set before Refill, which skips kinds that are not initialised.
      State(kind).initialized = true;
      Refill(kind);
    }
  } else {
    Log::Warning("ads: initialisation failed (" + std::to_string(errors.size()) + " errors)");
  }
  // The result is reported through the queue even on failure, so a listener set after this call
  // but before the next delivery still receives it.
  Post([this, errors] {
    if (listener_.onInitializationFinished) listener_.onInitializationFinished(errors);
  });
}

// --- ads ----------------------------------------------------------------------------------

bool SimulatedAdSdk::IsLoaded(int kind) const {
  return Index(kind) >= 0 && State(kind).slot == Slot::kLoaded;
}

// Says nothing about loading, so that a banner can be requested before one is cached; Show checks
// IsLoaded itself for full-screen ads.
bool SimulatedAdSdk::CanShow(int kind, const std::string& placement) const {
  // Every named placement of an initialised kind may show; house ads have no frequency caps.
  return Index(kind) >= 0 && State(kind).initialized && !placement.empty();
}

bool SimulatedAdSdk::Show(int style, const std::string& placement) {
  if (IsBannerStyle(style)) {
    if (!CanShow(AdKind::kBanner, placement)) return false;
    // The request outlives this call: if no banner is loaded yet, FinishCaching reveals it later.
    // Nothing here starts the caching.
    bannerRequested_ = true;
    visible_.banner.style = style;  // a visible banner moves to the new edge
    visible_.banner.placement = placement;
    // For a banner that is already visible this does nothing, so moving it to another edge posts
    // no new impression.
    if (IsLoaded(AdKind::kBanner)) RevealPending(AdKind::kBanner);
    return true;
  }
  int kind = 0;
  if (style == AdShowStyle::kInterstitial) kind = AdKind::kInterstitial;
  if (style == AdShowStyle::kRewardedVideo) kind = AdKind::kRewardedVideo;
  // Unlike a banner, a full-screen ad is not remembered for later: if it is not loaded, the
  // request is refused without a callback.
  if (kind == 0 || !IsLoaded(kind) || !CanShow(kind, placement)) return false;
  // Only one full-screen ad can be up at a time. The refused ad keeps its slot and can be shown
  // once the overlay is closed.
  if (visible_.overlay.kind != 0) {
    PostShowFailed(kind);
    return false;
  }
  // No refill starts here; CloseOverlayNow does that when the ad leaves the screen.
  State(kind).slot = Slot::kEmpty;  // the cached ad is used up
  visible_.overlay.kind = kind;
  visible_.overlay.placement = placement;
  visible_.overlay.shownSeconds = 0.f;
  // A negative auto-close time is shown as zero remaining, and Tick does not count it down.
  visible_.overlay.remainingSeconds = kind == AdKind::kRewardedVideo
                                          ? config_.rewardedSeconds
                                          : std::max(0.f, config_.interstitialAutoCloseSeconds);
  PostShown(kind, placement);
  return true;
}

// Kinds that are loaded or already caching are left alone, so repeated calls do not restart the
// countdown. An uninitialised kind reports a failed load instead of being ignored.
void SimulatedAdSdk::Cache(int kinds) {
  for (int kind : KindsIn(kinds)) {
    KindState& s = State(kind);
    if (!s.initialized) {
      PostFailedToLoad(kind);
    } else if (s.slot == Slot::kEmpty) {
      StartCaching(kind, config_.cacheSeconds);
    }
  }
}

bool SimulatedAdSdk::IsAutoCacheEnabled(int kind) const {
  return Index(kind) >= 0 && State(kind).autoCache;
}

// Covers the docked banner and the medium rectangle; the banner view has its own HideBannerView,
// and full-screen kinds are ignored.
void SimulatedAdSdk::Hide(int kinds) {
  if (kinds & AdKind::kBanner) {
    // The request must be cleared along with the visible flag, or the next finished load would
    // bring the banner back. The loaded ad stays in its slot, so a later Show is immediate.
    bannerRequested_ = false;
    visible_.banner.visible = false;
  }
  if (kinds & AdKind::kMrec) HideMrecView();
}

// Works beside the docked banner with its own request, position and placement. A repeated call
// moves a visible view without a new impression.
bool SimulatedAdSdk::ShowBannerView(int yCode, int xCode, const std::string& placement) {
  if (!CanShow(AdKind::kBanner, placement)) return false;
  bannerViewRequested_ = true;
  visible_.bannerView.yCode = yCode;
  visible_.bannerView.xCode = xCode;
  visible_.bannerView.placement = placement;
  if (IsLoaded(AdKind::kBanner)) RevealPending(AdKind::kBanner);
  return true;
}

void SimulatedAdSdk::HideBannerView() {
  bannerViewRequested_ = false;
  visible_.bannerView.visible = false;
}

// Follows the banner view's pattern, but with a slot of its own, so it can wait for loading while
// banners are already showing.
bool SimulatedAdSdk::ShowMrecView(int yCode, int xCode, const std::string& placement) {
  if (!CanShow(AdKind::kMrec, placement)) return false;
  mrecViewRequested_ = true;
  visible_.mrecView.yCode = yCode;
  visible_.mrecView.xCode = xCode;
  visible_.mrecView.placement = placement;
  if (IsLoaded(AdKind::kMrec)) RevealPending(AdKind::kMrec);
  return true;
}

void SimulatedAdSdk::HideMrecView() {
  mrecViewRequested_ = false;
  visible_.mrecView.visible = false;
}

// Requests are withdrawn as well as ads, so a banner does not reappear by itself after the refill.
void SimulatedAdSdk::Destroy(int kinds) {
  for (int kind : KindsIn(kinds)) {
    if (kind == AdKind::kBanner) {
      Hide(AdKind::kBanner);
      HideBannerView();
    } else if (kind == AdKind::kMrec) {
      HideMrecView();
    }
    // A full-screen ad on screen plays to its end; only the cached one goes.
    State(kind).slot = Slot::kEmpty;
    // With auto-caching on, a fresh countdown starts at once, and one that was running begins
    // again from the full time.
    Refill(kind);
  }
}

void SimulatedAdSdk::LogEvent(const std::string& name, const AdEventParams& params) {
  events_.emplace_back(name, params);
}

void SimulatedAdSdk::CloseOverlay() {
  // An early close earns no reward. The check matters because CloseOverlayNow treats any kind
  // other than rewarded video as an interstitial and would report a close with nothing on screen.
  if (visible_.overlay.kind != 0) CloseOverlayNow(false);
}

void SimulatedAdSdk::CloseOverlayNow(bool finished) {
  // The kind is saved first because the next line wipes the overlay. Clearing it before any
  // callback runs lets a listener show another ad from its closed callback.
  const int kind = visible_.overlay.kind;
  visible_.overlay = Overlay{};
  if (kind == AdKind::kRewardedVideo) {
    // The reward is posted before the close, so a listener already has it when
    // onRewardedVideoClosed arrives.
    if (finished) {
      const double amount = config_.rewardAmount;
      const std::string currency = config_.rewardCurrency;
      Post([this, amount, currency] {
        if (listener_.onRewardedVideoFinished) listener_.onRewardedVideoFinished(amount, currency);
      });
    }
    Post([this, finished] {
      if (listener_.onRewardedVideoClosed) listener_.onRewardedVideoClosed(finished);
    });
  } else {
    Post([this] { Call(listener_.onInterstitialClosed); });
  }
  // Does nothing if Cache has already filled the slot or started filling it while the ad was up.
  Refill(kind);
}

// Counts only for an ad that is on screen, and leaves that ad open. A banner click counts whether
// the docked banner or the banner view is visible.
void SimulatedAdSdk::Click(int kind) {
  switch (kind) {
    case AdKind::kInterstitial:
      if (visible_.overlay.kind == kind) Post([this] { Call(listener_.onInterstitialClicked); });
      break;
    case AdKind::kRewardedVideo:
      if (visible_.overlay.kind == kind) Post([this] { Call(listener_.onRewardedVideoClicked); });
      break;
    case AdKind::kBanner:
      if (visible_.banner.visible || visible_.bannerView.visible)
        Post([this] { Call(listener_.onBannerClicked); });
      break;
    case AdKind::kMrec:
      if (visible_.mrecView.visible) Post([this] { Call(listener_.onMrecClicked); });
      break;
  }
}

// --- status -------------------------------------------------------------------------------

bool SimulatedAdSdk::IsInitialized(int kind) const {
  return Index(kind) >= 0 && State(kind).initialized;
}
bool SimulatedAdSdk::AreSmartBannersEnabled() const { return smartBanners_; }
std::string SimulatedAdSdk::UserId() const { return userId_; }

long long SimulatedAdSdk::SegmentId() const {
  // Everyone is in the default segment once the SDK runs; -1 means no segment yet.
  for (const KindState& s : kinds_)
    if (s.initialized) return 0;
  return -1;
}

// Every placement pays the same configured reward, the one CloseOverlayNow hands out. The ordered
// type keeps amount ahead of currency in the text.
std::string SimulatedAdSdk::RewardJson(const std::string& /*placement*/) const {
  nlohmann::ordered_json j;
  j["amount"] = config_.rewardAmount;
  j["currency"] = config_.rewardCurrency;
  return j.dump();
}

std::string SimulatedAdSdk::NativeSdkVersion() const { return "house-ads 1.0.0"; }

// Keeps the configured order, which PostShown relies on when it takes the first name. A network
// with the stored mask 3 is left out for interstitials and banners but still listed for rewarded
// video, since 3 & 4 is 0.
std::vector<std::string> SimulatedAdSdk::Networks(int kind) const {
  std::vector<std::string> out;
  if (Index(kind) < 0) return out;
  for (const std::string& n : config_.networks) {
    if (disabledEverywhere_.count(n)) continue;
    auto it = disabledForKinds_.find(n);
    if (it != disabledForKinds_.end() && (it->second & kind)) continue;
    out.push_back(n);
  }
  return out;
}

double SimulatedAdSdk::PredictedEcpm(int kind) const {
  // Without a loaded ad there is nothing to predict. The value stays per thousand impressions,
  // unlike the revenue in PostShown.
  if (!IsLoaded(kind)) return 0.0;
  auto it = config_.ecpm.find(kind);
  return it == config_.ecpm.end() ? 0.0 : it->second;
}

}  // namespace engine
