#pragma once
// The store entry the makers' app-details endpoint describes. Readers are plain functions over
// the body text so they can be fed anything: the body "null" (the endpoint knows no such game),
// text that is not a JSON object, and members that are missing or of the wrong type (those keep
// their empty values and are named in one log line).
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct AppDetails {
  int AppId = 0;
  std::string AppName;
  std::string AppPackage;
  float AppVersion = 0.f;
};

// nullopt for "null" and for anything that is not a JSON object.
std::optional<AppDetails> ReadAppDetails(std::string_view body);

// The running version text ("1.3") as the number the endpoint's AppVersion is compared with;
// nullopt when the text is not a decimal number.
std::optional<float> ParseVersionNumber(std::string_view text);

// Any difference, up or down, asks for the update; 1.30 and 1.3 are the same number. A running
// version that is not a number never prompts (there is nothing to compare with).
bool VersionDiffers(const AppDetails& details, std::string_view runningVersion);

// The version as the diagnostic panel prints it: the shortest decimal that reads back the same.
std::string VersionText(float version);

}  // namespace game
