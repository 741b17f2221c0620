#include "scenes/menus/LevelSelectionBuilder.h"

#include "menus/AutoScrollVertical.h"
#include "menus/LevelSelectionScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/menus/MenuWidgets.h"
#include "state/GameConstants.h"

namespace game {

using engine::SceneObject;
using namespace widgets;

namespace {

constexpr int kColumns = 5;
constexpr vec2 kCardSize{200.f, 150.f};
constexpr vec2 kCardStep{220.f, 170.f};

std::string KindText(int level, const std::vector<LevelEntry>& levels) {
  std::string kind;
  if (level >= 0 && static_cast<std::size_t>(level) < levels.size()) {
    const LevelEntry& e = levels[static_cast<std::size_t>(level)];
    kind = e.dual       ? "DUAL"
           : e.fighting ? "FIGHT"
           : e.rescue   ? "RESCUE"
           : e.shooting ? "SHOOTING"
                        : "";
  }
  if (level > GameConstants::TotalLevels) return kind.empty() ? "BATTLE" : "BATTLE · " + kind;
  return kind;
}

}  // namespace

SceneObject& BuildLevelSelection(SceneObject& canvas, const std::vector<LevelEntry>& levels,
                                 SceneObject& robotSelection) {
  SceneObject& panel = Screen("LevelSelection", canvas);
  auto& script = panel.Add<LevelSelectionScript>();
  engine::Ref<LevelSelectionScript> self(script);
  script.robotSelection = robotSelection;

  // Clear of the top banner the menus keep on screen.
  Label(Node("Title", panel, kTop, {0.f, -85.f}, {700.f, 70.f}), "SELECT LEVEL", 52).bold = true;
  MakeButton("LevelSelectionBackButton", panel, kBottomLeft, {130.f, 60.f}, {220.f, 84.f}, "BACK",
             kSecondary, Bind(self, "backButtonPressed", [](LevelSelectionScript& s) {
               s.backButtonPressed();
             }));

  const int rows = (kLevelCardCount + kColumns - 1) / kColumns;
  SceneObject& view = Node("LevelScrollView", panel, kCenter, {0.f, 0.f}, {1120.f, 480.f});
  view.Add<engine::RectMask2D>();
  auto& scroll = view.Add<engine::ScrollRect>();
  SceneObject& content = Node("LevelCards", view, kTop, {0.f, 0.f},
                              {kColumns * kCardStep.x, rows * kCardStep.y + 10.f});
  content.Get<engine::RectTransform>()->pivot = {0.5f, 1.f};
  scroll.content = content.Get<engine::RectTransform>();
  scroll.horizontal = false;
  auto& autoScroll = view.Add<AutoScrollVertical>();
  autoScroll.contentRect = content.Get<engine::RectTransform>();
  script.levelCards = content;

  for (int i = 0; i < kLevelCardCount; ++i) {
    const int column = i % kColumns, row = i / kColumns;
    const vec2 at{(column - (kColumns - 1) * 0.5f) * kCardStep.x,
                  -(row + 0.5f) * kCardStep.y - 5.f};
    SceneObject& card = Node("LevelCard" + std::to_string(i), content, kTop, at, kCardSize);
    // The lock overlay is the card's first child, as the script expects. It darkens the card
    // and says LOCKED along the bottom; the number and kind, drawn after it, stay readable.
    SceneObject& overlay = Stretched("LockOverlay", card);
    Fill(card, i > GameConstants::TotalLevels ? vec4(0.55f, 0.2f, 0.25f, 1.f) : kPrimary)
        .raycastTarget = true;
    auto& button = card.Add<engine::Button>();
    button.onClick.Add(
        Bind(self, "LevelCardClicked", [i](LevelSelectionScript& s) { s.LevelCardClicked(i); }));
    Fill(overlay, vec4(0.f, 0.f, 0.f, 0.6f));
    Label(Node("LockText", overlay, kBottom, {0.f, 24.f}, {190.f, 36.f}), "LOCKED", 24).color =
        vec4(1.f, 0.85f, 0.4f, 1.f);
    Label(Node("Kind", card, kTop, {0.f, -22.f}, {190.f, 32.f}), KindText(i, levels), 20);
    engine::Text& number =
        Label(Node("Number", card, kCenter, {0.f, 8.f}, {180.f, 70.f}), std::to_string(i), 56);
    number.bold = true;
  }
  return panel;
}

}  // namespace game
