/*
 * Creates a default HTTP client or web opener when one is first asked for, and in BeginFrame
 * delivers queued responses before polling the client.
 */
#include "platform/net/NetServices.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/net/LoggingWebOpener.h"

namespace engine {

NetServices& NetServices::Get() { return Engine::Get().System<NetServices>(); }

NetServices::~NetServices() = default;

void NetServices::BeginFrame() {
  if (!local_.empty()) {
    std::vector<std::pair<HttpClient::Callback, HttpResponse>> due;
    // Swapped out first, since a callback may call DeliverNextFrame and grow local_ during the
    // loop; its response then waits for the next BeginFrame.
    due.swap(local_);
    for (auto& [onDone, response] : due)
      if (onDone) onDone(response);
  }
  // Uses http_ directly, as http() would create the default client.
  if (http_) http_->Poll();
}

void NetServices::DeliverNextFrame(HttpClient::Callback onDone, HttpResponse response) {
  local_.emplace_back(std::move(onDone), std::move(response));
}

HttpClient& NetServices::http() {
  if (!http_) {
    // Nothing installed (tests, headless tools): answer every request with a failure rather
    // than reach for a network nobody asked for.
    Log::Info("HTTP: no client installed; requests fail");
    auto fake = std::make_unique<FakeHttpClient>();
    fake->SetDefaultAnswer(HttpResponse::Failure("no HTTP client installed"));
    http_ = std::move(fake);
  }
  return *http_;
}

// Destroys the old client, so references from http() go stale; null makes the next http() call
// build the default.
void NetServices::SetHttp(std::unique_ptr<HttpClient> client) { http_ = std::move(client); }

WebOpener& NetServices::web() {
  if (!web_) web_ = std::make_unique<LoggingWebOpener>();
  return *web_;
}

void NetServices::SetWeb(std::unique_ptr<WebOpener> opener) { web_ = std::move(opener); }

}  // namespace engine
