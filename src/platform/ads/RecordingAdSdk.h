#pragma once
// Test double of the ad SDK: records every call in order as text ("Show(1, default)"), answers
// the queries from settable values (the settings calls write into them, so the fake echoes what
// was configured), and lets a test fire any callback through listener().
#include <map>
#include <string>
#include <vector>

#include "platform/ads/AdSdk.h"

namespace engine {

class RecordingAdSdk : public AdSdk {
 public:
  struct Call {
    std::string op;
    std::vector<std::string> args;
    // "Op(arg1, arg2)"
    std::string Text() const;
  };

  // What the queries return. Kinds that have no entry answer false / 0.
  struct Answers {
    std::map<int, bool> loaded;
    std::map<int, bool> canShow;
    std::map<int, bool> autoCache;  // also written by SetAutoCache
    std::map<int, bool> initialized;
    bool smartBanners = false;  // also written by SetSmartBanners
    std::string userId;         // also written by SetUserId
    long long segmentId = 0;
    std::string rewardJson = "{}";
    std::string nativeSdkVersion = "recording";
    std::map<int, std::vector<std::string>> networks;
    std::map<int, double> ecpm;
  };

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<std::string> CallTexts() const;
  // Only the calls of one operation, as text.
  std::vector<std::string> CallsOf(const std::string& op) const;
  void ClearCalls() { calls_.clear(); }

  Answers& answers() { return answers_; }
  const AdSdkListener& listener() const { return listener_; }

  void SetListener(AdSdkListener listener) override;
  void SetUserId(const std::string& userId) override;
  void SetCustomFilter(const std::string& name, int value) override;
  void ResetCustomFilter(const std::string& name) override;
  void SetExtraData(const std::string& key, const std::string& value) override;
  void ResetExtraData(const std::string& key) override;
  void SetBannerRotation(int leftDegrees, int rightDegrees) override;
  void SetSmartBanners(bool on) override;
  void SetTabletBanners(bool on) override;
  void SetBannerAnimation(bool on) override;
  void SetLocationTracking(bool on) override;
  void MuteVideosIfCallsMuted(bool on) override;
  void SetChildDirectedTreatment(bool on) override;
  void SetTriggerOnLoadedOnPrecache(int kinds, bool on) override;
  void DisableNetwork(const std::string& network) override;
  void DisableNetwork(const std::string& network, int kinds) override;
  void SetAutoCache(int kinds, bool on) override;
  void Initialize(const std::string& appKey, int kinds) override;

  bool IsLoaded(int kind) const override;
  bool CanShow(int kind, const std::string& placement) const override;
  bool Show(int style, const std::string& placement) override;
  void Cache(int kinds) override;
  bool IsAutoCacheEnabled(int kind) const override;
  void Hide(int kinds) override;
  bool ShowBannerView(int yCode, int xCode, const std::string& placement) override;
  void HideBannerView() override;
  bool ShowMrecView(int yCode, int xCode, const std::string& placement) override;
  void HideMrecView() override;
  void Destroy(int kinds) override;
  void LogEvent(const std::string& name, const AdEventParams& params) override;

  bool IsInitialized(int kind) const override;
  bool AreSmartBannersEnabled() const override;
  std::string UserId() const override;
  long long SegmentId() const override;
  std::string RewardJson(const std::string& placement) const override;
  std::string NativeSdkVersion() const override;
  std::vector<std::string> Networks(int kind) const override;
  double PredictedEcpm(int kind) const override;

 private:
  void Record(std::string op, std::vector<std::string> args = {}) const;

  // Queries are const but still recorded.
  mutable std::vector<Call> calls_;
  Answers answers_;
  AdSdkListener listener_;
};

}  // namespace engine
