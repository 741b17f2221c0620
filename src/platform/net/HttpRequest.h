#pragma once
// A GET in flight, for routines that wait on it:
//   auto request = engine::Http::Get(url);
//   co_await engine::WaitUntil([r = request.get()] { return r->done(); });
//   if (request->response().ok) ...
// The local shared_ptr keeps the request alive; the predicate captures only the raw pointer.
// Do not capture the shared_ptr itself in a lambda written inside a co_await expression: the
// compiler we build with destroys such temporaries twice, which releases the request early.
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
