#pragma once
// Checks what the interface shows right now, as a player would judge it: every visible control,
// label and picture of the active canvases, in screen pixels, in draw order. It reports
//   - two of them that overlap, unless one holds the other (a label on its button, a panel and
//     what sits on it) or one is marked DrawnOver;
//   - one that leaves the screen;
//   - one under an ad (the banner or the medium rectangle, EventSystem::adCover);
//   - a label whose text, as drawn, does not fit its box (given a measure; headless runs can
//     measure with the text renderer, which needs no window).
// What a full-screen cover (a screen's back, a dialog's dimmer, a loading picture) hides is not
// judged: only what is drawn after the last cover can be seen, and what is drawn after a cover
// outside it (a level's marker over a dialog) counts as overlapping the cover's content.
// Content scrolled out of a masked view is not judged; what is partly in view is judged by
// its visible part.
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {

class Text;

class LayoutCheck {
 public:
  // The size in pixels a label is drawn at, for its font size and wrap width in pixels.
  using TextMeasure = std::function<glm::vec2(const Text& text, int pixelSize, int wrapWidth)>;

  struct Options {
    TextMeasure measure;  // none: labels are judged by their boxes, and always fit
    float slack = 1.f;    // pixels two rects may share, or stick out, before it counts
  };

  // One line per finding, naming the objects by their paths.
  static std::vector<std::string> Run(const Options& options);
};

}  // namespace engine
