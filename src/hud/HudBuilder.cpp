#include "hud/HudBuilder.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "hud/GpUiManager.h"
#include "hud/LevelEndHandler.h"
#include "hud/ObjectiveDialogueHandler.h"
#include "hud/PauseHandler.h"
#include "platform/core/Core.h"
#include "platform/joystick/Joystick.h"
#include "platform/joystick/TouchPad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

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

const vec4 kPanel{0.08f, 0.1f, 0.16f, 0.92f};
const vec4 kBackdrop{0.f, 0.f, 0.f, 0.55f};
const vec4 kControl{0.85f, 0.9f, 1.f, 0.75f};
const vec4 kBarBack{0.1f, 0.1f, 0.1f, 0.6f};

SceneObject& Node(const std::string& name, SceneObject& parent, vec2 anchor, vec2 position,
                  vec2 size) {
  SceneObject& o = Scene::Create(name, &parent);
  o.Add<RectTransform>().Place(anchor, position, size);
  return o;
}

SceneObject& Stretched(const std::string& name, SceneObject& parent) {
  SceneObject& o = Scene::Create(name, &parent);
  o.Add<RectTransform>().Stretch();
  return o;
}

Image& AddImage(SceneObject& o, vec4 color, std::string sprite = {}) {
  Image& image = o.Add<Image>();
  image.color = color;
  image.sprite = std::move(sprite);
  return image;
}

Text& Label(SceneObject& parent, const std::string& text, int fontSize = 24,
            const std::string& name = "Label") {
  SceneObject& o = Stretched(name, parent);
  Text& t = o.Add<Text>();
  t.text = text;
  t.fontSize = fontSize;
  return t;
}

// Calls a handler of a component held by Ref; a failure is logged against that component.
template <class C, class M>
std::function<void()> Call(engine::Ref<C> target, M method, const char* what) {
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
                   vec2 size, const std::string& caption) {
  SceneObject& o = Node(name, parent, anchor, position, size);
  AddImage(o, kControl, "button").raycastTarget = true;
  Button& b = o.Add<Button>();
  Label(o, caption, 22);
  return b;
}

// An in-level control: it has a key of its own, so the menus' arrow-key focus passes it by
// (the arrows look around in play).
Button& MakeControl(const std::string& name, SceneObject& parent, vec2 anchor, vec2 position,
                    vec2 size, const std::string& caption) {
  Button& b = MakeButton(name, parent, anchor, position, size, caption);
  b.navigation = engine::Selectable::Navigation::None;
  return b;
}

// The button Return (or the pad's A) presses when its dialog opens.
Button& First(Button& b) {
  b.firstFocus = true;
  return b;
}

// A bar: a dark back with a horizontally filled image on top.
Image& MakeBar(const std::string& name, SceneObject& parent, vec2 anchor, vec2 position, vec2 size,
               vec4 fillColor, SceneObject** barObject = nullptr) {
  SceneObject& back = Node(name, parent, anchor, position, size);
  AddImage(back, kBarBack);
  SceneObject& fillObject = Stretched(name + "Fill", back);
  Image& fill = AddImage(fillObject, fillColor);
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.SetFillAmount(1.f);
  if (barObject) *barObject = &back;
  return fill;
}

// A dialog: a full-screen backdrop that swallows presses, with a centred panel.
SceneObject& MakeDialog(const std::string& name, SceneObject& parent, const std::string& title,
                        SceneObject** panelOut) {
  SceneObject& dialog = Stretched(name, parent);
  AddImage(dialog, kBackdrop).raycastTarget = true;
  SceneObject& panel = Node("Panel", dialog, kCenter, {0.f, 0.f}, {640.f, 420.f});
  AddImage(panel, kPanel, "panel");
  Text& heading = Label(panel, title, 36, "Title");
  heading.alignment = Text::Alignment::UpperCenter;
  heading.bold = true;
  *panelOut = &panel;
  dialog.SetActive(false);
  return dialog;
}

}  // namespace

