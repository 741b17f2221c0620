/*
 * Chooses the JSON form by argument type: plain overloads take bool, text and double, and the
 * template sorts out the rest at compile time. An unsupported type becomes "?" instead of a build
 * error.
 */
#pragma once
// Renders event arguments as JSON values for the gameplay trace.
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

std::string JsonQuote(std::string_view text);

inline std::string TraceText(bool v) { return v ? "true" : "false"; }
inline std::string TraceText(const std::string& v) { return JsonQuote(v); }
inline std::string TraceText(const char* v) { return JsonQuote(v ? v : ""); }
std::string TraceText(double v);

template <class T>
std::string TraceText(const T& v) {
  if constexpr (std::is_integral_v<T>) {
    return std::to_string(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    // The cast selects the plain double overload, which wins over this template on an exact match.
    return TraceText(static_cast<double>(v));
  } else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const Object*>) {
    return v ? JsonQuote(static_cast<const Object*>(v)->DebugName()) : "null";
  } else {
    return "\"?\"";
  }
}

}  // namespace engine
