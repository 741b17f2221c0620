/*
 * Builds the daily reward dialog under the canvas and, as a separate scene object, the clock that
 * goes with it, and returns both for the caller to switch on. The dialog's single button calls the
 * DailyAwardHandler, which sits on the dialog and also supplies the amount shown.
 */
#include "scenes/menus/DailyAwardBuilder.h"

#include "menus/DailyAwardHandler.h"
#include "menus/DailyRewardManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "scenes/menus/MenuKit.h"

namespace game {

using engine::SceneObject;
using engine::UiKit;
using engine::UiStyle;
using namespace menus;

DailyAwardParts BuildDailyAward(SceneObject& canvas) {
  SceneObject& panel = Dialog("DailyAwardDialogue", canvas, "DAILY REWARD", {640.f, 420.f});
  SceneObject& dialog = *panel.parent();
  auto& handler = dialog.Add<DailyAwardHandler>();
  Label(panel, "Message", "Your reward for flying today.", 28, {0.f, 70.f}, {580.f, 60.f}).color =
      colors::kDimText;
  UiKit::Icon(panel, "coin", kCenter, {-70.f, -20.f}, 84.f, UiStyle::kCoin, "Coin");
  // Taken from the handler's constant, so the figure shown follows kReward when that changes.
  Label(panel, "Amount", "+" + std::to_string(DailyAwardHandler::kReward), 52, {50.f, -20.f},
        {170.f, 84.f})
      .color = UiStyle::kCoin;
  engine::Button& claim =
      MakeButton("ClaimRewardButton", panel, kBottom, {0.f, 70.f}, {280.f, 88.f}, "CLAIM",
                 Bind(engine::Ref<DailyAwardHandler>(handler), "ClaimAwardClicked",
                      [](DailyAwardHandler& h) { h.ClaimAwardClicked(); }),
                 ButtonStyle{UiStyle::ButtonKind::Primary, "coin"});
  // The dialog's one way out: the back key claims too, so backing out never loses the coins.
  claim.firstFocus = claim.pressedByBackKey = true;

  SceneObject& clock = engine::Scene::Create("DailyRewardManager");
  // Switched off before the manager is added, so the component joins an object that is already
  // inactive.
  clock.SetActive(false);
  clock.Add<DailyRewardManager>();
  return {&dialog, &clock};
}

}  // namespace game
