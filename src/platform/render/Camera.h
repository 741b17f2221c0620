#pragma once
// A view into the scene. Several cameras may be active at once (the hero camera and a cut-scene
// camera switched on over it): the renderer draws through the one with the highest depth, and
// among equal depths the one enabled most recently, so switching a cut-scene camera on shows it
// and switching it off returns to the camera below.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/LiveList.h"
#include "platform/core/Ref.h"
#include "platform/render/SeeThrough.h"
#include "platform/render/Texture.h"

namespace engine {

class Camera : public Live<Camera> {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  glm::vec4 backgroundColor{0.55f, 0.71f, 0.86f, 1.f};
  float depth = 0.f;
  // Set, the camera draws into this render target (Texture::CreateRenderTarget) every frame
  // instead of the screen, with its background colour's alpha kept, so an interface Image can
  // show the picture over a panel (the garage's robot); such a camera is never the screen's.
  std::shared_ptr<Texture> targetTexture;
  // What the player watches through this camera (the hero it follows): the sun's shadows are
  // drawn around it. Unset, they are drawn around a point a little ahead of the camera.
  Ref<Transform> focus{"focus"};
  // The static world (the mesh pass) between this camera and clearView.target thins out, so
  // what the camera follows stays in sight behind a lamp post or a corner. Off by default.
  ClearView clearView;

  // The enabled screen camera tagged "MainCamera", else the first enabled screen camera; null
  // when none.
  static Camera* main();
  // The camera the renderer draws the screen through (see the class comment); null when no
  // screen camera is enabled.
  static Camera* Current();

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  // World point to viewport coordinates: x, y in 0..1 from the bottom left, z the distance in
  // front of the camera (negative behind it).
  glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;

  void OnEnable() override;
  std::uint64_t enableSerial() const { return enableSerial_; }

 private:
  std::uint64_t enableSerial_ = 0;
};

}  // namespace engine
