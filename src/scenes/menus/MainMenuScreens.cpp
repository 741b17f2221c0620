/*
 * Builds the main menu with the dialogs and pages that open from it, and wires their buttons to
 * handler components. Later objects are drawn over earlier ones, so the menu comes first, the
 * dialogs follow and the loading cover is last. Each dialog helper fills the inner box it gets
 * from Dialog but returns the box's parent, which is the object to switch on and off and which
 * carries the dialog's own handler where it has one. The settings dialog serves both the menu and
 * the paused level. A separate step adds the menu's camera over the city.
 */
#include "scenes/menus/MainMenuScreens.h"

#include <memory>

#include "audio/settings.h"
#include "hud/MrecAside.h"
#include "menus/AboutUsHandler.h"
#include "menus/CoinBalance.h"
#include "menus/MainMenuBackdrop.h"
#include "menus/HideLoadingAdsPanel.h"
#include "menus/MainMenuHandler.h"
#include "menus/MenuLinks.h"
#include "menus/OptionsPanel.h"
#include "menus/RateUsHandler.h"
#include "menus/SliderValueLabel.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawnOver.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiKit.h"
#include "scenes/Content.h"
#include "scenes/menus/MenuKit.h"
#include "scenes/menus/PageContent.h"
#include "scenes/menus/TextPageDialog.h"
#include "state/GameOptions.h"

