/*
 * Paints the game's textures pixel by pixel from arithmetic and a seeded hash. A public method
 * builds a text key from its arguments and hands Cached a lambda; on a miss the lambda runs the
 * matching Make function, which fills a Bitmap and turns it into a Texture. White keeps its single
 * pixel in a static of its own instead. Surface textures are laid out on a grid of cells, while
 * the sprites go through Radial, which works from the distance to the centre. The hash seeds are
 * part of the look: changing one redraws the pattern it drives.
 */
#include "platform/render/TextureGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <string>

namespace engine {

namespace {

// Cheap integer hash to [0, 1): fixed noise without touching the game's random sequence.
float Hash(int x, int y, int seed) {
  // The casts come before the multiplications so that overflow wraps as unsigned arithmetic, which
  // is defined; the same products in int would not be.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits are as many as a float holds exactly, so the largest result is 16777215 /
  // 16777216 and 1 is never reached.
  return static_cast<float>(h & 0xffffffu) / 16777216.f;
}

// Clamping first keeps the byte casts in range, and the added 0.5 turns their truncation into
// rounding: 0.5 becomes 127.5 + 0.5 = 128, and 1 becomes 255.5, stored as 255.
glm::u8vec4 ToPixel(const glm::vec3& c, float a = 1.f) {
  const glm::vec3 k = glm::clamp(c, 0.f, 1.f) * 255.f + 0.5f;
  return {static_cast<std::uint8_t>(k.r), static_cast<std::uint8_t>(k.g),
          static_cast<std::uint8_t>(k.b),
          static_cast<std::uint8_t>(std::clamp(a, 0.f, 1.f) * 255.f + 0.5f)};
}

// Colours of one robot skin, each 0 to 1 per channel: plate fills the panels, trim the two middle
// rows, light the small lamps.
struct SkinScheme {
  glm::vec3 plate;
  glm::vec3 trim;
  glm::vec3 light;
};

// Red-gold, steel-blue, olive, white-cyan, black-orange.
const SkinScheme kSchemes[TextureGenerator::kRobotSkinCount] = {
    {{0.72f, 0.12f, 0.10f}, {0.85f, 0.68f, 0.20f}, {0.60f, 0.95f, 1.00f}},
    {{0.22f, 0.36f, 0.62f}, {0.70f, 0.72f, 0.76f}, {1.00f, 0.90f, 0.40f}},
    {{0.34f, 0.40f, 0.20f}, {0.18f, 0.18f, 0.16f}, {1.00f, 0.45f, 0.15f}},
    {{0.88f, 0.89f, 0.90f}, {0.15f, 0.55f, 0.75f}, {0.30f, 1.00f, 0.90f}},
    {{0.12f, 0.12f, 0.13f}, {0.95f, 0.50f, 0.08f}, {1.00f, 0.20f, 0.20f}},
};

}  // namespace

namespace {

std::shared_ptr<Texture> MakeRobotSkin(int index, int size) {
  constexpr int kRobotSkinCount = TextureGenerator::kRobotSkinCount;
  size = std::max(size, 8);
  // The second modulo brings negative indices into range, since % keeps the sign in C++: -1 gives
  // -1, then 4; 7 gives 2. RobotSkin repeats this and the minimum size in its key, so the two must
  // change together.
  index = ((index % kRobotSkinCount) + kRobotSkinCount) % kRobotSkinCount;
  const SkinScheme& s = kSchemes[index];
  Bitmap b(size, size);
  // At size 128 a cell is 16 pixels, giving 8 by 8 panels. The minimum of 2 matters for small
  // sizes, where a cell of 1 would make every pixel a seam.
  const int cell = std::max(size / 8, 2);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int cx = x / cell, cy = y / cell;
      const int lx = x % cell, ly = y % cell;
      // Panel seams, a trim band across the middle rows and small lights on a few panels.
      glm::vec3 c = s.plate * (0.85f + 0.3f * Hash(cx, cy, index));
      // At size 128 these two rows cover y 48 to 79. The offset seed gives the trim its own
      // shading, unrelated to the plates'.
      if (cy == 3 || cy == 4) c = s.trim * (0.9f + 0.1f * Hash(cx, cy, index + 7));
      const bool seam = lx == 0 || ly == 0;
      if (seam) c *= 0.45f;
      // Hashing the cell, not the pixel, lights a whole panel's lamp or none, on roughly 18% of
      // panels. With a 16 pixel cell the lamp spans 6 to 9 on both axes; cells under 5 pixels have
      // no whole number between the bounds, so they show no lamp.
      const bool lamp = Hash(cx, cy, 31 + index) > 0.82f && lx > cell / 3 && lx < cell * 2 / 3 &&
                        ly > cell / 3 && ly < cell * 2 / 3;
      if (lamp) c = s.light;
      // One value added to all three channels gives grain of at most 0.02 either way without
      // shifting the hue. ToPixel clamps whatever leaves the range.
      c += glm::vec3(0.04f * (Hash(x, y, 99) - 0.5f));
      b.Set(x, y, ToPixel(c));
    }
  }
  return Texture::Create("RobotSkin" + std::to_string(index), std::move(b));
}

