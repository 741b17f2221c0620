#pragma once
// Something that performs HTTP GETs without blocking the caller. Get() returns at once; the
// answer is handed to onDone from Poll(), which the engine calls on the main thread once per
// frame, so game code never sees another thread. Every request is answered exactly once,
// unless the client is destroyed first (then never).
#include <functional>
#include <string>

#include "platform/net/HttpResponse.h"

namespace engine {

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  virtual ~HttpClient() = default;
  virtual void Get(const std::string& url, Callback onDone) = 0;
  virtual void Poll() = 0;
  // Requests started and not yet handed back.
  virtual int pending() const = 0;
};

}  // namespace engine