GpUiManager& HudBuilder::Build(SceneObject& canvasRoot, const Settings& settings) {
  if (!canvasRoot.Get<engine::Canvas>()) canvasRoot.Add<engine::Canvas>();
  if (!canvasRoot.Get<RectTransform>()) canvasRoot.Add<RectTransform>().Stretch();

  SceneObject& root = Stretched(N::kHud, canvasRoot);
  // The HUD wakes when the level starts, with every reference in place.
  root.SetActive(false);
  GpUiManager& hud = root.Add<GpUiManager>();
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
  stick.center = {190.f, 170.f};
  stick.radius = 100.f;
  SceneObject& stickBase = Node("JoystickBase", stickArea, kCenter, {0.f, 0.f}, {220.f, 220.f});
  AddImage(stickBase, kControl, "joystick_base");
  AddImage(Node("Knob", stickBase, kCenter, {0.f, 0.f}, {90.f, 90.f}), kControl, "joystick_knob");
  SceneObject& stickHome = Node("JoystickHome", stickArea, kCenter, {0.f, 0.f}, {0.f, 0.f});
  hud.joystickBase = stickBase.Get<RectTransform>();
  hud.joyStickPosition = stickHome.Get<RectTransform>();
  hud.movementJoystick = stick;

  Button& fly = MakeControl(N::kFly, root, kBottomRight, {-120.f, 330.f}, {130.f, 130.f}, "FLY");
  fly.onClick.Add(Call(hudRef, &GpUiManager::flyButtonPressed, "flyButtonPressed"));

  SceneObject* staminaBar = nullptr;
  hud.staminaFiller = MakeBar("StaminaBar", root, kBottomRight, {-120.f, 420.f}, {200.f, 18.f},
                              {0.3f, 0.7f, 1.f, 1.f}, &staminaBar);

  Button& pause = MakeControl(N::kPause, root, kTopRight, {-60.f, -60.f}, {80.f, 80.f}, "II");
  pause.onClick.Add(Call(hudRef, &GpUiManager::ShowPauseDialogue, "ShowPauseDialogue"));

  SceneObject* timerBar = nullptr;
  hud.timerFiller = MakeBar("TimerBar", root, kTop, {0.f, -40.f}, {360.f, 22.f},
                            {1.f, 0.85f, 0.2f, 1.f}, &timerBar);

  SceneObject* healthBar = nullptr;
  hud.healthBarFiller = MakeBar("HealthBar", root, kTopLeft, {220.f, -40.f}, {360.f, 26.f},
                                {0.3f, 0.9f, 0.35f, 1.f}, &healthBar);

  hud.commonControls = {stickArea,          fly.gameObject(), *staminaBar,
                        pause.gameObject(), *timerBar,        *healthBar};

  // --- Shooting controls: [0] crosshair and [1] rocket lock (shown by the weapons when they
  // aim), [2] enemy counter, then the weapon buttons.
  SceneObject& crosshair = Node("Crosshair", root, kCenter, {0.f, 0.f}, {64.f, 64.f});
  AddImage(crosshair, {1.f, 1.f, 1.f, 0.8f}, "crosshair");
  SceneObject& rocketLock = Node("RocketLock", root, kCenter, {0.f, 0.f}, {110.f, 110.f});
  AddImage(rocketLock, {1.f, 0.3f, 0.2f, 0.8f}, "rocket_lock");
  SceneObject& counter = Node("EnemyCounter", root, kTopLeft, {120.f, -90.f}, {200.f, 40.f});
  AddImage(counter, kBarBack);
  hud.criminalCount = Label(counter, "0/0", 28, "CriminalCount");

  Button& fire = MakeControl(N::kFire, root, kBottomRight, {-120.f, 150.f}, {170.f, 170.f}, "FIRE");
  // The minigun wants the held state: down starts, up stops.
  fire.onDown.Add([hudRef] {
    if (GpUiManager* h = hudRef.get())
      engine::SafeCall(*h, "fireButtonPressed", [h] { h->fireButtonPressed(true); });
  });
  fire.onUp.Add([hudRef] {
    if (GpUiManager* h = hudRef.get())
      engine::SafeCall(*h, "fireButtonPressed", [h] { h->fireButtonPressed(false); });
  });

  Button& weapon =
      MakeControl(N::kWeapon, root, kBottomRight, {-300.f, 100.f}, {110.f, 110.f}, "GUN");
  weapon.onClick.Add(
      Call(hudRef, &GpUiManager::equipWeaponButtonPressed, "equipWeaponButtonPressed"));

  Button& rocket =
      MakeControl(N::kRocket, root, kBottomRight, {-300.f, 240.f}, {110.f, 110.f}, "ROCKET");
  rocket.onClick.Add(
      Call(hudRef, &GpUiManager::rocketFireButtonPressed, "rocketFireButtonPressed"));
  hud.rocketLauncherButton = rocket;

  Button& shieldButton =
      MakeControl(N::kShield, root, kBottomRight, {-440.f, 100.f}, {110.f, 110.f}, "SHIELD");
  shieldButton.onClick.Add(
      Call(hudRef, &GpUiManager::shield_button_function, "shield_button_function"));
  hud.shield_button = shieldButton.gameObject();
  hud.shield_bar_image = MakeBar("ShieldBar", shieldButton.gameObject(), {0.5f, 0.f}, {0.f, -14.f},
                                 {110.f, 12.f}, {0.4f, 0.8f, 1.f, 1.f});

  hud.shootingControls = {crosshair,
                          rocketLock,
                          counter,
                          fire.gameObject(),
                          weapon.gameObject(),
                          rocket.gameObject(),
                          shieldButton.gameObject()};

  // --- Rescue controls: [0] the pick-up button.
  Button& pickUp =
      MakeControl(N::kPickUp, root, kBottomRight, {-300.f, 150.f}, {170.f, 170.f}, "PICK UP");
  pickUp.onClick.Add(Call(hudRef, &GpUiManager::pickUpButtonPressed, "pickUpButtonPressed"));
  hud.rescueControls = {pickUp.gameObject()};

  // --- The fighter's controls on fighting levels.
  SceneObject& fighterStick =
      Node(N::kFighterJoystick, root, kBottomLeft, {190.f, 170.f}, {260.f, 260.f});
  engine::Joystick& fighterJoystick = fighterStick.Add<engine::Joystick>();
  fighterJoystick.center = {190.f, 170.f};
  AddImage(Node("JoystickBase", fighterStick, kCenter, {0.f, 0.f}, {220.f, 220.f}), kControl,
           "joystick_base");
  Button& punch =
      MakeControl(N::kPunch, root, kBottomRight, {-140.f, 150.f}, {170.f, 170.f}, "PUNCH");
  SceneObject& punchCounter =
      Node("EnemyCounterPunch", root, kTopLeft, {120.f, -90.f}, {200.f, 40.f});
  AddImage(punchCounter, kBarBack);
  hud.criminalCountPunch = Label(punchCounter, "0", 28, "CriminalCountPunch");
  hud.thirdPersonControls = {fighterStick, punch.gameObject(), punchCounter};
  hud.thirdPersonJoystick = fighterStick;

  // Frames switched on for the fighter's health display.
  SceneObject& fighterFrame =
      Node("FighterHealthFrame", root, kTopLeft, {220.f, -40.f}, {380.f, 40.f});
  AddImage(fighterFrame, {1.f, 0.8f, 0.3f, 0.9f}, "frame").SetEnabled(false);
  hud.images = {fighterFrame};

  // Every control group waits for the objective dialog's OK.
  for (auto* list : {&hud.commonControls, &hud.shootingControls, &hud.rescueControls,
                     &hud.thirdPersonControls}) {
    for (auto& ref : *list) ref->SetActive(false);
  }

  SceneObject& map = Node("MiniMap", root, kTopRight, {-120.f, -200.f}, {200.f, 200.f});
  AddImage(map, {0.2f, 0.3f, 0.25f, 0.8f}, "minimap");
  map.SetActive(false);
  hud.map = map;

  SceneObject& glow = Stretched("GlowImage", root);
  AddImage(glow, {1.f, 0.f, 0.f, 0.35f}, "glow");
  glow.SetActive(false);
  hud.GlowImage = glow;

  // --- Dialogs.
  SceneObject* panel = nullptr;
  SceneObject& objective = MakeDialog(N::kObjectiveDialogue, root, "OBJECTIVE", &panel);
  auto& objectiveHandler = objective.Add<ObjectiveDialogueHandler>();
  engine::Ref<ObjectiveDialogueHandler> objectiveRef = objectiveHandler;
  objectiveHandler.objectiveTextField = Label(*panel, "", 28, "ObjectiveText");
  First(MakeButton(N::kObjectiveOk, *panel, {0.5f, 0.f}, {0.f, 70.f}, {200.f, 80.f}, "OK"))
      .onClick.Add(
          Call(objectiveRef, &ObjectiveDialogueHandler::OkButtonClicked, "OkButtonClicked"));
  hud.objectiveDialogue = objective;

  SceneObject& pauseDialog = MakeDialog(N::kPauseDialogue, root, "PAUSED", &panel);
  auto& pauseHandler = pauseDialog.Add<PauseHandler>();
  engine::Ref<PauseHandler> pauseRef = pauseHandler;
  pauseHandler.thirdPersonJoystick = fighterStick;
  First(MakeButton(N::kResume, *panel, kCenter, {0.f, 40.f}, {260.f, 80.f}, "RESUME"))
      .onClick.Add(Call(pauseRef, &PauseHandler::ResumeClicked, "ResumeClicked"));
  MakeButton(N::kPauseHome, *panel, {0.5f, 0.f}, {-150.f, 70.f}, {220.f, 80.f}, "HOME")
      .onClick.Add(Call(pauseRef, &PauseHandler::HomeClicked, "HomeClicked"));
  MakeButton(N::kPauseRestart, *panel, {0.5f, 0.f}, {150.f, 70.f}, {220.f, 80.f}, "RESTART")
      .onClick.Add(Call(pauseRef, &PauseHandler::RestartClicked, "RestartClicked"));
  hud.pauseDialogue = pauseDialog;

  // The end dialogs share button names: only one of them is ever open. Their buttons sit in one
  // row centred under the panel, HOME first, with a gap between neighbours; the focus starts on
  // the way forward (NEXT, else RESTART).
  auto endButtons = [](SceneObject& dialogPanel, engine::Ref<LevelEndHandler> handler, bool next,
                       bool restart) {
    struct Entry {
      const char* name;
      const char* caption;
      void (LevelEndHandler::*method)();
      const char* what;
    };
    std::vector<Entry> row = {
        {N::kLevelEndHome, "HOME", &LevelEndHandler::HomeClicked, "HomeClicked"}};
    if (restart)
      row.push_back(
          {N::kLevelEndRestart, "RESTART", &LevelEndHandler::RestartClicked, "RestartClicked"});
    if (next) row.push_back({N::kNext, "NEXT", &LevelEndHandler::NextClicked, "NextClicked"});
    constexpr float kWidth = 180.f, kGap = 24.f;
    const float span = static_cast<float>(row.size()) * kWidth + (row.size() - 1.f) * kGap;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const float x = -span * 0.5f + kWidth * 0.5f + static_cast<float>(i) * (kWidth + kGap);
      Button& b = MakeButton(row[i].name, dialogPanel, {0.5f, 0.f}, {x, 70.f}, {kWidth, 80.f},
                             row[i].caption);
      b.onClick.Add(Call(handler, row[i].method, row[i].what));
      b.firstFocus = i + 1 == row.size();
    }
  };
  // "COINS  <balance>" on one line; the balance is the dialog's coin text.
  auto coinsLine = [](SceneObject& dialogPanel, const char* name) -> Text& {
    SceneObject& line = Node("CoinsLine", dialogPanel, kCenter, {0.f, -10.f}, {360.f, 44.f});
    SceneObject& caption = Node("CoinsCaption", line, {0.f, 0.5f}, {90.f, 0.f}, {180.f, 44.f});
    Text& label = caption.Add<Text>();
    label.text = "COINS";
    label.fontSize = 28;
    label.alignment = Text::Alignment::MiddleRight;
    SceneObject& value = Node(name, line, {1.f, 0.5f}, {-90.f, 0.f}, {160.f, 44.f});
    Text& balance = value.Add<Text>();
    balance.text = "0";
    balance.fontSize = 30;
    balance.bold = true;
    balance.alignment = Text::Alignment::MiddleLeft;
    return balance;
  };

  SceneObject& complete = MakeDialog(N::kLevelCompleteDialogue, root, "LEVEL COMPLETE", &panel);
  endButtons(*panel, complete.Add<LevelEndHandler>(), true, true);
  hud.coinText = coinsLine(*panel, "CoinText");
  SceneObject& coinReward = Node("CoinReward", *panel, kCenter, {0.f, 60.f}, {200.f, 60.f});
  Label(coinReward, "+50", 34);
  coinReward.SetActive(false);
  hud.coinField = coinReward;
  hud.levelCompleteDialogue = complete;

  SceneObject& fail = MakeDialog(N::kLevelFailDialogue, root, "LEVEL FAILED", &panel);
  auto& failHandler = fail.Add<LevelEndHandler>();
  endButtons(*panel, failHandler, false, true);
  SceneObject& offer = Node(N::kWatchVideoToUnlock, *panel, kCenter, {0.f, 40.f}, {420.f, 100.f});
  AddImage(offer, kControl, "panel");
  Label(offer, "Watch a video to unlock the next level", 22, "OfferText");
  MakeButton(N::kWatchVideo, offer, {0.5f, 0.f}, {0.f, 0.f}, {200.f, 60.f}, "WATCH")
      .onClick.Add(Call(engine::Ref<LevelEndHandler>(failHandler), &LevelEndHandler::VideoCompleted,
                        "VideoCompleted"));
  offer.SetActive(false);
  hud.watchVideoToUnlock = offer;
  hud.levelFailDialogue = fail;

  SceneObject& tutorialEnd = MakeDialog(N::kTutorialEndDialogue, root, "TUTORIAL COMPLETE", &panel);
  endButtons(*panel, tutorialEnd.Add<LevelEndHandler>(), true, false);
  hud.coinText2 = coinsLine(*panel, "CoinText2");
  SceneObject& coinReward2 = Node("CoinReward2", *panel, kCenter, {0.f, 60.f}, {200.f, 60.f});
  Label(coinReward2, "+50", 34);
  coinReward2.SetActive(false);
  hud.coinField2 = coinReward2;
  hud.tutorialEndDialogue = tutorialEnd;

  // --- Loading covers: the first seconds of a level, and leaving it.
  SceneObject& realLoading = Stretched("RealLoading", root);
  AddImage(realLoading, {0.f, 0.f, 0.f, 1.f}, "loading");
  Label(realLoading, "LOADING...", 40);
  realLoading.SetActive(false);
  hud.realLoading = realLoading;

  SceneObject& dummyLoading = Stretched("DummyLoading", root);
  AddImage(dummyLoading, {0.f, 0.f, 0.f, 1.f}, "loading");
  Label(dummyLoading, "LOADING...", 40);
  dummyLoading.SetActive(false);
  hud.dummyLoading = dummyLoading;

  return hud;
}

}  // namespace game
