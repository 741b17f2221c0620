#pragma once
// The player's control and display options beyond the two volumes, each under its own key of
// the preference store. A missing key, a value of another type, or a value out of its range
// (garbage, a file edited by hand, an older build's idea of the range) reads as the default.
#include <string>

namespace game {

class GameOptions {
 public:
  GameOptions() = delete;

  struct Range {
    const char* key;
    float defaultValue;
    float min;
    float max;
  };
  // Multiplies the look axes (drag pad, right stick, arrow keys).
  static constexpr Range kLookSensitivity{"lookSensitivity", 1.f, 0.25f, 3.f};
  // Fraction of a full push of the movement stick that still reads as no push.
  static constexpr Range kStickDeadZone{"stickDeadZone", 0.1f, 0.f, 0.5f};
  // Multiplies the size of every interface; 1 already keeps touch targets at 44 px or more.
  static constexpr Range kUiScale{"uiScale", 1.f, 1.f, 1.5f};
  static constexpr const char* kInvertLook = "invertLook";  // int 0/1, default 0
  static constexpr const char* kLeftHanded = "leftHanded";  // int 0/1, default 0

  static float LookSensitivity() { return Read(kLookSensitivity); }
  static float StickDeadZone() { return Read(kStickDeadZone); }
  static float UiScale() { return Read(kUiScale); }
  static bool InvertLook() { return ReadFlag(kInvertLook); }
  static bool LeftHanded() { return ReadFlag(kLeftHanded); }

  static void SetLookSensitivity(float v) { Write(kLookSensitivity, v); }
  static void SetStickDeadZone(float v) { Write(kStickDeadZone, v); }
  static void SetUiScale(float v);
  static void SetInvertLook(bool on) { WriteFlag(kInvertLook, on); }
  static void SetLeftHanded(bool on) { WriteFlag(kLeftHanded, on); }

  // Bumped by every change, so the components that apply an option notice it at once.
  static int revision() { return revision_; }
  // Puts the saved UI scale on every canvas (scene builders call it).
  static void ApplyUiScale();

  // 0..1 position of a value in its range, and back (the settings panel's sliders).
  static float ToSlider(const Range& r, float value);
  static float FromSlider(const Range& r, float t);

 private:
  static float Read(const Range& r);
  static bool ReadFlag(const char* key);
  static void Write(const Range& r, float v);
  static void WriteFlag(const char* key, bool on);
  static inline int revision_ = 0;
};

}  // namespace game
