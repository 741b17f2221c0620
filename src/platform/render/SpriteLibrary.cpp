/*
 * Keeps one process-wide table of sprites by name, filled on first access with shapes computed
 * from signed distances, a small street map, a gradient and the regions of the icon atlas. Lookups
 * and registrations take the same mutex before touching the table, so whichever comes first builds
 * it while the others wait. Lookups hand out copies that share the texture, so a sprite in use
 * outlives the replacement or removal of its entry.
 */
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <glm/vec3.hpp>
#include <map>
#include <mutex>

#include "platform/render/IconAtlas.h"

namespace engine {

namespace {

// The added half rounds to the nearest step instead of down: 0.5 gives 128. The clamp keeps 1 at
// 255 and stops larger values from wrapping round.
std::uint8_t Alpha(float a) {
  return static_cast<std::uint8_t>(std::clamp(a, 0.f, 1.f) * 255.f + 0.5f);
}

// Coverage of a pixel by a shape given by its signed distance (negative inside), in pixels.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

// Every pixel is white and only the alpha varies, so filtering at the edge blends in no dark
// fringe. Distances are taken at pixel centres measured from the middle: at size 64, x runs from
// -31.5 to 31.5.
std::shared_ptr<Texture> Shape(const std::string& name, int size,
                               float (*distance)(float x, float y, float half)) {
  Bitmap b(size, size, {255, 255, 255, 0});
  const float half = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      b.Set(x, y,
            {255, 255, 255, Alpha(Coverage(distance(x + 0.5f - half, y + 0.5f - half, half)))});
  auto t = Texture::Create(name, std::move(b));
  t->wrap = Texture::Wrap::Clamp;
  return t;
}

std::shared_ptr<Texture> MiniMap() {
  const int size = 128;
  Bitmap b(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool street = x % 32 < 5 || y % 32 < 5;
      // The picture holds 4 by 4 blocks of 32 pixels, and column plus row reaches 6 at most, so
      // the sums 0 and 5 make three parks: (0,0), (2,3) and (3,2).
      const bool park = (x / 32 + y / 32) % 5 == 0;
      glm::u8vec4 c =
          street ? glm::u8vec4{70, 74, 82, 230}
                 : (park ? glm::u8vec4{52, 110, 58, 230} : glm::u8vec4{120, 118, 110, 230});
      if (x == 0 || y == 0 || x == size - 1 || y == size - 1) c = {20, 20, 20, 255};
      b.Set(x, y, c);
    }
  }
  auto t = Texture::Create("MiniMap", std::move(b));
  t->wrap = Texture::Wrap::Clamp;
  return t;
}

// A top-to-bottom gradient for full-screen covers (loading).
std::shared_ptr<Texture> Gradient(const std::string& name, glm::vec3 top, glm::vec3 bottom) {
  const int h = 256;
  Bitmap b(4, h);
  for (int y = 0; y < h; ++y) {
    // Dividing by h - 1 makes the last row reach the bottom colour exactly.
    const float t = static_cast<float>(y) / (h - 1);
    const glm::vec3 c = (top + (bottom - top) * t) * 255.f;
    for (int x = 0; x < 4; ++x)
      b.Set(x, y,
            {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
             static_cast<std::uint8_t>(c.b), 255});
  }
  auto t = Texture::Create(name, std::move(b));
  t->wrap = Texture::Wrap::Clamp;
  return t;
}

Sprite Whole(std::shared_ptr<Texture> t) {
  Sprite s;
  // A camera's picture has its rows bottom up; the sprite turns it the right way up.
  if (t && t->renderTarget()) {
    s.uvMin = {0.f, 1.f};
    s.uvMax = {1.f, 0.f};
  }
  // Moved only now, because the test above still reads the texture through t.
  s.texture = std::move(t);
  return s;
}

// The caller must hold Lock(): the static's initialisation is thread-safe by itself, but later
// reads and writes of the map are not.
std::map<std::string, Sprite>& Registry() {
  static std::map<std::string, Sprite> registry = [] {
    std::map<std::string, std::shared_ptr<Texture>> r;
    r["Circle"] = Shape("Circle", 128, [](float x, float y, float half) {
      return std::sqrt(x * x + y * y) - (half - 1.f);
    });
    // With half = 64 the band is centred on radius 58 and reaches 4 pixels either way, from 54 to
    // 62, which leaves room for the soft edge.
    r["Ring"] = Shape("Ring", 128, [](float x, float y, float half) {
      return std::abs(std::sqrt(x * x + y * y) - (half - 6.f)) - 4.f;
    });
    r["RoundedRect"] = Shape("RoundedRect", 64, [](float x, float y, float half) {
      const float radius = 14.f;
      // An inner box grown by the corner radius: with half = 32 it reaches 17 and the radius adds
      // 14, so the straight sides lie at 31.
      const float qx = std::abs(x) - (half - 1.f - radius),
                  qy = std::abs(y) - (half - 1.f - radius);
      const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
      return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
    });
    r["Crosshair"] = Shape("Crosshair", 64, [](float x, float y, float half) {
      const float ring = std::abs(std::sqrt(x * x + y * y) - (half - 8.f)) - 2.f;
      const float cross = std::min(std::max(std::abs(x) - 1.5f, std::abs(y) - half * 0.45f),
                                   std::max(std::abs(y) - 1.5f, std::abs(x) - half * 0.45f));
      // The smaller of two distances joins the shapes: here a ring around radius 24 and two bars
      // reaching 14.4 pixels from the centre.
      return std::min(ring, cross);
    });
    r["MiniMap"] = MiniMap();
    r["minimap"] = r["MiniMap"];
    r["loading"] = Gradient("loading", {0.07f, 0.1f, 0.18f}, {0.01f, 0.01f, 0.03f});
    std::map<std::string, Sprite> sprites;
    for (auto& [name, texture] : r) sprites[name] = Whole(texture);
    // Atlas regions go in last, so one with the same name as a picture above replaces it.
    for (const auto& [name, sprite] : IconAtlas::Get().regions) sprites[name] = sprite;
    return sprites;
  }();
  return registry;
}

std::mutex& Lock() {
  static std::mutex m;
  return m;
}

}  // namespace

