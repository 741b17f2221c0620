/*
 * Encodes generated bitmaps as PNG and reads them back with a small strict decoder that lives
 * beside the tests, so no image library is needed. The decoder walks the chunks, joins the
 * compressed data, unpacks it and strips the filter bytes, and gives a reason at the first
 * mismatch. It checks sums with the writer's own checksum functions, so a separate test pins those
 * to known values. The remaining tests cover writing to disk and refused input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"

namespace {

using engine::Bitmap;
using engine::PngWriter;

// Reads a big-endian number, as PNG stores them: 00 00 01 2C is 300. The caller must have checked
// that four bytes remain at the offset.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

std::optional<Bitmap> Fail(std::string& why, std::string what) {
  why = std::move(what);
  return std::nullopt;
}

// A reader for exactly what the writer is allowed to produce: RGBA8, stored deflate blocks,
// filter 0. Every checksum is verified; any deviation makes it fail.
std::optional<Bitmap> Decode(const std::vector<std::uint8_t>& png, std::string& why) {
  const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (png.size() < 8 || !std::equal(sig, sig + 8, png.begin())) return Fail(why, "signature");
  std::size_t at = 8;
  int w = 0, h = 0;
  std::vector<std::uint8_t> z;
  bool end = false;
  // A chunk takes 12 bytes besides its data: length, type and CRC, 4 each.
  while (at + 12 <= png.size() && !end) {
    const std::uint32_t len = U32(png, at);
    const std::string type(png.begin() + at + 4, png.begin() + at + 8);
    if (at + 12 + len > png.size()) return Fail(why, "chunk overruns");
    const std::uint32_t crc = U32(png, at + 8 + len);
    // The CRC covers the type and the data but not the length, hence the start at offset 4.
    if (PngWriter::Crc32(png.data() + at + 4, 4 + len) != crc) return Fail(why, "crc of " + type);
    const std::uint8_t* d = png.data() + at + 8;
    if (type == "IHDR") {
      w = static_cast<int>(U32(png, at + 8));
      h = static_cast<int>(U32(png, at + 12));
      // In order: 8 bits per channel, colour type 6 (RGBA), deflate, the standard filter set, no
      // interlacing.
      if (d[8] != 8 || d[9] != 6 || d[10] != 0 || d[11] != 0 || d[12] != 0)
        return Fail(why, "IHDR format");
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks, so it is joined before it is
      // parsed.
      z.insert(z.end(), d, d + len);
    } else if (type == "IEND") {
      end = true;
    }
    at += 12 + len;
  }
  if (!end) return Fail(why, "no IEND");
  // The first two bytes, read as one number, must divide by 31: 0x7801 is 30721 = 31 * 991. Six
  // bytes are the header plus the closing Adler-32.
  if (z.size() < 6 || z[0] != 0x78 || ((z[0] << 8) | z[1]) % 31 != 0)
    return Fail(why, "zlib header");
  std::vector<std::uint8_t> raw;
  std::size_t p = 2;
  for (bool last = false; !last;) {
    if (p + 5 > z.size()) return Fail(why, "block header");
    last = z[p] & 1;
    // Bits 1 and 2 hold the block type, 0 for stored; the padding bits above them must be zero
    // too.
    if ((z[p] >> 1) != 0) return Fail(why, "not a stored block");
    // Deflate lengths are little-endian, unlike the PNG fields around them.
    const unsigned len = z[p + 1] | (z[p + 2] << 8);
    const unsigned nlen = z[p + 3] | (z[p + 4] << 8);
    if ((len ^ 0xffffu) != nlen) return Fail(why, "LEN/NLEN");
    p += 5;
    if (p + len > z.size()) return Fail(why, "block overruns");
    raw.insert(raw.end(), z.begin() + p, z.begin() + p + len);
    p += len;
  }
  // The checksum covers the unpacked bytes and must be the very end of the stream.
  if (p + 4 != z.size() || U32(z, p) != PngWriter::Adler32(raw.data(), raw.size()))
    return Fail(why, "adler");
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  // Each row has one filter byte in front: 3x2 pixels give (12 + 1) * 2 = 26 bytes.
  if (raw.size() != (stride + 1) * h) return Fail(why, "image size");
  Bitmap out(w, h);
  for (int y = 0; y < h; ++y) {
    if (raw[y * (stride + 1)] != 0) return Fail(why, "filter");
    std::copy_n(raw.begin() + y * (stride + 1) + 1, stride, out.rgba.begin() + y * stride);
  }
  return out;
}

// Each channel follows its own formula, so swapped channels or shifted rows show up. Values wrap
// at 256: at x = 299 alpha is 255 - 299 = -44, stored as 212.
Bitmap Pattern(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.Set(x, y,
            {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13),
             static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - x)});
  return b;
}

// The parameter is width and height. 127x129 gives (508 + 1) * 129 = 65661 raw bytes, just over
// one block; 300x200 gives 240200, which needs at least four.
class RenderPngTest : public ::testing::TestWithParam<std::pair<int, int>> {};

// Sizes on both sides of the 65535-byte stored block limit, and a single pixel.
INSTANTIATE_TEST_SUITE_P(Sizes, RenderPngTest,
                         ::testing::Values(std::make_pair(1, 1), std::make_pair(3, 2),
                                           std::make_pair(127, 129), std::make_pair(300, 200)));

TEST_P(RenderPngTest, RoundTripsThroughAStrictDecoder) {
  const auto [w, h] = GetParam();
  const Bitmap in = Pattern(w, h);
  std::string why;
  const auto out = Decode(PngWriter::Encode(in), why);
  ASSERT_TRUE(out) << why;
  EXPECT_EQ(out->width, w);
  EXPECT_EQ(out->height, h);
  EXPECT_EQ(out->rgba, in.rgba);
}

TEST(RenderPngFile, KnownChecksums) {
  const std::string abc = "123456789";
  const auto* d = reinterpret_cast<const std::uint8_t*>(abc.data());
  EXPECT_EQ(PngWriter::Crc32(d, abc.size()), 0xCBF43926u);
  EXPECT_EQ(PngWriter::Adler32(d, abc.size()), 0x091E01DEu);
}

TEST(RenderPngFile, WritesAFileTheDecoderReads) {
  const auto path =
      std::filesystem::temp_directory_path() /
      ("render_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".png");
  const Bitmap in = Pattern(40, 30);
  ASSERT_TRUE(PngWriter::Write(path.string(), in));
  std::ifstream f(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
  std::string why;
  const auto out = Decode(bytes, why);
  ASSERT_TRUE(out) << why;
  EXPECT_EQ(out->rgba, in.rgba);
  // No temporary file may stay beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
  std::filesystem::remove(path);
}

TEST(RenderPngFile, BadInputAndBadPathsFailWithALogLine) {
  engine::LogCapture log;
  EXPECT_TRUE(PngWriter::Encode(Bitmap{}).empty());
  Bitmap broken(4, 4);
  // 4x4 pixels need 64 bytes, so the size no longer matches the dimensions.
  broken.rgba.resize(10);
  EXPECT_TRUE(PngWriter::Encode(broken).empty());
  EXPECT_FALSE(PngWriter::Write("/nonexistent-dir/shot.png", Pattern(4, 4)));
  EXPECT_FALSE(std::filesystem::exists("/nonexistent-dir/shot.png"));
  EXPECT_FALSE(PngWriter::Write("/tmp/render_empty.png", Bitmap{}));
  // Four calls fail above, but just two lines at error level are expected from them.
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 2);
}

}  // namespace
