// The privacy policy and about pages of the main menu, as a player reads them: the text from
// content/pages.json in a scroll view that fits the window at every interface size, moved by
// the arrows, with the address button and BACK reachable by the focus.
#include <glm/vec2.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/net/RecordingWebOpener.h"
#include "platform/net/WebPage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextColumn.h"
#include "platform/ui/TextWrap.h"
#include "scenes/Content.h"
#include "scenes/menus/MenuFixture.h"
#include "scenes/menus/PageContent.h"
#include "state/GameOptions.h"

namespace {

using engine::Canvas;
using engine::SceneObject;

// A window size paired with an interface size, applied by OpenMenuAt before the scene is built.
// The name also becomes the test's suffix, so it must be unique and free of spaces.
struct WindowCase {
  const char* name;
  glm::vec2 screen;
  float uiScale;
};

// Lets a failure print the case's name instead of the bytes of the struct.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// Runs each page test once per window. Keys come from a scripted input and web addresses go to a
// recorder, so a test can press keys and read what would have opened without starting a browser.
class TextPagesTest : public testsupport::MenuTest,
                      public ::testing::WithParamInterface<WindowCase> {
 protected:
  // The cast is sound because the opener was created as a RecordingWebOpener in the same
  // expression. WebPage receives the ownership; pages only keeps a typed view of it.
  void SetUp() override {
    MenuTest::SetUp();
    keys = &engine::Input::UseScripted();
    pages = &static_cast<engine::RecordingWebOpener&>(
        engine::WebPage::SetOpener(std::make_unique<engine::RecordingWebOpener>()));
  }
  // Takes the recorder away before the base teardown. The pages pointer must not be used after
  // this.
  void TearDown() override {
    engine::WebPage::SetOpener(nullptr);
    MenuTest::TearDown();
  }
  // Event system and scripted input get the same size, so layout and input agree on the window.
  // Both sizes are set before the scene loads, so the menus are built with them.
  void OpenMenuAt(const WindowCase& c) {
    engine::EventSystem::Get().SetScreenSize(c.screen);
    keys->SetScreenSize(c.screen);
    game::GameOptions::SetUiScale(c.uiScale);
    engine::SceneManager::LoadImmediately("GamePlay");
    engine().RunFor(2.f);  // the menus' banner has loaded and shows
  }
  // Gives the key two frames to take effect before the caller reads the result.
  void Tap(engine::Key key) {
    keys->TapKey(key);
    Frames(2);
  }
  // Everything the page shows, line after line.
  static std::string PageText(const std::string& page) {
    // Puts a line break after every Text, so a search finds only phrases that stand within one
    // displayed line. A phrase wrapped over two lines would be missed.
    std::string all;
    for (engine::Text* t : Object(page).GetAllInChildren<engine::Text>()) all += t->text + "\n";
    return all;
  }
  // Neither pointer owns its object; both are set again in SetUp for every test.
  engine::ScriptedInput* keys = nullptr;
  engine::RecordingWebOpener* pages = nullptr;
};

// Checks the layout first, then walks the page by keyboard: down to the end, back up to the text,
// and on to the address button. The order matters, since each step starts from the focus and
// scroll position the last one left.
TEST_P(TextPagesTest, PolicyFitsTheWindowScrollsByKeysAndOffersItsAddress) {
  OpenMenuAt(GetParam());
  ASSERT_TRUE(Press("PrivacyPolicyButton"));
  ASSERT_TRUE(Active("PrivacyPolicyPage"));
  EXPECT_TRUE(pages->opened.empty()) << "read in the game, not in the browser";

  const Canvas& canvas = *Object("PrivacyPolicyPage").GetInParent<Canvas>();
  const engine::UiRect screen = canvas.rect();
  // Measures the page's first child, the visible panel, and not the page object itself.
  const engine::UiRect panel = Object("PrivacyPolicyPage").child(0)->Get<engine::RectTransform>()->WorldRect();
  EXPECT_GE(panel.min.x, screen.min.x);
  EXPECT_LE(panel.max.x, screen.max.x);
  EXPECT_GE(panel.min.y, screen.min.y);
  EXPECT_LE(panel.max.y, screen.max.y);
  // The result may be empty, so it is asserted before being read. Since y grows upwards here, the
  // panel's upper edge must not exceed the banner's lower edge.
  const auto banner = canvas.AdBannerRect();
  ASSERT_TRUE(banner) << "the menus keep a banner on screen";
  EXPECT_LE(panel.max.y, banner->min.y) << "the title sits below the menus' top banner";
  auto& column = *Object("PrivacyPolicyPageText").Get<engine::TextColumn>();
  const game::MenuPages shipped = game::LoadMenuPages();
  // More lines than paragraphs means that the text really was wrapped to the column's width.
  EXPECT_GT(column.lineCount(), shipped.privacyPolicy.paragraphs.size());
  for (engine::Text* line : Object("PrivacyPolicyPageText").GetAllInChildren<engine::Text>()) {
    const engine::UiRect r = line->gameObject().Get<engine::RectTransform>()->WorldRect();
    // Each line was already wrapped once. If its estimated width exceeded its own box, the Text
    // would break it again and push words out of the line's place.
    EXPECT_LE(engine::TextWrap::EstimatedWidth(line->text, line->fontSize, line->bold),
              r.width())
        << "'" << line->text << "' would wrap again";
    EXPECT_GE(r.min.x, panel.min.x);
    EXPECT_LE(r.max.x, panel.max.x);
  }
  // Checks the sides and the lower edge, where buttons placed below the text would run out of the
  // panel first.
  for (const char* button : {"PrivacyPolicyPageOpenButton", "PrivacyPolicyPageBackButton"}) {
    const engine::UiRect r = Canvas::WorldRectOf(Object(button));
    EXPECT_GE(r.min.y, panel.min.y) << button;
    EXPECT_LE(r.max.x, panel.max.x) << button;
    EXPECT_GE(r.min.x, panel.min.x) << button;
  }
  const std::string text = PageText("PrivacyPolicyPage");
  EXPECT_NE(text.find(shipped.privacyPolicy.paragraphs.front().text), std::string::npos);
  EXPECT_NE(text.find(game::Content::SettingText("privacyPolicyUrl")), std::string::npos)
      << "the address is shown below the text";

  // The text has the focus first; the arrows scroll it to its end.
  auto& scroll = *Object("PrivacyPolicyPageScrollView").Get<engine::ScrollRect>();
  // The normalized position is 1 at the top and 0 at the last line, so scrolling down lowers it.
  const float top = scroll.verticalNormalizedPosition();
  EXPECT_FLOAT_EQ(top, 1.f);
  Tap(engine::Key::DownArrow);
  EXPECT_LT(scroll.verticalNormalizedPosition(), top) << "the policy is longer than the view";
  // Sixty is a generous upper limit, not the number of lines. Once the end is reached, further
  // presses move the focus and leave the position at 0.
  for (int i = 0; i < 60; ++i) Tap(engine::Key::DownArrow);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.f) << "down to its last line";
  EXPECT_NE(engine::FocusNavigator::Get().focused(),
            Object("PrivacyPolicyPageScrollView").Get<engine::Selectable>())
      << "at the end the focus moves on to the buttons";
  // Up brings the focus back to the text, then scrolls it.
  Tap(engine::Key::UpArrow);
  // The first press only returns the focus to the text; this second one scrolls, which lifts the
  // position above 0.
  Tap(engine::Key::UpArrow);
  EXPECT_GT(scroll.verticalNormalizedPosition(), 0.f);
  // Tab on to the address button; Return opens the address.
  for (int i = 0; i < 3 && engine::FocusNavigator::Get().focused() &&
                  engine::FocusNavigator::Get().focused()->gameObject().name() !=
                      "PrivacyPolicyPageOpenButton";
       ++i)
    Tap(engine::Key::Tab);
  // The loop above tabs at most three times and stops early on the address button. If it never got
  // there, Return would act on something else and the count below would fail.
  Tap(engine::Key::Return);
  // The list was empty after the page opened, so the single entry comes from this key press. The
  // page has to stay open behind it.
  ASSERT_EQ(pages->opened.size(), 1u);
  EXPECT_EQ(pages->opened[0], game::Content::SettingText("privacyPolicyUrl"));
  EXPECT_TRUE(Active("PrivacyPolicyPage"));
}

