#pragma once
// Holds the installed HTTP client, web opener and application settings for the facades above,
// and hands HTTP answers back on the main thread at the start of each frame. Being an engine
// system, it is reset with the engine, so no test sees another's fake.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/net/HttpClient.h"
#include "platform/net/WebOpener.h"

namespace engine {

class NetServices : public EngineSystem {
 public:
  static NetServices& Get();
  ~NetServices() override;

  int order() const override { return 50; }  // after input sampling
  void BeginFrame() override;

  HttpClient& http();
  void SetHttp(std::unique_ptr<HttpClient> client);
  WebOpener& web();
  void SetWeb(std::unique_ptr<WebOpener> opener);

  // Hands a response to a callback at the start of the next frame (answers that need no client,
  // such as refused addresses).
  void DeliverNextFrame(HttpClient::Callback onDone, HttpResponse response);

  std::string settingsFile = "content/settings.json";
  std::optional<std::string> version;  // cached or overridden

 private:
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<WebOpener> web_;
  std::vector<std::pair<HttpClient::Callback, HttpResponse>> local_;
};

}  // namespace engine
