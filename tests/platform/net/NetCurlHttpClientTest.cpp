#include <chrono>
#include <thread>

#include "LoopbackServer.h"
#include "platform/net/BodyBuffer.h"
#include "platform/net/CurlHttpClient.h"
#include "support/EngineFixture.h"

namespace {

const std::string kHttpReply =
    "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";

// Polls the client as the engine would each frame, until it has answered (bounded).
engine::HttpResponse Await(engine::CurlHttpClient& client, const std::string& url) {
  engine::HttpResponse result;
  bool done = false;
  client.Get(url, [&](const engine::HttpResponse& r) {
    result = r;
    done = true;
  });
  for (int i = 0; i < 600 && !done; ++i) {
    client.Poll();
    if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_TRUE(done) << "no answer";
  return result;
}

TEST(NetCurlHttpClient, RefusesPlainHttpWithoutConnecting) {
  nettest::LoopbackServer server(kHttpReply);
  engine::CurlHttpClient client;
  const engine::HttpResponse r =
      Await(client, "http://127.0.0.1:" + std::to_string(server.port()) + "/app");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.body.empty());
  EXPECT_NE(r.error.find("https"), std::string::npos) << r.error;
  EXPECT_EQ(server.connections(), 0);
}

TEST(NetCurlHttpClient, HttpsSpeaksTlsAndFailsAgainstAPlainServer) {
  // The plain server's answer must never be taken as a body: the client starts a TLS
  // handshake (record type 0x16) and gives up when the reply is not TLS.
  nettest::LoopbackServer server(kHttpReply);
  engine::CurlHttpClient client;
  const engine::HttpResponse r =
      Await(client, "https://127.0.0.1:" + std::to_string(server.port()) + "/app");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.body.empty());
  EXPECT_GE(server.connections(), 1);
  ASSERT_FALSE(server.firstBytes().empty());
  EXPECT_EQ(static_cast<unsigned char>(server.firstBytes()[0]), 0x16);
}

TEST(NetCurlHttpClient, ServerThatNeverAnswersEndsAsTimedOut) {
  nettest::LoopbackServer silent("", 1);
  engine::HttpLimits limits;
  limits.connectTimeoutMs = 500;
  limits.totalTimeoutMs = 800;
  engine::CurlHttpClient client(limits);
  const engine::HttpResponse r =
      Await(client, "https://127.0.0.1:" + std::to_string(silent.port()) + "/app");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "timed out");
}

TEST(NetCurlHttpClient, DefaultsAreTheGamesLimits) {
  engine::CurlHttpClient client;
  EXPECT_EQ(client.limits().connectTimeoutMs, 5000);
  EXPECT_EQ(client.limits().totalTimeoutMs, 10000);
  EXPECT_EQ(client.limits().maxBodyBytes, 64u * 1024u);
}

TEST(NetCurlHttpClient, DestroyingWithARequestInFlightReturnsPromptly) {
  nettest::LoopbackServer silent("", 1);
  auto client = std::make_unique<engine::CurlHttpClient>();
  bool called = false;
  client->Get("https://127.0.0.1:" + std::to_string(silent.port()) + "/",
              [&](const engine::HttpResponse&) { called = true; });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  client.reset();  // aborts the transfer through the progress callback and joins
  EXPECT_FALSE(called);
}

TEST(NetBodyBuffer, KeepsUpToTheCapAndRefusesTheRest) {
  engine::BodyBuffer buffer(10);
  EXPECT_TRUE(buffer.Append("12345", 5));
  EXPECT_TRUE(buffer.Append("67890", 5));  // exactly the cap
  EXPECT_FALSE(buffer.Append("x", 1));
  EXPECT_TRUE(buffer.overflowed());
  EXPECT_FALSE(buffer.Append("", 0));  // stays refused
  EXPECT_EQ(buffer.body(), "1234567890");

  engine::BodyBuffer big(4);
  EXPECT_FALSE(big.Append("12345", 5));  // one chunk over the cap keeps nothing of it
  EXPECT_TRUE(big.body().empty());
}

}  // namespace
