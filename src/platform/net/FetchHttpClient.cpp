/*
 * Runs each GET through emscripten_fetch and keeps the answer until Poll, the one place where
 * onDone is called. A Job passes from inFlight_ to done_ as a unique_ptr, so the address the
 * browser holds in userData stays the same throughout.
 */
#include "platform/net/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "platform/net/Http.h"

namespace engine {

FetchHttpClient::FetchHttpClient(HttpLimits limits) : limits_(limits) {}

FetchHttpClient::~FetchHttpClient() {
  // Closing a fetch in flight aborts it and no callback comes afterwards.
  for (auto& job : inFlight_)
    if (job->fetch) emscripten_fetch_close(job->fetch);
}

void FetchHttpClient::Get(const std::string& url, Callback onDone) {
  auto job = std::make_unique<Job>();
  job->owner = this;
  job->onDone = std::move(onDone);
  Job* raw = job.get();
  // A refused address also goes through done_, so its caller hears on a later Poll and not inside
  // Get.
  if (!Http::IsAllowedUrl(url)) {
    raw->response = HttpResponse::Failure("refused: only https addresses");
    done_.push_back(std::move(job));
    return;
  }
  // Must come before the fetch starts: Finish looks for the job here, and it can run inside
  // emscripten_fetch.
  inFlight_.push_back(std::move(job));
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(limits_.totalTimeoutMs);
  attr.userData = raw;
  attr.onsuccess = Finished;
  attr.onerror = Finished;
  // A request the browser refuses at once is answered inside this call.
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
  // Finished has already closed this fetch, so storing the pointer would leave it dangling.
  if (raw->finished) return;
  raw->fetch = fetch;
  if (!fetch) Finish(raw, HttpResponse::Failure("could not start a request"));
}

void FetchHttpClient::Finished(emscripten_fetch_t* fetch) {
  Job* job = static_cast<Job*>(fetch->userData);
  const long status = fetch->status;
  HttpResponse response;
  if (status == 0) {
    response = HttpResponse::Failure("no answer (network, timeout or cross-origin refusal)");
  } else if (fetch->numBytes > static_cast<unsigned long long>(job->owner->limits_.maxBodyBytes)) {
    response = HttpResponse::Failure(
        "response body larger than " + std::to_string(job->owner->limits_.maxBodyBytes) + " bytes",
        status);
  } else {
    // A body exactly at the cap passes: with a cap of 100, 100 bytes are kept and 101 refused. The
    // bytes are copied because the close below frees them.
    response = HttpResponse::Success(
        std::string(fetch->data, static_cast<std::size_t>(fetch->numBytes)), status);
  }
  job->fetch = nullptr;
  emscripten_fetch_close(fetch);
  job->owner->Finish(job, std::move(response));
}

void FetchHttpClient::Finish(Job* job, HttpResponse response) {
  job->response = std::move(response);
  job->fetch = nullptr;
  job->finished = true;
  auto it = std::find_if(inFlight_.begin(), inFlight_.end(),
                         [job](const std::unique_ptr<Job>& j) { return j.get() == job; });
  if (it == inFlight_.end()) return;
  done_.push_back(std::move(*it));
  inFlight_.erase(it);
}

void FetchHttpClient::Poll() {
  // Callbacks may call Get, which can add to done_; the swap keeps this loop's vector unchanged
  // and leaves new answers for the next Poll.
  std::vector<std::unique_ptr<Job>> finished;
  finished.swap(done_);
  for (auto& job : finished)
    if (job->onDone) job->onDone(job->response);
}

}  // namespace engine
