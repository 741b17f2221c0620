/*
 * Plays an HTTP client from a table of answers, without a network. Get picks the answer at once,
 * so a later SetAnswer does not alter a request in flight. Poll counts each request down and calls
 * back those that are due.
 */
#include "platform/net/FakeHttpClient.h"

namespace engine {

void FakeHttpClient::SetAnswer(const std::string& url, HttpResponse response) {
  answers_[url] = std::move(response);
}

HttpResponse FakeHttpClient::AnswerFor(const std::string& url) const {
  auto it = answers_.find(url);
  if (it == answers_.end()) {
    const std::string bare = url.substr(0, url.find('?'));
    it = answers_.find(bare);
  }
  HttpResponse r;
  if (it != answers_.end())
    r = it->second;
  else if (default_)
    r = *default_;
  else
    return HttpResponse::Failure("no answer");
  if (r.body.size() > limits_.maxBodyBytes)
    return HttpResponse::Failure(
        "response body larger than " + std::to_string(limits_.maxBodyBytes) + " bytes", r.status);
  return r;
}

void FakeHttpClient::Get(const std::string& url, Callback onDone) {
  requests_.push_back(url);
  inFlight_.push_back(Pending{AnswerFor(url), std::move(onDone), delayFrames_});
}

void FakeHttpClient::Poll() {
  // Holding also stops the countdown, so a delay resumes where it stood.
  if (hold_) return;
  std::vector<Pending> ready;
  std::vector<Pending> waiting;
  for (Pending& p : inFlight_) {
    // With a delay of 1 the first poll takes the count to 0 and answers.
    if (--p.framesLeft <= 0)
      ready.push_back(std::move(p));
    else
      waiting.push_back(std::move(p));
  }
  inFlight_ = std::move(waiting);
  // Callbacks may start new requests; those land in inFlight_ and wait for the next poll.
  for (Pending& p : ready)
    if (p.onDone) p.onDone(p.response);
}

}  // namespace engine
