/*
 * Draws the interface's pictures from distance functions into one texture and records where each
 * picture lies. Recipes lists a name and a distance function for each, with optional opacity and
 * shade functions. Get turns a picture's index in that list into a grid cell twice: at once for
 * the texture coordinates, and later, when the pixels are wanted, for Rasterise to fill the same
 * cell. The list is built once and moved into the drawing callback, so both passes see the same
 * order.
 */
#include "platform/render/IconAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

#include "platform/render/VectorShape.h"
#include "platform/ui/UiStyle.h"

namespace engine {

namespace {

using glm::vec2;
using namespace shape;

// A picture in unit coordinates: x and y in -1..1, +y up. `distance` is the shape (negative
// inside, in units); `alpha` and `shade` scale the opacity and the grey level inside it.
struct Recipe {
  // The key in IconAtlas::regions, so two recipes with one name would leave only the later one
  // reachable.
  std::string name;
  std::function<float(vec2)> distance;
  // Null means fully opaque inside the shape. The result is clamped to 0..1 and multiplied by the
  // edge coverage.
  std::function<float(vec2)> alpha;
  // Null means white, which takes a tint unchanged.
  std::function<float(vec2)> shade;
  float border = 0.f;  // sliced border, in texels of the region
};

// Turns the point counterclockwise, so a shape sampled at the turned point appears turned
// clockwise by the same angle. With 90 degrees the point (0.4, 0) becomes (0, 0.4), so what was
// drawn at the top shows up on the right.
vec2 Rotate(vec2 p, float degrees) {
  const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Samples the half shape at the point and at its reflection across x = 0, so a part drawn on the
// right gets a twin on the left.
float Mirrored(vec2 p, const std::function<float(vec2)>& half) {
  return Union(half(p), half({-p.x, p.y}));
}

// Gives 2 * points corners, alternating between outer and inner radius. The first is at 90
// degrees, so one tip points straight up; with 5 points the corners are 36 degrees apart.
std::vector<vec2> Star(int points, float outer, float inner) {
  std::vector<vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    const float a = glm::half_pi<float>() + glm::pi<float>() * i / points;
    const float r = i % 2 ? inner : outer;
    v.push_back(r * vec2(std::cos(a), std::sin(a)));
  }
  return v;
}

// Two chevrons, the lower one being the upper moved down by 0.55.
float Fly(vec2 p) {
  const float w = 0.12f;
  return Union(
      {Segment(p, {-0.6f, 0.05f}, {0.f, 0.62f}, w), Segment(p, {0.f, 0.62f}, {0.6f, 0.05f}, w),
       Segment(p, {-0.6f, -0.5f}, {0.f, 0.07f}, w), Segment(p, {0.f, 0.07f}, {0.6f, -0.5f}, w)});
}

float Fire(vec2 p) {
  float d = Box(p, {0.f, -0.78f}, {0.75f, 0.08f}, 0.05f);
  for (float x : {-0.46f, 0.f, 0.46f})
    d = Union({d, Box(p, {x, -0.2f}, {0.14f, 0.4f}, 0.04f), Circle(p, {x, 0.2f}, 0.14f),
               Polygon(p, {{x - 0.14f, 0.2f}, {x + 0.14f, 0.2f}, {x, 0.62f}})});
  return d;
}

// Drawn upright, then sampled through a 45 degree turn, which tips the nose to the upper right.
// The window is cut last, from the joined shape, so no part can fill it in again.
float Rocket(vec2 q) {
  const vec2 p = Rotate(q, 45.f);
  const float body = Box(p, {0.f, -0.05f}, {0.2f, 0.45f}, 0.06f);
  const float nose = Polygon(p, {{-0.2f, 0.38f}, {0.2f, 0.38f}, {0.f, 0.85f}});
  const float fins = Mirrored(p, [](vec2 r) {
    return Polygon(r, {{0.18f, -0.1f}, {0.48f, -0.55f}, {0.48f, -0.72f}, {0.18f, -0.5f}});
  });
  const float flame = Polygon(p, {{-0.13f, -0.58f}, {0.13f, -0.58f}, {0.f, -0.95f}});
  return Subtract(Union({body, nose, fins, flame}), Circle(p, {0.f, 0.18f}, 0.08f));
}

float Gun(vec2 p) {
  // Starts far outside any shape, so the first Union simply takes the first barrel.
  float barrels = 1e9f;
  for (float y : {0.3f, 0.1f}) barrels = Union(barrels, Box(p, {0.22f, y}, {0.62f, 0.07f}, 0.05f));
  const float body = Box(p, {-0.35f, 0.15f}, {0.35f, 0.27f}, 0.08f);
  const float grip =
      Polygon(p, {{-0.62f, -0.05f}, {-0.3f, -0.05f}, {-0.42f, -0.72f}, {-0.74f, -0.72f}});
  const float guard = Arc(p, {-0.16f, -0.1f}, 0.2f, 0.05f, glm::pi<float>(), glm::pi<float>());
  return Union({barrels, body, grip, guard});
}

float ShieldShape(vec2 p) {
  return Polygon(p, {{-0.66f, 0.72f},
                     {0.f, 0.88f},
                     {0.66f, 0.72f},
                     {0.6f, 0.05f},
                     {0.f, -0.88f},
                     {-0.6f, 0.05f}});
}

// Sampling at p * k shrinks the shape by k, and dividing the result by k brings distances back to
// units, which keeps edge smoothing and line width right. The corner at x = 0.66 lands at 0.6 in
// the outline and about 0.41 in the filling. Taking abs of a distance and subtracting 0.07 leaves
// a band reaching 0.07 to each side of the edge.
float Shield(vec2 p) {
  // An outline with the same shape, smaller, filled inside it.
  return Union(std::abs(ShieldShape(p * 1.1f) / 1.1f) - 0.07f, ShieldShape(p * 1.6f) / 1.6f);
}

float PickUp(vec2 p) {
  const float w = 0.11f;
  return Union(
      {Segment(p, {0.f, -0.3f}, {0.f, 0.62f}, w), Segment(p, {-0.36f, 0.28f}, {0.f, 0.64f}, w),
       Segment(p, {0.36f, 0.28f}, {0.f, 0.64f}, w), Box(p, {0.f, -0.68f}, {0.66f, 0.11f}, 0.08f)});
}

float Punch(vec2 p) {
  float fist = Box(p, {0.f, -0.2f}, {0.55f, 0.42f}, 0.2f);
  for (float x : {-0.39f, -0.13f, 0.13f, 0.39f}) fist = Union(fist, Circle(p, {x, 0.25f}, 0.16f));
  // The cuts between the fingers lie midway between knuckles: -0.26 is halfway from -0.39 to
  // -0.13.
  for (float x : {-0.26f, 0.f, 0.26f})
    fist = Subtract(fist, Segment(p, {x, 0.5f}, {x, 0.1f}, 0.025f));
  const float thumb = Box(p, {-0.12f, -0.08f}, {0.42f, 0.1f}, 0.1f);
  // Only a band along the thumb's edge is removed, so the thumb shows as an outline and its inside
  // stays filled.
  fist = Subtract(fist, std::abs(thumb) - 0.03f);
  // Motion lines above the fist.
  for (float x : {-0.35f, 0.f, 0.35f})
    fist = Union(fist, Segment(p, {x, 0.62f}, {x, 0.85f}, 0.05f));
  return fist;
}

float Pause(vec2 p) {
  return Union(Box(p, {-0.28f, 0.f}, {0.15f, 0.6f}, 0.06f),
               Box(p, {0.28f, 0.f}, {0.15f, 0.6f}, 0.06f));
}

// The ring and star are cut right through to transparent, so they take the colour of whatever lies
// behind the coin.
float Coin(vec2 p) {
  float d = Circle(p, {0.f, 0.f}, 0.88f);
  d = Subtract(d, Ring(p, {0.f, 0.f}, 0.66f, 0.06f));
  return Subtract(d, Polygon(p, Star(5, 0.42f, 0.18f)));
}

// The triangle's top corners sit on the circles' edges, so the outline runs on without a step: at
// y = 0.12 each circle reaches about 0.357 from its centre, and 0.33 + 0.357 is close to 0.69.
float Health(vec2 p) {
  return Union({Circle(p, {-0.33f, 0.25f}, 0.38f), Circle(p, {0.33f, 0.25f}, 0.38f),
                Polygon(p, {{-0.69f, 0.12f}, {0.69f, 0.12f}, {0.f, -0.78f}})});
}

float Timer(vec2 p) {
  return Union({Ring(p, {0.f, -0.08f}, 0.7f, 0.1f), Segment(p, {0.f, -0.08f}, {0.f, 0.38f}, 0.08f),
                Segment(p, {0.f, -0.08f}, {0.3f, -0.08f}, 0.08f),
                Box(p, {0.f, 0.8f}, {0.16f, 0.08f}, 0.03f)});
}

float Stamina(vec2 p) {
  return Polygon(p, {{0.18f, 0.92f},
                     {-0.52f, -0.08f},
                     {-0.06f, -0.08f},
                     {-0.22f, -0.92f},
                     {0.52f, 0.14f},
                     {0.06f, 0.14f}});
}

float Home(vec2 p) {
  const float roof = Polygon(p, {{-0.85f, 0.05f}, {0.f, 0.8f}, {0.85f, 0.05f}});
  const float house = Box(p, {0.f, -0.4f}, {0.58f, 0.46f}, 0.04f);
  // The door reaches down to -0.88, just past the house's bottom at -0.86, so the opening cuts
  // through the lower edge and leaves no thin line there.
  return Subtract(Union(roof, house), Box(p, {0.f, -0.56f}, {0.15f, 0.32f}, 0.04f));
}

float Restart(vec2 p) {
  // The arc sweeps 5 of the circle's 6.28 radians, leaving a gap; the arrowhead sits by the end at
  // angle 0.9.
  const float arc = Arc(p, {0.f, 0.f}, 0.58f, 0.11f, 0.9f, 5.f);
  const float head = Polygon(p, {{0.12f, 0.6f}, {0.62f, 0.98f}, {0.66f, 0.3f}});
  return Union(arc, head);
}

float Next(vec2 p) {
  // The triangles overlap by 0.04 around x = 0, so they read as one joined picture.
  return Union(Polygon(p, {{-0.75f, -0.6f}, {-0.75f, 0.6f}, {0.02f, 0.f}}),
               Polygon(p, {{-0.02f, -0.6f}, {-0.02f, 0.6f}, {0.75f, 0.f}}));
}

float Play(vec2 p) { return Polygon(p, {{-0.45f, -0.72f}, {-0.45f, 0.72f}, {0.72f, 0.f}}); }

float Video(vec2 p) {
  return Union(Box(p, {-0.18f, 0.f}, {0.55f, 0.45f}, 0.12f),
               Polygon(p, {{0.3f, 0.f}, {0.88f, 0.42f}, {0.88f, -0.42f}}));
}

float Back(vec2 p) {
  const float w = 0.11f;
  return Union({Segment(p, {-0.6f, 0.f}, {0.66f, 0.f}, w),
                Segment(p, {-0.6f, 0.f}, {-0.14f, 0.46f}, w),
                Segment(p, {-0.6f, 0.f}, {-0.14f, -0.46f}, w)});
}

float Close(vec2 p) {
  return Union(Segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.13f),
               Segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.13f));
}

