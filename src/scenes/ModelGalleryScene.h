#pragma once
// "ModelGallery": every model of the kit on show in daylight, the five robots in front, people
// and vehicles behind, each playing a clip. A place to judge the looks (skyguard --gallery)
// and the scene the window tests photograph.
#include <vector>

#include "platform/core/Core.h"

namespace game {

inline constexpr const char* kModelGalleryScene = "ModelGallery";

struct GalleryParts {
  engine::SceneObject* camera = nullptr;
  std::vector<engine::SceneObject*> robots;  // in garage order
};

GalleryParts BuildModelGallery();
void BuildModelGalleryScene();

// A robot for a preview (the garage's picture): the model of robot number robot standing idle
// at the origin of parent, facing +Z.
engine::SceneObject& BuildRobotPreview(int robot, engine::SceneObject* parent);

}  // namespace game
