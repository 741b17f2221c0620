#include "scenes/menus/LevelSelectionBuilder.h"

#include "menus/AutoScrollVertical.h"
#include "menus/LevelSelectionScript.h"
#include "menus/ScrollHint.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawnOver.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "scenes/menus/MenuKit.h"
#include "state/GameConstants.h"
#include "state/SavedValues.h"

namespace game {

static_assert(kLevelCardCount - 1 == saved::kLastLevelNumber,
              "a stored unlock may reach one past every card's level");

using engine::SceneObject;
using engine::UiKit;
using engine::UiStyle;
using glm::vec2;
using glm::vec4;
using namespace menus;

namespace {

// Four across: the list keeps its cards whole on a phone at the largest interface sizes. Tall
// enough for the kind, the number, a two-line name and what unlocks it.
constexpr int kColumns = 4;
constexpr vec2 kCardSize{200.f, 176.f};
constexpr vec2 kCardStep{220.f, 192.f};
// Room above the list for the title and below it for the back button.
constexpr float kListTop = 90.f, kListBottom = 112.f;

struct Kind {
  std::string text;
  std::string icon;
};

Kind KindOf(int level, const std::vector<LevelEntry>& levels) {
  Kind kind;
  if (level >= 0 && static_cast<std::size_t>(level) < levels.size()) {
    const LevelEntry& e = levels[static_cast<std::size_t>(level)];
    // A level of no kind teaches flying: the tutorial.
    kind = e.dual       ? Kind{"DUAL", "rocket"}
           : e.fighting ? Kind{"FIGHTING", "punch"}
           : e.rescue   ? Kind{"RESCUE", "pickup"}
           : e.shooting ? Kind{"SHOOTING", "gun"}
                        : Kind{"TUTORIAL", "fly"};
  }
  // A battle's card says BATTLE at its foot; the kind still tells how it is fought.
  if (level > GameConstants::TotalLevels && kind.icon.empty()) return {"BATTLE", "enemy"};
  return kind;
}

std::string NameOf(int level, const std::vector<LevelEntry>& levels) {
  return level >= 0 && static_cast<std::size_t>(level) < levels.size()
             ? levels[static_cast<std::size_t>(level)].name
             : std::string();
}

// A card in the shared button style: its lock overlay first (the script expects it there), then
// the face's pictures and texts, drawn over the overlay so they stay readable when it shows.
SceneObject& LevelCard(SceneObject& content, int level, vec2 at, const Kind& kind,
                       const std::string& name, engine::Ref<LevelSelectionScript> script) {
  const bool battle = level > GameConstants::TotalLevels;
  const UiStyle::ButtonColours colours =
      UiStyle::Colours(battle ? UiStyle::ButtonKind::Danger : UiStyle::ButtonKind::Normal);
  SceneObject& card =
      UiKit::Node("LevelCard" + std::to_string(level), content, kTop, at, kCardSize);
  SceneObject& overlay = UiKit::Stretched("LockOverlay", card);
  overlay.Add<engine::DrawnOver>();  // dims the card's face and labels
  engine::Image& face = UiKit::AddImage(card, colours.face, UiStyle::kButtonSprite);
  face.type = engine::Image::Type::Sliced;
  face.raycastTarget = true;
  auto& button = card.Add<engine::Button>();
  button.targetGraphic = face;
  button.onClick.Add(Bind(script, "LevelCardClicked",
                          [level](LevelSelectionScript& s) { s.LevelCardClicked(level); }));
  UiKit::AddPanel(overlay, vec4(0.f, 0.f, 0.f, 0.55f));
  UiKit::Icon(overlay, "lock", kTopRight, {-26.f, -26.f}, 30.f, UiStyle::kCoin);
  // What a player must do to open it: win the level before it.
  UiKit::Label(UiKit::Node("LockText", overlay, kBottom, {0.f, 18.f}, {184.f, 26.f}),
               LevelSelectionScript::UnlockText(level), 16, "Label", UiStyle::kCoin);
  UiKit::Label(UiKit::Node("Kind", card, kTop, {0.f, -22.f}, {180.f, 30.f}), kind.text, 18, "Label",
               colours.label);
  UiKit::Label(UiKit::Node("Number", card, kTop, {0.f, -66.f}, {180.f, 56.f}),
               std::to_string(level), 44, "Label", colours.label);
  UiKit::Label(UiKit::Node("Name", card, kTop, {0.f, -118.f}, {188.f, 44.f}), name, 17, "Label",
               colours.label);
  if (battle)
    UiKit::Label(UiKit::Node("BattleText", card, kBottom, {0.f, 18.f}, {184.f, 26.f}), "BATTLE",
                 16, "Label", colours.label);
  if (!kind.icon.empty())
    UiKit::Icon(card, kind.icon, kTopLeft, {26.f, -22.f}, 26.f, colours.label, "KindIcon");
  return card;
}

}  // namespace

SceneObject& BuildLevelSelection(SceneObject& canvas, const std::vector<LevelEntry>& levels,
                                 SceneObject& robotSelection) {
  SceneObject& panel = Screen("LevelSelection", canvas);
  panel.SetActive(false);
  auto& script = panel.Add<LevelSelectionScript>();
  engine::Ref<LevelSelectionScript> self(script);
  script.robotSelection = robotSelection;

  // The screen's content sits below the banner the menus keep on screen (MenuKit's Screen).
  UiKit::Label(UiKit::Node("Title", panel, kTop, {0.f, -45.f}, {700.f, 70.f}), "SELECT LEVEL", 52);
  const int rows = (kLevelCardCount + kColumns - 1) / kColumns;
  // The list takes the height between the title and the back button, whatever the window.
  SceneObject& view = UiKit::Node("LevelScrollView", panel, kCenter, {0.f, 0.f}, {0.f, 0.f});
  {
    auto& rt = *view.Get<engine::RectTransform>();
    rt.SetAnchors({0.5f, 0.f}, {0.5f, 1.f});
    rt.sizeDelta = {kColumns * kCardStep.x + 20.f, -(kListTop + kListBottom)};
    rt.anchoredPosition = {0.f, (kListBottom - kListTop) * 0.5f};
  }
  panel.Add<engine::ScreenFit>().needs = {kColumns * kCardStep.x + 60.f,
                                          kListTop + kListBottom + kCardStep.y * 1.5f};
  view.Add<engine::RectMask2D>();
  auto& scroll = view.Add<engine::ScrollRect>();
  SceneObject& content = UiKit::Node("LevelCards", view, kTop, {0.f, 0.f},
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
    LevelCard(content, i, at, KindOf(i, levels), NameOf(i, levels), self);
  }
  // Just below the list, whatever the window's height: more cards lie further down until the
  // list is scrolled to its end.
  SceneObject& hint =
      UiKit::Node("ScrollHint", panel, kBottom, {0.f, kListBottom - 26.f}, {420.f, 36.f});
  UiKit::Label(hint, "\u25BC  MORE LEVELS BELOW  \u25BC", 22, "Label", UiStyle::kTextMuted);
  auto& scrollHint = view.Add<ScrollHint>();
  scrollHint.scroll = scroll;
  scrollHint.hint = hint;
  // After the list, so on a small window, where the list reaches down to it, it stays on top.
  MakeButton(
      "LevelSelectionBackButton", panel, kBottomLeft, {130.f, 60.f}, {220.f, 84.f}, "BACK",
      Bind(self, "backButtonPressed", [](LevelSelectionScript& s) { s.backButtonPressed(); }),
      ButtonStyle{UiStyle::ButtonKind::Secondary, "back"})
      .pressedByBackKey = true;
  return panel;
}

}  // namespace game
