/*
 * Collects frame timings and reduces them to means, percentiles and a one-line report. Add appends
 * to the three vectors in step, so one frame sits at the same index in each and the size of one is
 * the frame count. Both statistics pick their vector through Samples, and Summary formats
 * Percentile results for the three parts.
 */
#include "platform/render/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace engine {

namespace {
// A NaN would break the ordering that std::sort in Percentile depends on, so it must not get into
// the vectors.
double Clean(double v) { return std::isfinite(v) && v > 0.0 ? v : 0.0; }
}  // namespace

void FrameStats::Add(double logicMs, double renderMs, double totalMs) {
  logic_.push_back(Clean(logicMs));
  render_.push_back(Clean(renderMs));
  total_.push_back(Clean(totalMs));
}

void FrameStats::Clear() {
  logic_.clear();
  render_.clear();
  total_.clear();
}

const std::vector<double>& FrameStats::Samples(Part part) const {
  switch (part) {
    case Part::Logic:
      return logic_;
    case Part::Render:
      return render_;
    case Part::Total:
      break;
  }
  return total_;
}

double FrameStats::Percentile(Part part, double p) const {
  // Sorts a copy, so the stored samples stay in frame order.
  std::vector<double> s = Samples(part);
  if (s.empty()) return 0.0;
  std::sort(s.begin(), s.end());
  // A non-finite p selects the largest sample; a NaN would pass through clamp and make the cast to
  // an index undefined.
  p = std::clamp(std::isfinite(p) ? p : 100.0, 0.0, 100.0);
  // Nearest rank: the smallest sample with at least p percent of the samples at or below it.
  const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(s.size())));
  // With 10 samples, p 95 gives ceil(9.5) = 10 and so index 9; p 0 gives rank 0, which has to stay
  // at index 0.
  return s[rank == 0 ? 0 : rank - 1];
}

double FrameStats::Mean(Part part) const {
  const auto& s = Samples(part);
  if (s.empty()) return 0.0;
  return std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
}

std::string FrameStats::Summary() const {
  auto line = [this](const char* label, Part part) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s p50 %.2f p95 %.2f p99 %.2f max %.2f ms", label,
                  Percentile(part, 50), Percentile(part, 95), Percentile(part, 99),
                  Percentile(part, 100));
    return std::string(buf);
  };
  return "frames " + std::to_string(count()) + ": " + line("logic+physics", Part::Logic) + " | " +
         line("render", Part::Render) + " | " + line("total", Part::Total);
}

}  // namespace engine
