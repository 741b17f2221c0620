/*
 * Assembles the in-level interface as a tree of scene objects under one root and hands the pieces
 * to the GpUiManager on that root. Each section follows the same path: make a node or button, hook
 * its event to a handler, then store the object or component in the HUD field that will drive it.
 * Controls are also gathered into four lists, so a whole group can be switched at once. The small
 * helpers at the top forward to UiKit with this screen's defaults, and Call turns a component
 * method into a button callback. The groups, map, glow, dialogs and covers are left hidden at the
 * end.
 */
#include "hud/HudBuilder.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "hud/AimReticle.h"
#include "hud/GpUiManager.h"
#include "hud/LevelEndHandler.h"
#include "hud/LoadingCaptions.h"
#include "hud/ObjectiveDialogueHandler.h"
#include "hud/PauseHandler.h"
#include "platform/core/Core.h"
#include "platform/joystick/Joystick.h"
#include "platform/joystick/TouchPad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawnOver.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnePicture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "platform/ui/UiStyle.h"

namespace game {

namespace {

using engine::Button;
using engine::Image;
using engine::RectTransform;
using engine::Scene;
using engine::SceneObject;
using engine::Text;
using glm::vec2;
using glm::vec4;
using N = HudBuilder::Names;

// Anchors in the parent's rectangle (canvas space: origin bottom-left).
constexpr vec2 kBottomLeft{0.f, 0.f};
constexpr vec2 kBottomRight{1.f, 0.f};
constexpr vec2 kTopLeft{0.f, 1.f};
constexpr vec2 kTopRight{1.f, 1.f};
constexpr vec2 kTop{0.5f, 1.f};
constexpr vec2 kCenter{0.5f, 0.5f};

// The least canvas the controls need: the right-hand column (fire, fly, stamina, pause) from
// the bottom to the top, and the top row (health, timer, map) across.
constexpr vec2 kControlsRoom{1050.f, 545.f};

using engine::UiKit;
using engine::UiStyle;
using Kind = UiStyle::ButtonKind;

SceneObject& Node(const std::string& name, SceneObject& parent, vec2 anchor, vec2 position,
                  vec2 size) {
  return UiKit::Node(name, parent, anchor, position, size);
}

SceneObject& Stretched(const std::string& name, SceneObject& parent) {
  return UiKit::Stretched(name, parent);
}

Image& AddImage(SceneObject& o, vec4 color, std::string sprite = {}) {
  return UiKit::AddImage(o, color, std::move(sprite));
}

Text& Label(SceneObject& parent, const std::string& text, int fontSize = 24,
            const std::string& name = "Label") {
  return UiKit::Label(parent, text, fontSize, name);
}

// Calls a handler of a component held by Ref; a failure is logged against that component.
template <class C, class M>
std::function<void()> Call(engine::Ref<C> target, M method, const char* what) {
  // The Ref is captured by value and resolved at the moment of the press, so a button may outlive
  // its handler. Only the pointer of `what` is kept, not its text: pass a string literal, or
  // something else that lives as long as the button.
  return [target, method, what] {
    C* c = target.get();
    if (!c) {
      engine::Log::Error(std::string("HUD button: the handler of '") + what + "' is gone");
      return;
    }
    engine::SafeCall(*c, what, [c, method] { (c->*method)(); });
  };
}

Button& MakeButton(const std::string& name, SceneObject& parent, vec2 anchor, vec2 position,
                   vec2 size, const std::string& caption, const std::string& icon = {},
                   Kind kind = Kind::Normal) {
  return UiKit::MakeButton(name, parent, anchor, position, size, caption, icon, kind);
}

// An in-level control: it has a key of its own, so the menus' arrow-key focus passes it by
// (the arrows look around in play).
Button& MakeControl(const std::string& name, SceneObject& parent, vec2 anchor, vec2 position,
                    vec2 size, const std::string& caption, const std::string& icon) {
  Button& b = MakeButton(name, parent, anchor, position, size, caption, icon);
  b.navigation = engine::Selectable::Navigation::None;
  return b;
}

// The button Return (or the pad's A) presses when its dialog opens.
Button& First(Button& b) {
  // Handing the button back lets a call such as First(MakeButton(...)).onClick.Add(...) stay one
  // expression.
  b.firstFocus = true;
  return b;
}

SceneObject& MakeDialog(const std::string& name, SceneObject& parent, const std::string& title,
                        SceneObject** panelOut) {
  // The five dialogs share this 640 by 420 panel, and the positions given to their contents
  // further down are worked out for it. After a change of size, check the button rows and the
  // centred lines again.
  return UiKit::MakeDialog(name, parent, title, {640.f, 420.f}, panelOut);
}

}  // namespace

// The order of creation is also the order of drawing, later siblings on top: touch pad, controls,
// map, glow, level overlays, dialogs, loading covers. Where a new piece is added in this function
// therefore decides what it covers and what covers it.
GpUiManager& HudBuilder::Build(SceneObject& canvasRoot, const Settings& settings) {
  if (!canvasRoot.Get<engine::Canvas>()) canvasRoot.Add<engine::Canvas>();
  // Added only when missing, so a rectangle the caller has already set up keeps its own layout.
  if (!canvasRoot.Get<RectTransform>()) canvasRoot.Add<RectTransform>().Stretch();

  SceneObject& root = Stretched(N::kHud, canvasRoot);
  // The HUD wakes when the level starts, with every reference in place.
  root.SetActive(false);
  // The controls stay below a banner (the pause dialog leaves one up), and the largest
  // interface sizes are capped where the controls' corners would run into one another.
  root.Get<RectTransform>()->childrenClearOf = engine::AdClearance::kBanner;
  // The room follows from the positions below. At 1050 wide the timer ends at 525 + 120 = 645 and
  // the map starts at 1050 - 395 = 655; at 545 high the stamina bar ends at 435 and the pause
  // button starts at 445. Both gaps are 10, so moving one of these pieces means working out
  // kControlsRoom again.
  root.Add<engine::ScreenFit>().needs = kControlsRoom;
  GpUiManager& hud = root.Add<GpUiManager>();
  // The callbacks below run long after this function has returned, so they copy this Ref instead
  // of capturing the local reference.
  engine::Ref<GpUiManager> hudRef = hud;
  hud.timeDecreaseAmount = settings.timeDecreaseAmount;
  hud.staminaIncreaseAmount = settings.staminaIncreaseAmount;
  hud.staminaDecreaseAmount = settings.staminaDecreaseAmount;

  // Drags on the free screen turn the camera; drawn first so every control lies above it.
  Stretched(N::kCameraTouchPad, root).Add<engine::TouchPad>();

  // --- Common controls: [0] stick, [1] fly, [2] stamina, [3] pause, [4] timer, [5] health.
  SceneObject& stickArea =
      Node(N::kMovementJoystick, root, kBottomLeft, {190.f, 170.f}, {260.f, 260.f});
  engine::Joystick& stick = stickArea.Add<engine::Joystick>();
  // These are the same numbers as the node's position from the bottom-left corner. The stick's
  // centre and its picture are set separately, so move both together.
  stick.center = {190.f, 170.f};
  stick.radius = 100.f;
  SceneObject& stickBase = Node("JoystickBase", stickArea, kCenter, {0.f, 0.f}, {220.f, 220.f});
  AddImage(stickBase, {1.f, 1.f, 1.f, 0.8f}, UiStyle::kStickBaseSprite);
  AddImage(Node("Knob", stickBase, kCenter, {0.f, 0.f}, {90.f, 90.f}), {0.85f, 0.9f, 1.f, 0.92f},
           UiStyle::kStickKnobSprite);
  // An empty marker at the base's starting point. It is a sibling of the base and not its child,
  // so it stays in place when the base is moved.
  SceneObject& stickHome = Node("JoystickHome", stickArea, kCenter, {0.f, 0.f}, {0.f, 0.f});
  hud.joystickBase = stickBase.Get<RectTransform>();
  hud.joyStickPosition = stickHome.Get<RectTransform>();
  hud.movementJoystick = stick;

  Button& fly =
      MakeControl(N::kFly, root, kBottomRight, {-120.f, 330.f}, {130.f, 130.f}, "FLY", "fly");
  fly.onClick.Add(Call(hudRef, &GpUiManager::flyButtonPressed, "flyButtonPressed"));

  SceneObject* staminaBar = nullptr;
  // MakeBar gives back two things: the filler, kept by the HUD to show the amount, and through the
  // last argument the bar's own object, needed to show or hide the whole bar. The out pointer is
  // dereferenced when the group is filled below.
  hud.staminaFiller = UiKit::MakeBar("StaminaBar", root, kBottomRight, {-120.f, 425.f},
                                     {200.f, 20.f}, UiStyle::kStamina, "stamina", &staminaBar);

  Button& pause =
      MakeControl(N::kPause, root, kTopRight, {-60.f, -60.f}, {80.f, 80.f}, "", "pause");
  pause.onClick.Add(Call(hudRef, &GpUiManager::ShowPauseDialogue, "ShowPauseDialogue"));

  SceneObject* timerBar = nullptr;
  hud.timerFiller = UiKit::MakeBar("TimerBar", root, kTop, {0.f, -40.f}, {240.f, 26.f},
                                   UiStyle::kTimer, "timer", &timerBar);

  SceneObject* healthBar = nullptr;
  hud.healthBarFiller = UiKit::MakeBar("HealthBar", root, kTopLeft, {170.f, -40.f}, {260.f, 28.f},
                                       UiStyle::kHealth, "health", &healthBar);

  // The order is that of the numbered list at the head of this section. Add a new control at the
  // end, so the existing numbers stay true.
  hud.commonControls = {stickArea,          fly.gameObject(), *staminaBar,
                        pause.gameObject(), *timerBar,        *healthBar};

  // --- Shooting controls: [0] crosshair and [1] rocket lock (shown by the weapons when they
  // aim), [2] enemy counter, then the weapon buttons.
  // The minigun's crosshair: its marks are the gun's (idle, firing, scanning, locked); the
  // reticle keeps it on the aim point.
  SceneObject& crosshair = Node("Crosshair", root, kCenter, {0.f, 0.f}, {96.f, 96.f});
  crosshair.Add<engine::DrawnOver>();  // follows the aim point over the world
  // Of the four marks this one alone starts active, so the crosshair shows its idle look as soon
  // as it is switched on.
  UiKit::Icon(crosshair, "crosshair", kCenter, {0.f, 0.f}, 64.f, UiStyle::kAimIdle,
              N::kGreenCrossHair);
  // The red mark reuses the idle mark's picture, larger (72 against 64) and in the locked colour.
  // The scanner and the lock fill the whole 96-unit crosshair. All three are children of the
  // crosshair, so they move and hide with it.
  for (auto [name, icon, size, colour] :
       {std::tuple{N::kRedCrossHair, "crosshair", 72.f, UiStyle::kAimLocked},
        std::tuple{N::kScanner, "scanner", 96.f, UiStyle::kAimScanning},
        std::tuple{N::kTargetLocked, "target_lock", 96.f, UiStyle::kAimLocked}})
    UiKit::Icon(crosshair, icon, kCenter, {0.f, 0.f}, size, colour, name)
        .gameObject()
        .SetActive(false);
  // A child of the root and not of the crosshair, so moving or hiding the crosshair leaves it
  // alone.
  SceneObject& rocketLock = Node("RocketLock", root, kCenter, {0.f, 0.f}, {110.f, 110.f});
  rocketLock.Add<engine::DrawnOver>();
  AddImage(rocketLock, UiStyle::kAimLocked, UiStyle::Icon("target_lock"));
  SceneObject& counter = Node("EnemyCounter", root, kTopLeft, {120.f, -92.f}, {200.f, 44.f});
  UiKit::AddPanel(counter, UiStyle::kBarBack);
  UiKit::Icon(counter, "enemy", {0.f, 0.5f}, {26.f, 0.f}, 32.f, UiStyle::kAimLocked, "EnemyIcon");
  hud.criminalCount = Label(counter, "0/0", 28, "CriminalCount");

  Button& fire =
      MakeControl(N::kFire, root, kBottomRight, {-120.f, 150.f}, {170.f, 170.f}, "FIRE", "fire");
  // The minigun wants the held state: down starts, up stops.
  fire.onDown.Add([hudRef] {
    // Call cannot be used here, because the handler takes the held state as an argument. Unlike
    // Call, these two callbacks do nothing, without a log line, when the HUD is gone.
    if (GpUiManager* h = hudRef.get())
      engine::SafeCall(*h, "fireButtonPressed", [h] { h->fireButtonPressed(true); });
  });
  fire.onUp.Add([hudRef] {
    if (GpUiManager* h = hudRef.get())
      engine::SafeCall(*h, "fireButtonPressed", [h] { h->fireButtonPressed(false); });
  });

  Button& weapon =
      MakeControl(N::kWeapon, root, kBottomRight, {-300.f, 100.f}, {110.f, 110.f}, "GUN", "gun");
  weapon.onClick.Add(
      Call(hudRef, &GpUiManager::equipWeaponButtonPressed, "equipWeaponButtonPressed"));

  Button& rocket = MakeControl(N::kRocket, root, kBottomRight, {-300.f, 240.f}, {110.f, 110.f},
                               "ROCKET", "rocket");
  rocket.onClick.Add(
      Call(hudRef, &GpUiManager::rocketFireButtonPressed, "rocketFireButtonPressed"));
  hud.rocketLauncherButton = rocket;

  // Placed on the root, so that switching the crosshair object off does not switch this component
  // off with it.
  auto& reticle = root.Add<AimReticle>();
  reticle.reticle = crosshair;
  reticle.weaponControl = fire.gameObject();

  Button& shieldButton = MakeControl(N::kShield, root, kBottomRight, {-440.f, 100.f},
                                     {110.f, 110.f}, "SHIELD", "shield");
  shieldButton.onClick.Add(
      Call(hudRef, &GpUiManager::shield_button_function, "shield_button_function"));
  hud.shield_button = shieldButton.gameObject();
  // The bar is a child of the shield button, so it shows and hides with it and needs no entry of
  // its own in the list below. It hangs under the button: centred 14 below the edge and 14 high,
  // it leaves a gap of 7.
  hud.shield_bar_image = UiKit::MakeBar("ShieldBar", shieldButton.gameObject(), {0.5f, 0.f},
                                        {0.f, -14.f}, {110.f, 14.f}, UiStyle::kShieldBar);

  hud.shootingControls = {crosshair,
                          rocketLock,
                          counter,
                          fire.gameObject(),
                          weapon.gameObject(),
                          rocket.gameObject(),
                          shieldButton.gameObject()};

  // --- Rescue controls: [0] the pick-up button.
  Button& pickUp = MakeControl(N::kPickUp, root, kBottomRight, {-300.f, 150.f}, {170.f, 170.f},
                               "PICK UP", "pickup");
  pickUp.onClick.Add(Call(hudRef, &GpUiManager::pickUpButtonPressed, "pickUpButtonPressed"));
  // This button covers x from -385 to -215 and y from 65 to 235, which overlaps both the weapon
  // and the rocket button. The rescue and shooting groups would lie over one another if both were
  // shown.
  hud.rescueControls = {pickUp.gameObject()};

  // --- The fighter's controls on fighting levels.
  SceneObject& fighterStick =
      Node(N::kFighterJoystick, root, kBottomLeft, {190.f, 170.f}, {260.f, 260.f});
  engine::Joystick& fighterJoystick = fighterStick.Add<engine::Joystick>();
  // Same centre as the movement stick, and again equal to the node's position. The radius is not
  // set here, so this stick keeps the Joystick's default.
  fighterJoystick.center = {190.f, 170.f};
  SceneObject& fighterBase =
      Node("JoystickBase", fighterStick, kCenter, {0.f, 0.f}, {220.f, 220.f});
  AddImage(fighterBase, {1.f, 1.f, 1.f, 0.8f}, UiStyle::kStickBaseSprite);
  AddImage(Node("Knob", fighterBase, kCenter, {0.f, 0.f}, {90.f, 90.f}), {1.f, 0.9f, 0.75f, 0.92f},
           UiStyle::kStickKnobSprite);
  Button& punch =
      MakeControl(N::kPunch, root, kBottomRight, {-140.f, 150.f}, {170.f, 170.f}, "PUNCH", "punch");
  SceneObject& punchCounter =
      Node("EnemyCounterPunch", root, kTopLeft, {120.f, -92.f}, {200.f, 44.f});
  UiKit::AddPanel(punchCounter, UiStyle::kBarBack);
  UiKit::Icon(punchCounter, "enemy", {0.f, 0.5f}, {26.f, 0.f}, 32.f, UiStyle::kAimLocked,
              "EnemyIcon");
  hud.criminalCountPunch = Label(punchCounter, "0", 28, "CriminalCountPunch");
  // The fighter's own health: the robot's bar is hidden on fighting levels.
  SceneObject* fighterBar = nullptr;
  // The filler returned here is not stored in the HUD, unlike those of the other bars. What is
  // kept is the bar's object, which also has a fixed name in Names to find it by.
  UiKit::MakeBar(N::kFighterHealthBar, root, kTopLeft, {170.f, -40.f}, {260.f, 28.f},
                 UiStyle::kHealth, "health", &fighterBar);
  // These stand where their counterparts of the other groups stand: the stick on the movement
  // stick, the counter on the enemy counter, the bar on the robot's health bar, and PUNCH over
  // most of FIRE. Show them in place of those, not beside them.
  hud.thirdPersonControls = {fighterStick, punch.gameObject(), punchCounter, fighterBar};
  hud.thirdPersonJoystick = fighterStick;

  // Frames switched on for the fighter's health display.
  SceneObject& fighterFrame =
      Node("FighterHealthFrame", root, kTopLeft, {170.f, -40.f}, {280.f, 40.f});
  // The frame is 280 by 40 round a bar of 260 by 28, so it stands out 10 at the sides and 6 above
  // and below.
  Image& frame = AddImage(fighterFrame, {1.f, 0.8f, 0.3f, 0.9f}, UiStyle::kFrameSprite);
  frame.type = Image::Type::Sliced;
  // The image is disabled while its object stays active, so it appears by enabling the Image, not
  // by activating the object.
  frame.SetEnabled(false);
  fighterFrame.Add<engine::DrawnOver>();  // round the fighter's health bar
  hud.images = {fighterFrame};

  // Every control group waits for the objective dialog's OK.
  for (auto* list : {&hud.commonControls, &hud.shootingControls, &hud.rescueControls,
                     &hud.thirdPersonControls}) {
    // This must come after the four lists are filled: a control added to a list later would start
    // out visible. The entries are used without a null check, so each list may hold only objects
    // that exist.
    for (auto& ref : *list) ref->SetActive(false);
  }

  // Left of the fly and pause column and above the weapon buttons.
  SceneObject& map = Node("MiniMap", root, kTopRight, {-320.f, -95.f}, {150.f, 150.f});
  AddImage(map, {1.f, 1.f, 1.f, 0.85f}, UiStyle::kMiniMapSprite);
  map.Add<engine::OnePicture>();  // its areas and icons lie over one another
  Image& mapFrame =
      AddImage(Stretched("MiniMapFrame", map), {0.85f, 0.9f, 1.f, 0.9f}, UiStyle::kFrameSprite);
  mapFrame.type = Image::Type::Sliced;
  // The map is in none of the control groups, so the loop above does not reach it and it has to be
  // hidden by itself.
  map.SetActive(false);
  hud.map = map;

  // Made after the controls and the map but before the overlays and dialogs, so the glow tints the
  // controls and leaves a dialog's text clear.
  SceneObject& glow = Stretched("GlowImage", root);
  AddImage(glow, UiStyle::kGlow, UiStyle::kGlowSprite);
  glow.SetActive(false);
  hud.GlowImage = glow;
  // The level's hints, arrows and cues, built later by the level's builders.
  Stretched(N::kLevelOverlays, root);

  // --- Dialogs.
  SceneObject* panel = nullptr;
  // `panel` is one variable used for all the dialogs, and each MakeDialog call points it at the
  // new panel. Finish adding a dialog's contents before making the next one, or they land in the
  // wrong panel.
  SceneObject& objective = MakeDialog(N::kObjectiveDialogue, root, "OBJECTIVE", &panel);
  auto& objectiveHandler = objective.Add<ObjectiveDialogueHandler>();
  engine::Ref<ObjectiveDialogueHandler> objectiveRef = objectiveHandler;
  objectiveHandler.objectiveTextField = Label(*panel, "", 28, "ObjectiveText");
  First(MakeButton(N::kObjectiveOk, *panel, {0.5f, 0.f}, {0.f, 70.f}, {220.f, 80.f}, "OK", "play",
                   Kind::Primary))
      .onClick.Add(
          Call(objectiveRef, &ObjectiveDialogueHandler::OkButtonClicked, "OkButtonClicked"));
  hud.objectiveDialogue = objective;

  SceneObject& pauseDialog = MakeDialog(N::kPauseDialogue, root, "PAUSED", &panel);
  auto& pauseHandler = pauseDialog.Add<PauseHandler>();
  engine::Ref<PauseHandler> pauseRef = pauseHandler;
  pauseHandler.thirdPersonJoystick = fighterStick;
  // Starts empty, in a strip of its own from 94 to 126 above the panel's centre, clear of RESUME,
  // whose top is at 72.
  hud.pauseWavesText =
      Label(Node("PauseWaves", *panel, kCenter, {0.f, 110.f}, {560.f, 32.f}), "", 26, "WavesText");
  First(MakeButton(N::kResume, *panel, kCenter, {0.f, 30.f}, {280.f, 84.f}, "RESUME", "play",
                   Kind::Primary))
      .onClick.Add(Call(pauseRef, &PauseHandler::ResumeClicked, "ResumeClicked"));
  // HOME covers x from -270 to -30 and RESTART from 30 to 270, which leaves 60 between them and 50
  // to each side of the panel.
  MakeButton(N::kPauseHome, *panel, {0.5f, 0.f}, {-150.f, 70.f}, {240.f, 80.f}, "HOME", "home",
             Kind::Secondary)
      .onClick.Add(Call(pauseRef, &PauseHandler::HomeClicked, "HomeClicked"));
  MakeButton(N::kPauseRestart, *panel, {0.5f, 0.f}, {150.f, 70.f}, {240.f, 80.f}, "RESTART",
             "restart", Kind::Secondary)
      .onClick.Add(Call(pauseRef, &PauseHandler::RestartClicked, "RestartClicked"));
  hud.pauseDialogue = pauseDialog;

  // The end dialogs share button names: only one of them is ever open. Their buttons sit in one
  // row centred under the panel, HOME first, with a gap between neighbours; the focus starts on
  // the way forward (NEXT, else RESTART).
  auto endButtons = [](SceneObject& dialogPanel, engine::Ref<LevelEndHandler> handler, bool next,
                       bool restart) {
    // One row entry per button. The entries are gone when the lambda returns, but Call copies the
    // method pointer, and the strings are literals, so the callbacks hold nothing that belongs to
    // the vector.
    struct Entry {
      const char* name;
      const char* caption;
      const char* icon;
      Kind kind;
      void (LevelEndHandler::*method)();
      const char* what;
    };
    std::vector<Entry> row = {{N::kLevelEndHome, "HOME", "home", Kind::Secondary,
                               &LevelEndHandler::HomeClicked, "HomeClicked"}};
    // RESTART is the main button only when there is no NEXT. It has to be pushed before NEXT,
    // because the last entry of the row takes the focus.
    if (restart)
      row.push_back({N::kLevelEndRestart, "RESTART", "restart",
                     next ? Kind::Secondary : Kind::Primary, &LevelEndHandler::RestartClicked,
                     "RestartClicked"});
    if (next)
      row.push_back(
          {N::kNext, "NEXT", "next", Kind::Primary, &LevelEndHandler::NextClicked, "NextClicked"});
    constexpr float kWidth = 180.f, kGap = 24.f;
    // Three buttons give 3 * 180 + 2 * 24 = 588, with centres at -204, 0 and 204; two give 384,
    // with centres at -102 and 102. HOME is always in the row, so size() - 1 cannot wrap below
    // zero. A fourth button would need 792 and no longer fit the 640 panel.
    const float span = static_cast<float>(row.size()) * kWidth + (row.size() - 1.f) * kGap;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const float x = -span * 0.5f + kWidth * 0.5f + static_cast<float>(i) * (kWidth + kGap);
      Button& b = MakeButton(row[i].name, dialogPanel, {0.5f, 0.f}, {x, 70.f}, {kWidth, 80.f},
                             row[i].caption, row[i].icon, row[i].kind);
      b.onClick.Add(Call(handler, row[i].method, row[i].what));
      b.firstFocus = i + 1 == row.size();
    }
  };
  // "(coin) COINS  <balance>" on one line; the balance is the dialog's coin text.
  auto coinsLine = [](SceneObject& dialogPanel, const char* name) -> Text& {
    SceneObject& line = Node("CoinsLine", dialogPanel, kCenter, {0.f, -10.f}, {360.f, 44.f});
    UiKit::Icon(line, "coin", {0.f, 0.5f}, {20.f, 0.f}, 44.f, UiStyle::kCoin, "CoinIcon");
    SceneObject& caption = Node("CoinsCaption", line, {0.f, 0.5f}, {90.f, 0.f}, {180.f, 44.f});
    Text& label = caption.Add<Text>();
    label.text = "COINS";
    label.fontSize = 28;
    label.bold = true;
    label.color = UiStyle::kTextMuted;
    label.alignment = Text::Alignment::MiddleRight;
    // On the 360-wide line the caption is right-aligned and ends at 180, while the balance is
    // left-aligned and starts at 360 - 90 - 80 = 190. The gap of 10 stays the same however many
    // digits the balance has, since it grows to the right.
    SceneObject& value = Node(name, line, {1.f, 0.5f}, {-90.f, 0.f}, {160.f, 44.f});
    Text& balance = value.Add<Text>();
    balance.text = "0";
    balance.fontSize = 30;
    balance.bold = true;
    balance.color = UiStyle::kCoin;
    balance.alignment = Text::Alignment::MiddleLeft;
    return balance;
  };

