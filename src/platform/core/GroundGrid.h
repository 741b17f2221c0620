#pragma once
// Points on the ground (x and z; height ignored) filed in square cells, so "who stands within r
// of here" looks at the few cells round here instead of at every point. Points are numbered in
// the order they were given, and a search answers in that order, so a sum over the answer adds
// the same terms in the same order as a loop over every point would.
//
// The cells cover the points' extent when the first search or move after adding comes; a point
// that is not finite, or that moves out of that extent, sits in a list searched every time, and
// the distance test decides for it as the full loop would.
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class GroundGrid {
 public:
  // Drops every point; cells of at least this side from now on.
  void Reset(float cellSide);
  // Files the next point (its number is the count before the call).
  void Add(const glm::vec3& at);
  // Point i stands elsewhere now.
  void Move(std::size_t i, const glm::vec3& at);
  std::size_t size() const { return points_.size(); }
  const glm::vec3& position(std::size_t i) const { return points_[i]; }

  // The numbers, ascending, of the points whose ground distance from `at` is not radius or
  // more (a distance that is not a number, from a point that is not finite, is not).
  void Near(const glm::vec3& at, float radius, std::vector<std::size_t>& out);

 private:
  static constexpr std::uint32_t kNone = 0xffffffffu;
  void LayOut();
  // The cell of a place, or kNone outside the cells.
  std::uint32_t CellOf(const glm::vec3& at) const;
  void File(std::size_t i);
  void Unfile(std::size_t i);

  float wanted_ = 1.f;  // the side asked for
  float side_ = 1.f;    // the side laid out (coarser when the points spread far)
  float originX_ = 0.f, originZ_ = 0.f;
  std::int64_t width_ = 0, depth_ = 0;
  bool laidOut_ = false;
  std::vector<glm::vec3> points_;
  std::vector<std::uint32_t> cellOf_;  // per point, kNone for the unfiled list
  std::vector<std::uint32_t> next_;    // per point, the next in its cell
  std::vector<std::uint32_t> heads_;   // per cell, its first point
  std::vector<std::size_t> unfiled_;
  std::vector<std::uint64_t> marks_;  // one bit a point, all clear between searches
};

}  // namespace engine
