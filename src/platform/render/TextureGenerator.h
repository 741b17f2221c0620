#pragma once
// Procedural images for the game's surfaces, so the game ships no image files: the five robot
// skins, the damaged skin the warning flash swaps in, and simple city textures. Every generator
// is deterministic: the same arguments give the same pixels, and each image is made once per
// process and shared by every caller after (treat the returned textures as read-only).
#include <memory>

#include "platform/render/Texture.h"

namespace engine {

class TextureGenerator {
 public:
  static constexpr int kRobotSkinCount = 5;

  // Skin of robot index 0..4 (an index outside wraps into range). Each has its own colour
  // scheme over the same panel layout, so the robot stays recognisable in every skin.
  static std::shared_ptr<Texture> RobotSkin(int index, int size = 128);
  // Scorched plates with glowing cracks.
  static std::shared_ptr<Texture> DamagedSkin(int size = 128);
  // Street paving with tile joints; meant to be tiled over the ground.
  static std::shared_ptr<Texture> Ground(int size = 128);
  // A facade of window rows on a concrete wall; meant to be tiled up a building.
  static std::shared_ptr<Texture> Building(int size = 128);
  // Building's emission map: its windows that are lit in the evening, white on black.
  static std::shared_ptr<Texture> BuildingWindows(int size = 128);
  // A soft round spot, white with a falling alpha, for particles.
  static std::shared_ptr<Texture> SoftDot(int size = 64);
  // A burnt patch: black at the heart, ragged sooty edges, clear beyond, for blast marks.
  static std::shared_ptr<Texture> Scorch(int size = 64);
  // A soft bright band round the edge of the square, clear inside and out (shock waves).
  static std::shared_ptr<Texture> SoftRing(int size = 64);
  // One white pixel: what untextured materials sample.
  static std::shared_ptr<Texture> White();
};

}  // namespace engine
