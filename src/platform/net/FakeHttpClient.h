#pragma once
// Canned answers for tests and headless runs: answers by URL, records what was asked, and
// hands answers back after a chosen number of frames (or never, to play a server that hangs).
// Bodies over the size cap fail as they would with the real client.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpLimits.h"

namespace engine {

class FakeHttpClient : public HttpClient {
 public:
  explicit FakeHttpClient(HttpLimits limits = {}) : limits_(limits) {}

  // Answer for a URL. Matches the exact URL first, then the URL without its query.
  void SetAnswer(const std::string& url, HttpResponse response);
  void SetBody(const std::string& url, std::string body) {
    SetAnswer(url, HttpResponse::Success(std::move(body)));
  }
  // Answer for URLs without their own; without one they fail with "no answer".
  void SetDefaultAnswer(HttpResponse response) { default_ = std::move(response); }
  // Answers come back on the n-th Poll after the request (1 = the next frame).
  void SetDelayFrames(int n) { delayFrames_ = n < 1 ? 1 : n; }
  // While held, nothing is answered (a server that never replies).
  void SetHold(bool hold) { hold_ = hold; }

  const std::vector<std::string>& requests() const { return requests_; }

  void Get(const std::string& url, Callback onDone) override;
  void Poll() override;
  int pending() const override { return static_cast<int>(inFlight_.size()); }

 private:
  struct Pending {
    HttpResponse response;
    Callback onDone;
    int framesLeft;
  };
  HttpResponse AnswerFor(const std::string& url) const;

  HttpLimits limits_;
  std::map<std::string, HttpResponse> answers_;
  std::optional<HttpResponse> default_;
  std::vector<std::string> requests_;
  std::vector<Pending> inFlight_;
  int delayFrames_ = 1;
  bool hold_ = false;
};

}  // namespace engine
