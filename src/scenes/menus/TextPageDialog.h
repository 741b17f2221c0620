#pragma once
// A dialog showing a text page over the whole screen whatever its size: the title, the text in
// a scroll view (drag, or the arrows once it has the focus), a line below it (the page's
// address, the version), a row of buttons and BACK, which the back key presses.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "scenes/menus/PageContent.h"

namespace game::menus {

struct PageButton {
  std::string name;
  std::string caption;
  std::function<void()> onClick;  // the click sound is played first
};

struct TextPageOptions {
  std::string footer;          // the line under the text
  std::string addressSetting;  // with one, a VIEW ONLINE button opens that address
  std::vector<PageButton> buttons;
};

// Created inactive; returns the dialog object (named `name`, carrying TextPageHandler).
engine::SceneObject& BuildTextPage(const std::string& name, engine::SceneObject& canvas,
                                   const TextPage& page, const TextPageOptions& options);

}  // namespace game::menus
