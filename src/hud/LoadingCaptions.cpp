#include "hud/LoadingCaptions.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "platform/ui/UiStyle.h"

namespace game {

namespace {

engine::Text& Line(engine::SceneObject& cover, const char* name, glm::vec2 anchor, float y,
                   const std::string& text, int size) {
  engine::SceneObject& o =
      engine::UiKit::Node(name, cover, anchor, {0.f, y}, {1160.f, size * 1.6f});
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
      Line(cover, LoadingCaption::kNumber, {0.5f, 0.5f}, 160.f, LevelNumberCaption(level), 26);
  number.color = engine::UiStyle::kTextMuted;
  if (!name.empty()) {
    engine::Text& title = Line(cover, LoadingCaption::kName, {0.5f, 0.5f}, 95.f, name, 48);
    title.bold = true;
    title.color = engine::UiStyle::kCoin;
  }
  if (!tip.empty()) {
    engine::Text& hint = Line(cover, LoadingCaption::kTip, {0.5f, 0.f}, 70.f, "TIP: " + tip, 24);
    hint.color = engine::UiStyle::kTextMuted;
  }
}

}  // namespace game
