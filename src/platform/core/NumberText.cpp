/*
 * Turns floats and doubles into short text and strict decimal text back into numbers. Writing
 * tries rising precision until the text reads back as the same value, then lays those digits out
 * both plainly and with an exponent and keeps the shorter. Reading checks the grammar by hand
 * first, so the C conversion functions see only text already known to be well formed. The two
 * directions share no state.
 */
#include "platform/core/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

template <class T>
T ReadBack(const char* text) {
  // Reading in T's own precision matters: "1e-01" equals 0.1f as a float but not as a double, so a
  // float can stop at one digit.
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

template <class T>
std::string Shortest(T value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  // The fewest significant digits that read back exactly; printf rounds them correctly.
  char sci[48];
  // max_digits10 digits are enough to tell any two values of T apart, so the last pass matches if
  // no earlier one did.
  for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
    if (ReadBack<T>(sci) == value) break;
  }
  // sci is "-d.ddde-XX": split it into sign, digits and exponent.
  const std::string text = sci;
  const bool negative = text[0] == '-';
  const std::size_t e = text.find('e');
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    if (text[i] != '.') digits += text[i];
  const int exponent = std::atoi(text.c_str() + e + 1);

  std::string plain;
  if (exponent >= 0) {
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      // All the digits are before the point; of the texts this long the value's own digits
      // are the closest (the value is a whole number here).
      char exact[400];
      // Padding with zeros would change digits: the float 123456792 has shortest digits 12345679,
      // and padding gives 123456790.
      std::snprintf(exact, sizeof exact, "%.0f", std::fabs(static_cast<double>(value)));
      plain = exact;
    } else {
      plain = digits.substr(0, whole) + "." + digits.substr(whole);
    }
  } else {
    // For 1.25e-03 the exponent -3 gives two zeros, hence 0.00125.
    plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  std::string scientific = digits.substr(0, 1);
  if (digits.size() > 1) scientific += "." + digits.substr(1);
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += exp;
  // The strict comparison lets plain win ties: 10000 stays as it is, while 100000 becomes 1e+05.
  const std::string& best = scientific.size() < plain.size() ? scientific : plain;
  return negative ? "-" + best : best;
}

template <class T>
std::optional<T> Parse(std::string_view text, bool fixedOnly) {
  std::size_t i = 0;
  const auto digitsFrom = [&](std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at - start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t mantissa = digitsFrom(i);
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digitsFrom(i);
  }
  // Digits on either side of the point suffice, so ".5" and "5." pass but "." does not.
  if (mantissa == 0) return std::nullopt;
  // With fixedOnly an exponent is left unread, and the length check below rejects it.
  if (!fixedOnly && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digitsFrom(i) == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  // A string_view need not end in a null, which strtof and strtod rely on.
  const std::string copy(text);
  errno = 0;
  char* end = nullptr;
  T value;
  if constexpr (std::is_same_v<T, float>)
    value = std::strtof(copy.c_str(), &end);
  else
    value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  // ERANGE can also accompany a tiny nonzero result, which is kept; only overflow to infinity and
  // underflow to zero are refused.
  if (errno == ERANGE && (std::isinf(value) || value == 0)) return std::nullopt;
  return value;
}

}  // namespace

std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }

std::optional<float> ParseFloat(std::string_view text, bool fixedOnly) {
  return Parse<float>(text, fixedOnly);
}
std::optional<double> ParseDouble(std::string_view text, bool fixedOnly) {
  return Parse<double>(text, fixedOnly);
}

}  // namespace engine
