/*
 * Copies members of a JSON object into typed variables. Each Read looks the name up through
 * Member, which notes an absent one, then checks type and range and notes a failure through Wrong.
 * The output is assigned only after every check has passed, so a false return leaves the caller's
 * value untouched. Whoever made the JsonFields reads the two lists once the reads are done.
 */
#include "platform/net/JsonFields.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace engine {

namespace {

// An integral JSON number within [lo, hi]; 3.0 counts as 3.
bool IntegralIn(const nlohmann::json& v, double lo, double hi, std::int64_t& out) {
  // The unsigned test comes first because the library also counts unsigned values as integers.
  // There is no check against lo here, so lo must not be above zero; the callers pass INT_MIN and
  // -2^53.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (static_cast<double>(u) > hi) return false;
    out = static_cast<std::int64_t>(u);
    return true;
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (static_cast<double>(i) < lo || static_cast<double>(i) > hi) return false;
    out = i;
    return true;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // 3.5 fails because its floor is 3. 1e300 is whole but fails the range test, which has to
    // precede the cast since converting an out-of-range double is undefined.
    if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return false;
    out = static_cast<std::int64_t>(d);
    return true;
  }
  return false;
}

bool AsFloat(const nlohmann::json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // Checked as a double before narrowing: 1e39 is finite but above FLT_MAX, about 3.4e38, so it is
  // refused.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
  out = static_cast<float>(d);
  return true;
}

}  // namespace

const nlohmann::json* JsonFields::Member(std::string_view name) {
  auto it = object_.find(std::string(name));
  // A member holding null is present, so the calling Read notes it as wrong type; it does not
  // count as missing.
  if (it == object_.end()) {
    missing_.emplace_back(name);
    return nullptr;
  }
  return &*it;
}

bool JsonFields::Read(std::string_view name, int& out) {
  const nlohmann::json* v = Member(name);
  if (!v) return false;
  std::int64_t i = 0;
  if (!IntegralIn(*v, INT_MIN, INT_MAX, i)) {
    Wrong(name);
    return false;
  }
  out = static_cast<int>(i);
  return true;
}

bool JsonFields::Read(std::string_view name, std::int64_t& out) {
  const nlohmann::json* v = Member(name);
  if (!v) return false;
  std::int64_t i = 0;
  bool good = false;
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    // Compared as integers, because INT64_MAX as a double rounds up to 2^63 and would let
    // 9223372036854775808 through.
    good = u <= static_cast<std::uint64_t>(INT64_MAX);
    i = static_cast<std::int64_t>(u);
  } else if (v->is_number_integer()) {
    good = true;
    i = v->get<std::int64_t>();
  } else {
    // Whole doubles only while they are exact (|d| <= 2^53).
    good = IntegralIn(*v, -9007199254740992.0, 9007199254740992.0, i);
  }
  if (!good) {
    Wrong(name);
    return false;
  }
  out = i;
  return true;
}

bool JsonFields::Read(std::string_view name, float& out) {
  const nlohmann::json* v = Member(name);
  if (!v) return false;
  float f = 0.f;
  if (!AsFloat(*v, f)) {
    Wrong(name);
    return false;
  }
  out = f;
  return true;
}

bool JsonFields::Read(std::string_view name, double& out) {
  const nlohmann::json* v = Member(name);
  if (!v) return false;
  if (!v->is_number() || !std::isfinite(v->get<double>())) {
    Wrong(name);
    return false;
  }
  out = v->get<double>();
  return true;
}

bool JsonFields::Read(std::string_view name, bool& out) {
  const nlohmann::json* v = Member(name);
  if (!v) return false;
  if (!v->is_boolean()) {
    Wrong(name);
    return false;
  }
  out = v->get<bool>();
  return true;
}

bool JsonFields::Read(std::string_view name, std::string& out) {
  const nlohmann::json* v = Member(name);
  if (!v) return false;
  if (!v->is_string()) {
    Wrong(name);
    return false;
  }
  out = v->get<std::string>();
  return true;
}

bool JsonFields::Read(std::string_view name, std::vector<int>& out) {
  const nlohmann::json* v = Member(name);
  if (!v) return false;
  // Collected aside so one bad element refuses the whole array: [1, 2.5] leaves out as it was,
  // while [] passes and empties it.
  std::vector<int> values;
  bool good = v->is_array();
  if (good) {
    for (const auto& e : *v) {
      std::int64_t i = 0;
      if (!IntegralIn(e, INT_MIN, INT_MAX, i)) {
        good = false;
        break;
      }
      values.push_back(static_cast<int>(i));
    }
  }
  if (!good) {
    Wrong(name);
    return false;
  }
  out = std::move(values);
  return true;
}

bool JsonFields::Read(std::string_view name, std::vector<float>& out) {
  const nlohmann::json* v = Member(name);
  if (!v) return false;
  std::vector<float> values;
  bool good = v->is_array();
  if (good) {
    for (const auto& e : *v) {
      float f = 0.f;
      if (!AsFloat(e, f)) {
        good = false;
        break;
      }
      values.push_back(f);
    }
  }
  if (!good) {
    Wrong(name);
    return false;
  }
  out = std::move(values);
  return true;
}

bool JsonFields::Read(std::string_view name, std::vector<std::string>& out) {
  const nlohmann::json* v = Member(name);
  if (!v) return false;
  // As with the numbers, ["a", 1] is refused whole; no element is converted to text.
  std::vector<std::string> values;
  bool good = v->is_array();
  if (good) {
    for (const auto& e : *v) {
      if (!e.is_string()) {
        good = false;
        break;
      }
      values.push_back(e.get<std::string>());
    }
  }
  if (!good) {
    Wrong(name);
    return false;
  }
  out = std::move(values);
  return true;
}

}  // namespace engine
