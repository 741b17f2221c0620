/*
 * Builds the interface of the splash, consent and loading scenes entirely in code. Each builder
 * applies the saved interface scale, makes a canvas with one screen under it, and hangs its
 * labels, bar and buttons there. Nothing is returned, so later control runs through what is left
 * behind: SplashProgress holds the splash's bar, and the consent buttons call into the
 * ConsentScreen passed in.
 */
#include "scenes/menus/StartupScreens.h"

#include "hud/LoadingCaptions.h"
#include "menus/ConsentScreen.h"
#include "menus/MenuLinks.h"
#include "scenes/menus/TextPageDialog.h"
#include "menus/SplashProgress.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "scenes/menus/MenuKit.h"
#include "state/GameOptions.h"

namespace game::menus {

using engine::Image;
using engine::SceneObject;
using engine::Text;

namespace {

// Returns the text so a caller can shrink it: the consent screen sets 64 and the plain loading
// cover 72, while the 900 by 130 box stays the same.
Text& Title(SceneObject& screen, float y) {
  Text& t = Label(screen, "Title", "SKYGUARD", 96, {0.f, y}, {900.f, 130.f});
  t.bold = true;
  t.color = colors::kAccent;
  return t;
}

// A bar that fills from the left: its back, and the fill the caller drives.
Image& ProgressBar(SceneObject& parent, float y) {
  Image& fill =
      engine::UiKit::MakeBar("Progress", parent, kCenter, {0.f, y}, {560.f, 28.f}, colors::kAccent);
  // Empty from the start, so no full bar shows before the caller first drives it.
  fill.SetFillAmount(0.f);
  return fill;
}

}  // namespace

void BuildSplashScreen(float seconds) {
  GameOptions::ApplyUiScale();
  SceneObject& canvas = MenuCanvas("SplashCanvas");
  SceneObject& screen = Screen("SplashScreen", canvas);
  screen.Add<engine::ScreenFit>().needs = {920.f, 420.f};
  Title(screen, 80.f);
  Text& tagline =
      Label(screen, "Tagline", "The city needs its guardian", 32, {0.f, -10.f}, {900.f, 50.f});
  tagline.color = colors::kDimText;
  auto& progress = screen.Add<SplashProgress>();
  progress.seconds = seconds;
  progress.fill = ProgressBar(screen, -120.f);
  Label(screen, "Status", "Starting...", 24, {0.f, -170.f}, {600.f, 40.f}).color = colors::kDimText;
}

void BuildConsentScreen(ConsentScreen& consent) {
  GameOptions::ApplyUiScale();
  SceneObject& canvas = MenuCanvas("ConsentCanvas");
  SceneObject& screen = Screen("ConsentPanel", canvas);
  // The privacy text is the widest item at 1100. The title's top edge at 225 + 65 = 290 and the
  // lowest button's bottom edge at -250 - 40 = -290 make 580 of the 600 height.
  screen.Add<engine::ScreenFit>().needs = {1120.f, 600.f};
  Title(screen, 225.f).fontSize = 64;
  Text& heading = Label(screen, "ConsentHeading", "Your privacy", 40, {0.f, 145.f}, {900.f, 60.f});
  heading.bold = true;
  // The lines are broken by hand to suit size 26. The box ends at 35 - 85 = -50 and the buttons
  // begin at -140 + 48 = -92, so a longer text has 42 units to grow into.
  Text& body =
      Label(screen, "ConsentText",
            "Skyguard is free because it shows ads. Our ad partners may use an advertising\n"
            "identifier and data about your device to choose ads for you and to measure\n"
            "them. Accept to allow personalised ads, or decline to see ads that are not\n"
            "personalised. You can read how we use data in our privacy policy.",
            26, {0.f, 35.f}, {1100.f, 170.f});
  body.color = colors::kDimText;
  engine::Ref<ConsentScreen> target(consent);
  engine::Button& accept =
      MakeClickButton("ConsentAcceptButton", screen, "ACCEPT", {170.f, -140.f}, {300.f, 96.f},
                      Call(target, &ConsentScreen::ConsentAccept, "ConsentAccept"),
                      ButtonStyle{engine::UiStyle::ButtonKind::Primary, {}});
  accept.firstFocus = true;
  engine::Button& decline =
      MakeClickButton("ConsentDeclineButton", screen, "DECLINE", {-170.f, -140.f}, {300.f, 96.f},
                      Call(target, &ConsentScreen::ConsentDecline, "ConsentDecline"),
                      ButtonStyle{engine::UiStyle::ButtonKind::Secondary, {}});
  // The back key counts as declining, so it gives an answer and never grants consent.
  decline.pressedByBackKey = true;
  MakeClickButton("ConsentPrivacyButton", screen, "PRIVACY POLICY", {0.f, -250.f}, {360.f, 80.f},
                  Call(target, &ConsentScreen::pirvacypolicy, "pirvacypolicy"),
                  ButtonStyle{engine::UiStyle::ButtonKind::Secondary, {}});
  // A child of the canvas, not of the screen, and made after it, so the page lies over the consent
  // panel and has its own layout. With no extra buttons its row is VIEW ONLINE and BACK.
  consent.privacyPolicyPage = BuildTextPage(
      "PrivacyPolicyPage", canvas, LoadMenuPages().privacyPolicy,
      {"Also online: " + MenuLinks::Url(ConsentScreen::kPrivacyPolicySetting),
       ConsentScreen::kPrivacyPolicySetting,
       {}});
}

void BuildLoadingCover() {
  GameOptions::ApplyUiScale();
  SceneObject& canvas = MenuCanvas("LoadingCanvas");
  SceneObject& screen = Screen("LoadingCover", canvas);
  screen.Add<engine::ScreenFit>().needs = {920.f, 360.f};
  Title(screen, 60.f).fontSize = 72;
  Label(screen, "LoadingText", "LOADING...", 40, {0.f, -60.f}, {600.f, 60.f});
}

// Uses the same object names as the plain cover, but adds neither the title nor a ScreenFit; the
// level's captions go on the screen after the loading text.
void BuildLoadingCover(int level, const std::string& levelName, const std::string& tip) {
  GameOptions::ApplyUiScale();
  SceneObject& canvas = MenuCanvas("LoadingCanvas");
  SceneObject& screen = Screen("LoadingCover", canvas);
  Label(screen, "LoadingText", "LOADING...", 40, {0.f, -60.f}, {600.f, 60.f});
  AddLoadingCaptions(screen, level, levelName, tip);
}

}  // namespace game::menus
