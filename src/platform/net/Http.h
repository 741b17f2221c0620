#pragma once
// The game's way to make a web request. Only https addresses without control characters are
// sent; anything else is answered at once (next frame) with a failure. Answers arrive on the
// main thread during the engine's input phase. Until app/ installs a client (CurlHttpClient in
// real runs), every request fails with one log line, so tests never touch a network by accident.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"

namespace engine {

class Http {
 public:
  Http() = delete;
  static std::shared_ptr<HttpRequest> Get(const std::string& url);
  // The callback runs on the main thread; a failure inside it is logged, not thrown.
  static void Get(const std::string& url, HttpClient::Callback onDone);

  // Installs the client (null puts back the failing default). Returns the installed one.
  static HttpClient& SetClient(std::unique_ptr<HttpClient> client);
  static HttpClient& Client();
  // Installs a FakeHttpClient and returns it (tests).
  static class FakeHttpClient& InstallFake();

  // base + "?" or "&" + percent-encoded key=value pairs.
  static std::string WithQuery(std::string base,
                               const std::vector<std::pair<std::string, std::string>>& query);
  static std::string PercentEncode(std::string_view text);
  // https scheme (any case), a host, no control characters or spaces.
  static bool IsAllowedUrl(std::string_view url);
};

}  // namespace engine
