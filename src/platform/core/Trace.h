#pragma once
// The gameplay trace: one JSON line per happening (scene loads, events, dialogs, prefs, ads,
// sounds, time scale), written to a sink the app installs for --trace. It is how tests and
// engineers watch a level from outside, so its names stay stable.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Trace {
 public:
  // A field's value must already be JSON (use JsonQuote for text).
  using Field = std::pair<std::string_view, std::string>;
  using Sink = std::function<void(const std::string& line)>;

  static bool enabled() { return static_cast<bool>(SinkRef()); }
  static void SetSink(Sink sink) { SinkRef() = std::move(sink); }
  static void Emit(std::string_view ev, const std::vector<Field>& fields);

 private:
  static Sink& SinkRef();
};

}  // namespace engine
