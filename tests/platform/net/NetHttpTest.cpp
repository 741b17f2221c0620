/*
 * Tests the Http request layer without a network. Where an answer is needed, a test installs the
 * fake client, tells it what to reply, starts requests and then steps frames, because answers are
 * delivered only while frames run. Requests are checked both by polling done() and through
 * handlers, and a coroutine shows how the two sides meet in a game routine.
 */
#include "platform/net/FakeHttpClient.h"
#include "platform/net/Http.h"
#include "support/EngineFixture.h"

namespace {

using NetHttpTest = testsupport::EngineTest;
using engine::Http;
using engine::HttpResponse;

const char* kUrl = "https://apps.example.test/details?package=com.studio.game";

TEST_F(NetHttpTest, AnswerArrivesOnALaterFrameNeverInsideGet) {
  auto& fake = Http::InstallFake();
  fake.SetBody(kUrl, "{\"AppId\":1}");
  auto request = Http::Get(kUrl);
  EXPECT_FALSE(request->done());
  Frames(1);
  ASSERT_TRUE(request->done());
  EXPECT_TRUE(request->response().ok);
  EXPECT_EQ(request->response().body, "{\"AppId\":1}");
  EXPECT_EQ(fake.requests(), std::vector<std::string>{kUrl});
}

TEST_F(NetHttpTest, OnlyHttpsAddressesReachTheClient) {
  auto& fake = Http::InstallFake();
  fake.SetDefaultAnswer(HttpResponse::Success("served"));
  // Besides wrong schemes, the list holds addresses with no host, with a space, and with a line
  // break that would otherwise add a header of its own to the request.
  const char* refused[] = {"http://apps.example.test/details",
                           "ftp://apps.example.test/",
                           "file:///etc/passwd",
                           "https://",
                           "https:///path",
                           "https://apps.example.test/a b",
                           "https://apps.example.test/\r\nHost: other",
                           "//apps.example.test/"};
  for (const char* url : refused) {
    engine::LogCapture log;
    auto request = Http::Get(url);
    Frames(1);
    // A refused request still completes, as a failure, so code waiting on done() does not hang.
    ASSERT_TRUE(request->done()) << url;
    EXPECT_FALSE(request->response().ok) << url;
    EXPECT_EQ(log.Count("refused"), 1) << url;
  }
  EXPECT_TRUE(fake.requests().empty());
  EXPECT_TRUE(Http::IsAllowedUrl("HTTPS://apps.example.test:8443/x?y=1"));
}

TEST_F(NetHttpTest, WithQueryPercentEncodesKeysAndValues) {
  EXPECT_EQ(Http::WithQuery("https://h.test/d", {{"package", "com.studio.game"}}),
            "https://h.test/d?package=com.studio.game");
  // The address already has a query, so the new pair is joined with & instead of ?. A space
  // becomes %20, and a character outside ASCII is encoded byte by byte, here C3 A9.
  EXPECT_EQ(Http::WithQuery("https://h.test/d?v=2", {{"a b", "x&y=z/\xC3\xA9"}}),
            "https://h.test/d?v=2&a%20b=x%26y%3Dz%2F%C3%A9");
}

TEST_F(NetHttpTest, FakeAppliesTheBodyCapAndCanHangOrDelay) {
  auto& fake = Http::InstallFake();
  // One byte over the cap of 65536 fails the request and leaves the body empty instead of cut
  // short; exactly 65536 bytes still pass.
  fake.SetBody("https://h.test/big", std::string(64 * 1024 + 1, 'x'));
  fake.SetBody("https://h.test/fits", std::string(64 * 1024, 'x'));
  auto big = Http::Get("https://h.test/big");
  auto fits = Http::Get("https://h.test/fits");
  Frames(1);
  EXPECT_FALSE(big->response().ok);
  EXPECT_TRUE(big->response().body.empty());
  EXPECT_TRUE(fits->response().ok);

  // With a delay of 3 the request is still open after two frames and done after the third.
  fake.SetDelayFrames(3);
  auto slow = Http::Get("https://h.test/fits");
  Frames(2);
  EXPECT_FALSE(slow->done());
  Frames(1);
  EXPECT_TRUE(slow->done());

  fake.SetHold(true);
  auto hung = Http::Get("https://h.test/fits");
  Frames(30);
  EXPECT_FALSE(hung->done());
  // The earlier requests have been answered by now, so only the held one is left.
  EXPECT_EQ(fake.pending(), 1);
}

TEST_F(NetHttpTest, ErrorStatusIsNotOk) {
  auto& fake = Http::InstallFake();
  // Even an answer built with Success counts as not ok when its status is 503.
  fake.SetAnswer("https://h.test/d", HttpResponse::Success("oops", 503));
  auto r = Http::Get("https://h.test/d?package=x");  // matched without its query
  Frames(1);
  EXPECT_FALSE(r->response().ok);
  EXPECT_EQ(r->response().status, 503);
}

TEST_F(NetHttpTest, WithoutAnInstalledClientRequestsFailAndNothingIsSent) {
  auto request = Http::Get(kUrl);
  Frames(1);
  ASSERT_TRUE(request->done());
  EXPECT_FALSE(request->response().ok);
}

TEST_F(NetHttpTest, AFailingAnswerHandlerIsLoggedAndOthersStillRun) {
  auto& fake = Http::InstallFake();
  fake.SetDefaultAnswer(HttpResponse::Success("{}"));
  // The test creates no object of this name, so using the reference fails inside the first
  // handler. That failure must be logged with the name and must not keep the second handler from
  // running.
  engine::Ref<engine::SceneObject> panel{"UpdatePanel"};
  bool secondRan = false;
  Http::Get(kUrl, [&](const HttpResponse&) { panel->SetActive(true); });
  Http::Get(kUrl, [&](const HttpResponse&) { secondRan = true; });
  engine::LogCapture log;
  Frames(1);
  EXPECT_TRUE(secondRan);
  EXPECT_TRUE(log.Contains("UpdatePanel"));
}

// The way game routines wait for an answer.
class Checker : public engine::Component {
 public:
  std::string got;
  engine::Routine Check() {
    auto request = Http::Get(kUrl);
    // The request is a local of the coroutine and so outlives the wait, which is why the condition
    // can hold a plain pointer to it.
    co_await engine::WaitUntil([r = request.get()] { return r->done(); });
    got = request->response().ok ? request->response().body : "failed";
  }
};

TEST_F(NetHttpTest, RoutineWaitsForTheAnswer) {
  Http::InstallFake().SetBody(kUrl, "1.4");
  auto& c = engine::Scene::Create("menu").Add<Checker>();
  c.StartRoutine(c.Check());
  Frames(3);
  EXPECT_EQ(c.got, "1.4");
}

}  // namespace
