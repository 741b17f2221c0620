/*
 * Draws strings through SDL_ttf and keeps two caches: open fonts by path and size, and finished
 * pictures by the arguments that shape them. Nothing is drawn until Open succeeds. Render then
 * clamps the size, picks a font file, shrinks the size where a word is wider than the wrap width,
 * and copies the resulting surface into a texture. FittedPixelSize and Measure go through the same
 * clamping and fitting, so their answers agree with the picture. EndFrame advances the count by
 * which pictures age, while fonts stay open until Close.
 */
#include "platform/render/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr std::uint64_t kKeepFrames = 180;
// Reaching this count makes Render run an extra ageing pass before it stores a picture. Entries
// used recently survive that pass, so this is a trigger and not a hard limit.
constexpr std::size_t kMaxEntries = 512;

// The smallest a label may shrink to keep a word whole, as a share of its asked size.
constexpr float kSmallestFit = 0.6f;

// Only letters, digits, '-' and '_' pass, so a name holds no slash or dot and cannot lead out of
// kFontDir. The unsigned char matters: isalnum is undefined for negative values.
bool SafeFontName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

}  // namespace

TextRenderer::~TextRenderer() { Close(); }

// Tries the bold file of the named face, then its plain file, then the default face. The default
// path is returned without checking that it exists; Open checks the regular one.
std::string TextRenderer::FontPath(const std::string& font, bool bold) {
  if (SafeFontName(font)) {
    const std::string path = std::string(kFontDir) + font + (bold ? "-Bold" : "") + ".ttf";
    if (std::filesystem::exists(path)) return path;
    const std::string plain = std::string(kFontDir) + font + ".ttf";
    if (std::filesystem::exists(plain)) return plain;
  }
  return std::string(kFontDir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

bool TextRenderer::Open() {
  if (open_) return true;
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      Log::Warning(std::string("render: text rendering unavailable: ") + TTF_GetError());
      return false;
    }
    // Set only when this object started SDL_ttf, so Close does not shut the library down under
    // another user of it.
    ownsTtf_ = true;
  }
  if (!std::filesystem::exists(FontPath("", false))) {
    Log::Warning("render: font " + FontPath("", false) +
                 " is missing (package fonts-dejavu-core); texts are not drawn");
    // Undoes the start above, so a failed Open leaves the state as it was and can be tried again.
    if (ownsTtf_) TTF_Quit();
    ownsTtf_ = false;
    return false;
  }
  open_ = true;
  return true;
}

// Fonts must be closed before TTF_Quit, which ends the library they belong to. Null entries are
// remembered failures with nothing to close. A second call, such as the destructor's after an
// explicit Close, finds nothing left to do.
void TextRenderer::Close() {
  cache_.clear();
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  fonts_.clear();
  if (ownsTtf_) TTF_Quit();
  ownsTtf_ = false;
  open_ = false;
}