float Settings(vec2 p) {
  float d = Circle(p, {0.f, 0.f}, 0.58f);
  // The point is turned, not the tooth, so one box serves all eight. Each tooth starts at 0.48
  // from the centre, inside the disc's 0.58, and so joins it without a gap.
  for (int k = 0; k < 8; ++k)
    d = Union(d, Box(Rotate(p, k * 45.f), {0.f, 0.68f}, {0.14f, 0.2f}, 0.04f));
  return Subtract(d, Circle(p, {0.f, 0.f}, 0.24f));
}

float Lock(vec2 p) {
  const float body = Box(p, {0.f, -0.32f}, {0.56f, 0.44f}, 0.1f);
  // The legs run down to y = 0, below the body's top at 0.12, which joins the shackle to the body.
  const float shackle = Union({Arc(p, {0.f, 0.2f}, 0.34f, 0.1f, 0.f, glm::pi<float>()),
                               Segment(p, {-0.34f, 0.2f}, {-0.34f, 0.f}, 0.1f),
                               Segment(p, {0.34f, 0.2f}, {0.34f, 0.f}, 0.1f)});
  return Subtract(Union(body, shackle),
                  Union(Circle(p, {0.f, -0.24f}, 0.11f), Box(p, {0.f, -0.42f}, {0.05f, 0.16f})));
}