namespace game::menus {

using engine::Button;
using engine::Ref;
using engine::SceneObject;
using engine::Text;

namespace {

const ButtonStyle kSecondaryStyle{engine::UiStyle::ButtonKind::Secondary, {}};

// Makes a button action that shows or hides `o`. The action keeps a Ref and looks it up on each
// click, so if the object is gone by then the click does nothing. The object must already exist
// when the action is made, which is why dialogs are built before the menu buttons that open them.
std::function<void()> SetActive(SceneObject& o, bool active) {
  Ref<SceneObject> target(o);
  return [target, active] {
    if (SceneObject* t = target.get()) t->SetActive(active);
  };
}

// A dimmed paragraph at height `y`. Its box is always 110 high: enough for the two-line texts
// below at size 28, while four lines would need at least 112.
Text& Body(SceneObject& panel, const std::string& text, float y, float width) {
  Text& t = Label(panel, "Text", text, 28, {0.f, y}, {width, 110.f});
  t.color = colors::kDimText;
  return t;
}

// Both answers go to the menu's handler, so this dialog needs none of its own.
SceneObject& ExitDialog(SceneObject& canvas, Ref<MainMenuHandler> menu) {
  SceneObject& panel = Dialog("ExitDialogue", canvas, "LEAVE SKYGUARD?", {640.f, 360.f});
  Body(panel, "Do you really want to quit the game?", 20.f, 580.f);
  MakeClickButton("ExitYesButton", panel, "YES", {-150.f, -110.f}, {240.f, 84.f},
                  Call(menu, &MainMenuHandler::ExitYesPress, "ExitYesPress"), kSecondaryStyle);
  Button& no = MakeClickButton("ExitNoButton", panel, "NO", {150.f, -110.f}, {240.f, 84.f},
                               Call(menu, &MainMenuHandler::ExitNoPress, "ExitNoPress"));
  // Focus and the back key both rest on NO, so a hasty press of either kind calls ExitNoPress and
  // not ExitYesPress.
  no.firstFocus = true;
  no.pressedByBackKey = true;
  return *panel.parent();
}

SceneObject& RateUsDialog(SceneObject& canvas) {
  SceneObject& panel = Dialog("RateUsDialogue", canvas, "ENJOYING SKYGUARD?", {820.f, 440.f});
  SceneObject& dialog = *panel.parent();
  Ref<RateUsHandler> rate(dialog.Add<RateUsHandler>());
  Body(panel, "If you like the game, please rate it in the store.\nIt helps us a lot!", 70.f,
       760.f);
  MakeButton("RateNowButton", panel, "RATE NOW", {0.f, -40.f}, {340.f, 88.f},
             Call(rate, &RateUsHandler::RateUsClicked, "RateUsClicked"),
             ButtonStyle{engine::UiStyle::ButtonKind::Primary, "star"})
      .firstFocus = true;
  // This button, I DON'T LIKE IT and NEVER share one row with gaps of 20: they span -375 to -145,
  // -125 to 125 and 145 to 375, inside the panel's half width of 410. Widening one means moving
  // its neighbours.
  MakeButton("NotNowButton", panel, "NOT NOW", {-260.f, -150.f}, {230.f, 80.f},
             Call(rate, &RateUsHandler::NotNowClicked, "NotNowClicked"), kSecondaryStyle);
  // Placed from the panel's top right corner, not its centre: at -50 with a size of 80 it covers
  // 10 to 90 units in from both edges. The back key presses this button and not NOT NOW, so the
  // handler can tell the two apart.
  Button& close = MakeButton("RateUsCloseButton", panel, kTopRight, {-50.f, -50.f}, {80.f, 80.f},
                             "", Call(rate, &RateUsHandler::CloseClicked, "CloseClicked"),
                             ButtonStyle{engine::UiStyle::ButtonKind::Secondary, "close"});
  close.pressedByBackKey = true;
  close.gameObject().Add<engine::DrawnOver>();  // in the corner of the title band
  MakeButton("DislikeButton", panel, "I DON'T LIKE IT", {0.f, -150.f}, {250.f, 80.f},
             Call(rate, &RateUsHandler::DislikeClicked, "DislikeClicked"), kSecondaryStyle);
  MakeButton("NeverButton", panel, "NEVER", {260.f, -150.f}, {230.f, 80.f},
             Call(rate, &RateUsHandler::NeverClicked, "NeverClicked"), kSecondaryStyle);
  return dialog;
}

SceneObject& UpdateDialog(SceneObject& canvas, Ref<MainMenuHandler> menu) {
  SceneObject& panel = Dialog("UpdatePanel", canvas, "UPDATE AVAILABLE", {700.f, 380.f});
  SceneObject& dialog = *panel.parent();
  Body(panel, "A new version of Skyguard is in the store.", 20.f, 640.f);
  MakeClickButton("UpdateNowButton", panel, "UPDATE NOW", {-160.f, -120.f}, {280.f, 84.f},
                  Call(menu, &MainMenuHandler::UpdateNow, "UpdateNow"),
                  ButtonStyle{engine::UiStyle::ButtonKind::Primary, {}})
      .firstFocus = true;
  // Only hides the dialog, without telling the menu's handler; the back key does the same.
  MakeClickButton("UpdateLaterButton", panel, "LATER", {160.f, -120.f}, {240.f, 84.f},
                  SetActive(dialog, false), kSecondaryStyle)
      .pressedByBackKey = true;
  return dialog;
}

// The studio's pages, from the about page's FOLLOW US.
SceneObject& AboutUsPanel(SceneObject& canvas) {
  SceneObject& panel = Dialog("AboutUsPanel", canvas, "FOLLOW US", {980.f, 520.f});
  SceneObject& dialog = *panel.parent();
  Ref<AboutUsHandler> about(dialog.Add<AboutUsHandler>());
  Body(panel, "Skyguard is made by a small studio that loves robots.\nFollow us for news.", 120.f,
       900.f);
  // One entry per button, made in this order from left to right. Call also takes the method's name
  // as text, which a member pointer cannot supply, so a renamed method needs both columns changed.
  const struct {
    const char* name;
    const char* caption;
    void (AboutUsHandler::*method)();
    const char* what;
  } social[] = {{"FacebookButton", "FACEBOOK", &AboutUsHandler::Fb, "Fb"},
                {"YouTubeButton", "YOUTUBE", &AboutUsHandler::Yt, "Yt"},
                {"GooglePlusButton", "GOOGLE+", &AboutUsHandler::Gplus, "Gplus"},
                {"TwitterButton", "TWITTER", &AboutUsHandler::Tw, "Tw"}};
  // Centre of the first button. Steps of 230 give -345, -115, 115 and 345, a row symmetric about
  // the panel's middle, with gaps of 20 between buttons 210 wide. A fifth button would need a new
  // start and a smaller step.
  float x = -345.f;
  for (const auto& s : social) {
    MakeButton(s.name, panel, s.caption, {x, 10.f}, {210.f, 84.f}, Call(about, s.method, s.what));
    x += 230.f;
  }
  MakeButton("MoreAppsButton", panel, "MORE APPS", {-170.f, -100.f}, {300.f, 84.f},
             Call(about, &AboutUsHandler::MoreAppsButton, "MoreAppsButton"), kSecondaryStyle);
  MakeButton("AboutPrivacyButton", panel, "PRIVACY POLICY", {170.f, -100.f}, {300.f, 84.f},
             Call(about, &AboutUsHandler::PrivacyPolicy, "PrivacyPolicy"), kSecondaryStyle);
  MakeButton("AboutBackButton", panel, "BACK", {0.f, -200.f}, {260.f, 84.f},
             Call(about, &AboutUsHandler::BackButtonClicked, "BackButtonClicked"))
      .pressedByBackKey = true;
  return dialog;
}

}  // namespace

// The settings panel: volumes, control options, rate us, privacy policy, back.
SceneObject& SettingsPanel(SceneObject& parent, bool reloadsOnBack) {
  SceneObject& panel = Dialog("SettingsPanel", parent, "SETTINGS", {1160.f, 600.f});
  // The components go on this outer object, which is also what the callers receive and switch on;
  // `panel` is only the box with the rows.
  SceneObject& dialog = *panel.parent();
  // Opaque: the screen behind (a menu, a paused level) must not show through its rows.
  if (auto* back = panel.Get<engine::Image>()) back->color.a = 1.f;
  // The rows are divided between two components: this one takes the volumes and the bottom
  // buttons, OptionsPanel takes the control, size and quality options.
  settings& sound = dialog.Add<settings>();
  // The main menu passes true and the paused level false; nothing else in this function depends on
  // where the dialog is used.
  sound.reloadsOnBack = reloadsOnBack;
  sound.privacyPolicyUrl = MenuLinks::Url(MenuLinks::kStudioPrivacyPolicy);
  OptionsPanel& options = dialog.Add<OptionsPanel>();
  Ref<settings> soundRef(sound);
  Ref<OptionsPanel> optionsRef(options);

  // Each slider's value is written at its right end, in the panel.
  auto slider = [&](const char* name, const char* caption, glm::vec2 at, float width, auto handler,
                    auto target, const char* what,
                    std::function<std::string(float)> format) -> engine::Slider& {
    engine::Slider& s = engine::UiKit::MakeSlider(name, panel, kCenter, at, width, caption);
    auto call = Call(target, handler, what);
    // The handlers take no argument, so the new value is dropped here. A handler has to read it
    // from the slider itself, which is why each slider made below is also stored in its component.
    s.onValueChanged.Add([call](float) { call(); });
    constexpr float kValueWidth = 54.f;
    // The label's left edge is 4 units past the slider's right end. For MUSIC, at -160 and 220
    // wide, the slider ends at -50 and the label's centre is -160 + 110 + 4 + 27 = -19, so it
    // covers -46 to 8. It starts empty and is filled through SliderValueLabel.
    Text& value = Label(panel, std::string(name) + "Value", "", 24,
                        {at.x + width * 0.5f + 4.f + kValueWidth * 0.5f, at.y}, {kValueWidth, 80.f});
    value.alignment = Text::Alignment::MiddleLeft;
    auto& shown = s.gameObject().Add<SliderValueLabel>();
    shown.slider = s;
    shown.label = value;
    shown.format = std::move(format);
    return s;
  };
  // Wraps a formatter so that it shows the option's own value and not the handle's position, which
  // FromSlider converts first. The volume sliders skip this and show their position directly.
  // `range` is captured by reference, so it must outlive the slider; a temporary would dangle.
  auto option = [](const GameOptions::Range& range, std::string (*shown)(float)) {
    return [&range, shown](float t) { return shown(GameOptions::FromSlider(range, t)); };
  };
  // The left column's sliders leave room for their values before the right column's captions.
  sound.musicSlider = slider("MusicSlider", "MUSIC", {-160.f, 150.f}, 220.f,
                             &settings::MusicSliderValueChanged, soundRef,
                             "MusicSliderValueChanged", &SliderValueLabel::Percent);
  sound.soundSlider = slider("SoundSlider", "EFFECTS", {-160.f, 55.f}, 220.f,
                             &settings::SoundSliderValueChanged, soundRef,
                             "SoundSliderValueChanged", &SliderValueLabel::Percent);
  options.lookSensitivitySlider =
      slider("LookSensitivitySlider", "LOOK SPEED", {-160.f, -40.f}, 220.f,
             &OptionsPanel::LookSensitivityChanged, optionsRef, "LookSensitivityChanged",
             option(GameOptions::kLookSensitivity, &SliderValueLabel::Times));
  options.deadZoneSlider = slider("DeadZoneSlider", "DEAD ZONE", {390.f, 150.f}, 200.f,
                                  &OptionsPanel::DeadZoneChanged, optionsRef, "DeadZoneChanged",
                                  option(GameOptions::kStickDeadZone, &SliderValueLabel::Percent));
  options.uiScaleSlider = slider("UiScaleSlider", "UI SIZE", {390.f, 55.f}, 200.f,
                                 &OptionsPanel::UiScaleChanged, optionsRef, "UiScaleChanged",
                                 option(GameOptions::kUiScale, &SliderValueLabel::Times));

  engine::Toggle& invert =
      engine::UiKit::MakeToggle("InvertLookToggle", panel, kCenter, {400.f, -40.f}, "INVERT LOOK");
  // As with the sliders, the new state is dropped and the handler reads it from the toggle stored
  // below.
  invert.onValueChanged.Add([call = Call(optionsRef, &OptionsPanel::InvertLookChanged,
                                         "InvertLookChanged")](bool) { call(); });
  options.invertLookToggle = invert;
  engine::Toggle& leftHanded =
      engine::UiKit::MakeToggle("LeftHandedToggle", panel, kCenter, {-80.f, -135.f}, "LEFT-HANDED");
  leftHanded.onValueChanged.Add([call = Call(optionsRef, &OptionsPanel::LeftHandedChanged,
                                             "LeftHandedChanged")](bool) { call(); });
  options.leftHandedToggle = leftHanded;
  // The picture's quality, under INVERT LOOK; its caption stops clear of LEFT-HANDED.
  Text& qualityCaption =
      Label(panel, "GraphicsQualityCaption", "GRAPHICS", 28, {157.f, -135.f}, {234.f, 80.f});
  // Right-aligned so the word ends close to its button: the caption's box runs from 40 to 274 and
  // the button starts at 300.
  qualityCaption.alignment = Text::Alignment::MiddleRight;
  qualityCaption.bold = false;
  engine::Button& quality =
      MakeButton("GraphicsQualityButton", panel, "HIGH", {400.f, -135.f}, {200.f, 80.f},
                 Call(optionsRef, &OptionsPanel::QualityPressed, "QualityPressed"));
  // Hands OptionsPanel the button's own caption, so it can change the text. It is found by the
  // child name "Label"; if that child or its Text is not there, the field stays unset.
  if (SceneObject* label = quality.gameObject().FindDescendant("Label"))
    if (Text* shown = label->Get<Text>()) options.qualityLabel = *shown;

  MakeButton("SettingsRateUsButton", panel, "RATE US", {-320.f, -235.f}, {260.f, 84.f},
             Call(soundRef, &settings::RateUsClicked, "RateUsClicked"), kSecondaryStyle);
  MakeButton("SettingsPrivacyButton", panel, "PRIVACY POLICY", {0.f, -235.f}, {300.f, 84.f},
             Call(soundRef, &settings::PrivacyPolicyClicked, "PrivacyPolicyClicked"),
             kSecondaryStyle);
  MakeButton("SettingsBackButton", panel, "BACK", {320.f, -235.f}, {260.f, 84.f},
             Call(soundRef, &settings::BackButtonClicked, "BackButtonClicked"))
      .pressedByBackKey = true;
  return dialog;
}

// `levelSelection` comes ready built and is only handed on, to the menu's handler and to the
// loading cover. The dialogs are not returned: they are reached through the handler's fields and
// the buttons' actions, while `parts` carries the menu and the cover.
MainMenuParts BuildMainMenuScreens(SceneObject& canvas, SceneObject& levelSelection,
                                   const GarageStage& garageStage) {
  MainMenuParts parts;
  // The menu's Image is used below without a check, so Screen has to put one on the object it
  // makes. Only its alpha changes: the screen colour stays, at 0.3.
  SceneObject& menu = Screen("MainMenu", canvas);
  // The city shows through, a little darkened so the buttons stand out.
  menu.Get<engine::Image>()->color = glm::vec4(glm::vec3(colors::kScreen), 0.3f);
  menu.SetActive(false);
  // From the title down to the last row of buttons, and the widest row.
  menu.Add<engine::ScreenFit>().needs = {1080.f, 600.f};
  // Besides serving the menu's own buttons, this handler answers for the update and exit dialogs,
  // which get `menuRef`.
  MainMenuHandler& handler = menu.Add<MainMenuHandler>();
  Ref<MainMenuHandler> menuRef(handler);
  handler.levelSelection = levelSelection;
  parts.mainMenu = &menu;

  // The title and tagline on a band of their own, readable over any part of the city. The
  // robot the player flies turns at its left and the balance stands at its right, each in the
  // room a phone leaves beside the band.
  SceneObject& header = engine::UiKit::Node("Header", menu, kCenter, {0.f, 180.f}, {680.f, 170.f});
  // Full alpha, unlike the menu's own see-through background.
  engine::UiKit::AddPanel(header, engine::UiStyle::kPanel).color.a = 1.f;
  Text& title = Label(header, "Title", "SKYGUARD", 96, {0.f, 25.f}, {660.f, 112.f});
  title.bold = true;
  title.color = colors::kAccent;
  Label(header, "Tagline", "Guardian of the city", 28, {0.f, -56.f}, {660.f, 40.f}).color =
      colors::kDimText;
  // At -443 and 190 wide, the picture spans -538 to -348: just clear of the band's edge at -340
  // and inside the 1080 width asked for above, which ends at -540. The balance mirrors it on the
  // right.
  SavedRobotPicture(menu, kCenter, {-443.f, 92.f}, {190.f, 185.f}, garageStage);
  SceneObject& coins =
      engine::UiKit::Node("CoinBalance", menu, kCenter, {443.f, 92.f}, {190.f, 80.f});
  engine::UiKit::AddImage(coins, engine::UiStyle::Colours(engine::UiStyle::ButtonKind::Normal).face,
                          engine::UiStyle::kButtonSprite)
      .type = engine::Image::Type::Sliced;
  engine::UiKit::Icon(coins, "coin", kLeft, {34.f, 0.f}, 40.f, engine::UiStyle::kCoin);
  // Shifted right to leave room for the coin. Measured from the box's centre the coin covers -81
  // to -41 and this text -40 to 84, inside the half width of 95.
  Text& balance = engine::UiKit::Label(
      engine::UiKit::Node("CoinBalanceText", coins, kCenter, {22.f, 0.f}, {124.f, 64.f}), "0", 34);
  // The "0" is only the starting text; CoinBalance gets the label to write the balance into.
  coins.Add<CoinBalance>().text = balance;
  MakeButton("PlayButton", menu, "PLAY", {0.f, 15.f}, {380.f, 120.f},
             Call(menuRef, &MainMenuHandler::PlayButtonClicked, "PlayButtonClicked"),
             ButtonStyle{engine::UiStyle::ButtonKind::Primary, "play"})
      .firstFocus = true;

  // Dialogs are drawn after the menu, so they sit over it (and the policy over the about page).
  SceneObject& settingsPanel = SettingsPanel(canvas, /*reloadsOnBack=*/true);
  const MenuPages pages = LoadMenuPages();
  // The about page opens dialogs drawn over it, so built after it.
  auto followUs = std::make_shared<Ref<SceneObject>>("followUs");
  auto policy = std::make_shared<Ref<SceneObject>>("privacyPolicyPage");
  // Reads the shared slot when clicked, not now: both slots are still empty while the about page
  // is being built and are filled once their dialogs exist. Each action holds a shared_ptr, so the
  // slot outlives this function. SetActive above would not do here, as it needs the object at
  // once.
  auto open = [](std::shared_ptr<Ref<SceneObject>> target) {
    return [target] {
      if (SceneObject* o = target->get()) o->SetActive(true);
    };
  };
  SceneObject& aboutPage =
      BuildTextPage("AboutPage", canvas, pages.about,
                    // The settings' version, read as the version check reads it in the game.
                    {"Skyguard version " + Content::SettingText("appVersion"),
                     "",
                     {{"FollowUsButton", "FOLLOW US", open(followUs)},
                      {"AboutPolicyPageButton", "PRIVACY", open(policy)}}});
  *followUs = AboutUsPanel(canvas);
  // The address printed and the link key given to the page come from the same constant, so the two
  // cannot drift apart.
  SceneObject& policyPage =
      BuildTextPage("PrivacyPolicyPage", canvas, pages.privacyPolicy,
                    {"Also online: " + MenuLinks::Url(MenuLinks::kPrivacyPolicy),
                     MenuLinks::kPrivacyPolicy,
                     {}});
  *policy = policyPage;
  handler.privacyPolicyPage = policyPage;
  handler.rateUsDialogue = RateUsDialog(canvas);
  handler.UpdatePanel = UpdateDialog(canvas, menuRef);
  // Must be set before the QUIT button is made, because that button's action dereferences this
  // field.
  handler.ExitDialogue = ExitDialog(canvas, menuRef);

  // This button and those after it are made late because their actions need the dialogs. They are
  // children of the menu, so they still lie under the dialogs.
  MakeClickButton("SettingsButton", menu, "SETTINGS", {-405.f, -120.f}, {250.f, 88.f},
                  SetActive(settingsPanel, true),
                  ButtonStyle{engine::UiStyle::ButtonKind::Secondary, "settings"});
  MakeButton("RateUsButton", menu, "RATE US", {-135.f, -120.f}, {250.f, 88.f},
             Call(menuRef, &MainMenuHandler::RateUs, "RateUs"),
             ButtonStyle{engine::UiStyle::ButtonKind::Secondary, "star"});
  MakeButton("MoreGamesButton", menu, "MORE GAMES", {135.f, -120.f}, {250.f, 88.f},
             Call(menuRef, &MainMenuHandler::MoreGames, "MoreGames"), kSecondaryStyle);
  MakeClickButton("AboutUsButton", menu, "ABOUT US", {405.f, -120.f}, {250.f, 88.f},
                  SetActive(aboutPage, true), kSecondaryStyle);
  MakeClickButton("PrivacyPolicyButton", menu, "PRIVACY POLICY", {-170.f, -240.f}, {300.f, 80.f},
                  Call(menuRef, &MainMenuHandler::PrivacyPolicy, "PrivacyPolicy"), kSecondaryStyle);
  MakeClickButton("QuitButton", menu, "QUIT", {170.f, -240.f}, {300.f, 80.f},
                  SetActive(*handler.ExitDialogue, true), kSecondaryStyle);

  // Built last, so while it is active it covers the menu and the dialogs made above.
  SceneObject& cover = Screen("LoadingAdsPanel", canvas);
  Label(cover, "LoadingText", "LOADING...", 44, {0.f, 0.f}, {600.f, 70.f});
  // Off before HideLoadingAdsPanel is added, so the component joins an inactive object.
  cover.SetActive(false);
  cover.Add<HideLoadingAdsPanel>().LevelSelection = levelSelection;
  parts.loadingAdsPanel = &cover;
  return parts;
}

// Gives the menu a camera of its own over the city and hands the backdrop component what it works
// with. Call it once the menu and the city both exist.
void AddMainMenuBackdrop(SceneObject& mainMenu, SceneObject& environment) {
  // High over the city's southern edge, looking north across its roofs to the towers.
  SceneObject& eye = engine::Scene::Create("MainMenuCamera");
  eye.transform().SetPosition({0.f, 30.f, -300.f});
  eye.transform().SetEulerAngles({6.f, 0.f, 0.f});
  engine::Camera& camera = eye.Add<engine::Camera>();
  camera.fieldOfView = 55.f;
  // Stays off here; the backdrop receives it as menuCamera. The backdrop itself sits on the menu
  // and not on this inactive object.
  eye.SetActive(false);
  auto& backdrop = mainMenu.Add<MainMenuBackdrop>();
  backdrop.environment = environment;
  // Found by name among the city's direct children, so renaming "Traffic" where the city is built
  // would cut it off from the backdrop.
  backdrop.streetLife = environment.FindChild("Traffic");
  backdrop.menuCamera = eye;
}

// Gives the paused level its own copy of the settings dialog and a gear button to open it.
// `pausePanel` must be the inner box of the pause dialog, since its parent is taken as the dialog
// without a check.
void BuildPauseSettings(SceneObject& hudRoot, SceneObject& pausePanel) {
  // Despite its name, this is the whole settings dialog and not the inner box. It has to exist
  // before the gear, whose action switches it on.
  SceneObject& panel = SettingsPanel(hudRoot, /*reloadsOnBack=*/false);
  // Too wide to sit beside the pause dialog's medium rectangle on a phone.
  panel.Add<MrecAside>().showAgainWith = *pausePanel.parent();
  // A gear beside RESUME, clear of the dialog's other rows.
  MakeClickButton("PauseSettingsButton", pausePanel, "", {-230.f, 30.f}, {84.f, 84.f},
                  SetActive(panel, true),
                  ButtonStyle{engine::UiStyle::ButtonKind::Secondary, "settings"});
}

}  // namespace game::menus
