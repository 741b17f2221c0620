#pragma once
// The running application: quitting, and its version text. The version comes from the
// "appVersion" member of the settings file (content/settings.json), read once on first use.
#include <string>

namespace engine {

class Application {
 public:
  Application() = delete;
  // Asks the engine to stop after the current frame.
  static void Quit();
  static bool quitRequested();

  static std::string Version();
  // Where the settings file is; the default is "content/settings.json" under the working
  // directory. Clears the cached version.
  static void SetSettingsFile(std::string path);
  static const std::string& settingsFile();
  // Overrides the file's value (tests, builds that stamp a version).
  static void SetVersion(std::string version);
};

}  // namespace engine
