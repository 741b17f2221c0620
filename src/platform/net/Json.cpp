/*
 * Turns text into a JSON value and lets a caller's reader copy its members into a record.
 * FillFromText chains Parse into Fill. JsonFields collects the members that could not be read, so
 * Fill can report them together once the reader is done.
 */
#include "platform/net/Json.h"

#include <string>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

}  // namespace

std::optional<nlohmann::json> Json::Parse(std::string_view text) {
  JsonRead read = ParseJsonBounded(text);
  if (!read.ok()) return std::nullopt;
  return std::move(read.value);
}

// Still returns true when members were missing or ill-typed; false means only that `value` was not
// an object. An empty `read` is skipped.
bool Json::Fill(const nlohmann::json& value, std::string_view recordName, const FieldReader& read) {
  if (!value.is_object()) {
    Log::Warning(std::string(recordName) + ": JSON is not an object; defaults kept");
    return false;
  }
  JsonFields fields(value);
  if (read) read(fields);
  if (!fields.missing().empty() || !fields.wrongType().empty()) {
    // Gives, for example, "AppDetails: defaults kept for missing AppId; wrong type AppVersion".
    std::string line = std::string(recordName) + ": defaults kept for";
    if (!fields.missing().empty()) line += " missing " + Joined(fields.missing());
    if (!fields.missing().empty() && !fields.wrongType().empty()) line += ";";
    if (!fields.wrongType().empty()) line += " wrong type " + Joined(fields.wrongType());
    Log::Warning(line);
  }
  return true;
}

bool Json::FillFromText(std::string_view text, std::string_view recordName,
                        const FieldReader& read) {
  std::optional<nlohmann::json> value = Parse(text);
  if (!value) {
    Log::Warning(std::string(recordName) + ": not JSON; defaults kept");
    return false;
  }
  return Fill(*value, recordName, read);
}

}  // namespace engine
