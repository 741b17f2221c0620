/*
 * Turns an RGBA bitmap into PNG bytes and writes them to disk. Encode lays out the scanlines,
 * wraps them uncompressed in a zlib stream and passes that to PutChunk, which adds length and
 * checksum. Write encodes before touching the disk, and replaces the target only once a temporary
 * file is complete. Output is therefore slightly larger than the raw pixels, but needs no
 * compression library.
 */
#include "platform/render/PngWriter.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace engine {

namespace {

const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      // Each entry is the remainder of one byte after eight shifts, using the bit-reversed CRC-32
      // polynomial.
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4],
              const std::vector<std::uint8_t>& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The checksum covers the type and the data, while the length field counts the data alone.
  PutU32(out, PngWriter::Crc32(out.data() + typeAt, 4 + data.size()));
}

}  // namespace

std::uint32_t PngWriter::Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  const auto& t = CrcTable();
  // Inverting on entry undoes the inversion on return, so passing an earlier result as crc
  // continues over further bytes.
  std::uint32_t c = crc ^ 0xffffffffu;
  for (std::size_t i = 0; i < size; ++i) c = t[(c ^ data[i]) & 0xffu] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

std::uint32_t PngWriter::Adler32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t a = 1, b = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // Reducing at every byte keeps both sums under 65521, so they fit 16 bits and cannot overflow.
    a = (a + data[i]) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

std::vector<std::uint8_t> PngWriter::Encode(const Bitmap& image) {
  // A pixel buffer that disagrees with the dimensions gives an empty result, which Write reports
  // as failure.
  if (image.empty() ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    return {};
  // Raw scanlines, each led by filter type 0 (none).
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> raw;
  raw.reserve((stride + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    const auto* row = image.rgba.data() + y * stride;
    raw.insert(raw.end(), row, row + stride);
  }
  // zlib stream of stored deflate blocks of at most 65535 bytes each.
  std::vector<std::uint8_t> z{0x78, 0x01};
  // Five bytes per full block, with 16 covering the 2-byte header, the last block's 5 and the
  // 4-byte checksum.
  z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
  std::size_t at = 0;
  do {
    // A 100 by 200 image has 401 * 200 = 80200 raw bytes, split into blocks of 65535 and 14665.
    const std::size_t len = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + len == raw.size();
    z.push_back(last ? 1 : 0);
    // Block lengths go low byte first, followed by their complement, unlike the big-endian numbers
    // elsewhere in the file.
    z.push_back(static_cast<std::uint8_t>(len));
    z.push_back(static_cast<std::uint8_t>(len >> 8));
    z.push_back(static_cast<std::uint8_t>(~len));
    z.push_back(static_cast<std::uint8_t>(~len >> 8));
    z.insert(z.end(), raw.begin() + at, raw.begin() + at + len);
    at += len;
  } while (at < raw.size());
  // Computed over the scanlines, without the block headers.
  PutU32(z, Adler32(raw.data(), raw.size()));

  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> ihdr;
  PutU32(ihdr, static_cast<std::uint32_t>(image.width));
  PutU32(ihdr, static_cast<std::uint32_t>(image.height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter set, no interlace
  PutChunk(png, "IHDR", ihdr);
  PutChunk(png, "IDAT", z);
  PutChunk(png, "IEND", {});
  return png;
}

bool PngWriter::Write(const std::string& path, const Bitmap& image) {
  const auto bytes = Encode(image);
  if (bytes.empty()) {
    Log::Error("screenshot: nothing to write to " + path);
    return false;
  }
  // Writing beside the target keeps an existing picture intact if anything fails, and lets the
  // rename stay within one directory.
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      Log::Error("screenshot: cannot open " + path + " for writing");
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk shows up in the check below, and the file is
    // closed before it is renamed.
    out.close();
    if (!out) {
      Log::Error("screenshot: writing " + path + " failed");
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Log::Error("screenshot: cannot move the file into " + path + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace engine
