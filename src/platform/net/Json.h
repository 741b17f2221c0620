#pragma once
// JSON reading that never throws: parse text, then fill a record's fields by name.
//   AppDetails d;
//   bool ok = engine::Json::FillFromText(body, "AppDetails", [&](engine::JsonFields& f) {
//     f.Read("AppId", d.AppId);
//     f.Read("AppVersion", d.AppVersion);
//   });
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "platform/net/JsonFields.h"

namespace engine {

class Json {
 public:
  using FieldReader = std::function<void(JsonFields&)>;
  Json() = delete;

  // nullopt for text that is not JSON.
  static std::optional<nlohmann::json> Parse(std::string_view text);
  // False when `value` is not an object (the record keeps all its defaults). Missing and
  // ill-typed members give one log line naming the record and those members.
  static bool Fill(const nlohmann::json& value, std::string_view recordName,
                   const FieldReader& read);
  // Parse + Fill; false (one log line) when the text is not a JSON object.
  static bool FillFromText(std::string_view text, std::string_view recordName,
                           const FieldReader& read);
};

}  // namespace engine
