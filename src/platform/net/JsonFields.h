#pragma once
// Reads named members of one JSON object into a record's fields. A member that is missing or
// of the wrong type leaves the field as it was (its default) and is noted; Json::Fill writes
// one log line listing them.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonFields {
 public:
  explicit JsonFields(const nlohmann::json& object) : object_(object) {}

  // Integral numbers only (3.0 counts, 3.5 does not), within the range of int.
  bool Read(std::string_view name, int& out);
  bool Read(std::string_view name, std::int64_t& out);
  bool Read(std::string_view name, float& out);  // any number
  bool Read(std::string_view name, double& out);
  bool Read(std::string_view name, bool& out);  // true/false only
  bool Read(std::string_view name, std::string& out);
  bool Read(std::string_view name, std::vector<int>& out);
  bool Read(std::string_view name, std::vector<float>& out);
  bool Read(std::string_view name, std::vector<std::string>& out);

  const std::vector<std::string>& missing() const { return missing_; }
  const std::vector<std::string>& wrongType() const { return wrongType_; }
  const nlohmann::json& object() const { return object_; }

 private:
  const nlohmann::json* Member(std::string_view name);
  void Wrong(std::string_view name) { wrongType_.emplace_back(name); }

  const nlohmann::json& object_;
  std::vector<std::string> missing_;
  std::vector<std::string> wrongType_;
};

}  // namespace engine