  SceneObject& complete = MakeDialog(N::kLevelCompleteDialogue, root, "LEVEL COMPLETE", &panel);
  endButtons(*panel, complete.Add<LevelEndHandler>(), true, true);
  hud.coinText = coinsLine(*panel, "CoinText");
  SceneObject& coinReward = Node("CoinReward", *panel, kCenter, {0.f, 60.f}, {200.f, 60.f});
  // The amount is fixed text, here and in the tutorial's dialog, and is not taken from the
  // settings. A different reward means changing both.
  UiKit::Label(coinReward, "+50", 38, "Label", UiStyle::kCoin);
  coinReward.SetActive(false);
  hud.coinField = coinReward;
  hud.levelCompleteDialogue = complete;

  SceneObject& fail = MakeDialog(N::kLevelFailDialogue, root, "LEVEL FAILED", &panel);
  auto& failHandler = fail.Add<LevelEndHandler>();
  // With no way on to a next level the row is HOME and RESTART, and RESTART becomes both the main
  // button and the first focus.
  endButtons(*panel, failHandler, false, true);
  SceneObject& reason = Node("FailReason", *panel, kCenter, {0.f, 100.f}, {560.f, 36.f});
  hud.failReasonText = Label(reason, "", 28, "FailReasonText");
  hud.failWavesText =
      Label(Node("FailWaves", *panel, kCenter, {0.f, 62.f}, {560.f, 32.f}), "", 26, "WavesText");
  SceneObject& offer = Node(N::kWatchVideoToUnlock, *panel, kCenter, {0.f, 25.f}, {420.f, 100.f});
  UiKit::AddPanel(offer, UiStyle::kPanelInset);
  // The text fills the offer's upper part, from 48 to 100. The WATCH button is centred on the
  // lower edge, so half of its 80 hangs out below and its top, at 40, stays 8 under the text.
  failHandler.videoMessage =
      Label(Node("OfferLine", offer, {0.5f, 1.f}, {0.f, -26.f}, {420.f, 52.f}),
            "Watch a video to unlock the next level", 20, "OfferText");
  engine::Button& watch = MakeButton(N::kWatchVideo, offer, {0.5f, 0.f}, {0.f, 0.f},
                                     {200.f, 80.f}, "WATCH", "video", Kind::Primary);
  watch.onClick.Add(Call(engine::Ref<LevelEndHandler>(failHandler),
                         &LevelEndHandler::WatchVideoClicked, "WatchVideoClicked"));
  failHandler.watchButton = watch;
  offer.SetActive(false);
  hud.watchVideoToUnlock = offer;
  hud.levelFailDialogue = fail;

