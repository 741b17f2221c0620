// A newcomer's first minutes in a real window on a private Xvfb display: a fresh data folder and
// no level chosen, through the splash and the consent screen, by the keyboard or by the mouse,
// onto the main menu and the level selection. Each screen must really be drawn: a picture that
// is not uniform, its expected text in the frame's draw list, and its title's colour on screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/RunLoop.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/XvfbDisplay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawItem.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "support/WindowFixture.h"

namespace {

enum class Way { Keys, Mouse };

class MenusWindowTest : public testsupport::WindowGameTest,
                        public ::testing::WithParamInterface<Way> {
 protected:
  static std::string Scene() { return engine::SceneManager::ActiveScene(); }

  // The texts the last frame drew, from every active canvas.
  static std::string DrawnText() {
    std::vector<engine::DrawItem> items;
    for (engine::Canvas* c : engine::Canvas::ActiveCanvasesTopFirst()) c->Collect(items);
    std::string all;
    for (const auto& item : items)
      if (item.kind == engine::DrawItem::Kind::Text && item.text) all += item.text->text + "|";
    return all;
  }

  // The frame is a drawn screen: many colours, the text, and the title's gold somewhere.
  void ExpectDrawn(const std::string& screen, const std::string& text) {
    engine().RunFor(0.2f);
    const engine::Bitmap frame = engine().System<engine::Renderer>().ReadLastFrame();
    ASSERT_FALSE(frame.empty()) << screen;
    std::set<std::uint32_t> colours;
    int gold = 0;
    for (int y = 0; y < frame.height; y += 4)
      for (int x = 0; x < frame.width; x += 4) {
        const auto p = frame.At(x, y);
        colours.insert(p.r << 16 | p.g << 8 | p.b);
        if (p.r > 200 && p.g > 150 && p.g < 230 && p.b < 110) ++gold;
      }
    EXPECT_GT(colours.size(), 8u) << screen << ": the picture is nearly uniform";
    EXPECT_NE(DrawnText().find(text), std::string::npos)
        << screen << ": \"" << text << "\" is not drawn; drawn: " << DrawnText();
    EXPECT_GT(gold, 20) << screen << ": no gold title or accent on screen";
  }

  // Presses a button the way this run's player does: Return on the focused one (the screen's
  // first), or a mouse click at the button's centre.
  void Choose(const char* button) {
    if (GetParam() == Way::Keys) {
      keys_->TapKey(engine::Key::Return);
    } else {
      engine::SceneObject* o = engine::Scene::Find(button);
      ASSERT_TRUE(o) << button;
      const engine::Canvas* canvas = o->GetInParent<engine::Canvas>();
      const glm::vec2 at = canvas->CanvasToScreen(engine::Canvas::WorldRectOf(*o).center());
      keys_->MoveMouse(at);
      keys_->MouseDown(0, at);
      engine().Step();
      keys_->MouseUp(0);
    }
    engine().Step();
  }

  engine::ScriptedInput* keys_ = nullptr;
};

TEST_P(MenusWindowTest, FreshStartReachesTheMainMenuAndTheLevelSelection) {
  engine::LogCapture log;
  window_ = app::OpenWindow(/*sdlInput=*/false);
  ASSERT_TRUE(window_) << "no window on " << xvfb_.display();
  keys_ = &engine::Input::UseScripted();  // the test plays, not the X server's keyboard
  game::RegisterScenes();
  engine::SceneManager::LoadImmediately(game::kStartupScene);

  engine().RunFor(1.5f);
  ExpectDrawn("splash", "SKYGUARD");

  ASSERT_TRUE(engine().RunUntil([] { return Scene() == "ConsentScene"; }, 5.f));
  engine().RunFor(0.3f);
  ExpectDrawn("consent", "ACCEPT");
  EXPECT_NE(DrawnText().find("Your privacy"), std::string::npos);
  Choose("ConsentAcceptButton");

  ASSERT_TRUE(engine().RunUntil(
      [] {
        engine::SceneObject* menu = engine::Scene::Find("MainMenu");
        return Scene() == "GamePlay" && menu;
      },
      10.f))
      << "the main menu never opened";
  ExpectDrawn("main menu", "PLAY");
  Choose("PlayButton");

  ASSERT_TRUE(
      engine().RunUntil([] { return engine::Scene::Find("LevelSelection") != nullptr; }, 3.f))
      << "PLAY did not open the level selection";
  EXPECT_FALSE(engine::Scene::Find("MainMenu"));
  ExpectDrawn("level selection", "1");
  EXPECT_EQ(log.Count("GL error"), 0);
}

INSTANTIATE_TEST_SUITE_P(ByKeysAndByMouse, MenusWindowTest,
                         ::testing::Values(Way::Keys, Way::Mouse), [](const auto& info) {
                           return std::string(info.param == Way::Keys ? "Keys" : "Mouse");
                         });

}  // namespace
