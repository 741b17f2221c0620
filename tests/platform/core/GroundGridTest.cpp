#include "platform/core/GroundGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::GroundGrid;

// What a walk over every point finds, with the test the fighters' spacing uses.
std::vector<std::size_t> Everyone(const std::vector<glm::vec3>& points, const glm::vec3& at,
                                  float radius) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const float d = glm::length(glm::vec3(at.x - points[i].x, 0.f, at.z - points[i].z));
    if (!(d >= radius)) out.push_back(i);
  }
  return out;
}

struct Layout {
  std::string name;
  float side;
  float radius;
  std::vector<glm::vec3> points;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

std::vector<Layout> Layouts() {
  std::vector<Layout> l;
  // On the lines between cells and exactly one radius apart across them.
  l.push_back({"cell edges", 1.1f, 1.1f,
               {{0.f, 0.f, 0.f}, {1.1f, 0.f, 0.f}, {-1.1f, 0.f, 0.f}, {0.f, 0.f, 1.1f},
                {1.1f, 0.f, 1.1f}, {2.2f, 0.f, -1.1f}, {1.0999999f, 0.f, 0.f},
                {-1.0999999f, 0.f, -0.f}}});
  // Several at the same distance from one, on a circle, and two on top of each other.
  {
    Layout ring{"equal distances", 1.f, 1.f, {{5.f, 2.f, 5.f}, {5.f, 0.f, 5.f}}};
    for (int k = 0; k < 12; ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / 12.f;
      ring.points.push_back({5.f + std::sin(a), 0.f, 5.f + std::cos(a)});
      ring.points.push_back({5.f + 0.999f * std::sin(a), 0.f, 5.f + 0.999f * std::cos(a)});
    }
    l.push_back(ring);
  }
  // Negative coordinates, a reach wider than a cell, heights that must not count.
  l.push_back({"wide reach", 0.5f, 1.7f,
               {{-3.f, 0.f, -3.f}, {-1.4f, 9.f, -3.f}, {-3.f, -9.f, -1.31f}, {-4.7f, 0.f, -3.f},
                {-1.5f, 0.f, -1.5f}, {-0.25f, 0.f, -0.25f}, {0.25f, 0.f, 0.25f}}});
  // Far out and not finite: a point with no number for a place is near everyone, as the full
  // loop's test lets it through.
  l.push_back({"not finite", 1.f, 1.f,
               {{0.f, 0.f, 0.f}, {kNaN, 0.f, 0.f}, {kInf, 0.f, 0.f}, {0.5f, 0.f, kNaN},
                {3e12f, 0.f, 3e12f}, {3e12f, 0.f, 3e12f + 0.5f}, {0.3f, 0.f, 0.3f}}});
  return l;
}

TEST(GroundGridTest, FindsWhatAWalkOverEveryPointFindsInTheSameOrder) {
  for (const Layout& layout : Layouts()) {
    GroundGrid grid;
    grid.Reset(layout.side);
    for (const glm::vec3& p : layout.points) grid.Add(p);
    std::vector<glm::vec3> queries = layout.points;
    queries.push_back({0.55f, 0.f, 0.55f});
    queries.push_back({-100.f, 0.f, 100.f});
    queries.push_back({kNaN, 0.f, kNaN});
    std::vector<std::size_t> found;
    for (const glm::vec3& q : queries)
      for (float radius : {layout.radius, layout.radius * 0.5f, layout.radius * 3.f}) {
        grid.Near(q, radius, found);
        EXPECT_EQ(found, Everyone(layout.points, q, radius))
            << layout.name << ": from (" << q.x << ", " << q.z << ") within " << radius;
      }
  }
}

TEST(GroundGridTest, MovedPointsAreFoundWhereTheyWentAndNotWhereTheyWere) {
  for (const Layout& layout : Layouts()) {
    GroundGrid grid;
    grid.Reset(layout.side);
    std::vector<glm::vec3> points = layout.points;
    for (const glm::vec3& p : points) grid.Add(p);
    // Each point steps across a cell line or two, one after another, as fighters walk in turn;
    // the last goes out of the filed range and back.
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < points.size(); ++i) {
      points[i] += glm::vec3(0.6f * layout.side * static_cast<float>(i % 4), 0.f,
                             -1.3f * layout.side * static_cast<float>(i % 3));
      if (i + 1 == points.size()) {
        grid.Move(i, {kInf, 0.f, 0.f});
        grid.Near(points[0], layout.radius, found);
      }
      grid.Move(i, points[i]);
      for (const glm::vec3& q : points) {
        grid.Near(q, layout.radius, found);
        EXPECT_EQ(found, Everyone(points, q, layout.radius))
            << layout.name << ": after point " << i << " moved";
      }
    }
    EXPECT_EQ(grid.size(), points.size());
  }
}

}  // namespace
