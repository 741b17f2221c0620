// The tutorial level's objects: its script, the instruction panel and touch-pad hints on the
// canvas, the fade, the walk target and the flight target with its mini-map icon.
#include "hud/GpUiManager.h"
#include "hud/HudBuilder.h"
#include "hud/MapIcon.h"
#include "level/LevelModel.h"
#include "missions/TutorialHandler.h"
#include "missions/TutorialWalkPoint.h"
#include "platform/joystick/Joystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MissionBuilders.h"
#include "scenes/MissionProps.h"
#include "scenes/WorldBuilders.h"

namespace game {

using engine::Scene;
using engine::SceneObject;

namespace {

// The lesson heading's distance from the left edge, and from the right edge (the mini-map).
constexpr float kHeadingLeft = 20.f, kHeadingRight = 415.f;

// A trigger column: flying over the target counts as reaching it.
SceneObject& WalkPoint(const char* name, SceneObject& cfg, const glm::vec3& at, float height,
                       TutorialHandler& tutorial, bool isLevelComplete) {
  SceneObject& o = Scene::Create(name, &cfg);
  o.transform().SetPosition(at);
  auto& box = o.Add<engine::BoxCollider>();
  box.SetIsTrigger(true);
  box.SetCenter(glm::vec3(0.f, height * 0.5f, 0.f));
  box.SetSize(glm::vec3(7.f, height, 7.f));
  BuildMesh("Beacon", &o, "cylinder", glm::vec3(0.f, 0.05f, 0.f), glm::vec3(3.f, 0.05f, 3.f),
            isLevelComplete ? glm::vec3(0.2f, 1.f, 0.4f) : glm::vec3(1.f, 0.8f, 0.2f));
  // The column in the beacon's colour, so the marker the instruction names reads from afar.
  BuildMesh("Column", &o, "cylinder", glm::vec3(0.f, 4.f, 0.f), glm::vec3(0.3f, 4.f, 0.3f),
            isLevelComplete ? glm::vec3(0.2f, 1.f, 0.4f) : glm::vec3(1.f, 0.8f, 0.2f));
  auto& point = o.Add<TutorialWalkPoint>();
  point.tutorialHandler = tutorial;
  point.isLevelComplete = isLevelComplete;
  return o;
}

}  // namespace

void BuildTutorial(const MissionLevel& l) {
  SceneObject& cfg = l.cfg();
  const MissionSetup& m = l.setup;
  GpUiManager* hud = l.scene.hud;
  SceneObject* canvas = l.scene.canvas;
  if (!hud || !canvas || !l.scene.robot) {
    engine::Log::Error("GamePlay: the tutorial needs the HUD, the canvas and the robot");
    return;
  }
  auto& tutorial = cfg.Add<TutorialHandler>();
  tutorial.tutorialTexts = m.texts;
  tutorial.fadeAmount = m.Number("fadeAmount", kDefaultFadeAmount);
  tutorial.fadeDelay = m.Number("fadeDelay", kDefaultFadeDelay);
  tutorial.StartPosition = l.objects.model->startPosition.get();
  tutorial.myPlayer = &l.scene.robot->robot->transform();

  if (engine::Joystick* stick = hud->movementJoystick.get())
    tutorial.joyStickButton = stick->gameObject();
  if (SceneObject* fly = hud->gameObject().FindDescendant(HudBuilder::Names::kFly)) {
    tutorial.FlyButton = fly;
    engine::Ref<TutorialHandler> target(tutorial);
    if (auto* button = fly->Get<engine::Button>())
      button->onClick.Add([target] {
        if (auto* t = target.get(); t && t->isActiveAndEnabled()) t->FlyButtonClicked();
      });
  }

  // On the HUD's layer for the level's own pieces: over the controls, under the dialogs (and,
  // like the controls, below a banner).
  SceneObject* overlays = hud->gameObject().FindDescendant(HudBuilder::Names::kLevelOverlays);
  SceneObject& ui = Scene::Create("TutorialUi", overlays ? overlays : canvas);
  ui.Add<engine::RectTransform>().Stretch();
  // Below the HUD's bars and enemy counter, left of the mini-map, above the stick, at any
  // window and interface size.
  SceneObject& heading = Scene::Create("TutorialHeading", &ui);
  auto& headingRect = heading.Add<engine::RectTransform>();
  headingRect.SetAnchors({0.f, 1.f}, {1.f, 1.f});
  headingRect.pivot = {0.5f, 1.f};
  headingRect.sizeDelta = {-(kHeadingLeft + kHeadingRight), 115.f};
  headingRect.anchoredPosition = {(kHeadingLeft - kHeadingRight) * 0.5f, -125.f};
  heading.Add<engine::Image>().color = glm::vec4(0.08f, 0.1f, 0.16f, 0.85f);
  tutorial.tutorialTextField =
      props::Caption("TutorialText", heading, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}, "", 30);
  {
    auto& textRect = *tutorial.tutorialTextField.get()->gameObject().Get<engine::RectTransform>();
    textRect.Stretch();
    textRect.sizeDelta = {-30.f, -8.f};
  }
  heading.SetActive(false);
  tutorial.tutorialHeading = heading;
  const char* hints[] = {"DRAG HERE TO LOOK AROUND", "<  >"};
  for (int i = 0; i < 2; ++i) {
    engine::Text& hint =
        // Over the look pad but clear of the fly button, which the flight lesson keeps up.
        props::Caption("TouchDetail" + std::to_string(i), ui, {0.64f, 0.5f},
                       {0.f, -60.f * static_cast<float>(i)}, {520.f, 60.f}, hints[i], 30);
    hint.gameObject().SetActive(false);
    tutorial.touchDetails.emplace_back(&hint.gameObject());
  }
  // Under the fly button and pointing up at it, wherever the HUD puts the button (the look
  // hint shown with it takes the space to its left); named with its key for keyboard players.
  SceneObject* flyButton = tutorial.FlyButton.get();
  engine::Text& pointer =
      flyButton ? props::Caption("PointerToFly", *flyButton, {0.5f, 0.f}, {0.f, -30.f},
                                 {220.f, 50.f}, "\u25B2 FLY (F)", 30)
                : props::Caption("PointerToFly", ui, {1.f, 0.f}, {-120.f, 235.f}, {220.f, 50.f},
                                 "\u25B2 FLY (F)", 30);
  pointer.gameObject().SetActive(false);
  tutorial.pointerToFly = pointer.gameObject();
  tutorial.blackImage = props::FullScreenBlack("TutorialFade", ui);

  tutorial.playerPoint = WalkPoint("PlayerPoint", cfg, m.At(m.points[0]), 4.f, tutorial, false);
  SceneObject& target = WalkPoint("SecondPosition", cfg, m.At(m.points[1]), 60.f, tutorial, true);
  target.SetActive(false);
  tutorial.secondPosition = target;
  SceneObject& map = BuildMesh("MapData", &cfg, "sphere", m.At(m.points[1]) + glm::vec3(0, 30, 0),
                               glm::vec3(3.f), glm::vec3(0.2f, 1.f, 0.4f));
  // The instruction sends the player to the green marker on the mini-map; the goal arrow
  // follows the same icon while the marker is off screen.
  map.Add<MapIcon>().kind = MapIcon::Kind::Destination;
  map.SetActive(false);
  tutorial.mapData = map;
}

}  // namespace game
