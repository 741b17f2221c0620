#pragma once
// A private virtual X display for the window tests: starts Xvfb on a free display number (the
// server picks it and reports it back), and stops that server when it goes out of scope.
#include <sys/types.h>

#include <string>

namespace testsupport {

class XvfbDisplay {
 public:
  XvfbDisplay() = default;
  ~XvfbDisplay() { Stop(); }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // The Xvfb executable on PATH, or empty when it is not installed.
  static std::string Executable();
  // False (with the reason in error()) when the server does not come up within a few seconds.
  bool Start(int width, int height);
  void Stop();
  // ":N" once started.
  const std::string& display() const { return display_; }
  const std::string& error() const { return error_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string error_;
};

}  // namespace testsupport
