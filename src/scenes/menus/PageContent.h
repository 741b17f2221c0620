#pragma once
// The text pages of the menus from content/pages.json: the privacy policy, and the about page
// (credits, then the licence of each library the game ships with). A page is a title and
// paragraphs, each a text or {"heading": text}; a licence is {"name", "licence", "notice"}.
// A bad file is one log line naming file, entry and field, and the built-in page is shown.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TextColumn.h"

namespace game {

struct TextPage {
  std::string title;
  std::vector<engine::TextColumn::Paragraph> paragraphs;
};

struct MenuPages {
  TextPage privacyPolicy;
  TextPage about;  // the licences follow the credits, as paragraphs
};

// The same without the fallback: nothing, and error naming file, entry and field.
std::optional<MenuPages> ReadMenuPages(const nlohmann::json& doc, const std::string& file,
                                       std::string& error);
MenuPages ParseMenuPages(const nlohmann::json& doc, const std::string& file);
const MenuPages& DefaultMenuPages();
// content/pages.json.
MenuPages LoadMenuPages();

}  // namespace game
