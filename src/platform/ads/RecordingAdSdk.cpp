/*
 * Writes each SDK call into one ordered log and answers queries from preset values, with no ad
 * logic behind them. Overridden methods log through Record first; a few setters then store their
 * value in the answers, and queries read it back from there. Nothing here calls the listener or
 * changes state over time, so a test sets the answers and fires the callbacks itself. Arguments
 * are turned into text when the call is made, and the log grows until it is cleared.
 */
#include "platform/ads/RecordingAdSdk.h"

#include <utility>

namespace engine {
namespace {

// Flags are spelled out so that they cannot be mistaken for the numeric kinds and styles in the
// log.
std::string Bool(bool b) { return b ? "true" : "false"; }

// The key must match exactly: a combined mask such as 3 does not find the entries stored under 1
// and 2, and gives the fallback.
template <class T>
T Lookup(const std::map<int, T>& m, int kind, T fallback) {
  auto it = m.find(kind);
  return it == m.end() ? fallback : it->second;
}

// The map is sorted by key, so equal parameters give equal text whatever order they were added in.
// Level 3 and mode easy become {level=3, mode="easy"}, and no parameters give {}.
std::string ParamsText(const AdEventParams& params) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : params) {
    if (!first) out += ", ";
    first = false;
    out += key + "=";
    // Only text values get quotes, which keeps the number 3 and the text "3" apart in the log.
    if (const int* i = std::get_if<int>(&value))
      out += std::to_string(*i);
    else
      out += "\"" + std::get<std::string>(value) + "\"";
  }
  return out + "}";
}

}  // namespace

// Arguments are joined as they are, without quoting or escaping; a call without arguments still
// gets its brackets, as in HideMrecView().
std::string RecordingAdSdk::Call::Text() const {
  std::string out = op + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) out += ", ";
    out += args[i];
  }
  return out + ")";
}

std::vector<std::string> RecordingAdSdk::CallTexts() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const Call& c : calls_) out.push_back(c.Text());
  return out;
}

// The name is compared whole, and call order is kept. Both DisableNetwork overloads come back
// under one name and differ only in their number of arguments.
std::vector<std::string> RecordingAdSdk::CallsOf(const std::string& op) const {
  std::vector<std::string> out;
  for (const Call& c : calls_)
    if (c.op == op) out.push_back(c.Text());
  return out;
}

// Const so that the query methods can log too; this works because calls_ is mutable.
void RecordingAdSdk::Record(std::string op, std::vector<std::string> args) const {
  calls_.push_back({std::move(op), std::move(args)});
}

// The log holds only the fact of the call, since a set of functions has no text form.
void RecordingAdSdk::SetListener(AdSdkListener listener) {
  Record("SetListener");
  listener_ = std::move(listener);
}
void RecordingAdSdk::SetUserId(const std::string& userId) {
  Record("SetUserId", {userId});
  answers_.userId = userId;
}
void RecordingAdSdk::SetCustomFilter(const std::string& name, int value) {
  Record("SetCustomFilter", {name, std::to_string(value)});
}
void RecordingAdSdk::ResetCustomFilter(const std::string& name) {
  Record("ResetCustomFilter", {name});
}
void RecordingAdSdk::SetExtraData(const std::string& key, const std::string& value) {
  Record("SetExtraData", {key, value});
}
void RecordingAdSdk::ResetExtraData(const std::string& key) { Record("ResetExtraData", {key}); }
void RecordingAdSdk::SetBannerRotation(int leftDegrees, int rightDegrees) {
  Record("SetBannerRotation", {std::to_string(leftDegrees), std::to_string(rightDegrees)});
}
void RecordingAdSdk::SetSmartBanners(bool on) {
  Record("SetSmartBanners", {Bool(on)});
  answers_.smartBanners = on;
}
void RecordingAdSdk::SetTabletBanners(bool on) { Record("SetTabletBanners", {Bool(on)}); }
void RecordingAdSdk::SetBannerAnimation(bool on) { Record("SetBannerAnimation", {Bool(on)}); }
void RecordingAdSdk::SetLocationTracking(bool on) { Record("SetLocationTracking", {Bool(on)}); }
void RecordingAdSdk::MuteVideosIfCallsMuted(bool on) {
  Record("MuteVideosIfCallsMuted", {Bool(on)});
}
void RecordingAdSdk::SetChildDirectedTreatment(bool on) {
  Record("SetChildDirectedTreatment", {Bool(on)});
}
void RecordingAdSdk::SetTriggerOnLoadedOnPrecache(int kinds, bool on) {
  Record("SetTriggerOnLoadedOnPrecache", {std::to_string(kinds), Bool(on)});
}
void RecordingAdSdk::DisableNetwork(const std::string& network) {
  Record("DisableNetwork", {network});
}
void RecordingAdSdk::DisableNetwork(const std::string& network, int kinds) {
  Record("DisableNetwork", {network, std::to_string(kinds)});
}
// Tries the bits 1, 2, 4 and 8 in turn: kinds 5 writes the entries for 1 and 4 and leaves the
// others as they were. The split is needed because IsAutoCacheEnabled looks up a single kind.
void RecordingAdSdk::SetAutoCache(int kinds, bool on) {
  Record("SetAutoCache", {std::to_string(kinds), Bool(on)});
  for (int bit = 1; bit <= AdKind::kMrec; bit <<= 1)
    if (kinds & bit) answers_.autoCache[bit] = on;
}
// Does not mark any kind as initialised and does not report completion; a test sets
// answers().initialized and calls onInitializationFinished itself.
void RecordingAdSdk::Initialize(const std::string& appKey, int kinds) {
  Record("Initialize", {appKey, std::to_string(kinds)});
}