  SceneObject& tutorialEnd = MakeDialog(N::kTutorialEndDialogue, root, "TUTORIAL COMPLETE", &panel);
  // The tutorial's row is HOME and NEXT, without RESTART.
  endButtons(*panel, tutorialEnd.Add<LevelEndHandler>(), true, false);
  // This dialog has its own coin texts and reward objects, so the HUD keeps a second set of
  // fields; a new balance has to reach both.
  hud.coinText2 = coinsLine(*panel, "CoinText2");
  SceneObject& coinReward2 = Node("CoinReward2", *panel, kCenter, {0.f, 60.f}, {200.f, 60.f});
  UiKit::Label(coinReward2, "+50", 38, "Label", UiStyle::kCoin);
  coinReward2.SetActive(false);
  hud.coinField2 = coinReward2;
  hud.tutorialEndDialogue = tutorialEnd;

  // --- Loading covers: the first seconds of a level, and leaving it.
  SceneObject& realLoading = Stretched("RealLoading", root);
  AddImage(realLoading, {1.f, 1.f, 1.f, 1.f}, UiStyle::kLoadingSprite);
  Label(realLoading, "LOADING...", 40);
  AddLoadingCaptions(realLoading, settings.level, settings.levelName, settings.tip);
  realLoading.SetActive(false);
  hud.realLoading = realLoading;

  SceneObject& dummyLoading = Stretched("DummyLoading", root);
  AddImage(dummyLoading, {1.f, 1.f, 1.f, 1.f}, UiStyle::kLoadingSprite);
  Label(dummyLoading, "LOADING...", 40);
  dummyLoading.SetActive(false);
  hud.dummyLoading = dummyLoading;

  return hud;
}

}  // namespace game
