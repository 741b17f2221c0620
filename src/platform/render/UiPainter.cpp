/*
 * Turns the active canvases into textured quads and triangles for one frame. Draw stores the batch
 * and cache for the helpers, collects the items of a canvas, sends them to DrawImage or DrawText,
 * and finishes with the focus frame and the ads. Canvas coordinates have y upward and are
 * multiplied by the scale just before they become vertices, while texture v runs downward. The
 * helpers depend on state Draw sets up, so they work only between the batch's Begin and End.
 */
#include "platform/render/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <optional>
#include <set>

#include "platform/core/Log.h"
#include "platform/render/GpuCache.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextureGenerator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

using V = SpriteBatch::Vertex;

// Texture coordinates of a canvas point inside rect (rows of a picture run top to bottom).
glm::vec2 UvIn(const UiRect& rect, glm::vec2 p) {
  // The floor avoids dividing by zero for a rect without width or height.
  const float w = std::max(rect.width(), 1e-6f), h = std::max(rect.height(), 1e-6f);
  // The bottom edge maps to v = 1 and the top edge to v = 0.
  return {(p.x - rect.min.x) / w, 1.f - (p.y - rect.min.y) / h};
}

// A 0..1 coordinate of the picture to the texture coordinate inside the sprite's region.
glm::vec2 InRegion(const Sprite& s, glm::vec2 uv) { return s.uvMin + (s.uvMax - s.uvMin) * uv; }

