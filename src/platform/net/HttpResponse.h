#pragma once
// The outcome of one HTTP GET. ok means a complete 2xx answer within the limits; everything
// else (refused address, no network, timeout, TLS failure, error status, oversized body) has
// ok == false and a short error text that is safe to log.
#include <string>

namespace engine {

struct HttpResponse {
  bool ok = false;
  long status = 0;  // HTTP status, 0 when no answer came
  std::string body;
  std::string error;

  static HttpResponse Success(std::string body, long status = 200) {
    HttpResponse r;
    r.ok = status >= 200 && status < 300;
    r.status = status;
    r.body = std::move(body);
    if (!r.ok) r.error = "HTTP status " + std::to_string(status);
    return r;
  }
  static HttpResponse Failure(std::string error, long status = 0) {
    HttpResponse r;
    r.status = status;
    r.error = std::move(error);
    return r;
  }
};

}  // namespace engine