float StarIcon(vec2 p) { return Polygon(p, Star(5, 0.9f, 0.38f)); }

float Sound(vec2 p) {
  const float speaker = Polygon(p, {{-0.75f, -0.25f},
                                    {-0.75f, 0.25f},
                                    {-0.4f, 0.25f},
                                    {0.f, 0.62f},
                                    {0.f, -0.62f},
                                    {-0.4f, -0.25f}});
  // Starting at -0.8 and sweeping 1.6 radians centres both waves on the +x axis.
  return Union({speaker, Arc(p, {0.f, 0.f}, 0.36f, 0.07f, -0.8f, 1.6f),
                Arc(p, {0.f, 0.f}, 0.66f, 0.07f, -0.8f, 1.6f)});
}

float Music(vec2 p) {
  return Union({Circle(p, {-0.32f, -0.52f}, 0.24f), Circle(p, {0.44f, -0.38f}, 0.24f),
                Segment(p, {-0.1f, -0.52f}, {-0.1f, 0.6f}, 0.07f),
                Segment(p, {0.66f, -0.38f}, {0.66f, 0.74f}, 0.07f),
                Segment(p, {-0.1f, 0.6f}, {0.66f, 0.74f}, 0.12f)});
}

float Crosshair(vec2 p) {
  float d = Union(Ring(p, {0.f, 0.f}, 0.55f, 0.055f), Circle(p, {0.f, 0.f}, 0.08f));
  for (vec2 dir : {vec2(1, 0), vec2(-1, 0), vec2(0, 1), vec2(0, -1)})
    d = Union(d, Segment(p, dir * 0.3f, dir * 0.9f, 0.055f));
  return d;
}

