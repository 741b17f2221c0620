#pragma once
// The game's four scenes, and the model gallery, registered with the scene manager by name.
namespace game {

inline constexpr const char* kStartupScene = "Startup";
// Exit code of a run whose content leaves no playable scene (the log says which file and field).
inline constexpr int kExitBadContent = 3;
void RegisterScenes();

}  // namespace game