std::shared_ptr<Texture> MakeDamagedSkin(int size) {
  size = std::max(size, 8);
  Bitmap b(size, size);
  const int cell = std::max(size / 8, 2);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int cx = x / cell, cy = y / cell;
      glm::vec3 c = glm::vec3(0.16f, 0.14f, 0.13f) * (0.7f + 0.6f * Hash(cx, cy, 5));
      if (x % cell == 0 || y % cell == 0) c *= 0.4f;
      // Diagonal cracks glowing red-orange, broken up by noise.
      const int d1 = (x + y * 2) % (cell * 3), d2 = (x * 3 - y + size * 3) % (cell * 4);
      if ((d1 == 0 || d2 == 0) && Hash(x / 2, y / 2, 17) > 0.35f)
        c = glm::vec3(1.f, 0.30f + 0.3f * Hash(x, y, 3), 0.05f);
      // Drawn last so that soot covers cracks as well as plates; dividing by 3 makes it fall in
      // blocks of 3 by 3 pixels.
      if (Hash(x / 3, y / 3, 23) > 0.93f) c = glm::vec3(0.05f);  // soot
      b.Set(x, y, ToPixel(c));
    }
  }
  return Texture::Create("DamagedSkin", std::move(b));
}

std::shared_ptr<Texture> MakeGround(int size) {
  size = std::max(size, 8);
  Bitmap b(size, size);
  const int tile = std::max(size / 4, 2);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Fine grain per pixel plus one shade per tile, together lightening the base by less than
      // 0.14.
      const float n = Hash(x, y, 41) * 0.08f + Hash(x / tile, y / tile, 43) * 0.06f;
      glm::vec3 c = glm::vec3(0.42f, 0.42f, 0.40f) + n;
      // Joints run along only the left and top of a tile, so repeats of the texture meet at a
      // single joint line, not a double one.
      if (x % tile == 0 || y % tile == 0) c = glm::vec3(0.30f, 0.30f, 0.29f);
      b.Set(x, y, ToPixel(c));
    }
  }
  return Texture::Create("Ground", std::move(b));
}

// Where a window sits in its bay of the facade; the day texture and the lit-window map share it.
bool InWindow(int lx, int ly, int bay) {
  // For a bay of 32 pixels this is x 6 to 25 and y 8 to 26, with wall left on all four sides.
  return lx >= bay / 5 && lx < bay - bay / 5 && ly >= bay / 4 && ly < bay - bay / 6;
}

std::shared_ptr<Texture> MakeBuilding(int size) {
  size = std::max(size, 8);
  Bitmap b(size, size);
  const int bay = std::max(size / 4, 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int bx = x / bay, by = y / bay;
      glm::vec3 c = glm::vec3(0.62f, 0.60f, 0.56f) + 0.05f * Hash(x, y, 61);
      const bool window = InWindow(x % bay, y % bay, bay);
      if (window) {
        // Some windows lit, most dark glass.
        c = Hash(bx, by, 67) > 0.7f ? glm::vec3(0.95f, 0.85f, 0.55f)
                                    : glm::vec3(0.16f, 0.22f, 0.30f) + 0.1f * Hash(bx, by, 71);
      }
      b.Set(x, y, ToPixel(c));
    }
  }
  return Texture::Create("Building", std::move(b));
}

// The windows of Building that are lit in the evening (those lit by day and as many again),
// white to a dimmer grey, the rest black: the facade's emission map.
std::shared_ptr<Texture> MakeBuildingWindows(int size) {
  size = std::max(size, 8);
  Bitmap b(size, size);
  const int bay = std::max(size / 4, 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int bx = x / bay, by = y / bay;
      const bool window = InWindow(x % bay, y % bay, bay);
      // The seed and bay size match MakeBuilding, so the lower threshold only adds windows: a bay
      // hashing to 0.8 is lit in both, one at 0.5 only here.
      const bool lit = window && Hash(bx, by, 67) > 0.4f;
      b.Set(x, y, ToPixel(glm::vec3(lit ? 0.7f + 0.3f * Hash(bx, by, 73) : 0.f)));
    }
  }
  return Texture::Create("BuildingWindows", std::move(b));
}

namespace {

// A round, clamped sprite: `pixel(dx, dy, d)` gives each pixel from its offset from the centre
// (-1..1 on each axis) and that offset's length.
template <typename PixelAt>
std::shared_ptr<Texture> Radial(const char* name, int size, PixelAt pixel) {
  Bitmap b(size, size);
  const float r = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The half pixel samples pixel centres and keeps the sprite symmetric: at size 64 the
      // outermost offsets are -0.984 and 0.984. Size must be above zero, which the callers'
      // minimums ensure.
      const float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
      b.Set(x, y, pixel(dx, dy, std::sqrt(dx * dx + dy * dy)));
    }
  }
  auto t = Texture::Create(name, std::move(b));
  // Clamping stops filtering at one edge from blending in pixels of the opposite edge.
  t->wrap = Texture::Wrap::Clamp;
  return t;
}

}  // namespace