// Where the ray from c at angle a (radians, counter-clockwise from +x) leaves rect.
glm::vec2 OnEdge(const UiRect& rect, glm::vec2 c, float a) {
  // The nearest side the ray heads for is where it leaves. From the centre of a 100 by 50 rect at
  // 45 degrees, the right side is 70.7 away and the top 35.4, so it leaves at (75, 50).
  const glm::vec2 d{std::cos(a), std::sin(a)};
  float t = std::numeric_limits<float>::max();
  // Nearly zero components are skipped. The float cosine of 90 degrees is a tiny nonzero number,
  // and with c on the left side it would give a distance of 0 and collapse the ray. A unit vector
  // has at least one larger component, so t does get set.
  if (d.x > 1e-6f) t = std::min(t, (rect.max.x - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (rect.min.x - c.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (rect.max.y - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (rect.min.y - c.y) / d.y);
  return c + d * t;
}

void WarnUnknownSprite(const std::string& name) {
  static std::set<std::string> warned;
  // insert reports whether the name is new, so a missing sprite is logged once and not every
  // frame.
  if (warned.insert(name).second)
    Log::Warning("render: no sprite named \"" + name + "\"; drawing a plain rectangle");
}

}  // namespace

void UiPainter::Release(GpuCache&) { text_.Close(); }

void UiPainter::Draw(SpriteBatch& batch, GpuCache& cache, int width, int height, float pixelRatio,
                     glm::vec2 logicalSize) {
  batch_ = &batch;
  cache_ = &cache;
  // Canvases scale to the window in the units pointers arrive in.
  EventSystem& events = EventSystem::Get();
  // Comes before the scale factors are read, so a resized window takes effect in this same frame.
  if (!events.hasScreenSize() || events.screenSize() != logicalSize)
    events.SetScreenSize(logicalSize);
  // One unit is one framebuffer pixel, with the origin at the bottom left.
  batch.Begin(
      glm::ortho(0.f, static_cast<float>(width), 0.f, static_cast<float>(height), -1.f, 1.f));
  auto canvases = Canvas::ActiveCanvasesTopFirst();
  // The list starts with the top canvas, so it is walked backwards: what is painted later covers
  // what came before.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const Canvas* canvas = *it;
    // Clearing keeps the vector's storage for the next canvas and frame.
    items_.clear();
    canvas->Collect(items_);
    // Canvas units to framebuffer pixels: a factor of 1.5 at a pixel ratio of 2 makes 100 units
    // 300 pixels.
    const float scale = canvas->scaleFactor() * pixelRatio;
    for (const DrawItem& item : items_) {
      if (item.color.a <= 0.f) continue;
      if (item.kind == DrawItem::Kind::Image && item.image)
        DrawImage(item, scale);
      else if (item.kind == DrawItem::Kind::Text && item.text)
        DrawText(item, scale);
    }
  }
  DrawFocusFrame(pixelRatio);
  ads_.Draw(batch, cache, text_, width, height, pixelRatio, logicalSize);
  batch.End();
  // Runs after the ads, which also draw with the text renderer, so the cache ages once all of the
  // frame's texts have been requested.
  text_.EndFrame();
}

// p0 is the bottom left corner and p1 the top right, in framebuffer pixels. Texture and blend mode
// are the caller's to set first.
void UiPainter::Rect(glm::vec2 p0, glm::vec2 p1, glm::vec4 c) {
  batch_->Quad(V{{p0.x, p0.y, 0.f}, {0.f, 1.f}, c}, V{{p1.x, p0.y, 0.f}, {1.f, 1.f}, c},
               V{{p1.x, p1.y, 0.f}, {1.f, 0.f}, c}, V{{p0.x, p1.y, 0.f}, {0.f, 0.f}, c});
}

void UiPainter::DrawFocusFrame(float pixelRatio) {
  const FocusNavigator& focus = FocusNavigator::Get();
  if (!focus.focusVisible()) return;
  const Selectable* s = focus.focused();
  const Canvas* canvas = s->gameObject().GetInParent<Canvas>();
  // Without a canvas there is no scale to place the control with.
  if (!canvas) return;
  const float scale = canvas->scaleFactor() * pixelRatio;
  const UiRect r = Canvas::WorldRectOf(s->gameObject());
  batch_->SetTexture(cache_->TextureFor(TextureGenerator::White()));
  batch_->SetBlend(SpriteBatch::Blend::Alpha);
  // A bright ring with a dark rim reads on light and dark screens alike.
  const float ring = 4.f * pixelRatio, rim = 2.f * pixelRatio, gap = 3.f * pixelRatio;
  // outset is the distance from the control to the band's outer edge; the thickness goes inward
  // from there. The side strips stop short of the top and bottom ones, because overlapping corners
  // would show darker in the translucent rim.
  auto frame = [&](float outset, float thickness, glm::vec4 c) {
    const glm::vec2 a = r.min * scale - glm::vec2(outset), b = r.max * scale + glm::vec2(outset);
    Rect({a.x, a.y}, {b.x, a.y + thickness}, c);
    Rect({a.x, b.y - thickness}, {b.x, b.y}, c);
    Rect({a.x, a.y + thickness}, {a.x + thickness, b.y - thickness}, c);
    Rect({b.x - thickness, a.y + thickness}, {b.x, b.y - thickness}, c);
  };
  // At a pixel ratio of 1 the rim covers 7 to 9 pixels from the control and the ring 3 to 7, so
  // they touch without overlapping and leave a gap of 3.
  frame(gap + ring + rim, rim, {0.f, 0.f, 0.f, 0.85f});
  frame(gap + ring, ring, {1.f, 0.84f, 0.1f, 1.f});
}

void UiPainter::DrawImage(const DrawItem& item, float scale) {
  const Image& image = *item.image;
  std::optional<Sprite> sprite;
  // An empty name is an ordinary plain rectangle and gives no warning.
  if (!image.sprite.empty()) {
    sprite = SpriteLibrary::FindSprite(image.sprite);
    if (!sprite) WarnUnknownSprite(image.sprite);
  }
  if (!sprite) sprite = Sprite{TextureGenerator::White()};
  const unsigned name = cache_->TextureFor(sprite->texture);
  batch_->SetTexture(name);
  batch_->SetBlend(SpriteBatch::Blend::Alpha);
  // Horizontal and vertical fills stay rectangles and take the quad path below; the other methods
  // need a fan of triangles.
  const bool radial = image.type == Image::Type::Filled &&
                      image.fillMethod != Image::FillMethod::Horizontal &&
                      image.fillMethod != Image::FillMethod::Vertical;
  if (radial) {
    Radial(item, scale, *sprite);
    return;
  }
  const UiRect& r = item.drawRect;
  if (r.width() <= 0.f || r.height() <= 0.f) return;
  // A sliced image whose sprite has no border is simply stretched as one quad.
  if (image.type == Image::Type::Sliced && sprite->border != glm::vec4(0.f)) {
    Sliced(r, scale, *sprite, item.color);
    return;
  }
  // A partly filled bar shows the matching part of its picture, not a squeezed whole.
  const glm::vec2 uv0 = InRegion(*sprite, UvIn(item.rect, r.min)),
                  uv1 = InRegion(*sprite, UvIn(item.rect, r.max));
  const glm::vec2 p0 = r.min * scale, p1 = r.max * scale;
  const glm::vec4 c = item.color;
  batch_->Quad(V{{p0.x, p0.y, 0.f}, {uv0.x, uv0.y}, c}, V{{p1.x, p0.y, 0.f}, {uv1.x, uv0.y}, c},
               V{{p1.x, p1.y, 0.f}, {uv1.x, uv1.y}, c}, V{{p0.x, p1.y, 0.f}, {uv0.x, uv1.y}, c});
}

void UiPainter::Sliced(const UiRect& r, float scale, const Sprite& sprite, glm::vec4 c) {
  // Nine patches: the border keeps its canvas size (one texel per canvas unit), shrunk evenly
  // when the rect is smaller than both borders together.
  const glm::vec2 texels = sprite.texels();
  const glm::vec4 b = sprite.border;  // left, bottom, right, top
  const glm::vec2 size = r.size();
  // One factor for both axes keeps the corners in proportion. Borders of 20 and 20 in a rect 30
  // wide give 0.75, so both become 15 and meet in the middle.
  const float fit =
      std::min({1.f, size.x / std::max(b.x + b.z, 1e-6f), size.y / std::max(b.y + b.w, 1e-6f)});
  const float xs[4] = {r.min.x, r.min.x + b.x * fit, r.max.x - b.z * fit, r.max.x};
  const float ys[4] = {r.min.y, r.min.y + b.y * fit, r.max.y - b.w * fit, r.max.y};
  // Texture coordinates per texel: a region 0.5 wide with 64 texels gives 0.0078, so a border of
  // 16 spans 0.125. The shrink factor is left out here, so a squeezed border still shows its whole
  // picture.
  const glm::vec2 duv = (sprite.uvMax - sprite.uvMin) / glm::max(texels, glm::vec2(1e-6f));
  const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + b.x * duv.x, sprite.uvMax.x - b.z * duv.x,
                       sprite.uvMax.x};
  // v runs from the top row down, canvas y from the bottom up.
  const float vs[4] = {sprite.uvMax.y, sprite.uvMax.y - b.y * duv.y, sprite.uvMin.y + b.w * duv.y,
                       sprite.uvMin.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Drops patches without area, such as the middle of a fully shrunk rect or the side of a
      // missing border.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      const glm::vec2 p0{xs[i] * scale, ys[j] * scale}, p1{xs[i + 1] * scale, ys[j + 1] * scale};
      batch_->Quad(V{{p0.x, p0.y, 0.f}, {us[i], vs[j]}, c},
                   V{{p1.x, p0.y, 0.f}, {us[i + 1], vs[j]}, c},
                   V{{p1.x, p1.y, 0.f}, {us[i + 1], vs[j + 1]}, c},
                   V{{p0.x, p1.y, 0.f}, {us[i], vs[j + 1]}, c});
    }
}

