/*
 * Runs the version panel against a fake HTTP client and checks the texts and the update panel it
 * leaves behind. SetUp builds bare scene objects, and Open chooses the answer before it adds and
 * wires the viewer. Seconds then runs the frames in which the request goes out and its answer
 * comes back.
 */
#include "menus/ApiHelper.h"
#include "menus/GUIDataViewer.h"
#include "platform/net/Application.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/net/Http.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace {

class GUIDataViewerTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    testsupport::GameTest::SetUp();
    engine::Application::SetVersion("1.3");
    fake = &engine::Http::InstallFake();
    update = &engine::Scene::Create("UpdatePanel");
    update->SetActive(false);
    panel = &engine::Scene::Create("GUIDataViewer");
    values = &engine::Scene::Create("Values").Add<engine::Text>();
    result = &engine::Scene::Create("Result").Add<engine::Text>();
  }
  void Open(const std::string& body) {
    fake->SetDefaultAnswer(engine::HttpResponse::Success(body));
    viewer = &panel->Add<game::GUIDataViewer>();
    viewer->AppDetailsValues = values;
    viewer->Result = result;
    viewer->UpdatePanel = update;
  }
  // Counts 60 frames to the second plus two to spare: 0.1 s becomes 8 frames, about 0.13 s, which
  // is still short of the viewer's 0.2 s delay.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.f) + 2; ++i) Frames(1);
  }
  engine::FakeHttpClient* fake = nullptr;
  engine::SceneObject* update = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::Text* values = nullptr;
  engine::Text* result = nullptr;
  game::GUIDataViewer* viewer = nullptr;
};

TEST_F(GUIDataViewerTest, NoDetailsSaysSo) {
  Open("null");
  Seconds(0.5f);
  EXPECT_EQ(values->text, "No Data found...");
  EXPECT_FALSE(update->activeSelf());
}

TEST_F(GUIDataViewerTest, SameVersionNeedsNoUpdate) {
  Open(R"({"AppVersion": 1.30})");
  Seconds(0.1f);
  EXPECT_TRUE(fake->requests().empty()) << "asks only after 0.2 s";
  Seconds(0.4f);
  EXPECT_EQ(values->text, "1.3");
  EXPECT_EQ(result->text, "Your app is no Need to Update..");
  EXPECT_FALSE(update->activeSelf());
}

TEST_F(GUIDataViewerTest, OtherVersionOpensTheUpdatePanelAndGetDataListsEverything) {
  Open(R"({"AppId": 12, "AppName": "Skyguard", "AppPackage": "com.skyguard.game",)"
       R"( "AppVersion": 1.2})");
  Seconds(0.5f);
  EXPECT_TRUE(update->activeSelf());
  // GetData replaces the bare version number in the same text object with the full list, so a few
  // more frames are needed for its answer.
  viewer->GetData();
  Seconds(0.1f);
  EXPECT_EQ(values->text,
            "AppId: 12\nApp Name: Skyguard\nApp Package: com.skyguard.game\nApp Version: 1.2\n ");
}

TEST_F(GUIDataViewerTest, PanelGoneBeforeTheAnswerIsHarmless) {
  Open(R"({"AppVersion": 1.2})");
  // Holding the answer keeps the request open while the panel and its viewer are destroyed.
  // Releasing it then delivers to a viewer that is gone, and getting through those frames without
  // a crash is the whole check.
  fake->SetHold(true);
  viewer->GetData();
  engine::Scene::Destroy(*panel);
  Frames(2);
  fake->SetHold(false);
  Frames(3);
  SUCCEED();
}

}  // namespace
