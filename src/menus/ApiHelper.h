#pragma once
// The version check's request to the makers' app-details endpoint.
//
// GetAppDetails() returns at once; the GET runs on the HTTP client's worker thread (https only,
// redirects too; 5 s to connect, 10 s in all; TLS verified; at most 64 KiB of body) and the
// answer is read on the main thread, in a later frame's update. Nothing waits for it, and every
// failure (no network, refused address, error status, timeout, oversized or garbage body, the
// body "null") ends as "no details" with at most one log line. In a timed routine:
//
//   auto request = ApiHelper::GetAppDetails();
//   co_await engine::WaitUntil([r = request.get()] { return r->done(); });
//   if (ApiHelper::ShouldOfferUpdate(request->details())) UpdatePanel->SetActive(true);
//
// Keep the shared_ptr in a named local (see engine/Routine.h); the predicate captures the raw
// pointer. The request stays valid after its component is gone, so a menu left mid-request is
// safe. The address, application identifier and store pages come from content/settings.json.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "menus/AppDetails.h"

namespace game {

class AppDetailsRequest {
 public:
  bool done() const { return done_; }
  // Empty until done, and when the check found nothing to compare.
  const std::optional<AppDetails>& details() const { return details_; }
  void Complete(std::optional<AppDetails> details) {
    details_ = std::move(details);
    done_ = true;
  }

 private:
  bool done_ = false;
  std::optional<AppDetails> details_;
};

class ApiHelper {
 public:
  ApiHelper() = delete;
  using Callback = std::function<void(const std::optional<AppDetails>&)>;

  static std::shared_ptr<AppDetailsRequest> GetAppDetails();
  // onDone runs once, on the main thread, in a later frame.
  static void GetAppDetails(Callback onDone);

  // The endpoint address with "package" set to the application identifier, percent-encoded.
  static std::string RequestUrl();
  // True when there are details and their version differs from the running one.
  static bool ShouldOfferUpdate(const std::optional<AppDetails>& details);

  // Settings (content/settings.json).
  static std::string AppDetailsUrl();
  static std::string ApplicationId();
  static std::string StorePageUrl();
  // The diagnostic panel's own store page, kept apart from the main menu's.
  static std::string DataViewerStorePageUrl();
};

}  // namespace game
