/*
 * Runs HTTP requests one after another on a worker thread and hands the answers back on the thread
 * that calls Poll. Get queues a job, Run takes it and performs the transfer, and the finished job
 * waits in a second list until Poll collects it. One mutex guards both lists and the pending
 * count, and it is released during transfers and callbacks. The stop flag is atomic because the
 * progress hook reads it without the lock.
 */
#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/core/Log.h"
#include "platform/net/BodyBuffer.h"
#include "platform/net/Http.h"

namespace engine {

namespace {

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* buffer = static_cast<BodyBuffer*>(user);
  const std::size_t bytes = size * count;
  // Returning less than was offered makes curl abort the transfer: the cap holds while the
  // body is still arriving, not after it was all kept in memory.
  return buffer->Append(data, bytes) ? bytes : 0;
}

// Global setup must happen once per process, however many clients are built, and before the worker
// makes its first handle.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHttpClient::CurlHttpClient(HttpLimits limits) : CurlHttpClient(limits, std::string()) {}

CurlHttpClient::CurlHttpClient(HttpLimits limits, std::string trustedCaFile)
    : limits_(limits), trustedCaFile_(std::move(trustedCaFile)) {
  InitCurlOnce();
  worker_ = std::thread([this] { Run(); });
}

CurlHttpClient::~CurlHttpClient() {
  {
    // The flag is set under the lock although it is atomic. Otherwise the worker could test it,
    // miss the notification and then sleep for good, and the join below would hang.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void CurlHttpClient::Get(const std::string& url, Callback onDone) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(Job{url, std::move(onDone), {}});
    ++pending_;
  }
  wake_.notify_one();
}

void CurlHttpClient::Poll() {
  std::vector<Job> finished;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapping the list out lets callbacks run without the lock, so a callback may call Get, which
    // takes the same mutex.
    finished.swap(done_);
    pending_ -= static_cast<int>(finished.size());
  }
  for (Job& job : finished)
    if (job.onDone) job.onDone(job.response);
}

int CurlHttpClient::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_;
}

void CurlHttpClient::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Stopping wins over queued work: jobs still waiting are dropped and their callbacks do not
      // run.
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job.response = Perform(job.url);
    std::lock_guard<std::mutex> lock(mutex_);
    done_.push_back(std::move(job));
  }
}

// A non-zero result makes curl abort the transfer, so the destructor need not wait for the full
// timeout.
int CurlHttpClient::Progress(void* self, long long, long long, long long, long long) {
  return static_cast<CurlHttpClient*>(self)->stopping_ ? 1 : 0;
}

HttpResponse CurlHttpClient::Perform(const std::string& url) {
  if (!Http::IsAllowedUrl(url)) return HttpResponse::Failure("refused: only https addresses");
  CURL* curl = curl_easy_init();
  if (!curl) return HttpResponse::Failure("could not start a request");
  BodyBuffer body(limits_.maxBodyBytes);
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits_.maxRedirects);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!trustedCaFile_.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, trustedCaFile_.c_str());
  // Keeps curl from using signals for timeouts, which is unsuitable in a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Skyguard");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  // Curl calls the progress hook only when this option is 0.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlHttpClient::Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  // An HTTP error status is still a completed transfer: a 404 arrives here as a success with
  // status 404, so callers must look at the status.
  if (rc == CURLE_OK) return HttpResponse::Success(body.Take(), status);
  if (rc == CURLE_WRITE_ERROR && body.overflowed())
    return HttpResponse::Failure(
        "response body larger than " + std::to_string(limits_.maxBodyBytes) + " bytes", status);
  if (rc == CURLE_OPERATION_TIMEDOUT) return HttpResponse::Failure("timed out", status);
  if (rc == CURLE_UNSUPPORTED_PROTOCOL)
    return HttpResponse::Failure("refused: only https addresses (redirect)", status);
  // curl's own texts name no secrets; the address is not repeated (its query may carry ids).
  return HttpResponse::Failure(std::string(curl_easy_strerror(rc)), status);
}

}  // namespace engine
