/*
 * Passes quit requests to the engine and answers for the version text. The settings path and the
 * cached version both live in NetServices. Version fills the cache on first use, SetVersion fills
 * it directly, and SetSettingsFile empties it so the next call reads the new file.
 */
#include "platform/net/Application.h"

#include "platform/core/BoundedFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "platform/net/NetServices.h"

namespace engine {

void Application::Quit() {
  Log::Info("application quit requested");
  Engine::Get().Quit();
}

bool Application::quitRequested() { return Engine::Get().quitRequested(); }

std::string Application::Version() {
  NetServices& net = NetServices::Get();
  // An empty text counts as cached too, so a failed read warns once and is not repeated until the
  // path is set again.
  if (net.version) return *net.version;
  std::string version;
  const FileRead file = ReadRegularFile(net.settingsFile, kMaxContentFileBytes);
  if (!file.ok()) {
    Log::Warning("Application: " + net.settingsFile + " " + file.error + "; version unknown");
  } else {
    std::optional<nlohmann::json> settings = Json::Parse(file.bytes);
    const nlohmann::json* member = nullptr;
    if (settings && settings->is_object()) {
      auto it = settings->find("appVersion");
      // A version written as a number, such as 3, is treated like a missing one.
      if (it != settings->end() && it->is_string()) member = &*it;
    }
    if (member)
      version = member->get<std::string>();
    else
      Log::Warning("Application: no text \"appVersion\" in " + net.settingsFile);
  }
  net.version = version;
  return version;
}

void Application::SetSettingsFile(std::string path) {
  NetServices& net = NetServices::Get();
  net.settingsFile = std::move(path);
  net.version.reset();
}

const std::string& Application::settingsFile() { return NetServices::Get().settingsFile; }

void Application::SetVersion(std::string version) {
  NetServices::Get().version = std::move(version);
}

}  // namespace engine