// Draws a fan from a centre point to the sides of the rect, so the picture is uncovered by angle
// and not distorted.
void UiPainter::Radial(const DrawItem& item, float scale, const Sprite& sprite) {
  const Image& image = *item.image;
  const float fill = image.fillAmount();
  if (fill <= 0.f) return;
  const UiRect& r = item.rect;
  const float deg = glm::pi<float>() / 180.f;
  const int origin = ((image.fillOrigin % 4) + 4) % 4;
  // Angles grow counter-clockwise with y upward, so a clockwise fill steps downward.
  const float dir = image.fillClockwise ? -1.f : 1.f;
  glm::vec2 center = r.center();
  float start = 0.f, sweep = 360.f;
  switch (image.fillMethod) {
    case Image::FillMethod::Radial90: {
      // Origins: bottom-left, top-left, top-right, bottom-right; the fill opens into the rect.
      const glm::vec2 corners[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
      const float opens[4] = {45.f, -45.f, -135.f, 135.f};
      center = corners[origin];
      sweep = 90.f;
      // opens points along the middle of the sweep; going back half of it gives the first side.
      // From the bottom left, a clockwise fill starts at 90 degrees and ends at 0.
      start = opens[origin] - dir * 45.f;
      break;
    }
    case Image::FillMethod::Radial180: {
      // Origins: bottom, left, top, right edge.
      const glm::vec2 edges[4] = {{r.center().x, r.min.y},
                                  {r.min.x, r.center().y},
                                  {r.center().x, r.max.y},
                                  {r.max.x, r.center().y}};
      const float opens[4] = {90.f, 0.f, -90.f, 180.f};
      center = edges[origin];
      sweep = 180.f;
      // The same with a half sweep of 90: from the bottom edge, a clockwise fill runs from 180
      // degrees to 0.
      start = opens[origin] - dir * 90.f;
      break;
    }
    default: {
      // Origins: bottom, right, top, left.
      const float starts[4] = {-90.f, 0.f, 90.f, 180.f};
      // A full circle starts at the origin itself, whichever way it turns.
      start = starts[origin];
      break;
    }
  }
  const float total = sweep * std::min(fill, 1.f);
  // Steps of at most 3 degrees: half of a 90 degree fill takes 15, a full circle 120. Triangles
  // have straight outer sides, so short steps keep the cut at a rect corner small.
  const int steps = std::max(2, static_cast<int>(std::ceil(total / 3.f)));
  const glm::vec4 c = item.color;
  const glm::vec2 uvc = InRegion(sprite, UvIn(r, center));
  glm::vec2 prev = OnEdge(r, center, start * deg);
  for (int i = 1; i <= steps; ++i) {
    // Computed from i instead of summed up, so rounding errors do not build up towards the end
    // angle.
    const float a = (start + dir * total * static_cast<float>(i) / steps) * deg;
    const glm::vec2 next = OnEdge(r, center, a);
    const glm::vec2 u0 = InRegion(sprite, UvIn(r, prev)), u1 = InRegion(sprite, UvIn(r, next));
    batch_->Triangle(V{{center * scale, 0.f}, uvc, c}, V{{prev * scale, 0.f}, u0, c},
                     V{{next * scale, 0.f}, u1, c});
    prev = next;
  }
}

void UiPainter::DrawText(const DrawItem& item, float scale) {
  const Text& t = *item.text;
  if (t.text.empty()) return;
  const UiRect& r = item.rect;
  using A = Text::Alignment;
  // Nine alignments become two flags per axis; when neither is set, that axis is centred.
  const A a = t.alignment;
  const bool left = a == A::UpperLeft || a == A::MiddleLeft || a == A::LowerLeft;
  const bool right = a == A::UpperRight || a == A::MiddleRight || a == A::LowerRight;
  const bool upper = a == A::UpperLeft || a == A::UpperCenter || a == A::UpperRight;
  const bool lower = a == A::LowerLeft || a == A::LowerCenter || a == A::LowerRight;
  // Text is rendered at its final size in framebuffer pixels, so the quad below needs no scaling.
  const int pixelSize = static_cast<int>(std::lround(t.fontSize * scale));
  // A rect without width gives 0, which turns wrapping off.
  const int wrap = std::max(0, static_cast<int>(std::lround(r.width() * scale)));
  auto tex = text_.Render(t.text, t.font, pixelSize, t.bold, wrap,
                          left    ? TextRenderer::Align::Left
                          : right ? TextRenderer::Align::Right
                                  : TextRenderer::Align::Center);
  if (!tex) return;
  const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  const glm::vec2 p0 = r.min * scale, p1 = r.max * scale;
  // x is the left edge: a text 80 wide centred between 0 and 200 starts at 60. top is the upper
  // edge: 20 high between 0 and 40 gives 30. A text larger than its rect sticks out, as nothing
  // here clips it.
  float x = left ? p0.x : right ? p1.x - tw : (p0.x + p1.x - tw) * 0.5f;
  float top = upper ? p1.y : lower ? p0.y + th : (p0.y + p1.y + th) * 0.5f;
  // Whole pixels line texels up with the screen; at fractions, linear filtering would blur the
  // letters.
  x = std::round(x);
  top = std::round(top);
  batch_->SetTexture(cache_->TextureFor(tex));
  batch_->SetBlend(SpriteBatch::Blend::Alpha);
  const glm::vec4 c = item.color;
  batch_->Quad(V{{x, top - th, 0.f}, {0.f, 1.f}, c}, V{{x + tw, top - th, 0.f}, {1.f, 1.f}, c},
               V{{x + tw, top, 0.f}, {1.f, 0.f}, c}, V{{x, top, 0.f}, {0.f, 0.f}, c});
}

}  // namespace engine