// Four short ticks round the centre, pointing in: a round got home.
float HitMarker(vec2 p) {
  float d = 1e9f;
  for (vec2 s : {vec2(1, 1), vec2(-1, 1), vec2(1, -1), vec2(-1, -1)})
    d = Union(d, Segment(p, s * 0.3f, s * 0.75f, 0.09f));
  return d;
}

// A bold chevron pointing up (+y), turned for the other edges of the screen.
float DamageArrowUp(vec2 p) {
  return Union(Segment(p, {-0.7f, -0.3f}, {0.f, 0.4f}, 0.17f),
               Segment(p, {0.7f, -0.3f}, {0.f, 0.4f}, 0.17f));
}

float TargetLock(vec2 p) {
  float d = 1e9f;
  for (vec2 s : {vec2(1, 1), vec2(-1, 1), vec2(1, -1), vec2(-1, -1)}) {
    const vec2 c = s * 0.82f;
    d = Union(
        {d, Segment(p, c, {s.x * 0.4f, c.y}, 0.07f), Segment(p, c, {c.x, s.y * 0.4f}, 0.07f)});
  }
  return d;
}

// The start angles 0.3 and 3.44 are about pi apart, so the second arc is the first turned by half
// a circle.
float Scanner(vec2 p) {
  return Union(Arc(p, {0.f, 0.f}, 0.78f, 0.06f, 0.3f, 1.9f),
               Arc(p, {0.f, 0.f}, 0.78f, 0.06f, 3.44f, 1.9f));
}

float Enemy(vec2 p) {
  // A head and shoulders: the enemy counter.
  return Union(Circle(p, {0.f, 0.35f}, 0.34f), Box(p, {0.f, -0.55f}, {0.62f, 0.38f}, 0.3f));
}

// --- Sprites (stretched; sliced ones keep their border).
float Rounded(vec2 p, float radiusUnits) { return Box(p, {0.f, 0.f}, {1.f, 1.f}, radiusUnits); }

