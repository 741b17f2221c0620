/*
 * Builds one JSON line from scaled game time, event name and the caller's fields in their given
 * order, then passes it to the sink; without a sink nothing is formatted.
 */
#include "platform/core/Trace.h"

#include "platform/core/Time.h"
#include "platform/core/TraceText.h"

namespace engine {

Trace::Sink& Trace::SinkRef() {
  static Sink sink;
  return sink;
}

void Trace::Emit(std::string_view ev, const std::vector<Field>& fields) {
  Sink& sink = SinkRef();
  if (!sink) return;
  std::string line = "{\"t\":" + TraceText(Time::time()) + ",\"ev\":" + JsonQuote(ev);
  for (const auto& [key, value] : fields) {
    line += ",";
    line += JsonQuote(key);
    line += ":";
    line += value;
  }
  line += "}";
  sink(line);
}

}  // namespace engine
