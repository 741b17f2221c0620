#pragma once
// --trace FILE: connects every observer hook of the engine and the game to one JSON-lines file.
#include <fstream>
#include <string>

namespace app {

class TraceFile {
 public:
  // False (with a log line) when the file cannot be opened; the run goes on untraced.
  bool Open(const std::string& path);
  void Close();
  ~TraceFile() { Close(); }

 private:
  std::ofstream out_;
};

}  // namespace app