// A recipe's position here decides its cell: index 8 is the first cell of the second row. Adding
// one may add a row and so change the texture's height, which is safe because Get works out the
// coordinates from the list itself.
std::vector<Recipe> Recipes() {
  // Takes a plain function pointer, so lambdas passed to it must not capture anything.
  auto icon = [](const char* name, float (*f)(vec2)) {
    return Recipe{UiStyle::Icon(name), f, nullptr, nullptr, 0.f};
  };
  // The picture area is 128 - 2 * 4 = 120 texels wide and spans 2 units, so one texel is 1/60 of a
  // unit.
  const float inner = IconAtlas::kCell - 2 * IconAtlas::kPad;
  const float perTexel = 2.f / inner;  // units per texel
  std::vector<Recipe> r = {
      icon("fly", Fly),
      icon("fire", Fire),
      icon("rocket", Rocket),
      icon("gun", Gun),
      icon("shield", Shield),
      icon("pickup", PickUp),
      icon("punch", Punch),
      icon("pause", Pause),
      icon("coin", Coin),
      icon("health", Health),
      icon("timer", Timer),
      icon("stamina", Stamina),
      icon("home", Home),
      icon("restart", Restart),
      icon("next", Next),
      icon("play", Play),
      icon("video", Video),
      icon("back", Back),
      icon("forward",
           [](vec2 p) {
             return Back({-p.x, p.y});
           }),
      icon("close", Close),
      icon("settings", Settings),
      icon("lock", Lock),
      icon("star", StarIcon),
      icon("sound", Sound),
      icon("music", Music),
      icon("crosshair", Crosshair),
      icon("hit_marker", HitMarker),
      icon("damage_up", DamageArrowUp),
      icon("damage_right", [](vec2 p) { return DamageArrowUp(Rotate(p, 90.f)); }),
      icon("damage_down",
           [](vec2 p) {
             return DamageArrowUp({p.x, -p.y});
           }),
      icon("damage_left", [](vec2 p) { return DamageArrowUp(Rotate(p, -90.f)); }),
      icon("target_lock", TargetLock),
      icon("scanner", Scanner),
      icon("enemy", Enemy),
  };
  // Rounded corners of 22 texels, or about 0.37 units. The 26 texel border of the sprites using it
  // is wider, so the curve stays inside the part that is not stretched.
  const float corner = 22.f * perTexel;
  r.push_back({UiStyle::kPanelSprite, [corner](vec2 p) { return Rounded(p, corner); }, nullptr,
               nullptr, 26.f});
  // The shade is 1 at p.y = 1 and falls evenly to kButtonShadeBottom at p.y = -1.
  r.push_back(
      {UiStyle::kButtonSprite, [corner](vec2 p) { return Rounded(p, corner); }, nullptr,
       // Lighter at the top, darker at the bottom: a soft bevel under the tint.
       [](vec2 p) { return 1.f - (1.f - UiStyle::kButtonShadeBottom) * (1.f - p.y) * 0.5f; },
       26.f});
  // A radius of 0.9 units is 54 texels, which the 56 texel border just covers. That leaves 120 - 2
  // * 56 = 8 texels in the middle to stretch.
  r.push_back(
      {UiStyle::kBarSprite, [](vec2 p) { return Rounded(p, 0.9f); }, nullptr, nullptr, 56.f});
  r.push_back({UiStyle::kFrameSprite,
               [corner, perTexel](vec2 p) {
                 const float d = Rounded(p, corner);
                 // Keeps the points whose depth inside the edge is between 0 and 6 texels: a
                 // hollow frame lying wholly within the panel's outline.
                 return std::abs(d + 3.f * perTexel) - 3.f * perTexel;
               },
               nullptr, nullptr, 26.f});
  r.push_back({UiStyle::kStickBaseSprite,
               [](vec2 p) {
                 return Circle(p, {0.f, 0.f}, 0.98f);
               },
               [perTexel](vec2 p) {
                 // A solid ring and four faint arrows over a see-through disc, edges smoothed
                 // over one texel.
                 auto inside = [perTexel](float d) {
                   // Turns a distance into 0..1 across one texel: half a texel inside gives 1, the
                   // edge itself 0.5, half a texel outside 0.
                   return std::clamp(0.5f - d / perTexel, 0.f, 1.f);
                 };
                 float arrows = 1e9f;
                 for (int k = 0; k < 4; ++k)
                   arrows = Union(arrows, Polygon(Rotate(p, k * 90.f),
                                                  {{-0.12f, 0.62f}, {0.12f, 0.62f}, {0.f, 0.76f}}));
                 // Opacity is 0.28 on the disc and 0.7 on the arrows; the next line raises it to 1
                 // on the ring, whatever it was before.
                 const float base = 0.28f + (0.7f - 0.28f) * inside(arrows);
                 return base + (1.f - base) * inside(Ring(p, {0.f, 0.f}, 0.9f, 0.06f));
               },
               nullptr, 0.f});
  r.push_back({UiStyle::kStickKnobSprite,
               [](vec2 p) {
                 return Circle(p, {0.f, 0.f}, 0.96f);
               },
               nullptr,
               [](vec2 p) {
                 // A dome: lighter towards the top left.
                 return std::clamp(1.f - 0.25f * glm::length(p - vec2(-0.35f, 0.35f)), 0.7f, 1.f);
               },
               0.f});
  // The distance is constant and deep inside, so the whole cell is covered and the alpha function
  // alone makes the picture.
  r.push_back({UiStyle::kGlowSprite, [](vec2) { return -1.f; },
               [](vec2 p) {
                 // Mixes square and round distance from the centre, so the glow follows the edges
                 // with softened corners. Below 0.55 it is clear, and squaring makes it rise
                 // gently: 0.775 gives t = 0.5 and an alpha of 0.25. It reaches 1 at the middle of
                 // each edge.
                 const float e =
                     std::max(std::abs(p.x), std::abs(p.y)) * 0.6f + glm::length(p) * 0.4f;
                 const float t = std::clamp((e - 0.55f) / 0.45f, 0.f, 1.f);
                 return t * t;
               },
               nullptr, 0.f});
  return r;
}

