#pragma once
// A screen or dialog that needs a given room in canvas units. While it is shown, its canvas
// never scales up so far that this room (plus what the ads cover) no longer fits the window:
// the player's largest interface sizes are capped for that screen on that window, rather than
// the screen's panel running off the edges.
#include <glm/vec2.hpp>

#include "platform/core/LiveList.h"

namespace engine {

class ScreenFit : public Live<ScreenFit> {
 public:
  // The room the screen's content takes, in canvas units (a dialog: its panel and a margin).
  glm::vec2 needs{0.f};
  // The content sits beside the medium rectangle when one shows (a dialog), not only below the
  // banner.
  bool besideMrec = false;
};

}  // namespace engine
