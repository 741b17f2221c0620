// The version check against a real HTTPS server on 127.0.0.1 through the game's own curl
// client; only the trusted certificate authority differs from a real run.
#include <chrono>
#include <thread>

#include "menus/ApiHelper.h"
#include "platform/net/Application.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/Http.h"
#include "platform/net/LoopbackServer.h"
#include "platform/net/NetServices.h"
#include "platform/net/TlsLoopbackServer.h"
#include "scenes/Content.h"
#include "support/GameFixture.h"

namespace {

using nettest::TlsLoopbackServer;

// The settings, the HTTP client and the running version are process-wide, so a test calls Use
// first and Check afterwards; a test that needs another client or application id changes it
// between the two.
class ApiHelperTest : public testsupport::GameTest {
 protected:
  // Content is static, so the overrides made by Use would outlast the fixture object; its cache is
  // cleared here, before the base class tears the game down.
  void TearDown() override {
    game::Content::ClearCache();
    testsupport::GameTest::TearDown();
  }
  // Points the settings at the test server and installs a client that trusts its certificate.
  void Use(const TlsLoopbackServer& server, engine::HttpLimits limits = {}) {
    // This works on a copy of the current settings and puts the whole document back, so keys other
    // than the two set here keep their values.
    nlohmann::json settings = game::Content::File("settings.json");
    settings["appDetailsUrl"] = server.url("/api/app-details");
    settings["applicationId"] = "com.skyguard.game";
    game::Content::Override("settings.json", settings);
    // This is the version the server's answer is compared with: 1.4 from the server prompts for an
    // update, 1.3 does not.
    engine::Application::SetVersion("1.3");
    engine::Http::SetClient(std::make_unique<engine::CurlHttpClient>(limits, server.caFile()));
  }
  // Frames until the answer is in (bounded): the request never blocks a frame.
  std::shared_ptr<game::AppDetailsRequest> Check() {
    auto request = game::ApiHelper::GetAppDetails();
    // The transfer takes real time, not game time, hence the sleep between frames. 400 rounds of
    // 25 ms give it at least 10 s before the loop gives up.
    for (int i = 0; i < 400 && !request->done(); ++i) {
      Frames(1);
      if (!request->done()) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // ASSERT_TRUE cannot be used in a function that returns a value, so a missing answer is
    // recorded here and the caller still gets its request.
    EXPECT_TRUE(request->done()) << "no answer";
    return request;
  }
};

TEST_F(ApiHelperTest, ReadsTheDetailsOverVerifiedTls) {
  TlsLoopbackServer server([](const std::string&) {
    return TlsLoopbackServer::Reply(
        R"({"AppId": 7, "AppName": "Skyguard", "AppPackage": "com.skyguard.game",)"
        R"( "AppVersion": 1.4})");
  });
  Use(server);
  auto request = Check();
  ASSERT_TRUE(request->details());
  EXPECT_EQ(request->details()->AppId, 7);
  EXPECT_EQ(request->details()->AppName, "Skyguard");
  EXPECT_EQ(request->details()->AppPackage, "com.skyguard.game");
  EXPECT_FLOAT_EQ(request->details()->AppVersion, 1.4f);
  EXPECT_TRUE(game::ApiHelper::ShouldOfferUpdate(request->details()));
  // The size is asserted before the index, so a missing request fails the test instead of reading
  // past the end.
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0], "GET /api/app-details?package=com.skyguard.game HTTP/1.1");
}

TEST_F(ApiHelperTest, PackageIsPercentEncoded) {
  TlsLoopbackServer server([](const std::string&) { return TlsLoopbackServer::Reply("null"); });
  Use(server);
  nlohmann::json settings = game::Content::File("settings.json");
  // The & and = would otherwise split the query, and é is two UTF-8 bytes, C3 A9, each escaped by
  // itself. The override comes after Use and starts from its settings, so the server's address is
  // kept.
  settings["applicationId"] = "a b&c=d/é";
  game::Content::Override("settings.json", settings);
  Check();
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0], "GET /api/app-details?package=a%20b%26c%3Dd%2F%C3%A9 HTTP/1.1");
}

