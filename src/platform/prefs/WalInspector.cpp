#include "platform/prefs/WalInspector.h"

namespace engine {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr uint32_t kMagicLittleEndianSums = 0x377f0682;
constexpr uint32_t kMagicBigEndianSums = 0x377f0683;
constexpr uint32_t kVersion = 3007000;

uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

uint32_t LittleEndian32(std::string_view bytes, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

// SQLite's running checksum over pairs of 32-bit words; the word order comes from the magic.
struct Checksum {
  bool bigEndian;
  uint32_t s0 = 0;
  uint32_t s1 = 0;
  void Add(std::string_view bytes, std::size_t from, std::size_t size) {
    for (std::size_t at = from; at + 8 <= from + size; at += 8) {
      const uint32_t x0 = bigEndian ? BigEndian32(bytes, at) : LittleEndian32(bytes, at);
      const uint32_t x1 = bigEndian ? BigEndian32(bytes, at + 4) : LittleEndian32(bytes, at + 4);
      s0 += x0 + s1;
      s1 += x1 + s0;
    }
  }
  bool Matches(std::string_view bytes, std::size_t at) const {
    return s0 == BigEndian32(bytes, at) && s1 == BigEndian32(bytes, at + 4);
  }
};

bool ValidPageSize(uint32_t size) {
  return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

}  // namespace

WalReport InspectWal(std::string_view bytes) {
  WalReport report;
  if (bytes.size() < kHeaderSize) return report;  // empty or never finished: nothing to lose
  const uint32_t magic = BigEndian32(bytes, 0);
  const uint32_t pageSize = BigEndian32(bytes, 8);
  auto damaged = [&](std::string reason) {
    report.damaged = true;
    report.reason = std::move(reason);
    return report;
  };
  if (magic != kMagicLittleEndianSums && magic != kMagicBigEndianSums)
    return damaged("its header is not a log header");
  if (BigEndian32(bytes, 4) != kVersion) return damaged("its header has an unknown version");
  if (!ValidPageSize(pageSize)) return damaged("its header has an impossible page size");
  Checksum sum{magic == kMagicBigEndianSums};
  sum.Add(bytes, 0, 24);
  if (!sum.Matches(bytes, 24)) {
    // A header that was being rewritten when the process died has no frames of its own yet.
    if (bytes.size() < kHeaderSize + kFrameHeaderSize + pageSize) return report;
    return damaged("its header checksum is wrong");
  }
  const uint32_t salt1 = BigEndian32(bytes, 16);
  const uint32_t salt2 = BigEndian32(bytes, 20);
  const std::size_t frameSize = kFrameHeaderSize + pageSize;
  auto currentGeneration = [&](std::size_t at) {
    return BigEndian32(bytes, at + 8) == salt1 && BigEndian32(bytes, at + 12) == salt2;
  };

  for (std::size_t at = kHeaderSize; at + frameSize <= bytes.size(); at += frameSize) {
    // Frames of an older generation are left over from before the log was restarted: the end.
    if (!currentGeneration(at)) {
      // ...unless frames of this generation follow: then these salt bytes were changed.
      for (std::size_t later = at + frameSize; later + frameSize <= bytes.size();
           later += frameSize) {
        if (currentGeneration(later))
          return damaged("frame " + std::to_string(report.frames + 1) + " has a wrong salt");
      }
      return report;
    }
    Checksum frame = sum;
    frame.Add(bytes, at, 8);
    frame.Add(bytes, at + kFrameHeaderSize, pageSize);
    if (!frame.Matches(bytes, at + 16)) {
      // A process killed between writing a frame's header and its page leaves this at the end
      // of what it wrote, followed only by older frames or a partial one.
      const bool endsTheFile = at + frameSize == bytes.size();
      bool followed = false;
      for (std::size_t later = at + frameSize; later + frameSize <= bytes.size();
           later += frameSize) {
        if (currentGeneration(later)) followed = true;
      }
      if (!followed && !endsTheFile) return report;
      return damaged("frame " + std::to_string(report.frames + 1) + " fails its checksum");
    }
    sum = frame;
    ++report.frames;
    if (BigEndian32(bytes, at + 4) != 0) ++report.commits;
  }
  return report;
}

}  // namespace engine
