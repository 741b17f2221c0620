/*
 * Passes log lines through one level filter to one replaceable sink, both process-wide. LogCapture
 * borrows the two for its lifetime: it saves the current sink and level, installs its own, and
 * puts the old ones back when destroyed. Captures that overlap must therefore end in reverse order
 * of creation.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void StderrSink(LogLevel level, const std::string& line) {
  std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
}

Log::Sink& CurrentSink() {
  static Log::Sink sink = StderrSink;
  return sink;
}

LogLevel& CurrentMinimum() {
  static LogLevel level = LogLevel::Info;
  return level;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  // Relies on the enum's ascending values: with the minimum at Info (1), Debug (0) is dropped and
  // Info passes.
  if (level < CurrentMinimum()) return;
  CurrentSink()(level, std::string(line));
}

void Log::SetMinimumLevel(LogLevel level) { CurrentMinimum() = level; }
LogLevel Log::MinimumLevel() { return CurrentMinimum(); }

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = CurrentSink();
  CurrentSink() = sink ? std::move(sink) : Sink(StderrSink);
  return previous;
}

LogCapture::LogCapture() : previousLevel_(Log::MinimumLevel()) {
  // The sink holds this object's address, which is why captures can't be copied and the destructor
  // must uninstall it.
  previous_ = Log::SetSink([this](LogLevel level, const std::string& text) {
    lines_.push_back({level, text});
  });
  Log::SetMinimumLevel(LogLevel::Debug);
}

LogCapture::~LogCapture() {
  Log::SetSink(previous_);
  Log::SetMinimumLevel(previousLevel_);
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  // Counts matching lines, not occurrences: "a a" adds one for "a".
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

int LogCapture::CountAtLevel(LogLevel level) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.level == level) ++n;
  return n;
}

}  // namespace engine
