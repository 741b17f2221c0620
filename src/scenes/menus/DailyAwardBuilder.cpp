#include "scenes/menus/DailyAwardBuilder.h"

#include "menus/DailyAwardHandler.h"
#include "menus/DailyRewardManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/menus/MenuWidgets.h"

namespace game {

using engine::SceneObject;
using namespace widgets;

DailyAwardParts BuildDailyAward(SceneObject& canvas) {
  SceneObject* panel = nullptr;
  SceneObject& dialog = MakeDialog("DailyAwardDialogue", canvas, "DAILY REWARD",
                                   "Your reward for flying today.", &panel, {640.f, 420.f});
  auto& handler = dialog.Add<DailyAwardHandler>();
  SceneObject& coin = Node("Coin", *panel, kCenter, {-60.f, -50.f}, {80.f, 80.f});
  Fill(coin, kGold, "Circle");
  Label(Node("Amount", *panel, kCenter, {40.f, -50.f}, {160.f, 80.f}),
        "+" + std::to_string(DailyAwardHandler::kReward), 48)
      .color = kGold;
  MakeButton("ClaimRewardButton", *panel, kBottom, {0.f, 60.f}, {260.f, 84.f}, "CLAIM", kAccept,
             Bind(engine::Ref<DailyAwardHandler>(handler), "ClaimAwardClicked",
                  [](DailyAwardHandler& h) { h.ClaimAwardClicked(); }));

  SceneObject& clock = engine::Scene::Create("DailyRewardManager");
  clock.SetActive(false);
  clock.Add<DailyRewardManager>();
  return {&dialog, &clock};
}

}  // namespace game