glm::vec2 Sprite::texels() const {
  if (!texture) return glm::vec2(0.f);
  return (uvMax - uvMin) *
         glm::vec2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
}

std::optional<Sprite> SpriteLibrary::FindSprite(const std::string& name) {
  std::lock_guard<std::mutex> lock(Lock());
  auto& r = Registry();
  auto it = r.find(name);
  if (it == r.end()) return std::nullopt;
  return it->second;
}

std::shared_ptr<Texture> SpriteLibrary::Find(const std::string& name) {
  const auto s = FindSprite(name);
  return s ? s->texture : nullptr;
}

void SpriteLibrary::Register(const std::string& name, std::shared_ptr<Texture> texture) {
  if (!texture) {
    // The lock covers this branch only. The other overload takes it itself, and locking a
    // std::mutex twice on one thread would hang.
    std::lock_guard<std::mutex> lock(Lock());
    Registry().erase(name);
    return;
  }
  Register(name, Whole(std::move(texture)));
}

void SpriteLibrary::Warm() {
  std::lock_guard<std::mutex> lock(Lock());
  Registry();
  // Called for its effect alone: building the table does not read the atlas's pixels.
  IconAtlas::Get().texture->pixels();  // drawn here, not in the first frame
}

void SpriteLibrary::Register(const std::string& name, Sprite sprite) {
  std::lock_guard<std::mutex> lock(Lock());
  if (sprite.texture)
    Registry()[name] = std::move(sprite);
  else
    Registry().erase(name);
}

}  // namespace engine
