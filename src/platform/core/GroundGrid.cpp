#include "platform/core/GroundGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {
namespace {

float Ground(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec3(a.x - b.x, 0.f, a.z - b.z));
}

bool Placed(const glm::vec3& p) { return std::isfinite(p.x) && std::isfinite(p.z); }

}  // namespace

void GroundGrid::Reset(float cellSide) {
  wanted_ = std::isfinite(cellSide) && cellSide > 0.25f ? cellSide : 0.25f;
  points_.clear();
  cellOf_.clear();
  next_.clear();
  unfiled_.clear();
  laidOut_ = false;
}

void GroundGrid::Add(const glm::vec3& at) {
  points_.push_back(at);
  cellOf_.push_back(kNone);
  next_.push_back(kNone);
  laidOut_ = false;
}

void GroundGrid::LayOut() {
  laidOut_ = true;
  float x0 = INFINITY, z0 = INFINITY, x1 = -INFINITY, z1 = -INFINITY;
  for (const glm::vec3& p : points_) {
    if (!Placed(p)) continue;
    x0 = std::min(x0, p.x);
    z0 = std::min(z0, p.z);
    x1 = std::max(x1, p.x);
    z1 = std::max(z1, p.z);
  }
  unfiled_.clear();
  heads_.clear();
  width_ = depth_ = 0;
  if (x0 <= x1) {
    // At most a few cells a point: points spread far apart get coarser cells.
    const double cap = 4.0 * static_cast<double>(points_.size()) + 64.0;
    double side = wanted_;
    const double spanX = static_cast<double>(x1) - x0, spanZ = static_cast<double>(z1) - z0;
    const double cells = (spanX / side + 1.0) * (spanZ / side + 1.0);
    if (cells > cap) side *= std::sqrt(cells / cap) + 1.0;
    side_ = static_cast<float>(side);
    originX_ = std::floor(x0 / side_) * side_;
    originZ_ = std::floor(z0 / side_) * side_;
    width_ = static_cast<std::int64_t>(std::floor((x1 - originX_) / side_)) + 1;
    depth_ = static_cast<std::int64_t>(std::floor((z1 - originZ_) / side_)) + 1;
    heads_.assign(static_cast<std::size_t>(width_ * depth_), kNone);
  }
  // Filed in reverse, so each cell lists its points in ascending order.
  for (std::size_t i = points_.size(); i-- > 0;) {
    cellOf_[i] = CellOf(points_[i]);
    File(i);
  }
  std::reverse(unfiled_.begin(), unfiled_.end());
}

std::uint32_t GroundGrid::CellOf(const glm::vec3& at) const {
  if (!Placed(at) || width_ == 0) return kNone;
  const float fx = std::floor((at.x - originX_) / side_), fz = std::floor((at.z - originZ_) / side_);
  if (!(fx >= 0.f && fz >= 0.f && fx < static_cast<float>(width_) &&
        fz < static_cast<float>(depth_)))
    return kNone;
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(fz) * width_ +
                                    static_cast<std::int64_t>(fx));
}

void GroundGrid::File(std::size_t i) {
  const std::uint32_t c = cellOf_[i];
  if (c == kNone) {
    unfiled_.push_back(i);
    return;
  }
  next_[i] = heads_[c];
  heads_[c] = static_cast<std::uint32_t>(i);
}

void GroundGrid::Unfile(std::size_t i) {
  const std::uint32_t c = cellOf_[i];
  if (c == kNone) {
    unfiled_.erase(std::find(unfiled_.begin(), unfiled_.end(), i));
    return;
  }
  std::uint32_t* link = &heads_[c];
  while (*link != i) link = &next_[*link];
  *link = next_[i];
}

void GroundGrid::Move(std::size_t i, const glm::vec3& at) {
  points_[i] = at;
  if (!laidOut_) return;
  const std::uint32_t c = CellOf(at);
  if (c == cellOf_[i]) return;
  Unfile(i);
  cellOf_[i] = c;
  File(i);
}

void GroundGrid::Near(const glm::vec3& at, float radius, std::vector<std::size_t>& out) {
  if (!laidOut_) LayOut();
  out.clear();
  // Plainly out of reach is told by squares; the rest by the full loop's own test, written as
  // it is, so a distance that is not a number counts as near.
  const float far2 = radius * radius * 1.0001f + 1e-6f;
  // What is found is marked by number and read out in order, so no sort is needed.
  marks_.resize((points_.size() + 63) / 64);
  std::size_t lowWord = marks_.size(), highWord = 0;
  const auto take = [&](std::size_t i) {
    const float dx = at.x - points_[i].x, dz = at.z - points_[i].z;
    if (dx * dx + dz * dz > far2) return;
    if (Ground(at, points_[i]) >= radius) return;
    marks_[i / 64] |= std::uint64_t{1} << (i % 64);
    lowWord = std::min(lowWord, i / 64);
    highWord = std::max(highWord, i / 64);
  };
  const auto readOut = [&] {
    for (std::size_t w = lowWord; w <= highWord && w < marks_.size(); ++w) {
      for (std::uint64_t bits = marks_[w]; bits != 0; bits &= bits - 1)
        out.push_back(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
      marks_[w] = 0;
    }
  };
  // The reach is widened a little (more far from the origin, where floats are coarser), so
  // rounding at a cell's edge never leaves a point out; the distance test decides.
  const float reach = radius * 1.001f + 1e-3f +
                      1e-5f * (std::fabs(at.x) + std::fabs(at.z) + std::fabs(originX_) +
                               std::fabs(originZ_));
  const float fx0 = std::floor((at.x - reach - originX_) / side_);
  const float fx1 = std::floor((at.x + reach - originX_) / side_);
  const float fz0 = std::floor((at.z - reach - originZ_) / side_);
  const float fz1 = std::floor((at.z + reach - originZ_) / side_);
  const auto w = static_cast<float>(width_), d = static_cast<float>(depth_);
  if (!(reach > 0.f) || !std::isfinite(fx0) || !std::isfinite(fx1) || !std::isfinite(fz0) ||
      !std::isfinite(fz1)) {
    for (std::size_t i = 0; i < points_.size(); ++i) take(i);
    readOut();
    return;
  }
  const float cx0 = std::max(fx0, 0.f), cx1 = std::min(fx1, w - 1.f);
  const float cz0 = std::max(fz0, 0.f), cz1 = std::min(fz1, d - 1.f);
  if (cx0 <= cx1 && cz0 <= cz1) {
    if ((cx1 - cx0 + 1.f) * (cz1 - cz0 + 1.f) > static_cast<float>(points_.size())) {
      // Reaching over more cells than there are points: look at every point.
      for (std::size_t i = 0; i < points_.size(); ++i) take(i);
      readOut();
      return;
    }
    for (auto z = static_cast<std::int64_t>(cz0); z <= static_cast<std::int64_t>(cz1); ++z)
      for (auto x = static_cast<std::int64_t>(cx0); x <= static_cast<std::int64_t>(cx1); ++x)
        for (std::uint32_t i = heads_[static_cast<std::size_t>(z * width_ + x)]; i != kNone;
             i = next_[i])
          take(i);
  }
  for (std::size_t i : unfiled_) take(i);
  readOut();
}

}  // namespace engine
