#pragma once
// Frame-time samples of a benchmark run, split into logic+physics, render submission and the
// whole frame, with percentiles for the closing summary.
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  enum class Part { Logic, Render, Total };

  // One frame, in milliseconds. Negative or non-finite values count as 0.
  void Add(double logicMs, double renderMs, double totalMs);
  void Clear();
  std::size_t count() const { return total_.size(); }

  // p in 0..100, nearest-rank on the sorted samples; 0 when there are none.
  double Percentile(Part part, double p) const;
  double Mean(Part part) const;
  // "frames 600: logic+physics p50 0.41 p95 0.80 p99 1.10 ms | render p50 ... | total p50 ..."
  std::string Summary() const;

 private:
  const std::vector<double>& Samples(Part part) const;
  std::vector<double> logic_, render_, total_;
};

}  // namespace engine
