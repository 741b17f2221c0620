#include "platform/ui/TextWrap.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Advance widths in ems, rounded up from the default sans font's; bold is a tenth wider.
float Advance(unsigned char c) {
  if (c == ' ') return 0.33f;
  if (std::strchr("il.,:;'!|", c)) return 0.32f;
  if (std::strchr("fjrt()[]-\"/", c)) return 0.45f;
  if (std::strchr("mwMW@%", c)) return 1.f;
  if (c >= 'A' && c <= 'Z') return 0.76f;
  if (c >= '0' && c <= '9') return 0.66f;
  if (c >= 0x80) return 0.35f;  // each byte of a multi-byte character: ~0.7 em a character
  return 0.64f;
}

// The end of the UTF-8 character starting at i.
std::size_t NextChar(const std::string& s, std::size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

}  // namespace

float TextWrap::EstimatedWidth(const std::string& text, int fontSize, bool bold) {
  float ems = 0.f;
  for (unsigned char c : text) ems += Advance(c);
  return ems * static_cast<float>(fontSize) * (bold ? 1.1f : 1.f);
}

std::vector<std::string> TextWrap::Lines(const std::string& text, int fontSize, bool bold,
                                          float width) {
  std::vector<std::string> out;
  auto fits = [&](const std::string& s) { return EstimatedWidth(s, fontSize, bold) <= width; };
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string para = text.substr(start, end - start);
    std::string line;
    std::size_t i = 0;
    while (i < para.size()) {
      const std::size_t space = std::min(para.find(' ', i), para.size());
      std::string word = para.substr(i, space - i);
      i = space + 1;
      const std::string joined = line.empty() ? word : line + " " + word;
      if (fits(joined)) {
        line = joined;
        continue;
      }
      if (!line.empty()) out.push_back(line);
      // A word wider than the line is cut where it stops fitting.
      while (!fits(word)) {
        std::size_t cut = 0;
        for (std::size_t next = NextChar(word, 0); next <= word.size() && fits(word.substr(0, next));
             next = NextChar(word, next))
          cut = next;
        if (cut == 0) cut = NextChar(word, 0);
        out.push_back(word.substr(0, cut));
        word = word.substr(cut);
        if (word.empty()) break;
      }
      line = word;
    }
    out.push_back(line);
    if (end == text.size()) break;
    start = end + 1;
  }
  return out;
}

}  // namespace engine