// Reads the page's text as a whole, so the checks do not depend on where on the page an entry
// stands.
TEST_P(TextPagesTest, AboutShowsTheVersionCreditsAndTheLicenceOfEveryShippedLibrary) {
  OpenMenuAt(GetParam());
  ASSERT_TRUE(Press("AboutUsButton"));
  ASSERT_TRUE(Active("AboutPage"));
  const std::string text = PageText("AboutPage");
  EXPECT_NE(text.find("version " + game::Content::SettingText("appVersion")), std::string::npos);
  EXPECT_NE(text.find("Credits"), std::string::npos);
  // Library and licence are matched as one phrase, so the two must stand next to each other in the
  // same displayed line.
  for (const char* library : {"SDL2 - zlib", "SDL_mixer - zlib", "SDL_ttf - zlib", "FreeType - ",
                              "Bullet Physics - zlib", "SQLite - Public domain", "libcurl - curl",
                              "OpenSSL - Apache", "nlohmann/json - MIT", "GLM - MIT"})
    EXPECT_NE(text.find(library), std::string::npos) << library;
  // Nothing is scrolled before this, so the buttons must be pressable on the page just as it
  // opens.
  for (const char* button : {"FollowUsButton", "AboutPolicyPageButton", "AboutPageBackButton"})
    EXPECT_TRUE(engine::FocusNavigator::FingerCouldPress(*Object(button).Get<engine::Selectable>()))
        << button;
}

