#include "app/TraceFile.h"

#include <string.h>
#include <sys/stat.h>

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
  out_.open(path, std::ios::out | std::ios::trunc);
  if (!out_) return "trace: cannot write '" + path + "': " + std::strerror(errno);
  path_ = path;
  Trace::SetSink([this](const std::string& line) {
    out_ << line << '\n';
    out_.flush();  // a killed run still leaves everything up to its last happening
    if (!out_ && !failed_) {
      failed_ = true;
      engine::Log::Error("trace: writing '" + path_ + "' failed; the trace is incomplete");
    }
  });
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
    if (!source.traced) return;
    Trace::Emit("sound", {{"source", JsonQuote(source.gameObject().name())},
                          {"oneShot", oneShot ? "true" : "false"}});
  });
  return {};
}

void TraceFile::Close() {
  if (!out_.is_open()) return;
  Trace::SetSink(nullptr);
  engine::EventBase::SetObserver(nullptr);
  engine::PlayerPrefs::SetWriteObserver(nullptr);
  engine::Time::SetTimeScaleObserver(nullptr);
  engine::Audio::SetStartObserver(nullptr);
  engine::SceneManager::SetLoadObserver(nullptr);
  out_.close();
}

}  // namespace app
