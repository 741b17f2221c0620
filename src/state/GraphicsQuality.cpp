/*
 * Every level change goes through Store, which writes the word and then applies it, while
 * ApplySaved only applies what is already there. Frame times go to a governor that lives from
 * WatchFrames to StopWatching, and a level it hands back is stored and applied just as a player's
 * choice is. The shadow permission given to ApplySaved is remembered, so it also limits levels set
 * later in the run.
 */
#include "state/GraphicsQuality.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Renderer.h"
#include "state/SavedValues.h"

namespace game {

bool GraphicsQuality::Stored() { return engine::PlayerPrefs::HasKey(kKey); }

engine::Quality GraphicsQuality::Saved() {
  if (!Stored()) return kDefault;
  const std::string name = engine::PlayerPrefs::GetString(kKey, "");
  if (const auto quality = engine::QualityFromName(name)) return *quality;
  // Read at every scene build: the shared report says so once per value, not once per read.
  SavedValues::Report(kKey, "\"" + name + "\"",
                      std::string("no quality level; read as ") + engine::QualityName(kDefault));
  return kDefault;
}

void GraphicsQuality::Choose(engine::Quality quality) {
  Store(quality);
  if (governor_) governor_->Chose(quality);
}

void GraphicsQuality::ApplySaved(bool shadowsAllowed) {
  shadowsAllowed_ = shadowsAllowed;
  Apply(Saved());
}

void GraphicsQuality::WatchFrames() {
  // Saved() gives kDefault for an empty store too, so the second argument tells the governor which
  // case it has. A key holding an unknown word still counts as stored.
  governor_ = std::make_unique<engine::QualityGovernor>(Saved(), !Stored());
}

void GraphicsQuality::FrameShown(double frameMs, bool drewScene) {
  if (!governor_ || !drewScene) return;
  if (const auto changed = governor_->Feed(frameMs)) Store(*changed);
}

void GraphicsQuality::StopWatching() { governor_.reset(); }

void GraphicsQuality::Store(engine::Quality quality) {
  engine::PlayerPrefs::SetString(kKey, engine::QualityName(quality));
  Apply(quality);
}

void GraphicsQuality::Apply(engine::Quality quality) {
  engine::RenderSettings& settings = engine::Engine::Get().System<engine::Renderer>().settings;
  engine::ApplyQuality(quality, settings);
  // Runs after ApplyQuality, so a level that turns shadows on cannot undo the permission; the
  // "and" can only switch them off.
  settings.shadows = settings.shadows && shadowsAllowed_;
}

}  // namespace game