// Two window sizes times two interface sizes. The small window at 1.5 leaves the least room and is
// the hardest case for the layout.
INSTANTIATE_TEST_SUITE_P(Windows, TextPagesTest,
                         ::testing::Values(WindowCase{"Desktop", {1280.f, 720.f}, 1.f},
                                           WindowCase{"DesktopLargestUi", {1280.f, 720.f}, 1.5f},
                                           WindowCase{"Phone", {640.f, 360.f}, 1.f},
                                           WindowCase{"PhoneLargestUi", {640.f, 360.f}, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A broken pages document and the text that its error message must contain.
struct BadPages {
  const char* json;
  const char* field;  // named in the log line
};

// Named by the field it breaks, so a failing case reads as one in ctest's list.
void PrintTo(const BadPages& c, std::ostream* os) { *os << c.field; }

// Needs no scene or engine, because the parser works on the JSON value alone.
class BadPagesTest : public ::testing::TestWithParam<BadPages> {};

// Exactly one error is expected even when several parts are absent: "{}" has neither page, yet
// only privacyPolicy is reported.
TEST_P(BadPagesTest, LogsFileAndFieldAndShowsTheBuiltInPages) {
  engine::LogCapture log;
  const game::MenuPages pages =
      game::ParseMenuPages(nlohmann::json::parse(GetParam().json), "pages.json");
  ASSERT_EQ(log.CountAtLevel(engine::LogLevel::Error), 1);
  // The file name in the message is the second argument given to ParseMenuPages. On failure the
  // first captured line is printed, which the count above guarantees to exist.
  EXPECT_TRUE(log.Contains(std::string("pages.json: ") + GetParam().field)) << log.lines()[0].text;
  // One fault replaces everything: in the last row the policy is valid with one paragraph, but the
  // bad licence still brings back the built-in policy.
  EXPECT_EQ(pages.privacyPolicy.paragraphs.size(),
            game::DefaultMenuPages().privacyPolicy.paragraphs.size());
}

// Relies on adjacent string literals being joined, so p must be a literal. PAGE("[]") yields an
// object with the title T and an empty paragraph list.
#define PAGE(p) "{\"title\": \"T\", \"paragraphs\": " p "}"
// Gives only the key and its value, without braces, so it can stand inside an object written by
// hand.
#define LICENCES(l) "\"licences\": " l
// Each row is valid up to the field it names, and the policy is read before the about page.
// Indices count from 0, so the number 3 in the second place is reported as paragraphs[1].
INSTANTIATE_TEST_SUITE_P(
    Files, BadPagesTest,
    ::testing::Values(
        BadPages{"[]", "needs an object"},
        BadPages{"{}", "privacyPolicy"},
        BadPages{"{\"privacyPolicy\": {\"paragraphs\": [\"a\"]}}", "privacyPolicy.title"},
        BadPages{"{\"privacyPolicy\": " PAGE("[]") "}", "privacyPolicy.paragraphs"},
        BadPages{"{\"privacyPolicy\": " PAGE("[\"a\", 3]") "}", "privacyPolicy.paragraphs[1]"},
        BadPages{"{\"privacyPolicy\": " PAGE("[{\"heading\": \"\"}]") "}",
                 "privacyPolicy.paragraphs[0]"},
        BadPages{"{\"privacyPolicy\": " PAGE("[\"a\"]") ", \"about\": " PAGE("[\"a\"]") "}",
                 "about.licences"},
        BadPages{"{\"privacyPolicy\": " PAGE("[\"a\"]") ", \"about\": {\"title\": \"A\", "
                 "\"paragraphs\": [\"a\"], " LICENCES("[{\"name\": \"X\", \"licence\": \"MIT\"}]") "}}",
                 "about.licences[0].notice"}));

// Guards the real file against an edit that would silently bring up the built-in pages. The sizes
// are lower bounds, which leaves room to change the text.
TEST(MenuPagesContent, ShippedFileReadsWithoutComplaint) {
  engine::LogCapture log;
  const game::MenuPages pages = game::LoadMenuPages();
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0);
  EXPECT_GT(pages.privacyPolicy.paragraphs.size(), 5u);
  EXPECT_GT(pages.about.paragraphs.size(), 20u);
}

// Checks two things at each width: no line is wider than allowed, and no letter is lost, repeated
// or moved, even where a long word is cut.
TEST(TextWrap, LinesFitAndKeepEveryWord) {
  const std::string text =
      "A robot guardian walks and flies over a city; supercalifragilisticexpialidocious "
      "words are cut.\nA second line.";
  for (float width : {120.f, 300.f, 900.f}) {
    const std::vector<std::string> lines = engine::TextWrap::Lines(text, 24, false, width);
    std::string joined;
    for (const std::string& l : lines) {
      EXPECT_LE(engine::TextWrap::EstimatedWidth(l, 24, false), width) << l;
      joined += l;
    }
    // Spaces and line breaks are left out because wrapping may drop them at the end of a line.
    std::string letters;
    for (char c : text)
      if (c != ' ' && c != '\n') letters += c;
    // Only spaces are removed from the result. A line break left inside a line, or a hyphen added
    // at a cut, would therefore fail the comparison.
    std::string got;
    for (char c : joined)
      if (c != ' ') got += c;
    EXPECT_EQ(got, letters) << "width " << width;
  }
}

}  // namespace
