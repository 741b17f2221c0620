#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace engine {

namespace {

std::uint8_t Alpha(float a) {
  return static_cast<std::uint8_t>(std::clamp(a, 0.f, 1.f) * 255.f + 0.5f);
}

// Coverage of a pixel by a shape given by its signed distance (negative inside), in pixels.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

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

std::map<std::string, std::shared_ptr<Texture>>& Registry() {
  static std::map<std::string, std::shared_ptr<Texture>> registry = [] {
    std::map<std::string, std::shared_ptr<Texture>> r;
    r["Circle"] = Shape("Circle", 128, [](float x, float y, float half) {
      return std::sqrt(x * x + y * y) - (half - 1.f);
    });
    r["Ring"] = Shape("Ring", 128, [](float x, float y, float half) {
      return std::abs(std::sqrt(x * x + y * y) - (half - 6.f)) - 4.f;
    });
    r["RoundedRect"] = Shape("RoundedRect", 64, [](float x, float y, float half) {
      const float radius = 14.f;
      const float qx = std::abs(x) - (half - 1.f - radius),
                  qy = std::abs(y) - (half - 1.f - radius);
      const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
      return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
    });
    r["Crosshair"] = Shape("Crosshair", 64, [](float x, float y, float half) {
      const float ring = std::abs(std::sqrt(x * x + y * y) - (half - 8.f)) - 2.f;
      const float cross = std::min(std::max(std::abs(x) - 1.5f, std::abs(y) - half * 0.45f),
                                   std::max(std::abs(y) - 1.5f, std::abs(x) - half * 0.45f));
      return std::min(ring, cross);
    });
    r["MiniMap"] = MiniMap();
    return r;
  }();
  return registry;
}

std::mutex& Lock() {
  static std::mutex m;
  return m;
}

}  // namespace

std::shared_ptr<Texture> SpriteLibrary::Find(const std::string& name) {
  std::lock_guard<std::mutex> lock(Lock());
  auto& r = Registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}

void SpriteLibrary::Register(const std::string& name, std::shared_ptr<Texture> texture) {
  std::lock_guard<std::mutex> lock(Lock());
  if (texture)
    Registry()[name] = std::move(texture);
  else
    Registry().erase(name);
}

}  // namespace engine
