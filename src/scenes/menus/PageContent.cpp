/*
 * Turns content/pages.json into the privacy and about pages. LoadMenuPages passes the document to
 * ParseMenuPages, which tries ReadMenuPages and falls back to DefaultMenuPages with a log line.
 * Reading is all or nothing: one bad field in either page or in a licence refuses the whole
 * document, so file text and built-in text are never mixed. The helpers report through an optional
 * or bool result and put the reason in `why`.
 */
#include "scenes/menus/PageContent.h"

#include <optional>

#include "platform/core/Log.h"
#include "scenes/Content.h"

namespace game {

namespace {

using Paragraph = engine::TextColumn::Paragraph;
using nlohmann::json;

// Longer texts than this are a mistake in the file, not a page.
constexpr std::size_t kLongestText = 4000;
// Applies to the paragraphs of a page and to the licences separately. The about page can therefore
// grow to 200 paragraphs, one heading and 2 x 200 licence paragraphs, 601 in all.
constexpr std::size_t kMostEntries = 200;

// Missing, not a string, empty and too long all give the same empty result, and the caller words
// the message. The length is counted in bytes, so a UTF-8 letter such as "é" counts as two.
std::optional<std::string> NonEmptyText(const json& o, const char* field) {
  auto it = o.find(field);
  if (it == o.end() || !it->is_string()) return std::nullopt;
  std::string s = it->get<std::string>();
  if (s.empty() || s.size() > kLongestText) return std::nullopt;
  return s;
}

// One page; on a bad value `why` names the field and the page is not used.
std::optional<TextPage> ParsePage(const json& doc, const char* name, std::string& why) {
  auto page = doc.find(name);
  if (page == doc.end() || !page->is_object()) {
    why = std::string(name) + ": needs an object";
    return std::nullopt;
  }
  TextPage out;
  std::optional<std::string> title = NonEmptyText(*page, "title");
  if (!title) {
    why = std::string(name) + ".title: needs a text";
    return std::nullopt;
  }
  out.title = *title;
  auto list = page->find("paragraphs");
  if (list == page->end() || !list->is_array() || list->empty() || list->size() > kMostEntries) {
    why = std::string(name) + ".paragraphs: needs a list of 1 to " + std::to_string(kMostEntries) +
          " paragraphs";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& p = (*list)[i];
    const std::string where = std::string(name) + ".paragraphs[" + std::to_string(i) + "]";
    // The type is tested first because get<std::string>() throws on any other type. A plain string
    // becomes body text, and an object becomes a heading, the flag being true.
    if (p.is_string() && !p.get<std::string>().empty() && p.get<std::string>().size() <= kLongestText) {
      out.paragraphs.push_back({p.get<std::string>(), false});
    } else if (p.is_object() && NonEmptyText(p, "heading")) {
      out.paragraphs.push_back({*NonEmptyText(p, "heading"), true});
    } else {
      why = where + ": needs a text or {\"heading\": text} of at most " +
            std::to_string(kLongestText) + " characters";
      return std::nullopt;
    }
  }
  return out;
}

// Adds to the page as it goes, so after a false result the page may hold part of the list and must
// be dropped, as ReadMenuPages does.
bool AppendLicences(const json& about, TextPage& page, std::string& why) {
  auto list = about.find("licences");
  if (list == about.end() || !list->is_array() || list->empty() || list->size() > kMostEntries) {
    why = "about.licences: needs a list of 1 to " + std::to_string(kMostEntries) + " libraries";
    return false;
  }
  page.paragraphs.push_back({"Libraries and their licences", true});
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& l = (*list)[i];
    const std::string where = "about.licences[" + std::to_string(i) + "]";
    if (!l.is_object()) {
      why = where + ": needs an object";
      return false;
    }
    std::optional<std::string> fields[3];
    const char* names[3] = {"name", "licence", "notice"};
    for (int f = 0; f < 3; ++f) {
      fields[f] = NonEmptyText(l, names[f]);
      if (!fields[f]) {
        why = where + "." + names[f] + ": needs a text";
        return false;
      }
    }
    // Each licence becomes two paragraphs: name "A", licence "MIT" and notice "N" give the heading
    // "A - MIT" and then the text "N".
    page.paragraphs.push_back({*fields[0] + " - " + *fields[1], true});
    page.paragraphs.push_back({*fields[2], false});
  }
  return true;
}

}  // namespace

const MenuPages& DefaultMenuPages() {
  // Built once, on the first call, and shared from then on, so the returned reference stays valid
  // while the program runs.
  static const MenuPages pages = [] {
    MenuPages p;
    p.privacyPolicy = {"PRIVACY POLICY",
                       {{"Skyguard keeps your progress on this device only. It shows ads, whose "
                         "partners may use an advertising identifier. The full policy is at the "
                         "address below.",
                         false}}};
    p.about = {"ABOUT US",
               {{"Skyguard", true},
                {"The list of libraries and their licences could not be read.", false}}};
    return p;
  }();
  return pages;
}

std::optional<MenuPages> ReadMenuPages(const json& doc, const std::string& file,
                                       std::string& error) {
  auto fail = [&](const std::string& why) {
    error = file + ": " + why;
    return std::nullopt;
  };
  if (!doc.is_object()) return fail("needs an object");
  std::string why;
  std::optional<TextPage> policy = ParsePage(doc, "privacyPolicy", why);
  if (!policy) return fail(why);
  std::optional<TextPage> about = ParsePage(doc, "about", why);
  if (!about) return fail(why);
  // Must come after ParsePage has accepted "about": on a const document, operator[] needs the key
  // to exist.
  if (!AppendLicences(doc["about"], *about, why)) return fail(why);
  return MenuPages{*policy, *about};
}

MenuPages ParseMenuPages(const json& doc, const std::string& file) {
  std::string error;
  if (auto pages = ReadMenuPages(doc, file, error)) return std::move(*pages);
  engine::Log::Error(error + "; the built-in pages are shown");
  return DefaultMenuPages();
}

MenuPages LoadMenuPages() { return ParseMenuPages(Content::File("pages.json"), "pages.json"); }

}  // namespace game
