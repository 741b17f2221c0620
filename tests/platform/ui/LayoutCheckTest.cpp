// The layout check reports what a player would call broken (overlaps, controls off the screen or
// under an ad, text too big for its box, things drawn over a dialog) and nothing of what is meant:
// a label on its button, a dialog over its dimmer, what a cover hides, a marked overlay.
#include "platform/ui/LayoutCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ui/DrawnOver.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace {

using engine::LayoutCheck;

class LayoutCheckTest : public uitest::UiTest {
 protected:
  std::vector<std::string> Run(LayoutCheck::Options options = {}) {
    return LayoutCheck::Run(options);
  }
  static int Count(const std::vector<std::string>& findings, const std::string& what) {
    return static_cast<int>(std::count_if(findings.begin(), findings.end(), [&](const auto& f) {
      return f.find(what) != std::string::npos;
    }));
  }
  engine::Text& LabelOn(engine::SceneObject& parent, const std::string& text) {
    engine::SceneObject& o = Widget("Label", {0.f, 0.f}, parent.Get<engine::RectTransform>()->size(),
                                    &parent);
    auto& t = o.Add<engine::Text>();
    t.text = text;
    return t;
  }
  // A full-screen dimmer with a panel and a button on it, as dialogs are built.
  engine::SceneObject& Dialog() {
    engine::SceneObject& dialog = Widget("Dialog", {0.f, 0.f}, {1280.f, 720.f});
    auto& dim = dialog.Add<engine::Image>();
    dim.color = {0.f, 0.f, 0.f, 0.6f};
    dim.raycastTarget = true;
    engine::SceneObject& panel = Widget("Panel", {340.f, 160.f}, {600.f, 400.f}, &dialog);
    panel.Add<engine::Image>();
    ButtonAt("Ok", {200.f, 40.f}, {200.f, 80.f}, &panel);
    return dialog;
  }
};

TEST_F(LayoutCheckTest, ReportsOverlapsAndWhatLeavesTheScreenButNotWhatSitsInsideItsParent) {
  engine::Button& a = ButtonAt("A", {100.f, 100.f}, {200.f, 100.f});
  LabelOn(a.gameObject(), "PLAY");
  ButtonAt("B", {250.f, 150.f}, {200.f, 100.f});    // over A
  ButtonAt("C", {1200.f, 600.f}, {200.f, 100.f});  // past the right edge
  ButtonAt("D", {600.f, 300.f}, {100.f, 100.f});   // alone
  const auto findings = Run();
  // B covers part of A and of A's label.
  EXPECT_EQ(Count(findings, "overlap: Canvas/A "), 1) << ::testing::PrintToString(findings);
  EXPECT_EQ(Count(findings, "overlap: Canvas/A/Label \"PLAY\" "), 1);
  EXPECT_EQ(Count(findings, "and Canvas/A/Label"), 0);  // a label on its button is meant
  EXPECT_EQ(Count(findings, "off screen: Canvas/C "), 1);
  EXPECT_EQ(Count(findings, "Canvas/D "), 0);
  EXPECT_EQ(findings.size(), 3u) << ::testing::PrintToString(findings);
}

TEST_F(LayoutCheckTest, ADialogHidesWhatIsBehindItAndWhatIsDrawnOverItCounts) {
  ButtonAt("Under1", {400.f, 200.f}, {200.f, 100.f});
  ButtonAt("Under2", {450.f, 220.f}, {200.f, 100.f});  // overlaps Under1, but hidden by the dialog
  Dialog();
  EXPECT_TRUE(Run().empty()) << ::testing::PrintToString(Run());
  // A level's marker drawn after the dialog, over its panel.
  ButtonAt("Marker", {560.f, 220.f}, {60.f, 60.f});
  const auto findings = Run();
  EXPECT_EQ(Count(findings, "and Canvas/Marker "), 2) << ::testing::PrintToString(findings);
}

TEST_F(LayoutCheckTest, AMarkedOverlayMayLieOverItsSiblings) {
  engine::SceneObject& card = Widget("Card", {100.f, 100.f}, {200.f, 150.f});
  card.Add<engine::Image>();
  engine::SceneObject& name = Widget("Name", {0.f, 100.f}, {200.f, 40.f}, &card);
  name.Add<engine::Image>();
  engine::SceneObject& lock = Widget("Lock", {0.f, 0.f}, {200.f, 150.f}, &card);
  lock.Add<engine::Image>();
  EXPECT_EQ(Count(Run(), "overlap"), 1);
  lock.Add<engine::DrawnOver>();
  EXPECT_TRUE(Run().empty());
}

