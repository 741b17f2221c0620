/*
 * Draws a notched white arrowhead into one small bitmap per direction and registers each as a
 * sprite; callers tint it. Sprite() triggers the drawing once, then only turns an angle into the
 * nearest sprite's name.
 */
#include "hud/GuideArrows.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/render/Bitmap.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Texture.h"

namespace game {
namespace {

constexpr int kSize = 64;

// Signed distance to a triangle given anticlockwise (y up), negative inside.
float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  auto edge = [&](glm::vec2 u, glm::vec2 v) {
    const glm::vec2 e = v - u, n = glm::normalize(glm::vec2(e.y, -e.x));
    return glm::dot(p - u, n);
  };
  return std::max({edge(a, b), edge(b, c), edge(c, a)});
}

void Register(int index) {
  const float angle = glm::radians(360.f * index / GuideArrows::kDirections);
  const float c = std::cos(angle), s = std::sin(angle);
  engine::Bitmap b(kSize, kSize, {0, 0, 0, 0});
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Into the arrow's own frame (pointing up, +y up), rows top to bottom in the bitmap.
      const glm::vec2 q((x + 0.5f) / kSize * 2.f - 1.f, 1.f - (y + 0.5f) / kSize * 2.f);
      // Turns the pixel back by the arrow's angle instead of turning the shape. At 90 degrees the
      // pixel at (1, 0) maps to (0, 1), so the tip faces right.
      const glm::vec2 p(q.x * c - q.y * s, q.x * s + q.y * c);
      const float d = Triangle(p, {0.f, 0.9f}, {-0.62f, -0.7f}, {0.62f, -0.7f});
      const float notch = Triangle(p, {0.f, -0.25f}, {-0.7f, -0.95f}, {0.7f, -0.95f});
      // Cuts the notch out of the triangle and converts to pixels, 32 per unit. Alpha then fades
      // over one pixel, with 0.5 on the outline.
      const float shape = std::max(d, -notch) * kSize * 0.5f;
      const float alpha = std::clamp(0.5f - shape, 0.f, 1.f);
      b.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(alpha * 255.f)});
    }
  auto texture = engine::Texture::Create("GuideArrow" + std::to_string(index), std::move(b));
  texture->wrap = engine::Texture::Wrap::Clamp;
  engine::SpriteLibrary::Register("GuideArrow" + std::to_string(index), texture);
}

}  // namespace

std::string GuideArrows::Sprite(float degrees) {
  static const bool registered = [] {
    for (int i = 0; i < kDirections; ++i) Register(i);
    return true;
  }();
  (void)registered;
  const float step = 360.f / kDirections;
  // Steps are 22.5 degrees: 350 rounds to 16 and wraps to 0, while -100 rounds to -4 and becomes
  // 12.
  int index = static_cast<int>(std::lround(degrees / step)) % kDirections;
  if (index < 0) index += kDirections;
  return "GuideArrow" + std::to_string(index);
}

}  // namespace game
