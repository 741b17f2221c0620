#include "scenes/menus/RobotSelectionBuilder.h"

#include "menus/RobotSelectionHandler.h"
#include "platform/anim/Animation.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextureGenerator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/menus/MenuWidgets.h"

namespace game {

using engine::SceneObject;
using namespace widgets;

namespace {

using H = RobotSelectionHandler;

// The robot as a picture: its skin on a standing figure, with its name under it.
SceneObject& RobotPicture(SceneObject& stage, int index, const RobotEntry& robot) {
  const std::string skin = "RobotSkin" + std::to_string(robot.skin);
  if (!engine::SpriteLibrary::Find(skin))
    engine::SpriteLibrary::Register(skin, engine::TextureGenerator::RobotSkin(robot.skin));
  SceneObject& picture = Stretched("Robot" + std::to_string(index) + "Picture", stage);
  struct Part {
    const char* name;
    vec2 position, size;
  };
  for (const Part& p :
       {Part{"LeftLeg", {-40.f, -120.f}, {56.f, 150.f}},
        Part{"RightLeg", {40.f, -120.f}, {56.f, 150.f}}, Part{"Torso", {0.f, 20.f}, {170.f, 170.f}},
        Part{"LeftArm", {-112.f, 15.f}, {44.f, 160.f}},
        Part{"RightArm", {112.f, 15.f}, {44.f, 160.f}}, Part{"Head", {0.f, 150.f}, {96.f, 80.f}}})
    Fill(Node(p.name, picture, kCenter, p.position, p.size), vec4(1.f), skin);
  Fill(Node("Visor", picture, kCenter, {0.f, 152.f}, {70.f, 20.f}), {0.6f, 0.95f, 1.f, 1.f}, "");
  Fill(Node("Core", picture, kCenter, {0.f, 40.f}, {40.f, 40.f}), {1.f, 0.9f, 0.4f, 1.f}, "Circle");
  SceneObject& name = Node("Name", picture, kBottom, {0.f, 30.f}, {400.f, 50.f});
  engine::Text& t = Label(name, robot.name, 36);
  t.bold = true;
  return picture;
}

engine::Image& StatRow(SceneObject& panel, const char* name, const char* caption, float y,
                       vec4 color) {
  SceneObject& row = Node(std::string(name) + "Row", panel, kTop, {0.f, y}, {410.f, 50.f});
  SceneObject& label = Node("Caption", row, kLeft, {70.f, 0.f}, {140.f, 50.f});
  Label(label, caption, 26).alignment = engine::Text::Alignment::MiddleLeft;
  return MakeBar(std::string(name) + "Bar", row, kRight, {-125.f, 0.f}, {240.f, 26.f}, color);
}

void Pulse(SceneObject& button) {
  auto& animation = button.Add<engine::Animation>();
  animation.AddClip("Pulse", 1.f, /*loop=*/true);
}

}  // namespace

RobotSelectionParts BuildRobotSelection(SceneObject& canvas,
                                        const std::vector<RobotEntry>& robots) {
  SceneObject& panel = Screen("RobotSelection", canvas);
  H& h = panel.Add<H>();
  engine::Ref<H> self(h);
  for (const RobotEntry& r : robots) {
    h.staminaDetails.push_back(r.stamina);
    h.healthDetails.push_back(r.health);
    h.energyDetails.push_back(r.energy);
    h.powerDetails.push_back(r.power);
    h.costDetails.push_back(r.price);
  }

  // Title and balance clear of the top banner the menus keep on screen.
  Label(Node("Title", panel, kTop, {0.f, -85.f}, {600.f, 70.f}), "GARAGE", 52).bold = true;

  engine::Button& coins =
      MakeButton("CoinsButton", panel, kTopRight, {-160.f, -92.f}, {260.f, 80.f}, "", kSecondary,
                 Bind(self, "getcoins", [](H& x) { x.getcoins(); }));
  Label(Node("CoinsCaption", coins.gameObject(), kLeft, {60.f, 0.f}, {110.f, 60.f}), "COINS", 24)
      .color = kGold;
  engine::Text& total =
      Label(Node("TotalCoins", coins.gameObject(), kRight, {-70.f, 0.f}, {130.f, 60.f}), "0", 32);
  total.bold = true;
  h.totalCoinsText = total;

  SceneObject& stage = Node("RobotStage", panel, kLeft, {560.f, 0.f}, {420.f, 470.f});
  Fill(stage, kPanel);
  for (std::size_t i = 0; i < robots.size(); ++i) {
    SceneObject& picture = RobotPicture(stage, static_cast<int>(i), robots[i]);
    picture.SetActive(false);
    h.robotSprites.push_back(picture);
  }
  SceneObject& selected = Node("SelectedMarker", stage, kTop, {0.f, -30.f}, {220.f, 44.f});
  Fill(selected, kGold);
  Label(selected, "SELECTED", 26).color = vec4(0.1f, 0.1f, 0.1f, 1.f);
  h.selectedImage = selected;

  h.leftArrow =
      MakeButton("RobotLeftArrow", panel, kLeft, {380.f, 0.f}, {90.f, 130.f}, "<", kSecondary,
                 Bind(self, "ArrowClicked", [](H& x) { x.ArrowClicked(true); }))
          .gameObject();
  h.rightArrow =
      MakeButton("RobotRightArrow", panel, kLeft, {740.f, 0.f}, {90.f, 130.f}, ">", kSecondary,
                 Bind(self, "ArrowClicked", [](H& x) { x.ArrowClicked(false); }))
          .gameObject();

  SceneObject& stats = Node("Stats", panel, kRight, {-240.f, 30.f}, {440.f, 400.f});
  Fill(stats, kPanel);
  h.stamina = StatRow(stats, "Stamina", "STAMINA", -50.f, {0.3f, 0.8f, 1.f, 1.f});
  h.health = StatRow(stats, "Health", "HEALTH", -120.f, {0.3f, 0.9f, 0.4f, 1.f});
  h.energy = StatRow(stats, "Energy", "ENERGY", -190.f, {1.f, 0.85f, 0.3f, 1.f});
  h.power = StatRow(stats, "Power", "POWER", -260.f, {1.f, 0.4f, 0.3f, 1.f});
  SceneObject& price = Node("PriceRow", stats, kTop, {0.f, -340.f}, {410.f, 60.f});
  Label(Node("Caption", price, kLeft, {70.f, 0.f}, {140.f, 60.f}), "PRICE", 26).alignment =
      engine::Text::Alignment::MiddleLeft;
  engine::Text& cost = Label(Node("Cost", price, kRight, {-125.f, 0.f}, {240.f, 60.f}), "0", 36);
  cost.color = kGold;
  cost.bold = true;
  h.cost = cost;

  h.backButton =
      MakeButton("RobotBackButton", panel, kBottomLeft, {130.f, 70.f}, {220.f, 90.f}, "BACK",
                 kSecondary, Bind(self, "BackClicked", [](H& x) { x.BackClicked(); }))
          .gameObject();
  SceneObject& buy =
      MakeButton("RobotBuyButton", panel, kBottomRight, {-200.f, 70.f}, {300.f, 100.f}, "BUY",
                 kGold, Bind(self, "BuyClicked", [](H& x) { x.BuyClicked(); }))
          .gameObject();
  Pulse(buy);
  h.buyButton = buy;
  h.selectButton =
      MakeButton("RobotSelectButton", panel, kBottomRight, {-200.f, 70.f}, {300.f, 100.f}, "SELECT",
                 kAccept, Bind(self, "SelectClicked", [](H& x) { x.SelectClicked(); }))
          .gameObject();

  SceneObject* box = nullptr;
  SceneObject& confirm = MakeDialog("ConfirmationDialogue", panel, "BUY ROBOT",
                                    "Spend your coins on this robot?", &box);
  SceneObject& yes = MakeButton("BuyYesButton", *box, kBottom, {-130.f, 70.f}, {200.f, 80.f}, "YES",
                                kAccept, Bind(self, "YesClicked", [](H& x) { x.YesClicked(); }))
                         .gameObject();
  Pulse(yes);
  h.yesButton = yes;
  h.noButton = MakeButton("BuyNoButton", *box, kBottom, {130.f, 70.f}, {200.f, 80.f}, "NO",
                          kSecondary, Bind(self, "NoClicked", [](H& x) { x.NoClicked(); }))
                   .gameObject();
  h.confirmationDialogue = confirm;

  SceneObject& success = MakeDialog("PurchaseSuccessfulDialogue", panel, "PURCHASED",
                                    "The robot is yours. Select it and fly!", &box);
  SceneObject& ok =
      MakeButton("PurchaseOkButton", *box, kBottom, {0.f, 70.f}, {220.f, 80.f}, "OK", kPrimary,
                 Bind(self, "OkButtonClicked", [](H& x) { x.OkButtonClicked(false); }))
          .gameObject();
  Pulse(ok);
  h.okButton = ok;
  h.purchaseSuccessfulDialogue = success;

  SceneObject& poor = MakeDialog("NotEnoughCoinsDialogue", panel, "NOT ENOUGH COINS",
                                 "Win levels and claim daily rewards to earn more.", &box);
  MakeButton("NotEnoughCoinsOkButton", *box, kBottom, {0.f, 70.f}, {220.f, 80.f}, "OK", kPrimary,
             Bind(self, "OkButtonClicked", [](H& x) { x.OkButtonClicked(true); }));
  h.notEnoughCoinsDialogue = poor;

  return {&panel, &h};
}

}  // namespace game
