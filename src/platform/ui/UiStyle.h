#pragma once
// The look every screen of the game shares: one palette, the sprite names the renderer draws
// panels, buttons and bars with, and the icon names of the code-drawn icon atlas. Screens build
// their widgets through UiKit so a colour or a corner radius changes everywhere at once.
// Colours are sRGB; labels are chosen so that their contrast against the button face they sit
// on is at least 4.5:1 whatever the 3D picture behind a translucent face shows.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {

struct UiStyle {
  // --- Palette.
  static constexpr glm::vec4 kText{0.97f, 0.98f, 1.f, 1.f};
  static constexpr glm::vec4 kTextDark{0.07f, 0.08f, 0.11f, 1.f};
  static constexpr glm::vec4 kTextMuted{0.74f, 0.79f, 0.88f, 1.f};
  static constexpr glm::vec4 kPanel{0.08f, 0.1f, 0.16f, 0.95f};
  static constexpr glm::vec4 kPanelInset{0.13f, 0.16f, 0.24f, 0.95f};
  static constexpr glm::vec4 kBackdrop{0.01f, 0.02f, 0.05f, 0.62f};
  static constexpr glm::vec4 kBarBack{0.04f, 0.05f, 0.08f, 0.78f};
  static constexpr glm::vec4 kHealth{0.3f, 0.88f, 0.38f, 1.f};
  static constexpr glm::vec4 kTimer{1.f, 0.82f, 0.2f, 1.f};
  static constexpr glm::vec4 kStamina{0.3f, 0.72f, 1.f, 1.f};
  static constexpr glm::vec4 kShieldBar{0.45f, 0.85f, 1.f, 1.f};
  static constexpr glm::vec4 kCoin{1.f, 0.8f, 0.22f, 1.f};
  static constexpr glm::vec4 kAimIdle{0.35f, 1.f, 0.45f, 0.95f};
  static constexpr glm::vec4 kAimLocked{1.f, 0.18f, 0.15f, 1.f};
  static constexpr glm::vec4 kAimScanning{0.35f, 0.85f, 1.f, 0.95f};
  static constexpr glm::vec4 kGlow{1.f, 0.05f, 0.05f, 0.55f};

  // What a button does decides its colours: the one action a dialog leads to, a way back or
  // out, a destructive or costly choice, or any other control.
  enum class ButtonKind { Normal, Primary, Secondary, Danger };
  struct ButtonColours {
    glm::vec4 face;
    glm::vec4 label;
  };
  static ButtonColours Colours(ButtonKind kind);
  static constexpr ButtonKind kAllButtonKinds[] = {ButtonKind::Normal, ButtonKind::Primary,
                                                   ButtonKind::Secondary, ButtonKind::Danger};
  // The button sprite darkens its face towards the bottom by this factor (a soft bevel).
  static constexpr float kButtonShadeBottom = 0.84f;

  // --- Contrast (WCAG 2 definitions).
  static float RelativeLuminance(glm::vec3 srgb);
  static float ContrastRatio(glm::vec3 a, glm::vec3 b);
  // The lowest contrast of an opaque label over a face with alpha, across the whole face
  // shading and over anything from black to white showing through the face.
  static float WorstLabelContrast(glm::vec4 label, glm::vec4 face);

  // --- Sprite names (sliced ones keep their corners when stretched).
  static constexpr const char* kPanelSprite = "panel";              // sliced rounded panel
  static constexpr const char* kButtonSprite = "button";            // sliced rounded, bevelled face
  static constexpr const char* kBarSprite = "bar";                  // sliced pill, bar backs
  static constexpr const char* kFrameSprite = "frame";              // sliced rounded outline
  static constexpr const char* kStickBaseSprite = "joystick_base";  // ring over a soft disc
  static constexpr const char* kStickKnobSprite = "joystick_knob";
  static constexpr const char* kGlowSprite = "glow";        // red vignette
  static constexpr const char* kLoadingSprite = "loading";  // full-screen gradient
  static constexpr const char* kMiniMapSprite = "minimap";

  // --- Icons of the atlas, by name ("icon/fly" ...).
  static std::string Icon(const std::string& name) { return "icon/" + name; }
  // Every icon the atlas draws.
  static const std::vector<std::string>& IconNames();
};

}  // namespace engine
