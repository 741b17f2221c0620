#include "app/TraceFile.h"

#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/prefs/PlayerPrefs.h"

namespace app {

using engine::JsonQuote;
using engine::Trace;

std::string TraceFile::Open(const std::string& path) {
  // A device such as /dev/full takes the open and fails every write; only a file (or a pipe
  // someone reads) can hold a trace.
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode))
    return "trace: '" + path + "' is not a regular file";
  // Without blocking: a pipe nobody reads refuses the open at once instead of holding the run
  // before its first frame. Once open, writes wait for a slow reader as they would for a disk.
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    // A pipe with no reader is a trace that cannot be written, as a full disk is, not a bad
    // command line: the reader may simply not have started.
    noReader_ = errno == ENXIO;
    return "trace: cannot write '" + path + "': " + std::strerror(errno);
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  path_ = path;
  Trace::SetSink([this](const std::string& line) { Write(line + '\n'); });
  engine::SceneManager::SetLoadObserver([](const std::string& name) {
    Trace::Emit("scene", {{"name", JsonQuote(name)}});
  });
  engine::EventBase::SetObserver([](const char* cls, const char* name,
                                    const std::vector<std::string>& args) {
    std::string list = "[";
    for (std::size_t i = 0; i < args.size(); ++i) list += (i ? "," : "") + args[i];
    list += "]";
    Trace::Emit("event", {{"class", JsonQuote(cls)}, {"name", JsonQuote(name)}, {"args", list}});
  });
  // A "pref" line means the value is on disk; one the store could not save is a "prefUnsaved".
  engine::PlayerPrefs::SetWriteObserver(
      [](const std::string& key, const std::string& value, engine::WriteOutcome outcome) {
        Trace::Emit(outcome == engine::WriteOutcome::Saved ? "pref" : "prefUnsaved",
                    {{"key", JsonQuote(key)}, {"value", JsonQuote(value)}});
      });
  engine::Time::SetTimeScaleObserver([](float scale) {
    Trace::Emit("timescale", {{"value", engine::TraceText(scale)}});
  });
  engine::Audio::SetStartObserver([](const engine::AudioSource& source, bool oneShot) {
    if (source.feedback) return;
    Trace::Emit("sound", {{"source", JsonQuote(source.gameObject().name())},
                          {"oneShot", oneShot ? "true" : "false"}});
  });
  return {};
}

// Each line goes out whole at once, so a killed run still leaves everything up to its last
// happening. A reader that went away (SIGPIPE is ignored, the write says EPIPE) or a full disk
// ends the trace, not the game.
void TraceFile::Write(const std::string& line) {
  std::size_t done = 0;
  while (!failed_ && done < line.size()) {
    const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      engine::Log::Error("trace: writing '" + path_ + "' failed (" + std::strerror(errno) +
                         "); the trace is incomplete");
      break;
    }
    done += static_cast<std::size_t>(n);
  }
}

void TraceFile::Close() {
  if (fd_ < 0) return;
  Trace::SetSink(nullptr);
  engine::EventBase::SetObserver(nullptr);
  engine::PlayerPrefs::SetWriteObserver(nullptr);
  engine::Time::SetTimeScaleObserver(nullptr);
  engine::Audio::SetStartObserver(nullptr);
  engine::SceneManager::SetLoadObserver(nullptr);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace app