TEST_F(LayoutCheckTest, TextThatDoesNotFitItsBoxIsReported) {
  engine::SceneObject& box = Widget("Box", {100.f, 100.f}, {200.f, 40.f});
  engine::Text& t = LabelOn(box, "RESTART");
  t.fontSize = 30;
  LayoutCheck::Options options;
  // A measure that says the text needs 12 pixels a letter and a line of 1.2 font sizes.
  options.measure = [](const engine::Text& text, int pixelSize, int) {
    return glm::vec2(12.f * static_cast<float>(text.text.size()), pixelSize * 1.2f);
  };
  EXPECT_TRUE(Run(options).empty());
  t.text = "RESTART THE LEVEL";
  EXPECT_EQ(Count(Run(options), "text does not fit: Canvas/Box/Label"), 1);
  t.text = "OK";
  t.fontSize = 40;  // 48 pixels high in a 40-pixel box
  EXPECT_EQ(Count(Run(options), "text does not fit"), 1);
}

TEST_F(LayoutCheckTest, AdsAreObstaclesAndScreensLayOutAroundThem) {
  // The banner along the top, the medium rectangle at the left.
  engine::EventSystem::AdCover cover;
  cover.banner = engine::UiRect{{0.f, 670.f}, {1280.f, 720.f}};
  cover.mrec = engine::UiRect{{0.f, 130.f}, {300.f, 380.f}};
  events().SetAdCover(cover);
  ButtonAt("TopBar", {400.f, 660.f}, {200.f, 50.f});
  auto findings = Run();
  EXPECT_EQ(Count(findings, "under the banner: Canvas/TopBar"), 1)
      << ::testing::PrintToString(findings);
  engine::SceneObject& dialog = Dialog();  // hides the bar
  // The dialog's panel at 340..940 is clear of the rectangle, but not when it is wider.
  dialog.children()[0]->Get<engine::RectTransform>()->sizeDelta = {1000.f, 400.f};
  dialog.children()[0]->Get<engine::RectTransform>()->anchoredPosition = {140.f, 160.f};
  EXPECT_GE(Count(Run(), "under the MREC: Canvas/Dialog/Panel"), 1);
  // Laid out in what the ads leave, a centred panel sits right of the rectangle and below the
  // banner.
  auto& panelRect = *dialog.children()[0]->Get<engine::RectTransform>();
  panelRect.anchorMin = panelRect.anchorMax = panelRect.pivot = {0.5f, 0.5f};
  panelRect.anchoredPosition = {0.f, 0.f};
  panelRect.sizeDelta = {900.f, 400.f};
  dialog.Get<engine::RectTransform>()->childrenClearOf = engine::AdClearance::kBannerAndMrec;
  const engine::UiRect r = engine::Canvas::WorldRectOf(*dialog.children()[0]);
  EXPECT_FLOAT_EQ(r.center().x, (300.f + 1280.f) * 0.5f);
  EXPECT_FLOAT_EQ(r.center().y, 670.f * 0.5f);
  EXPECT_EQ(Count(Run(), "Dialog/Panel"), 0) << ::testing::PrintToString(Run());
}

TEST_F(LayoutCheckTest, AScreenThatNeedsMoreRoomCapsTheInterfaceSize) {
  events().SetScreenSize({1280.f, 720.f});
  engine::Canvas::SetUserScale(1.5f);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
  engine::SceneObject& screen = Widget("Screen", {0.f, 0.f}, {1280.f, 720.f});
  screen.Add<engine::ScreenFit>().needs = {1000.f, 600.f};
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.2f);  // 720 / 600
  engine::EventSystem::AdCover cover;
  cover.banner = engine::UiRect{{0.f, 660.f}, {1280.f, 720.f}};
  events().SetAdCover(cover);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.1f);  // 660 / 600: the banner takes its strip
  screen.SetActive(false);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
  engine::Canvas::SetUserScale(1.f);
}

}  // namespace
