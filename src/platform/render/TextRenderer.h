#pragma once
// Turns interface strings into textures with SDL2_ttf and the DejaVu fonts. Each distinct
// (text, size, style, wrap) is rendered once and kept while it is drawn; entries unused for a
// few seconds are dropped, so counters that change every frame do not pile up.
#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <SDL_ttf.h>  // not a forward declaration: the font's struct name differs by release

#include "platform/render/Texture.h"

namespace engine {

class TextRenderer {
 public:
  enum class Align { Left, Center, Right };

  TextRenderer() = default;
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // False (with a log line) when SDL2_ttf or the font is missing; texts are then not drawn.
  bool Open();
  void Close();
  bool open() const { return open_; }

  // White text with alpha coverage, wrapped at wrapWidth pixels (0: one line per '\n'). A word
  // wider than wrapWidth is never broken: the text is drawn smaller (down to 60 %) to keep it
  // whole. Null for an empty string or when the text cannot be rendered.
  std::shared_ptr<Texture> Render(const std::string& text, const std::string& font, int pixelSize,
                                  bool bold, int wrapWidth, Align align);
  // The size Render draws the text at (smaller than pixelSize where a word would not fit).
  int FittedPixelSize(const std::string& text, const std::string& font, int pixelSize, bool bold,
                      int wrapWidth);
  // The size in pixels of what Render draws (0x0 when it draws nothing), for layout checks.
  glm::ivec2 Measure(const std::string& text, const std::string& font, int pixelSize, bool bold,
                     int wrapWidth, Align align);
  // Call once a frame: ages the cache.
  void EndFrame();
  std::size_t cachedCount() const { return cache_.size(); }

  // The font file for a font name: the default DejaVu face for an empty or unknown name.
  // Names are looked up only among the installed DejaVu faces, never as paths.
  static std::string FontPath(const std::string& font, bool bold);

 private:
  TTF_Font* Font(const std::string& path, int pixelSize);
  int FitPixelSize(const std::string& path, const std::string& text, int pixelSize,
                   int wrapWidth);
  static int WidestWord(TTF_Font* f, const std::string& text);

  using Key = std::tuple<std::string, std::string, int, bool, int, int>;
  struct Entry {
    std::shared_ptr<Texture> texture;
    std::uint64_t lastUsed = 0;
  };
  bool open_ = false;
  bool ownsTtf_ = false;
  std::uint64_t frame_ = 0;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::map<Key, Entry> cache_;
};

}  // namespace engine
