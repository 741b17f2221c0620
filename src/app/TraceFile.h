#pragma once
// --trace FILE: connects every observer hook of the engine and the game to one JSON-lines file.
#include <string>

namespace app {

class TraceFile {
 public:
  // Empty when the trace is open; else why it cannot be written (the run should not start).
  std::string Open(const std::string& path);
  // A write failed during the run (a full disk): the trace is incomplete.
  bool failed() const { return failed_; }
  // The open was refused because the trace is a pipe nobody reads.
  bool noReader() const { return noReader_; }
  void Close();
  ~TraceFile() { Close(); }

 private:
  void Write(const std::string& line);

  int fd_ = -1;
  std::string path_;
  bool failed_ = false;
  bool noReader_ = false;
};

}  // namespace app
