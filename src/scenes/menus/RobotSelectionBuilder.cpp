#include "scenes/menus/RobotSelectionBuilder.h"

#include "hero/SimpleRotate.h"
#include "menus/GarageRobotView.h"
#include "menus/RobotSelectionHandler.h"
#include "platform/anim/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawnOver.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "scenes/ModelGalleryScene.h"
#include "scenes/menus/MenuKit.h"

namespace game {

using engine::SceneObject;
using engine::UiKit;
using engine::UiStyle;
using glm::vec2;
using glm::vec4;
using namespace menus;

namespace {

using H = RobotSelectionHandler;
using Kind = UiStyle::ButtonKind;

// The picture area: the robot's picture above its name. The stage camera's texture has the
// picture's shape, a little finer than the 1280x720 layout draws it.
constexpr vec2 kStageSize{420.f, 460.f};
constexpr vec2 kPictureSize{400.f, 390.f};
// Both sides are 1.2 times kPictureSize (400 to 480, 390 to 468), which keeps the robot
// undistorted. Change the two sizes together.
constexpr int kPictureTexels[2] = {480, 468};
// Far above the city and beyond every other camera's far plane; the stage camera sees only the
// turntable.
constexpr glm::vec3 kStagePosition{0.f, 4000.f, 0.f};
constexpr int kTurnDegreesPerSecond = 28;

using Stage = GarageStage;

// The 3D stage the garage photographs its robots on; off until a robot's picture shows.
Stage BuildStage(std::size_t robotCount) {
  Stage s;
  s.root = &engine::Scene::Create("GarageStage");
  s.root->transform().SetPosition(kStagePosition);
  SceneObject& cam = engine::Scene::Create("GarageCamera", s.root);
  engine::Camera& camera = cam.Add<engine::Camera>();
  camera.fieldOfView = 30.f;
  camera.nearClipPlane = 0.2f;
  camera.farClipPlane = 30.f;
  // The panel's own colour, see-through: the picture's edges blend into the panel under it.
  camera.backgroundColor = vec4(glm::vec3(UiStyle::kPanelInset), 0.f);
  camera.targetTexture =
      engine::Texture::CreateRenderTarget("GarageRobot", kPictureTexels[0], kPictureTexels[1]);
  // The name is the link between camera and screen: RobotPicture asks for the sprite
  // "GarageRobot". All pictures share this one texture, so they show whatever robot is active on
  // the turntable.
  engine::SpriteLibrary::Register("GarageRobot", camera.targetTexture);
  s.camera = &camera;
  s.turntable = &engine::Scene::Create("GarageTurntable", s.root);
  s.turntable->Add<SimpleRotate>().speed = kTurnDegreesPerSecond;
  for (std::size_t i = 0; i < robotCount; ++i) {
    // Models are created in index order under the turntable, so they turn with it. Each starts
    // inactive because they all stand in the same place.
    SceneObject& robot = BuildRobotPreview(static_cast<int>(i), s.turntable);
    robot.SetActive(false);
    s.robots.push_back(&robot);
  }
  s.root->SetActive(false);
  return s;
}

SceneObject& RobotPicture(SceneObject& area, int index, const RobotEntry& robot,
                          const Stage& stage) {
  SceneObject& picture = UiKit::Stretched("Robot" + std::to_string(index) + "Picture", area);
  // The y is -10 - 195 = -205, the picture's centre, so its top edge lies 10 units below the
  // area's. Its bottom edge is then 400 down, which leaves 60 of the area's 460 units for the
  // name.
  SceneObject& model =
      UiKit::Node("Model", picture, kTop, {0.f, -10.f - kPictureSize.y * 0.5f}, kPictureSize);
  UiKit::AddImage(model, vec4(1.f), "GarageRobot");
  // Each picture gets its own view. The stage, turntable and camera are the same in all of them;
  // only the robot differs.
  auto& view = picture.Add<GarageRobotView>();
  view.stage = *stage.root;
  view.turntable = *stage.turntable;
  // The index must be below the count given to BuildStage. It is, because BuildRobotSelection uses
  // robots.size() for both.
  view.robot = *stage.robots[static_cast<std::size_t>(index)];
  view.stageCamera = *stage.camera;
  UiKit::Label(UiKit::Node("Name", picture, kBottom, {0.f, 32.f}, {400.f, 50.f}), robot.name, 34);
  return picture;
}

// Over the picture of a robot not owned yet: the robot darkened, a lock and the word.
SceneObject& LockOverlay(SceneObject& area) {
  SceneObject& lock =
      UiKit::Node("LockedOverlay", area, kTop, {0.f, -10.f - kPictureSize.y * 0.5f}, kPictureSize);
  // Dimmed, not blacked out: a robot not owned yet is still worth a look.
  UiKit::AddPanel(lock, vec4(0.01f, 0.02f, 0.05f, 0.32f));
  lock.Add<engine::DrawnOver>();
  // The lock in a corner and the word along the bottom, so the robot itself stays in view.
  UiKit::Icon(lock, "lock", kTopRight, {-44.f, -44.f}, 56.f, UiStyle::kCoin);
  UiKit::Label(UiKit::Node("LockText", lock, kBottom, {0.f, 30.f}, {300.f, 44.f}), "LOCKED", 30,
               "Label", UiStyle::kCoin);
  lock.SetActive(false);
  return lock;
}

// Around the picture of the robot chosen last: a gold frame with a badge at its top.
SceneObject& SelectedMarker(SceneObject& area) {
  SceneObject& marker = UiKit::Stretched("SelectedMarker", area);
  marker.Add<engine::DrawnOver>();
  UiKit::AddImage(marker, UiStyle::kCoin, UiStyle::kFrameSprite).type = engine::Image::Type::Sliced;
  // Just inside the top edge, so the garage's top row (back, title, coins) stays clear of it.
  SceneObject& badge = UiKit::Node("Badge", marker, kTop, {0.f, -27.f}, {230.f, 46.f});
  UiKit::AddPanel(badge, UiStyle::kCoin);
  UiKit::Icon(badge, "star", kLeft, {28.f, 0.f}, 30.f, UiStyle::kTextDark);
  SceneObject& caption = UiKit::Node("Caption", badge, kCenter, {16.f, 0.f}, {180.f, 46.f});
  UiKit::Label(caption, "SELECTED", 24, "Label", UiStyle::kTextDark);
  return marker;
}

// The y counts from the top of the stats panel to the row's centre. Within the 380-unit row the
// caption spans 10 to 140 and the bar 150 to 370. Returns the bar's fill image, which the handler
// keeps.
engine::Image& StatRow(SceneObject& panel, const char* name, const char* caption, const char* icon,
                       float y, vec4 color) {
  SceneObject& row = UiKit::Node(std::string(name) + "Row", panel, kTop, {0.f, y}, {380.f, 56.f});
  SceneObject& label = UiKit::Node("Caption", row, kLeft, {75.f, 0.f}, {130.f, 56.f});
  UiKit::Label(label, caption, 22, "Label", UiStyle::kTextMuted).alignment =
      engine::Text::Alignment::MiddleLeft;
  return UiKit::MakeBar(std::string(name) + "Bar", row, kRight, {-120.f, 0.f}, {220.f, 30.f}, color,
                        icon);
}

// Adds a looping one-second clip to the buttons that should draw the eye: BUY, YES and the OK
// after a successful purchase.
void Pulse(SceneObject& button) {
  auto& animation = button.Add<engine::Animation>();
  animation.AddClip("Pulse", 1.f, /*loop=*/true);
}

engine::Text& Body(SceneObject& panel, const std::string& text) {
  engine::Text& t = Label(panel, "Message", text, 28, {0.f, 20.f}, {560.f, 90.f});
  t.color = colors::kDimText;
  return t;
}

// A purchase's outcome: a message and the OK that closes it. Returns the dialog and its OK.
std::pair<SceneObject*, SceneObject*> ResultDialog(
    SceneObject& panel, engine::Ref<H> self, const std::string& name, const std::string& title,
    const std::string& message, const std::string& okName, bool isNotEnoughCoinsDialogue) {
  // The box is the dialog's inner panel, so the message and the button are placed relative to its
  // centre.
  SceneObject& box = Dialog(name, panel, title, {620.f, 360.f});
  Body(box, message);
  // Both result dialogs call the same handler method; the flag, captured by value, tells it which
  // of them was closed.
  engine::Button& ok = MakeButton(
      okName, box, "OK", {0.f, -105.f}, {240.f, 84.f},
      Bind(self, "OkButtonClicked",
           [isNotEnoughCoinsDialogue](H& x) { x.OkButtonClicked(isNotEnoughCoinsDialogue); }),
      {Kind::Primary, {}});
  // OK is the dialog's only button, so it takes both the first focus and the back key.
  ok.firstFocus = ok.pressedByBackKey = true;
  // The parent is the whole dialog with its backdrop, the object to show and hide. The order of
  // the pair matters to callers that unpack it.
  return {box.parent(), &ok.gameObject()};
}

}  // namespace

SceneObject& SavedRobotPicture(SceneObject& parent, vec2 anchor, vec2 position, vec2 size,
                               const GarageStage& stage) {
  SceneObject& picture = UiKit::Node("SavedRobotPicture", parent, anchor, position, size);
  UiKit::AddImage(picture, vec4(1.f), "GarageRobot");
  auto& view = picture.Add<GarageRobotView>();
  view.stage = *stage.root;
  view.turntable = *stage.turntable;
  view.stageCamera = *stage.camera;
  for (SceneObject* robot : stage.robots) view.savedChoice.emplace_back(*robot);
  return picture;
}

RobotSelectionParts BuildRobotSelection(SceneObject& canvas,
                                        const std::vector<RobotEntry>& robots) {
  SceneObject& panel = Screen("RobotSelection", canvas);
  panel.SetActive(false);
  // The garage asks for the medium rectangle: its content sits right of it, below the banner.
  panel.Get<engine::RectTransform>()->childrenClearOf = engine::AdClearance::kBannerAndMrec;
  auto& fit = panel.Add<engine::ScreenFit>();
  fit.needs = {880.f, 600.f};
  fit.besideMrec = true;
  H& h = panel.Add<H>();
  engine::Ref<H> self(h);
  for (const RobotEntry& r : robots) {
    h.staminaDetails.push_back(r.stamina);
    h.healthDetails.push_back(r.health);
    h.energyDetails.push_back(r.energy);
    h.powerDetails.push_back(r.power);
    h.costDetails.push_back(r.price);
  }

  UiKit::Label(UiKit::Node("Title", panel, kTop, {0.f, -45.f}, {600.f, 70.f}), "GARAGE", 52);
  engine::Button& coins = MakeButton(
      "CoinsButton", panel, kTopRight, {-160.f, -52.f}, {260.f, 80.f}, "0",
      Bind(self, "getcoins", [](H& x) { x.getcoins(); }), ButtonStyle{Kind::Normal, "coin"});
  h.totalCoinsText = *coins.gameObject().GetInChildren<engine::Text>(true);

  const Stage stage = BuildStage(robots.size());
  // The picture keeps its distance from the stats on the right, so the two never overlap when
  // a small window narrows the canvas.
  SceneObject& area = UiKit::Node("RobotStage", panel, kRight, {-640.f, -20.f}, kStageSize);
  UiKit::AddPanel(area, UiStyle::kPanelInset);
  for (std::size_t i = 0; i < robots.size(); ++i) {
    SceneObject& picture = RobotPicture(area, static_cast<int>(i), robots[i], stage);
    picture.SetActive(false);
    h.robotSprites.push_back(picture);
  }
  h.lockedImage = LockOverlay(area);
  h.selectedImage = SelectedMarker(area);

  // The arrows lie over the stage's edges.
  h.leftArrow = MakeButton("RobotLeftArrow", panel, kRight, {-805.f, -20.f}, {90.f, 130.f}, "",
                           Bind(self, "ArrowClicked", [](H& x) { x.ArrowClicked(true); }),
                           ButtonStyle{Kind::Secondary, "back"})
                    .gameObject();
  h.leftArrow->Add<engine::DrawnOver>();
  h.rightArrow = MakeButton("RobotRightArrow", panel, kRight, {-475.f, -20.f}, {90.f, 130.f}, "",
                            Bind(self, "ArrowClicked", [](H& x) { x.ArrowClicked(false); }),
                            ButtonStyle{Kind::Secondary, "forward"})
                     .gameObject();
  h.rightArrow->Add<engine::DrawnOver>();

  SceneObject& stats = UiKit::Node("Stats", panel, kRight, {-212.f, 10.f}, {400.f, 380.f});
  UiKit::AddPanel(stats);
  h.stamina = StatRow(stats, "Stamina", "STAMINA", "stamina", -46.f, UiStyle::kStamina);
  h.health = StatRow(stats, "Health", "HEALTH", "health", -106.f, UiStyle::kHealth);
  h.energy = StatRow(stats, "Energy", "ENERGY", "fire", -166.f, UiStyle::kTimer);
  h.power = StatRow(stats, "Power", "POWER", "punch", -226.f, vec4(1.f, 0.45f, 0.3f, 1.f));
  SceneObject& price = UiKit::Node("PriceRow", stats, kTop, {0.f, -290.f}, {380.f, 60.f});
  UiKit::Label(UiKit::Node("Caption", price, kLeft, {75.f, 0.f}, {130.f, 60.f}), "PRICE", 22,
               "Label", UiStyle::kTextMuted)
      .alignment = engine::Text::Alignment::MiddleLeft;
  UiKit::Icon(price, "coin", kRight, {-205.f, 0.f}, 40.f, UiStyle::kCoin);
  engine::Text& cost = UiKit::Label(UiKit::Node("Cost", price, kRight, {-85.f, 0.f}, {160.f, 60.f}),
                                    "0", 36, "Label", UiStyle::kCoin);
  cost.alignment = engine::Text::Alignment::MiddleLeft;
  h.cost = cost;

  // Under the price, inside the stats (a phone leaves no room between them and the button):
  // OWNED, or the coins still missing.
  engine::Text& status =
      UiKit::Label(UiKit::Node("RobotStatus", stats, kTop, {0.f, -348.f}, {380.f, 40.f}), "", 26,
                   "Label", UiStyle::kCoin);
  h.statusText = status;

  engine::Button& back =
      MakeButton("RobotBackButton", panel, kTopLeft, {130.f, -50.f}, {220.f, 80.f}, "BACK",
                 Bind(self, "BackClicked", [](H& x) { x.BackClicked(); }),
                 ButtonStyle{Kind::Secondary, "back"});
  back.pressedByBackKey = true;
  h.backButton = back.gameObject();
  SceneObject& buy =
      MakeButton("RobotBuyButton", panel, kBottomRight, {-200.f, 62.f}, {300.f, 90.f}, "BUY",
                 Bind(self, "BuyClicked", [](H& x) { x.BuyClicked(); }),
                 ButtonStyle{Kind::Primary, "coin"})
          .gameObject();
  Pulse(buy);
  h.buyButton = buy;
  engine::Button& select =
      MakeButton("RobotSelectButton", panel, kBottomRight, {-200.f, 62.f}, {300.f, 90.f}, "SELECT",
                 Bind(self, "SelectClicked", [](H& x) { x.SelectClicked(); }),
                 ButtonStyle{Kind::Primary, "play"});
  select.firstFocus = true;
  h.selectButton = select.gameObject();

  SceneObject& confirm = Dialog("ConfirmationDialogue", panel, "BUY ROBOT", {620.f, 360.f});
  Body(confirm, "Spend your coins on this robot?");
  engine::Button& yes = MakeButton("BuyYesButton", confirm, "YES", {-130.f, -105.f}, {220.f, 84.f},
                                   Bind(self, "YesClicked", [](H& x) { x.YesClicked(); }),
                                   ButtonStyle{Kind::Primary, "coin"});
  yes.firstFocus = true;
  Pulse(yes.gameObject());
  h.yesButton = yes.gameObject();
  engine::Button& no =
      MakeButton("BuyNoButton", confirm, "NO", {130.f, -105.f}, {220.f, 84.f},
                 Bind(self, "NoClicked", [](H& x) { x.NoClicked(); }), {Kind::Secondary, {}});
  no.pressedByBackKey = true;
  h.noButton = no.gameObject();
  h.confirmationDialogue = *confirm.parent();

  auto [success, ok] = ResultDialog(panel, self, "PurchaseSuccessfulDialogue", "PURCHASED",
                                    "The robot is yours. Select it and fly!", "PurchaseOkButton",
                                    /*isNotEnoughCoinsDialogue=*/false);
  Pulse(*ok);
  h.okButton = *ok;
  h.purchaseSuccessfulDialogue = *success;
  h.notEnoughCoinsDialogue =
      *ResultDialog(panel, self, "NotEnoughCoinsDialogue", "NOT ENOUGH COINS",
                    "Win levels and claim daily rewards to earn more.", "NotEnoughCoinsOkButton",
                    /*isNotEnoughCoinsDialogue=*/true)
           .first;

  return {&panel, &h, stage};
}

}  // namespace game
