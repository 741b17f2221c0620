#pragma once
// A GET in flight, for routines that wait on it:
//   auto request = engine::Http::Get(url);
//   co_await engine::WaitUntil([request] { return request->done(); });
//   if (request->response().ok) ...
// Hold it by shared_ptr (copy it into the predicate, never a reference).
#include "platform/net/HttpResponse.h"

namespace engine {

class HttpRequest {
 public:
  bool done() const { return done_; }
  const HttpResponse& response() const { return response_; }
  void Complete(HttpResponse r) {
    response_ = std::move(r);
    done_ = true;
  }

 private:
  bool done_ = false;
  HttpResponse response_;
};

}  // namespace engine
