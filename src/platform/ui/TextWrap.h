#pragma once
// Breaking text into lines without a font at hand (headless runs have none): widths are
// estimated from the default sans font's advance widths, rounded up so that a line laid out
// here never needs wrapping again when it is drawn. Pure functions over text, so they can be
// fuzzed.
#include <string>
#include <vector>

namespace engine {

class TextWrap {
 public:
  TextWrap() = delete;
  // Breaks text at spaces (and at '\n') into lines no wider than width; a word longer than a
  // line is cut. Every character but the breaking spaces ends up in a line.
  static std::vector<std::string> Lines(const std::string& text, int fontSize, bool bold,
                                        float width);
  static float EstimatedWidth(const std::string& text, int fontSize, bool bold);
};

}  // namespace engine
