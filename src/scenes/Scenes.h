#pragma once
// The game's four scenes, and the model gallery, registered with the scene manager by name.
namespace game {

inline constexpr const char* kStartupScene = "Startup";
void RegisterScenes();

}  // namespace game
