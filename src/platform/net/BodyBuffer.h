#pragma once
// Collects a response body up to a cap. Kept apart from the curl client so the cap is the same
// code whatever delivers the bytes.
#include <cstddef>
#include <string>

namespace engine {

class BodyBuffer {
 public:
  explicit BodyBuffer(std::size_t cap) : cap_(cap) {}
  // False (and nothing kept of this chunk) once the body would grow past the cap.
  bool Append(const char* data, std::size_t size) {
    if (overflowed_ || size > cap_ - body_.size()) {
      overflowed_ = true;
      return false;
    }
    body_.append(data, size);
    return true;
  }
  bool overflowed() const { return overflowed_; }
  const std::string& body() const { return body_; }
  std::string Take() { return std::move(body_); }

 private:
  std::size_t cap_;
  std::string body_;
  bool overflowed_ = false;
};

}  // namespace engine
