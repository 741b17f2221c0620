#pragma once
// The primitives of the model kit, generated at their part's size and appended to a merged
// mesh in the space of the part's joint.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/model/Model.h"

namespace engine {

enum class Primitive { Box, RoundedBox, Capsule, Cylinder, Cone, Sphere };

// Sizes are full extents: a box of size (1, 2, 1) is 2 tall. Round shapes stand along Y.
struct PartShape {
  Primitive primitive = Primitive::Box;
  glm::vec3 size{1.f};
  float bevel = 0.f;  // box: chamfered edges; rounded box: corner radius
  float top = 1.f;    // cone: top radius as a fraction of the base (0 = a point)
  int segments = 12;  // around the Y axis of round shapes
  int edgeSteps = 2;  // rounded box: steps round each edge on each face
};

std::optional<Primitive> PrimitiveNamed(std::string_view name);

// The shape as it is drawn near: small parts get fewer sides and one step round each edge. A
// hand or a knee is a few dozen pixels tall even beside the camera, and on a software
// rasteriser every triangle costs the thread that draws.
PartShape NearShape(const PartShape& shape);
// The shape as it is drawn far away: edges left sharp and about half the sides.
PartShape FarShape(const PartShape& shape);
// Plainer still, for copies a few pixels tall: rounded shapes become boxes and four-sided
// cones; none for parts too small to cover a pixel there.
std::optional<PartShape> DistantShape(const PartShape& shape);

// Appends the shape, placed by partToJoint, with every vertex tagged with joint.
void AppendShape(const PartShape& shape, const glm::mat4& partToJoint, int joint,
                 std::vector<SkinVertex>& vertices, std::vector<std::uint32_t>& indices);

}  // namespace engine
