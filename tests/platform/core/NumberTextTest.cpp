// The locale-free number texts must write and read exactly what the standard library's
// charconv does, since stored settings and ad callbacks were written with it.
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// Gives the expected text. Without a format or precision, to_chars picks the shortest digits that
// read back to the same value of type T.
template <class T>
std::string Reference(T value) {
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  // to_chars writes no terminating zero, so the string has to end at result.ptr.
  return std::string(buf, result.ptr);
}

// Hand-picked edge values come first, then random ones, all finite.
template <class T>
std::vector<T> Values() {
  std::vector<T> values = {T(0),    T(-0.0),  T(1),        T(-1),     T(0.1),    T(100),
                           T(1e6),  T(1e-4),  T(0.001),    T(123456), T(1.5e7),  T(3.25),
                           T(1e21), T(1e22),  T(-7.5e-12), T(2.0 / 3), T(1e-40),
                           std::numeric_limits<T>::max(),  std::numeric_limits<T>::min(),
                           std::numeric_limits<T>::denorm_min(), std::numeric_limits<T>::epsilon()};
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 random(7);
  for (int i = 0; i < 8000; ++i) {
    // Any bit pattern, so every exponent and the awkward power-of-two boundaries come up.
    using Bits = std::conditional_t<std::is_same_v<T, float>, std::uint32_t, std::uint64_t>;
    // For float the cast keeps the low 32 bits of the 64-bit draw.
    const Bits bits = static_cast<Bits>(random());
    T value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
    // Adds a plain number with up to two decimals, 0 to 999.99: a draw of 12345 gives 123.45. It
    // is added even when the bit pattern above was dropped.
    values.push_back(static_cast<T>(random() % 100000) / T(100));
  }
  return values;
}

TEST(NumberTextTest, ShortestTextMatchesToCharsForFloatAndDouble) {
  // Floats are kept apart from doubles because the shortest text depends on the type: 0.1f is
  // "0.1", but widened to double it would need many more digits.
  for (float v : Values<float>()) ASSERT_EQ(engine::ShortestText(v), Reference(v)) << v;
  for (double v : Values<double>()) ASSERT_EQ(engine::ShortestText(v), Reference(v)) << v;
}

TEST(NumberTextTest, ParseAcceptsWhatFromCharsAcceptsForTheWholeText) {
  struct Case {
    const char* text;
    bool fixedOnly;
  };
  // "1e3" appears twice because fixed format stops at the "e" and leaves text over, while general
  // format reads 1000. "3.4028236e38" and "1e-50" lie outside float's range but fit a double, so
  // the two parsers answer differently.
  const Case cases[] = {
      {"1.5", false}, {"-2", false},   {"0.25", true},  {".5", false},   {"5.", false},
      {"1e3", false}, {"1e3", true},   {"1E-2", false}, {"1e+2", false}, {"+1", false},
      {" 1", false},  {"1 ", false},   {"0x10", false},
      {"", false},    {"-", false},    {".", false},    {"1e", false},   {"1e400", false},
      {"1.2.3", false}, {"--1", false}, {"3.4028236e38", false}, {"1e-50", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string_view text = c.text;
    const auto format = c.fixedOnly ? std::chars_format::fixed : std::chars_format::general;
    float f = 0;
    const auto fr = std::from_chars(text.data(), text.data() + text.size(), f, format);
    // from_chars also succeeds on a valid prefix, so the end pointer is checked too: "1.2.3" reads
    // 1.2 and stops at the second dot, which counts as a refusal here.
    const bool fOk = fr.ec == std::errc() && fr.ptr == text.data() + text.size() && !text.empty();
    const std::optional<float> gotF = engine::ParseFloat(text, c.fixedOnly);
    ASSERT_EQ(gotF.has_value(), fOk) << "float '" << c.text << "'";
    if (fOk) {
      EXPECT_EQ(*gotF, f) << c.text;
    }
    double d = 0;
    const auto dr = std::from_chars(text.data(), text.data() + text.size(), d, format);
    const bool dOk = dr.ec == std::errc() && dr.ptr == text.data() + text.size() && !text.empty();
    const std::optional<double> gotD = engine::ParseDouble(text, c.fixedOnly);
    ASSERT_EQ(gotD.has_value(), dOk) << "double '" << c.text << "'";
    if (dOk) {
      EXPECT_EQ(*gotD, d) << c.text;
    }
  }
  // Unlike from_chars, no infinity or not-a-number.
  for (const char* text : {"inf", "nan", "-inf"}) {
    // from_chars takes these words in general format, so they cannot be rows of the table above.
    EXPECT_FALSE(engine::ParseFloat(text)) << text;
    EXPECT_FALSE(engine::ParseDouble(text)) << text;
  }
}

}  // namespace