bool RecordingAdSdk::IsLoaded(int kind) const {
  Record("IsLoaded", {std::to_string(kind)});
  return Lookup(answers_.loaded, kind, false);
}
// The answer depends on the kind alone; the placement only shows up in the log.
bool RecordingAdSdk::CanShow(int kind, const std::string& placement) const {
  Record("CanShow", {std::to_string(kind), placement});
  return Lookup(answers_.canShow, kind, false);
}
// Accepts every request, even for a kind whose loaded or canShow answer is false, and no shown
// callback follows.
bool RecordingAdSdk::Show(int style, const std::string& placement) {
  Record("Show", {std::to_string(style), placement});
  return true;
}
void RecordingAdSdk::Cache(int kinds) { Record("Cache", {std::to_string(kinds)}); }
bool RecordingAdSdk::IsAutoCacheEnabled(int kind) const {
  Record("IsAutoCacheEnabled", {std::to_string(kind)});
  return Lookup(answers_.autoCache, kind, false);
}
void RecordingAdSdk::Hide(int kinds) { Record("Hide", {std::to_string(kinds)}); }
bool RecordingAdSdk::ShowBannerView(int yCode, int xCode, const std::string& placement) {
  Record("ShowBannerView", {std::to_string(yCode), std::to_string(xCode), placement});
  return true;
}
void RecordingAdSdk::HideBannerView() { Record("HideBannerView"); }
bool RecordingAdSdk::ShowMrecView(int yCode, int xCode, const std::string& placement) {
  Record("ShowMrecView", {std::to_string(yCode), std::to_string(xCode), placement});
  return true;
}
void RecordingAdSdk::HideMrecView() { Record("HideMrecView"); }
void RecordingAdSdk::Destroy(int kinds) { Record("Destroy", {std::to_string(kinds)}); }
// The parameters become one argument, so a LogEvent entry has exactly two arguments however many
// parameters it carries.
void RecordingAdSdk::LogEvent(const std::string& name, const AdEventParams& params) {
  Record("LogEvent", {name, ParamsText(params)});
}

bool RecordingAdSdk::IsInitialized(int kind) const {
  Record("IsInitialized", {std::to_string(kind)});
  return Lookup(answers_.initialized, kind, false);
}
bool RecordingAdSdk::AreSmartBannersEnabled() const {
  Record("AreSmartBannersEnabled");
  return answers_.smartBanners;
}
std::string RecordingAdSdk::UserId() const {
  Record("UserId");
  return answers_.userId;
}
long long RecordingAdSdk::SegmentId() const {
  Record("SegmentId");
  return answers_.segmentId;
}
// Every placement gets the same preset reward text.
std::string RecordingAdSdk::RewardJson(const std::string& placement) const {
  Record("RewardJson", {placement});
  return answers_.rewardJson;
}
std::string RecordingAdSdk::NativeSdkVersion() const {
  Record("NativeSdkVersion");
  return answers_.nativeSdkVersion;
}
std::vector<std::string> RecordingAdSdk::Networks(int kind) const {
  Record("Networks", {std::to_string(kind)});
  // The fallback is spelled out as a vector because Lookup deduces its type from both the map and
  // the fallback.
  return Lookup(answers_.networks, kind, std::vector<std::string>{});
}
double RecordingAdSdk::PredictedEcpm(int kind) const {
  Record("PredictedEcpm", {std::to_string(kind)});
  // The fallback must be 0.0 and not 0, or the two deductions of T would disagree and the call
  // would not compile.
  return Lookup(answers_.ecpm, kind, 0.0);
}

}  // namespace engine
