#pragma once
// The HTTP client of the browser build: the page's fetch (emscripten_fetch). The browser runs
// the request and calls back between frames; answers wait for Poll like the desktop client's.
// https only, the total timeout and the body cap as on the desktop; the browser itself checks
// TLS and the server's cross-origin permission (a refused one arrives as a failure).
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpLimits.h"

struct emscripten_fetch_t;

namespace engine {

class FetchHttpClient : public HttpClient {
 public:
  explicit FetchHttpClient(HttpLimits limits = {});
  ~FetchHttpClient() override;
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  void Get(const std::string& url, Callback onDone) override;
  void Poll() override;
  int pending() const override { return static_cast<int>(inFlight_.size() + done_.size()); }

 private:
  struct Job {
    FetchHttpClient* owner = nullptr;
    Callback onDone;
    HttpResponse response;
    emscripten_fetch_t* fetch = nullptr;
    bool finished = false;
  };
  static void Finished(emscripten_fetch_t* fetch);
  void Finish(Job* job, HttpResponse response);

  HttpLimits limits_;
  std::vector<std::unique_ptr<Job>> inFlight_;
  std::vector<std::unique_ptr<Job>> done_;
};

}  // namespace engine
