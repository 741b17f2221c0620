#pragma once
// The real HTTP client: libcurl on one worker thread. https only (redirects too), TLS peer and
// host verified, connect and total timeouts, the body capped while it arrives. Destroying the
// client aborts what is in flight and joins the worker.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpLimits.h"

namespace engine {

class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(HttpLimits limits = {});
  // Trusts only the certificates in this PEM file instead of the system's (a test server's own
  // authority); verification itself stays on.
  CurlHttpClient(HttpLimits limits, std::string trustedCaFile);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void Get(const std::string& url, Callback onDone) override;
  void Poll() override;
  int pending() const override;

  const HttpLimits& limits() const { return limits_; }

 private:
  struct Job {
    std::string url;
    Callback onDone;
    HttpResponse response;
  };
  void Run();
  HttpResponse Perform(const std::string& url);
  static int Progress(void* self, long long, long long, long long, long long);

  HttpLimits limits_;
  std::string trustedCaFile_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  std::vector<Job> done_;
  int pending_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};

}  // namespace engine
