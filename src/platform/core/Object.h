#pragma once
// Base of everything a Ref can point at. The liveness token is what makes Ref generation-safe:
// it dies with the object, so every handle to it reads as empty from then on.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t instanceId() const { return id_; }
  std::weak_ptr<const void> token() const { return token_; }
  // A short human-readable name for log and trace lines.
  virtual std::string DebugName() const { return "object#" + std::to_string(id_); }

 protected:
  // Called when the object is about to go away, so handles go empty before destructors run.
  void Expire() { token_.reset(); }

 private:
  std::uint64_t id_;
  std::shared_ptr<const void> token_;
};

}  // namespace engine
