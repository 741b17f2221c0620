#pragma once
// Triangle geometry in the object's local space, with the generated primitives the scenes build
// from. Unit sizes follow the usual engine primitives: a 1-unit box, a sphere of radius 0.5, a
// capsule and a cylinder 2 units tall with radius 0.5 (both along Y), and a 10x10 plane facing +Y.
// Triangles wind so that (b - a) x (c - a) points out of the surface.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mesh {
 public:
  struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
  };

  Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

  static std::shared_ptr<Mesh> Box();
  static std::shared_ptr<Mesh> Sphere(int segments = 24, int rings = 16);
  static std::shared_ptr<Mesh> Capsule(int segments = 24, int capRings = 8);
  static std::shared_ptr<Mesh> Cylinder(int segments = 24);
  static std::shared_ptr<Mesh> Plane(int subdivisions = 10);
  // A unit quad in XY facing -Z (towards a camera looking along +Z), for signs and markers.
  static std::shared_ptr<Mesh> Quad();

  const std::string& name() const { return name_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  // Local-space bounding sphere, for culling.
  const glm::vec3& boundsCenter() const { return boundsCenter_; }
  float boundsRadius() const { return boundsRadius_; }
  std::uint64_t id() const { return id_; }

 private:
  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  glm::vec3 boundsCenter_{0.f};
  float boundsRadius_ = 0.f;
  std::uint64_t id_;
};

}  // namespace engine
