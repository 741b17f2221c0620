#include "scenes/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/anim/JointClip.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/model/ModelLibrary.h"
#include "scenes/CityLandmarks.h"
#include "scenes/Content.h"
#include "scenes/LevelContent.h"
#include "scenes/LoadingTips.h"
#include "scenes/ModelBuilders.h"
#include "scenes/WorldBuilders.h"
#include "scenes/menus/PageContent.h"
#include "scenes/menus/RobotContent.h"

namespace game {

namespace {

namespace fs = std::filesystem;

bool Refuse(const std::string& line) {
  engine::Log::Error("content: " + line);
  return false;
}

// The settings the game reads as text; each must be there and be text.
bool CheckSettings() {
  static const char* const kFields[] = {
      "adAppKey",        "appVersion",           "consentPrivacyPolicyUrl",
      "privacyPolicyUrl", "appDetailsUrl",       "applicationId",
      "storePageUrl",    "dataViewerStorePageUrl", "developerPageUrl",
      "studioPrivacyPolicyUrl", "facebookUrl",  "youtubeUrl",
      "googlePlusUrl",   "twitterUrl"};
  const auto& doc = Content::File("settings.json");
  if (!doc.is_object()) return Refuse("settings.json: needs an object");
  for (const char* field : kFields) {
    const auto it = doc.find(field);
    if (it == doc.end()) return Refuse(std::string("settings.json: ") + field + ": is missing");
    if (!it->is_string())
      return Refuse(std::string("settings.json: ") + field + ": needs text, got " +
                    engine::ShortJson(*it));
  }
  return true;
}

// The stems of the files of one kind in a content folder, each to be loaded whatever it is (a
// folder or a pipe under a model's name is refused by the reader, naming it).
bool Stems(const fs::path& dir, const std::string& suffix, std::vector<std::string>& out) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec), end;
  if (ec) return Refuse(dir.string() + " cannot be listed: " + ec.message());
  for (; it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() > suffix.size() && name.ends_with(suffix))
      out.push_back(name.substr(0, name.size() - std::string(".json").size()));
  }
  if (ec) return Refuse(dir.string() + " cannot be listed: " + ec.message());
  std::sort(out.begin(), out.end());
  return true;
}

// Models and clips: the libraries log the one line of a refusal themselves and keep what they
// loaded for the scenes.
bool CheckModelsAndClips() {
  const fs::path dir = Content::Dir();
  engine::ModelLibrary::SetDirectory(dir / "models");
  engine::ClipLibrary::SetDirectory(dir / "anim");
  std::vector<std::string> models, clips;
  if (!Stems(dir / "models", ".json", models) || !Stems(dir / "anim", "_clips.json", clips))
    return false;
  for (const RobotEntry& robot : Robots())
    if (std::find(models.begin(), models.end(), robot.model) == models.end())
      models.push_back(robot.model);
  for (const std::string& model : models)
    if (!engine::ModelLibrary::Get(model)) return false;
  for (const std::string& set : clips)
    if (!engine::ClipLibrary::Get(set)) return false;
  return true;
}

// The file as JSON; when it is not, its reader has said so in one line already.
const nlohmann::json* Document(const std::string& name) {
  const nlohmann::json& doc = Content::File(name);
  return Content::Unreadable(name) ? nullptr : &doc;
}

}  // namespace

LevelsAndCity ReadLevelsAndCity(ContentError& error) {
  // Parsing the city's routes and the levels' places costs some milliseconds, at every visit
  // of the game scene: what was read stays while the files are the same.
  static std::optional<LevelsAndCity> kept;
  static unsigned keptGeneration = 0;
  if (kept && keptGeneration == Content::Generation()) {
    CityLandmarks::Use(kept->city);
    return *kept;
  }
  LevelsAndCity read;
  // The city first: the levels stand in it, so a bad city is its own one line.
  auto city = ParseCity(Content::File("city.json"), "city.json", error);
  if (!city) return read;
  read.city = std::make_shared<const CityLayout>(std::move(*city));
  CityLandmarks::Use(read.city);
  auto levels = ParseLevels(Content::File("levels.json"), "levels.json", error);
  if (levels) {
    read.levels = std::make_shared<const std::vector<LevelEntry>>(std::move(*levels));
    kept = read;
    keptGeneration = Content::Generation();
  }
  return read;
}

bool CheckAllContent() {
  for (const char* name :
       {"city.json", "levels.json", "robots.json", "pages.json", "tips.json", "settings.json"})
    if (!Document(name)) return false;
  ContentError error;
  if (!ReadLevelsAndCity(error).levels) return Refuse(error.message);
  std::string why;
  if (!ReadRobots(Content::File("robots.json"), "robots.json", why)) return Refuse(why);
  if (!ReadMenuPages(Content::File("pages.json"), "pages.json", why)) return Refuse(why);
  if (!LoadingTips::Parse(Content::File("tips.json"), "tips.json", error))
    return Refuse(error.message);
  if (!CheckSettings()) return false;
  // The controller sets log their own line when refused.
  if (!RobotControllers().ok() || !PeopleControllers().ok()) return false;
  return CheckModelsAndClips();
}

}  // namespace game
