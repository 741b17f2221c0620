// pages.json: the menus' text pages, from the file or the built-in ones, each broken into lines
// that fit and keep every character.
#include <cstdlib>

#include "ContentFuzz.h"
#include "platform/ui/TextWrap.h"
#include "scenes/menus/PageContent.h"

namespace {

std::string Visible(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\n') out += c;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet =
      (engine::Log::SetMinimumLevel(engine::LogLevel::Error),
       engine::Log::SetSink([](engine::LogLevel, const std::string&) {}), true);
  (void)quiet;
  const game::MenuPages pages = game::ParseMenuPages(FuzzDocument(data, size), "pages.json");
  for (const game::TextPage* page : {&pages.privacyPolicy, &pages.about}) {
    if (page->title.empty() || page->paragraphs.empty()) std::abort();
    for (const auto& p : page->paragraphs) {
      for (float width : {1.f, 90.f, 700.f}) {
        std::string joined;
        for (const std::string& line : engine::TextWrap::Lines(p.text, 26, p.heading, width))
          joined += line;
        if (Visible(joined) != Visible(p.text)) std::abort();
      }
    }
  }
  return 0;
}
