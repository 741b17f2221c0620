#pragma once
// The light a level is played in. Day is the renderer's own look; dusk is an evening palette
// (a deep blue sky over an orange horizon, a low warm sun, dimmer ambient light, haze) with the
// city's windows lit: the facades' shared materials get the lit-window emission map, so the
// merged city keeps its few draw calls.
#include "scenes/LevelContent.h"

namespace engine {
class SceneObject;
struct RenderSettings;
}  // namespace engine

namespace game {

// Sets the renderer's palette (when there is a renderer), the sun's angle and colour, and the
// facade windows under city.
void ApplyTimeOfDay(TimeOfDay time, engine::SceneObject& sun, engine::SceneObject& city);

// The palette alone, on settings that keep their other fields (anti-aliasing, shadows).
void ApplyPalette(TimeOfDay time, engine::RenderSettings& settings);

}  // namespace game
