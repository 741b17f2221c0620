#pragma once
// Numbers to text and back without the locale and without std::to_chars/from_chars for
// floating point, which not every standard library this game builds against provides.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shortest text that reads back as the same value, "%f" or "%e" style whichever is shorter
// (plain on a tie): the text std::to_chars(first, last, value) writes.
std::string ShortestText(float value);
std::string ShortestText(double value);

// A decimal number that is the whole text: an optional '-', digits with an optional '.', and
// (unless fixedOnly) an exponent. No spaces, '+' sign, hex, "inf" or "nan"; nothing when the
// value does not fit the type. What std::from_chars accepts for the whole text, less its "inf"
// and "nan", which no reader of these numbers wants.
std::optional<float> ParseFloat(std::string_view text, bool fixedOnly = false);
std::optional<double> ParseDouble(std::string_view text, bool fixedOnly = false);

}  // namespace engine
