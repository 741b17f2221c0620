/*
 * Assembles a dialog from a backdrop, an inset panel, a title band, a scroll view, an optional
 * footer and a centred button row, and returns it switched off. The paragraphs go to a TextColumn
 * on the content object, which the ScrollRect moves behind the view's mask. VIEW ONLINE and BACK
 * call the TextPageHandler on the dialog, while the caller's buttons run their own callbacks. The
 * strips above and below the text are fixed heights shared by several elements, so moving one
 * means checking its neighbours.
 */
#include "scenes/menus/TextPageDialog.h"

#include "menus/MenuLinks.h"
#include "menus/TextPageHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollFocus.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextColumn.h"
#include "platform/ui/UiKit.h"
#include "scenes/menus/MenuKit.h"

namespace game::menus {

using engine::RectTransform;
using engine::SceneObject;
using engine::UiKit;
using engine::UiStyle;

namespace {

constexpr float kMargin = 16.f;       // panel to the edges of what the ads leave free
constexpr float kTextTop = 76.f;      // panel top to the text
// The buttons fill 8 to 88 above the panel's bottom edge and the footer 94 to 130, which leaves 4
// units below the text.
constexpr float kTextBottom = 134.f;  // text to panel bottom: the footer line and the buttons
constexpr float kButtonWidth = 240.f;
// Centre to centre: the button width plus a gap of 16.
constexpr float kButtonStep = 256.f;
constexpr int kBodySize = 26;

// Stretched over the parent, inset by the given distances.
SceneObject& Inset(const std::string& name, SceneObject& parent, float left, float right,
                   float top, float bottom) {
  SceneObject& o = engine::Scene::Create(name, &parent);
  RectTransform& rt = o.Add<RectTransform>();
  rt.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  // With stretched anchors the size is relative to the parent, so insets are negative, and uneven
  // ones shift the centre. The scroll view's top 76 and bottom 134 give a height of -210 and a
  // centre moved up by 29.
  rt.sizeDelta = {-(left + right), -(top + bottom)};
  rt.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  return o;
}

}  // namespace

SceneObject& BuildTextPage(const std::string& name, SceneObject& canvas, const TextPage& page,
                           const TextPageOptions& options) {
  SceneObject& dialog = UiKit::Stretched(name, canvas);
  // The backdrop takes the touches that miss the panel, so they don't reach the controls
  // underneath.
  UiKit::AddImage(dialog, UiStyle::kBackdrop).raycastTarget = true;
  // The page lies in what the banner and the medium rectangle leave free.
  dialog.Get<RectTransform>()->childrenClearOf = engine::AdClearance::kBannerAndMrec;
  auto& handler = dialog.Add<TextPageHandler>();
  handler.addressSetting = options.addressSetting;
  engine::Ref<TextPageHandler> self(handler);

  // The whole screen, less a margin: the text gets all the room a small window has.
  SceneObject& panel = Inset("Panel", dialog, kMargin, kMargin, kMargin, kMargin);
  UiKit::AddPanel(panel);
  handler.panel = panel.Get<RectTransform>();
  handler.margin = kMargin;
  SceneObject& band = Inset("TitleBand", panel, 12.f, 12.f, 10.f, 0.f);
  RectTransform& bandRect = *band.Get<RectTransform>();
  // From here the band's placement replaces what Inset computed: pinned to the top edge with a
  // fixed height of 60. It ends 68 below the panel's top, 8 above the text.
  bandRect.SetAnchors({0.f, 1.f}, {1.f, 1.f});
  bandRect.pivot = {0.5f, 1.f};
  bandRect.anchoredPosition = {0.f, -8.f};
  bandRect.sizeDelta = {-24.f, 60.f};
  UiKit::AddPanel(band, UiStyle::kPanelInset);
  UiKit::Label(band, page.title, 34, "Title");

  SceneObject& view = Inset(name + "ScrollView", panel, 24.f, 24.f, kTextTop, kTextBottom);
  UiKit::AddImage(view, UiStyle::kPanelInset).raycastTarget = true;
  view.Add<engine::RectMask2D>();
  // Before the scroll view, so a finger and the focus reach it first.
  auto& focus = view.Add<engine::ScrollFocus>();
  // The arrows can scroll the text as soon as the page opens, without moving off a button first.
  focus.firstFocus = true;
  auto& scroll = view.Add<engine::ScrollRect>();
  scroll.horizontal = false;
  focus.scroll = scroll;
  SceneObject& content = engine::Scene::Create(name + "Text", &view);
  RectTransform& contentRect = content.Add<RectTransform>();
  // Anchored and pivoted at the top edge, the content grows downward when its height changes, and
  // the first paragraph stays at the top.
  contentRect.SetAnchors({0.f, 1.f}, {1.f, 1.f});
  contentRect.pivot = {0.5f, 1.f};
  contentRect.sizeDelta = {0.f, 100.f};
  scroll.content = contentRect;
  auto& column = content.Add<engine::TextColumn>();
  column.paragraphs = page.paragraphs;
  column.fontSize = kBodySize;
  column.color = UiStyle::kText;
  column.headingColor = colors::kAccent;

  // Without a footer its strip stays empty; the scroll view keeps the same height either way.
  if (!options.footer.empty()) {
    SceneObject& footer = Inset("PageFooter", panel, 24.f, 24.f, 0.f, 0.f);
    RectTransform& fr = *footer.Get<RectTransform>();
    fr.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    fr.pivot = {0.5f, 0.f};
    fr.anchoredPosition = {0.f, 94.f};
    fr.sizeDelta = {-48.f, 36.f};
    engine::Text& t = footer.Add<engine::Text>();
    t.text = options.footer;
    t.fontSize = 22;
    t.color = colors::kDimText;
  }

  const bool hasAddress = !options.addressSetting.empty();
  const float count = static_cast<float>(options.buttons.size() + (hasAddress ? 2 : 1));
  // Centre of the leftmost button, so that the row is centred on the panel. BACK is always
  // counted: an address alone gives two buttons at -128 and 128, and one extra button gives -256,
  // 0 and 256.
  float x = -0.5f * (count - 1.f) * kButtonStep;
  const ButtonStyle secondary{UiStyle::ButtonKind::Secondary, {}};
  if (hasAddress) {
    MakeButton(name + "OpenButton", panel, kBottom, {x, 48.f}, {kButtonWidth, 80.f},
               "VIEW ONLINE",
               Bind(self, "OpenAddressClicked", [](TextPageHandler& h) { h.OpenAddressClicked(); }),
               secondary);
    x += kButtonStep;
  }
  for (const PageButton& b : options.buttons) {
    // Made without a handler, because WithClick needs the button's own object, which exists only
    // once MakeButton has returned.
    engine::Button& button = MakeButton(b.name, panel, kBottom, {x, 48.f}, {kButtonWidth, 80.f},
                                        b.caption, nullptr, secondary);
    button.onClick.Add(WithClick(button.gameObject(), b.onClick));
    x += kButtonStep;
  }
  // Takes the x left over by the buttons before it, so it must come last to stay at the right end.
  MakeButton(name + "BackButton", panel, kBottom, {x, 48.f}, {kButtonWidth, 80.f}, "BACK",
             Bind(self, "BackClicked", [](TextPageHandler& h) { h.BackClicked(); }),
             ButtonStyle{UiStyle::ButtonKind::Primary, "back"})
      .pressedByBackKey = true;
  dialog.SetActive(false);
  return dialog;
}

}  // namespace game::menus
