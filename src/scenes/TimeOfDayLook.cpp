/*
 * Switches a level between its day and dusk looks. ApplyTimeOfDay hands the renderer's settings to
 * ApplyPalette, then turns and colours the sun object, and at dusk walks the city's object tree to
 * light the windows. The palette and the sun's light are set separately but share the dusk sun
 * colour.
 */
#include "scenes/TimeOfDayLook.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureGenerator.h"

namespace game {

namespace {

// The sun by day stands high and to the side of the streets, so the figures' shadows fall
// across them; in the evening it sits low over the same side.
constexpr glm::vec3 kDaySunAngles{50.f, 110.f, 0.f};
constexpr glm::vec3 kDuskSunAngles{20.f, 110.f, 0.f};
constexpr glm::vec3 kDaySunColor{1.f, 0.96f, 0.9f};
constexpr glm::vec3 kDuskSunColor{1.f, 0.58f, 0.34f};
constexpr float kDuskSunIntensity = 0.8f;
constexpr glm::vec3 kWindowGlow{1.05f, 0.8f, 0.45f};

// Starts from default settings, so fields not named here, such as fog, sky and
// defaultSunDirection, keep their day values.
engine::RenderSettings DuskPalette() {
  engine::RenderSettings s;
  s.ambientColor = {0.21f, 0.2f, 0.3f};
  s.fogColor = {0.5f, 0.38f, 0.4f};
  s.fogStart = 40.f;
  s.fogEnd = 280.f;
  s.defaultSunColor = kDuskSunColor;
  s.skyZenith = {0.1f, 0.12f, 0.3f};
  s.skyHorizon = {0.86f, 0.5f, 0.36f};
  s.skyGround = {0.2f, 0.17f, 0.2f};
  s.sunGlow = {1.f, 0.5f, 0.22f};
  return s;
}

// Recognises a facade by its texture pointer, not by the picture. The material is changed in
// place, so other objects sharing it light up too, and meeting it again just writes the same
// values. Children are visited even when their parent has no renderer.
void LightWindows(engine::SceneObject& object, const std::shared_ptr<engine::Texture>& facade) {
  if (auto* r = object.Get<engine::MeshRenderer>()) {
    engine::Material* m = r->sharedMaterial.get();
    if (m && m->mainTexture == facade) {
      m->emissionMap = engine::TextureGenerator::BuildingWindows();
      m->emissionColor = kWindowGlow;
    }
  }
  for (engine::SceneObject* child : object.children()) LightWindows(*child, facade);
}

}  // namespace

// Copies field by field, so a field newly set in DuskPalette has no effect until it is copied here
// as well.
void ApplyPalette(TimeOfDay time, engine::RenderSettings& settings) {
  const engine::RenderSettings palette =
      time == TimeOfDay::Dusk ? DuskPalette() : engine::RenderSettings{};
  settings.ambientColor = palette.ambientColor;
  settings.fog = palette.fog;
  settings.fogColor = palette.fogColor;
  settings.fogStart = palette.fogStart;
  settings.fogEnd = palette.fogEnd;
  settings.defaultSunDirection = palette.defaultSunDirection;
  settings.defaultSunColor = palette.defaultSunColor;
  settings.sky = palette.sky;
  settings.skyZenith = palette.skyZenith;
  settings.skyHorizon = palette.skyHorizon;
  settings.skyGround = palette.skyGround;
  settings.sunGlow = palette.sunGlow;
}

void ApplyTimeOfDay(TimeOfDay time, engine::SceneObject& sun, engine::SceneObject& city) {
  // Always set, day too: the renderer outlives the scene, and the last level may have been
  // played at dusk.
  if (auto* renderer = engine::Engine::Get().FindSystem<engine::Renderer>())
    ApplyPalette(time, renderer->settings);
  const bool dusk = time == TimeOfDay::Dusk;
  sun.transform().SetEulerAngles(dusk ? kDuskSunAngles : kDaySunAngles);
  // A sun object without a Light is still turned; only its colour and intensity are skipped.
  if (auto* light = sun.Get<engine::Light>()) {
    light->color = dusk ? kDuskSunColor : kDaySunColor;
    light->intensity = dusk ? kDuskSunIntensity : 1.f;
  }
  if (dusk) LightWindows(city, engine::TextureGenerator::Building());
}

}  // namespace game