// Splits at spaces and newlines, as a word between them is what must fit on a line. Empty pieces
// and words that cannot be measured count as zero width.
int TextRenderer::WidestWord(TTF_Font* f, const std::string& text) {
  int widest = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find_first_of(" \n", start);
    const std::string word = text.substr(start, end == std::string::npos ? end : end - start);
    int w = 0, h = 0;
    if (!word.empty() && TTF_SizeUTF8(f, word.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return widest;
}

int TextRenderer::FitPixelSize(const std::string& path, const std::string& text, int pixelSize,
                               int wrapWidth) {
  if (wrapWidth <= 0) return pixelSize;
  // SDL_ttf breaks a word that is wider than the box in the middle ("RESTA" / "RT"): a label
  // reads better a little smaller and whole. Two tries: glyph widths do not scale exactly.
  const int smallest = std::max(4, static_cast<int>(pixelSize * kSmallestFit));
  for (int attempt = 0; attempt < 2 && pixelSize > smallest; ++attempt) {
    TTF_Font* f = Font(path, pixelSize);
    if (!f) break;
    const int widest = WidestWord(f, text);
    if (widest <= wrapWidth) break;
    // Scales by the overshoot, but not below the floor. Asked for 20 with a word 150 wide and a
    // wrap of 100, the floor is 12 and the next size 20 * 100 / 150 = 13. The division is sound
    // because widest is greater than wrapWidth, which is above zero here.
    pixelSize = std::max(smallest, std::min(pixelSize - 1, pixelSize * wrapWidth / widest));
  }
  return pixelSize;
}

int TextRenderer::FittedPixelSize(const std::string& text, const std::string& font,
                                  int pixelSize, bool bold, int wrapWidth) {
  if (!open_ || text.empty()) return pixelSize;
  return FitPixelSize(FontPath(font, bold), text, std::clamp(pixelSize, 4, 300),
                      std::max(wrapWidth, 0));
}

TTF_Font* TextRenderer::Font(const std::string& path, int pixelSize) {
  const auto key = std::make_pair(path, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f) Log::Warning("render: cannot open font " + path + ": " + TTF_GetError());
  fonts_[key] = f;  // a failure is remembered, so it is reported once
  return f;
}

std::shared_ptr<Texture> TextRenderer::Render(const std::string& text, const std::string& font,
                                              int pixelSize, bool bold, int wrapWidth,
                                              Align align) {
  if (!open_ || text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 300);
  wrapWidth = std::max(wrapWidth, 0);
  // Holds the size asked for, not the fitted one, so a hit skips both the fitting and the word
  // measuring.
  Key key{text, font, pixelSize, bold, wrapWidth, static_cast<int>(align)};
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  const std::string path = FontPath(font, bold);
  TTF_Font* f = Font(path, FitPixelSize(path, text, pixelSize, wrapWidth));
  // Failures from here on are not cached as pictures, so the next call with the same text tries
  // again.
  if (!f) return nullptr;
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
  // Alignment is state of the font, which texts of the same face and size share, so it is set
  // before every drawing.
  TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                             : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_CENTER);
#endif
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s =
      TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth));
  if (!s) return nullptr;
  // RGBA32 names a byte order, red first, on machines of either endianness, which lets the rows be
  // copied as plain bytes.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return nullptr;
  Bitmap b(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be longer than its width times four.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&b.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  auto tex = Texture::Create("text", std::move(b));
  tex->wrap = Texture::Wrap::Clamp;
  tex->mipmaps = false;
  if (cache_.size() >= kMaxEntries) EndFrame();
  cache_[key] = Entry{tex, frame_};
  return tex;
}

glm::ivec2 TextRenderer::Measure(const std::string& text, const std::string& font, int pixelSize,
                                 bool bold, int wrapWidth, Align align) {
  // Goes through Render, so measuring also stores the picture or renews its age.
  const auto tex = Render(text, font, pixelSize, bold, wrapWidth, align);
  if (!tex) return glm::ivec2(0);
  // A wrapped text's picture is as wide as its wrap width: the ink is as wide as its widest line.
  const std::string path = FontPath(font, bold);
  TTF_Font* f = Font(path, FitPixelSize(path, text, std::clamp(pixelSize, 4, 300),
                                        std::max(wrapWidth, 0)));
  int widest = 0;
  if (f) {
    std::size_t start = 0;
    while (start <= text.size()) {
      // The last line has no newline after it; the minimum turns npos into the end of the text.
      const std::size_t end = std::min(text.find('\n', start), text.size());
      int w = 0, h = 0;
      const std::string line = text.substr(start, end - start);
      if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
      start = end + 1;
      if (end == text.size()) break;
    }
  }
  // Lines are measured unwrapped, so one longer than the box is capped at the picture's width.
  // Lines of 80 and 120 in a picture 200 wide give 120.
  const int width = wrapWidth > 0 ? std::min(widest, tex->width()) : tex->width();
  return glm::ivec2(widest > 0 ? width : tex->width(), tex->height());
}

void TextRenderer::EndFrame() {
  ++frame_;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A picture last used in frame 100 is still kept at 280 and dropped at 281. Textures are
    // shared, so one a caller still holds lives on.
    if (frame_ - it->second.lastUsed > kKeepFrames)
      it = cache_.erase(it);
    else
      ++it;
  }
}

}  // namespace engine
