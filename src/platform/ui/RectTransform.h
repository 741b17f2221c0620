#pragma once
// The 2D placement of an interface object inside its parent's rectangle: anchors (fractions of
// the parent rect), a pivot (fraction of its own rect), the pivot's offset from the anchors and
// a size delta. The world rectangle is derived through the parents up to the canvas on demand,
// so moving a parent moves its children without any bookkeeping.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;

// Which ads a rectangle's children are laid out clear of (Canvas::ClearOfAds).
enum class AdClearance { kNone, kBanner, kBannerAndMrec };

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  // Offset of the pivot from the anchor reference point, in canvas units.
  glm::vec2 anchoredPosition{0.f};
  // Size minus the distance between the anchors (equals the size when both anchors coincide).
  glm::vec2 sizeDelta{100.f, 100.f};
  // The children are laid out in the part of this rectangle that the ads leave free, while
  // this rectangle itself keeps its place (a screen's back or a dialog's dimmer still covers
  // everything).
  AdClearance childrenClearOf = AdClearance::kNone;

  // Convenience set-ups for scene builders.
  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Anchors at one point of the parent, with this size and position.
  void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
  // Fills the parent rectangle (full-screen panels, dialog covers, viewports).
  void Stretch();

  // The parent's rectangle in canvas units: the nearest RectTransform above, or the canvas
  // (less the ads, when the parent keeps its children clear of them).
  UiRect ParentRect() const;
  // The rectangle children are laid out in, given this one's world rect.
  UiRect ChildArea(const UiRect& worldRect) const;
  // Own rectangle relative to the pivot (min is negative for a centred pivot).
  UiRect rect() const;
  UiRect WorldRect() const;
  // The world rect given the parent's (tree walks that already know it).
  UiRect WorldRectIn(const UiRect& parentRect) const;
  glm::vec2 size() const { return rect().size(); }
  // Changes sizeDelta so that the rectangle gets this size with the current anchors.
  void SetSize(glm::vec2 size);

  // The pivot in canvas units.
  glm::vec2 WorldPosition() const;
  // Moves the pivot to a canvas point (keeps anchors and size).
  void SetWorldPosition(glm::vec2 canvasPoint);
  // The pivot relative to the parent rectangle's pivot, as a layout list reads its entries.
  glm::vec2 LocalPosition() const;

  // The canvas this rectangle belongs to (nearest Canvas above or on this object), or nullptr.
  Canvas* canvas() const;

  bool ContainsWorldPoint(glm::vec2 canvasPoint) const { return WorldRect().Contains(canvasPoint); }
};

}  // namespace engine