TEST_F(ApiHelperTest, ACertificateNobodyTrustsIsRefused) {
  // Version 9.9 would count as details if the body got through, so their absence shows that the
  // connection was refused.
  TlsLoopbackServer server(
      [](const std::string&) { return TlsLoopbackServer::Reply(R"({"AppVersion": 9.9})"); });
  // Use installs a client that trusts this server, so the client without its authority file has to
  // be set afterwards to replace it.
  Use(server);
  // The system's authorities only: the server's own certificate must not pass.
  engine::Http::SetClient(std::make_unique<engine::CurlHttpClient>());
  auto request = Check();
  EXPECT_FALSE(request->details());
}

// One way for the server to answer badly. The name becomes part of the generated test's name, so
// it must be unique and made of letters and digits.
struct BadAnswer {
  const char* name;
  std::function<std::string(const std::string&)> reply;
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second Test base
// beside the fixture's own.
class ApiHelperBadAnswerTest : public ApiHelperTest,
                               public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(ApiHelperBadAnswerTest, EndsWithoutDetailsAndWithoutPrompt) {
  TlsLoopbackServer server(GetParam().reply);
  engine::HttpLimits limits;
  limits.connectTimeoutMs = 500;
  limits.totalTimeoutMs = 800;  // the game's 10 s, shortened so a slow server costs little
  Use(server, limits);
  const auto started = std::chrono::steady_clock::now();
  auto request = Check();
  EXPECT_FALSE(request->details());
  EXPECT_FALSE(game::ApiHelper::ShouldOfferUpdate(request->details()));
  // Five seconds is well above the 800 ms limit and well below the 10 s after which Check gives
  // up, so passing means the request ended by itself.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// The reply is usable and would prompt, but it comes after 1500 ms, when the 800 ms total limit
// has already run out.
std::string Slow(const std::string&) {
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  return TlsLoopbackServer::Reply(R"({"AppVersion": 2.0})");
}

// ErrorStatus and TenMegabytes carry well-formed JSON with version 2.0, so a client that ignored
// the status or accepted that much data would produce details and fail. The padding alone is 10 <<
// 20, or 10,485,760, bytes.
INSTANTIATE_TEST_SUITE_P(
    Answers, ApiHelperBadAnswerTest,
    ::testing::Values(
        BadAnswer{"Null", [](const std::string&) { return TlsLoopbackServer::Reply("null"); }},
        BadAnswer{"Garbage",
                  [](const std::string&) { return TlsLoopbackServer::Reply("<html>oops{"); }},
        BadAnswer{"JsonArray",
                  [](const std::string&) { return TlsLoopbackServer::Reply("[1.2]"); }},
        BadAnswer{"ErrorStatus",
                  [](const std::string&) {
                    return TlsLoopbackServer::Reply(R"({"AppVersion": 2.0})",
                                                    "500 Internal Server Error");
                  }},
        BadAnswer{"TenMegabytes",
                  [](const std::string&) {
                    return TlsLoopbackServer::Reply(R"({"AppVersion": 2.0, "pad": ")" +
                                                    std::string(10 << 20, 'x') + "\"}");
                  }},
        BadAnswer{"SlowerThanTheTimeout", &Slow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApiHelperTest, RedirectToPlainHttpIsNotFollowed) {
  nettest::LoopbackServer plain(
      "HTTP/1.1 200 OK\r\nContent-Length: 17\r\nConnection: close\r\n\r\n{\"AppVersion\":9}");
  // The plain server must exist first because its port goes into the target, which the handler
  // then captures by value.
  const std::string target = "http://127.0.0.1:" + std::to_string(plain.port()) + "/x";
  TlsLoopbackServer server([target](const std::string&) {
    return TlsLoopbackServer::Reply("", "302 Found", "Location: " + target + "\r\n");
  });
  Use(server);
  auto request = Check();
  EXPECT_FALSE(request->details());
  // Empty details could also come from a failed fetch; the connection count shows that the plain
  // address was not even contacted.
  EXPECT_EQ(plain.connections(), 0);
}

TEST_F(ApiHelperTest, RedirectOverHttpsIsFollowed) {
  // The handler needs the server's own address, which is known only once the server is
  // constructed. It therefore captures this pointer by reference, and the pointer is filled in
  // before the first request.
  TlsLoopbackServer* self = nullptr;
  TlsLoopbackServer server([&self](const std::string& request) {
    // rfind with position 0 is a prefix test. The first request is for /api/app-details and gets
    // the 301; the second is for /moved and gets version 1.3, equal to the running one, so there
    // are details but no prompt.
    if (request.rfind("GET /moved", 0) == 0)
      return TlsLoopbackServer::Reply(R"({"AppVersion": 1.3})");
    return TlsLoopbackServer::Reply("", "301 Moved Permanently",
                                    "Location: " + self->url("/moved") + "\r\n");
  });
  self = &server;
  Use(server);
  auto request = Check();
  ASSERT_TRUE(request->details());
  EXPECT_FALSE(game::ApiHelper::ShouldOfferUpdate(request->details()));
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(ApiHelperTest, NoClientMeansNoDetailsNextFrame) {
  engine::Application::SetVersion("1.3");
  bool called = false;
  game::ApiHelper::GetAppDetails([&](const std::optional<game::AppDetails>& d) {
    called = true;
    EXPECT_FALSE(d);
  });
  // Even a request that cannot be sent reports through its callback in a later frame, so callers
  // need not expect it to run inside GetAppDetails.
  EXPECT_FALSE(called) << "answers only ever arrive in a frame";
  Frames(2);
  EXPECT_TRUE(called);
}

struct VersionCase {
  const char* body;
  const char* running;
  bool prompt;
};

class VersionPromptTest : public ::testing::TestWithParam<VersionCase> {};

// A body that yields no details makes the left side false and so never prompts, whatever version
// is running.
TEST_P(VersionPromptTest, AnyDifferencePromptsAndNothingElseDoes) {
  const std::optional<game::AppDetails> d = game::ReadAppDetails(GetParam().body);
  EXPECT_EQ(d && game::VersionDiffers(*d, GetParam().running), GetParam().prompt)
      << GetParam().body << " vs " << GetParam().running;
}

// Versions compare as numbers, so 1.30 equals 1.3. An object with a missing or quoted AppVersion
// still counts as details and differs from 1.3, while a running version that is not a number, such
// as beta, suppresses the prompt.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionPromptTest,
    ::testing::Values(VersionCase{R"({"AppVersion": 1.3})", "1.3", false},
                      VersionCase{R"({"AppVersion": 1.30})", "1.3", false},
                      VersionCase{R"({"AppVersion": 1.3})", "1.30", false},
                      VersionCase{R"({"AppVersion": 1.2})", "1.3", true},
                      VersionCase{R"({"AppVersion": 1.4})", "1.3", true},
                      VersionCase{R"({"AppId": 3, "AppName": "Skyguard"})", "1.3", true},
                      VersionCase{R"({"AppVersion": "1.3"})", "1.3", true},
                      VersionCase{"null", "1.3", false}, VersionCase{"", "1.3", false},
                      VersionCase{"nul", "1.3", false}, VersionCase{"\"1.4\"", "1.3", false},
                      VersionCase{R"({"AppVersion": 1.4})", "beta", false}));

// 1.3f is really about 1.29999995, so printing it with full precision would not give the text 1.3.
TEST(AppDetailsText, VersionPrintsAsItsShortestDecimal) {
  EXPECT_EQ(game::VersionText(1.3f), "1.3");
  EXPECT_EQ(game::VersionText(2.f), "2");
  EXPECT_EQ(game::VersionText(0.f), "0");
}

}  // namespace
