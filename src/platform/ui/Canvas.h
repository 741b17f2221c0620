#pragma once
// The root of an interface tree. It lays its children out in a reference resolution and scales
// that to the screen: canvas units = screen pixels / scaleFactor(). Canvas space and screen space
// (as Input reports pointers) both have their origin at the bottom-left with +y up.
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LiveList.h"
#include "platform/ui/DrawItem.h"
#include "platform/ui/UiRect.h"

namespace engine {

class SceneObject;
class PointerTarget;
class PointerHandler;

class Canvas : public LivePresent<Canvas> {
 public:
  glm::vec2 referenceResolution{1280.f, 720.f};
  // 0 scales by width, 1 by height, in between a logarithmic blend (landscape phones of any
  // aspect keep their controls the same size).
  float matchWidthOrHeight = 0.5f;
  // Higher draws later and is hit first.
  int sortOrder = 0;
  // The scale never goes below this, whatever the window: a game whose smallest touch target
  // is 80 units sets 0.55 to keep every target at 44 pixels or more on the smallest phone.
  float minimumScale = 0.f;
  // The largest scale the player's interface size may reach is also capped by the room each
  // shown ScreenFit of this canvas needs (see there); minimumScale still wins.

  // The player's interface size (1 = as laid out), on every canvas; kept by the event system,
  // so an engine reset forgets it.
  static void SetUserScale(float scale);
  static float userScale();

  // The screen size in pixels (EventSystem's, or the reference resolution when none is set).
  glm::vec2 screenSize() const;
  float scaleFactor() const;
  // Size in canvas units.
  glm::vec2 size() const { return screenSize() / scaleFactor(); }
  UiRect rect() const { return UiRect{{0.f, 0.f}, size()}; }

  glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;
  glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;

  // Appends this canvas's visible Image and Text widgets in draw order: depth first, a parent
  // before its children, siblings in child order. Inactive objects and disabled graphics are
  // skipped, transparent ones are kept (alpha is the renderer's business).
  void Collect(std::vector<DrawItem>& out) const;

  struct Hit {
    SceneObject* object = nullptr;   // the object hit (topmost pointer-blocking one)
    Component* component = nullptr;  // the pointer target's component, or nullptr when blocked
    PointerTarget* target = nullptr;
    // Set instead of target for controls that take raw screen pointers (the on-screen stick
    // and drag pad of the joystick module).
    PointerHandler* handler = nullptr;
    bool taken() const { return target || handler; }
  };
  // The topmost widget under a canvas point that takes pointers, or an empty hit when nothing
  // is there or what is there does not take pointers (non-interactable or a backdrop).
  Hit Raycast(glm::vec2 canvasPoint) const;
  // Raycast for many points in one walk of the tree (the keyboard focus asks for every control
  // each frame); hits[i] answers canvasPoints[i].
  void RaycastMany(const std::vector<glm::vec2>& canvasPoints, std::vector<Hit>& hits) const;

  // The world rect of any object of an interface tree: its RectTransform's, the canvas rect
  // for a canvas, else its parent's (an object without a RectTransform fills its parent).
  static UiRect WorldRectOf(const SceneObject& object);
  // The rect an object's children are laid out in, given its world rect (less the ads where it
  // keeps its children clear of them).
  static UiRect ChildAreaOf(const SceneObject& object, const UiRect& worldRect);

  // The ads' cover in canvas units (EventSystem::adCover), and the largest part of r that they
  // leave free: below (or beside) the banner, and with mrec also beside the medium rectangle.
  std::optional<UiRect> AdBannerRect() const;
  std::optional<UiRect> AdMrecRect() const;
  UiRect ClearOfAds(const UiRect& r, bool mrec) const;

  // An interface exists: pointers and the keyboard focus start routing from the next frame.
  void Awake() override;

  // Active canvases, top first (sortOrder descending; later-created first among equals).
  static std::vector<Canvas*> ActiveCanvasesTopFirst();

 private:
  Hit HitOn(const SceneObject* top) const;
  // The largest scale at which every shown ScreenFit of this canvas fits the screen.
  float FittingScale(glm::vec2 screen) const;
};

}  // namespace engine
