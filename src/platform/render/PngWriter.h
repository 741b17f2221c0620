#pragma once
// Encodes a Bitmap as a PNG file without a compression library: the image data goes into
// stored (uncompressed) deflate blocks, which every PNG reader accepts. Screenshots are for
// tests and for looking at, so size does not matter.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Bitmap.h"

namespace engine {

class PngWriter {
 public:
  // The complete file; empty for an empty bitmap or one whose pixel count does not match.
  static std::vector<std::uint8_t> Encode(const Bitmap& image);
  // Writes the file (through a temporary name, so a reader never sees half a file); false
  // with a log line when it cannot.
  static bool Write(const std::string& path, const Bitmap& image);

  static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
  static std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);
};

}  // namespace engine
