/*
 * Fetches the app details in two ways: a routine on start that waits for the request and then
 * either shows the update panel or reports that none is needed, and a button that prints the
 * details through a callback. The routine writes a message when there are no details, while the
 * button leaves the old text.
 */
#include "menus/GUIDataViewer.h"

#include "audio/SoundManager.h"
#include "menus/ApiHelper.h"
#include "platform/net/Application.h"
#include "platform/net/WebPage.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
void Click() {
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayButtonClickSound();
}
}  // namespace

void GUIDataViewer::Start() { StartRoutine(GetAppData()); }

engine::Routine GUIDataViewer::GetAppData() {
  co_await engine::Seconds(kRequestDelaySeconds);
  auto request = ApiHelper::GetAppDetails();
  // The routine's local request stays alive across the wait, which keeps the raw pointer in the
  // condition valid.
  co_await engine::WaitUntil([r = request.get()] { return r->done(); });
  const std::optional<AppDetails>& details = request->details();
  if (!details) {
    AppDetailsValues->text = "No Data found...";
    co_return;
  }
  AppDetailsValues->text = VersionText(details->AppVersion);
  if (ApiHelper::ShouldOfferUpdate(details))
    UpdatePanel->SetActive(true);
  else
    Result->text = "Your app is no Need to Update..";
}

void GUIDataViewer::GetData() {
  Click();
  // The callback holds a reference it can test rather than this, because it may run after the
  // panel is destroyed.
  engine::Ref<GUIDataViewer> self(this);
  ApiHelper::GetAppDetails([self](const std::optional<AppDetails>& d) {
    // The panel may have gone with its scene while the request ran.
    GUIDataViewer* viewer = self.get();
    if (!viewer || !d) return;
    viewer->AppDetailsValues->text =
        "AppId: " + std::to_string(d->AppId) + "\nApp Name: " + d->AppName +
        "\nApp Package: " + d->AppPackage + "\nApp Version: " + VersionText(d->AppVersion) + "\n ";
  });
}

void GUIDataViewer::UpdateNow() {
  Click();
  engine::WebPage::Open(ApiHelper::DataViewerStorePageUrl());
}

void GUIDataViewer::NoUpdate() {
  Click();
  // Declining the update closes the app instead of returning to the menu.
  engine::Application::Quit();
}

}  // namespace game
