#include "hud/LoadingCaptions.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "platform/ui/UiStyle.h"

namespace game {

namespace {

// A line across the cover less a margin each side, so it fits at every window and interface
// size; `lines` of room for a text the window's width has to wrap.
engine::Text& Line(engine::SceneObject& cover, const char* name, float anchorY, float y,
                   const std::string& text, int size, float lines = 1.f) {
  engine::SceneObject& o = engine::UiKit::Node(name, cover, {0.5f, anchorY}, {0.f, y},
                                               {0.f, static_cast<float>(size) * 1.6f * lines});
  o.Get<engine::RectTransform>()->SetAnchors({0.05f, anchorY}, {0.95f, anchorY});
  auto& t = o.Add<engine::Text>();
  t.text = text;
  t.fontSize = size;
  return t;
}

}  // namespace

std::string LevelNumberCaption(int level) {
  return level <= 0 ? "TUTORIAL" : "LEVEL " + std::to_string(level);
}

void AddLoadingCaptions(engine::SceneObject& cover, int level, const std::string& name,
                        const std::string& tip) {
  engine::Text& number =
      Line(cover, LoadingCaption::kNumber, 0.5f, 160.f, LevelNumberCaption(level), 26);
  number.color = engine::UiStyle::kTextMuted;
  if (!name.empty()) {
    engine::Text& title = Line(cover, LoadingCaption::kName, 0.5f, 95.f, name, 48);
    title.bold = true;
    title.color = engine::UiStyle::kCoin;
  }
  if (!tip.empty()) {
    engine::Text& hint = Line(cover, LoadingCaption::kTip, 0.f, 80.f, "TIP: " + tip, 24, 2.f);
    hint.color = engine::UiStyle::kTextMuted;
  }
}

}  // namespace game