// Fills one cell's picture area and leaves its padding untouched. cellX and cellY are the cell's
// top left texel in the atlas.
void Rasterise(const Recipe& recipe, Bitmap& atlas, int cellX, int cellY) {
  const int inner = IconAtlas::kCell - 2 * IconAtlas::kPad;
  const float half = inner * 0.5f;
  const int x0 = cellX + IconAtlas::kPad, y0 = cellY + IconAtlas::kPad;
  for (int y = 0; y < inner; ++y)
    for (int x = 0; x < inner; ++x) {
      // Samples at texel centres, with rows running down while y runs up: texel (0, 0) is at about
      // (-0.992, 0.992).
      const vec2 p{(x + 0.5f - half) / half, (half - (y + 0.5f)) / half};
      // Multiplying by half turns units into texels, so the edge fades over one texel. This relies
      // on the recipe returning a distance in units; a wrongly scaled one would give a blurred or
      // jagged edge.
      const float coverage = std::clamp(0.5f - recipe.distance(p) * half, 0.f, 1.f);
      const float a = coverage * (recipe.alpha ? std::clamp(recipe.alpha(p), 0.f, 1.f) : 1.f);
      const float g = recipe.shade ? std::clamp(recipe.shade(p), 0.f, 1.f) : 1.f;
      // Adding 0.5 rounds to nearest, since the cast alone would cut the fraction off.
      const auto grey = static_cast<std::uint8_t>(g * 255.f + 0.5f);
      atlas.Set(x0 + x, y0 + y, {grey, grey, grey, static_cast<std::uint8_t>(a * 255.f + 0.5f)});
    }
}

}  // namespace

// The static local is initialised once, even if several threads arrive together, and lasts until
// the program ends. It holds the texture, so GpuCache::Sweep never sees that one as expired.
const IconAtlas& IconAtlas::Get() {
  static const IconAtlas atlas = [] {
    IconAtlas a;
    std::vector<Recipe> recipes = Recipes();
    constexpr int kColumns = 8;
    // Rounds up so a part-filled last row still gets its space: 41 recipes need (41 + 7) / 8 = 6
    // rows.
    const int rows = (static_cast<int>(recipes.size()) + kColumns - 1) / kColumns;
    const int width = kColumns * kCell, height = rows * kCell;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // This loop must finish before the recipes are moved into the drawing callback below, which
    // leaves the vector here without them.
    for (std::size_t i = 0; i < recipes.size(); ++i) {
      const int cx = static_cast<int>(i % kColumns) * kCell,
                cy = static_cast<int>(i / kColumns) * kCell;
      Sprite s;
      // Coordinates leave out the padding, and v grows downwards with the rows. In an atlas of
      // 1024 by 768, index 8 starts at (4 / 1024, 132 / 768).
      s.uvMin = {(cx + kPad) / w, (cy + kPad) / h};
      s.uvMax = {(cx + kCell - kPad) / w, (cy + kCell - kPad) / h};
      s.border = glm::vec4(recipes[i].border);
      a.regions[recipes[i].name] = s;
    }
    // 3 MB of pixels that only a window shows: drawn when the renderer first uploads them.
    a.texture = Texture::CreateDrawnOnUse(
        "ui_atlas", width, height, [recipes = std::move(recipes), pixelsWide = width, pixelsHigh = height] {
          // Clear but white: filtering across a picture's edge then mixes in white, where black
          // would leave a dark fringe.
          Bitmap pixels(pixelsWide, pixelsHigh, {255, 255, 255, 0});
          // The cell sums must stay the same as in the loop that set the regions, or names would
          // show the wrong pictures.
          for (std::size_t i = 0; i < recipes.size(); ++i)
            Rasterise(recipes[i], pixels, static_cast<int>(i % kColumns) * kCell,
                      static_cast<int>(i / kColumns) * kCell);
          return pixels;
        });
    a.texture->wrap = Texture::Wrap::Clamp;
    // Every region shares the one texture, which can only be filled in now that it exists.
    for (auto& [name, s] : a.regions) s.texture = a.texture;
    return a;
  }();
  return atlas;
}

}  // namespace engine
