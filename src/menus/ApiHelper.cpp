/*
 * Builds the version request from settings, turns the reply into optional details and compares
 * them with the running version. The polling form of GetAppDetails is a thin layer over the
 * callback form, so both treat failures alike.
 */
#include "menus/ApiHelper.h"

#include "platform/core/Log.h"
#include "platform/net/Application.h"
#include "platform/net/Http.h"
#include "scenes/Content.h"

namespace game {

std::string ApiHelper::AppDetailsUrl() { return Content::SettingText("appDetailsUrl"); }
std::string ApiHelper::ApplicationId() { return Content::SettingText("applicationId"); }
std::string ApiHelper::StorePageUrl() { return Content::SettingText("storePageUrl"); }
std::string ApiHelper::DataViewerStorePageUrl() {
  return Content::SettingText("dataViewerStorePageUrl");
}

std::string ApiHelper::RequestUrl() {
  return engine::Http::WithQuery(AppDetailsUrl(), {{"package", ApplicationId()}});
}

void ApiHelper::GetAppDetails(Callback onDone) {
  engine::Http::Get(RequestUrl(), [onDone = std::move(onDone)](const engine::HttpResponse& r) {
    std::optional<AppDetails> details;
    if (!r.ok)
      engine::Log::Info("version check: no answer (" + r.error + ")");
    else
      details = ReadAppDetails(r.body);
    if (onDone) onDone(details);
  });
}

std::shared_ptr<AppDetailsRequest> ApiHelper::GetAppDetails() {
  auto request = std::make_shared<AppDetailsRequest>();
  // The callback holds its own shared_ptr, so the request outlives a caller that drops its copy
  // early.
  GetAppDetails([request](const std::optional<AppDetails>& d) { request->Complete(d); });
  return request;
}

// Empty details end the test before the dereference, so a failed check never offers an update.
bool ApiHelper::ShouldOfferUpdate(const std::optional<AppDetails>& details) {
  return details && VersionDiffers(*details, engine::Application::Version());
}

}  // namespace game