std::shared_ptr<Texture> MakeSoftDot(int size) {
  return Radial("SoftDot", std::max(size, 4), [](float, float, float d) {
    // Squaring steepens the fall near the centre and eases it out at the rim: halfway out, alpha
    // is 0.25. The corners lie beyond distance 1 and clamp to 0.
    const float a = std::clamp(1.f - d, 0.f, 1.f);
    return ToPixel(glm::vec3(1.f), a * a);
  });
}

std::shared_ptr<Texture> MakeScorch(int size) {
  return Radial("Scorch", std::max(size, 8), [](float dx, float dy, float d) {
    // The edge wavers with the angle, so the mark reads as burnt, not as a painted disc.
    const float angle = std::atan2(dy, dx);
    // Whole multiples of the angle make the outline join up where atan2 jumps from pi to -pi. The
    // edge stays between 0.62 and 0.94, so the mark fades out inside the square and d / edge never
    // divides by zero.
    const float edge = 0.78f + 0.1f * std::sin(angle * 5.f) + 0.06f * std::sin(angle * 11.f + 1.f);
    const float a = std::clamp((edge - d) / 0.35f, 0.f, 1.f);
    const float soot = 0.06f + 0.1f * std::clamp(d / edge, 0.f, 1.f);
    return ToPixel(glm::vec3(soot, soot * 0.9f, soot * 0.8f), a);
  });
}

std::shared_ptr<Texture> MakeSoftRing(int size) {
  return Radial("SoftRing", std::max(size, 8), [](float, float, float d) {
    // Alpha peaks at distance 0.82 and reaches 0 at 0.66 and 0.98, just inside the square's sides.
    // At 0.90 it is 0.5, squared to 0.25.
    const float a = std::clamp(1.f - std::abs(d - 0.82f) / 0.16f, 0.f, 1.f);
    return ToPixel(glm::vec3(1.f), a * a);
  });
}

// Generated once per process: scene loads (and headless runs) reuse the same pixels, and the
// GPU cache keeps the upload of a texture it has seen.
std::shared_ptr<Texture> Cached(const std::string& key,
                                const std::function<std::shared_ptr<Texture>()>& make) {
  static std::map<std::string, std::shared_ptr<Texture>> cache;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // make() finishes before anything is inserted, so an exception from it leaves no entry behind.
  // The map's own reference keeps a texture alive when no caller holds it.
  return cache.emplace(key, make()).first->second;
}

}  // namespace

std::shared_ptr<Texture> TextureGenerator::RobotSkin(int index, int size) {
  // Index and size enter the key already normalised, so skins 7 and 2 share one entry. Capturing
  // by reference is enough because Cached runs the lambda before it returns.
  return Cached(
      "RobotSkin/" +
          std::to_string(((index % kRobotSkinCount) + kRobotSkinCount) % kRobotSkinCount) + "/" +
          std::to_string(std::max(size, 8)),
      [&] { return MakeRobotSkin(index, size); });
}

std::shared_ptr<Texture> TextureGenerator::DamagedSkin(int size) {
  return Cached("DamagedSkin/" + std::to_string(size), [&] { return MakeDamagedSkin(size); });
}

std::shared_ptr<Texture> TextureGenerator::Ground(int size) {
  return Cached("Ground/" + std::to_string(size), [&] { return MakeGround(size); });
}

std::shared_ptr<Texture> TextureGenerator::Building(int size) {
  return Cached("Building/" + std::to_string(size), [&] { return MakeBuilding(size); });
}

std::shared_ptr<Texture> TextureGenerator::BuildingWindows(int size) {
  return Cached("BuildingWindows/" + std::to_string(size),
                [&] { return MakeBuildingWindows(size); });
}

std::shared_ptr<Texture> TextureGenerator::SoftDot(int size) {
  return Cached("SoftDot/" + std::to_string(size), [&] { return MakeSoftDot(size); });
}

std::shared_ptr<Texture> TextureGenerator::Scorch(int size) {
  return Cached("Scorch/" + std::to_string(size), [&] { return MakeScorch(size); });
}

std::shared_ptr<Texture> TextureGenerator::SoftRing(int size) {
  return Cached("SoftRing/" + std::to_string(size), [&] { return MakeSoftRing(size); });
}

std::shared_ptr<Texture> TextureGenerator::White() {
  static const std::shared_ptr<Texture> white = [] {
    auto t = Texture::Create("White", Bitmap(1, 1, {255, 255, 255, 255}));
    t->filter = Texture::Filter::Nearest;
    return t;
  }();
  return white;
}

}  // namespace engine
