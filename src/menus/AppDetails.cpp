/*
 * Turns the endpoint's body into AppDetails and the running version text into a float, so that
 * VersionDiffers can compare the two as numbers; VersionText goes the other way, from float to
 * short text.
 */
#include "menus/AppDetails.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/NumberText.h"
#include "platform/net/Json.h"

namespace game {

std::optional<AppDetails> ReadAppDetails(std::string_view body) {
  if (body == "null") return std::nullopt;
  AppDetails details;
  const bool ok = engine::Json::FillFromText(body, "AppDetails", [&](engine::JsonFields& f) {
    f.Read("AppId", details.AppId);
    f.Read("AppName", details.AppName);
    f.Read("AppPackage", details.AppPackage);
    f.Read("AppVersion", details.AppVersion);
  });
  if (!ok) return std::nullopt;
  return details;
}

std::optional<float> ParseVersionNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  const std::optional<float> value = engine::ParseFloat(text, /*fixedOnly=*/true);
  // A NaN would compare unequal to each published version, so VersionDiffers would ask for an
  // update every time.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

bool VersionDiffers(const AppDetails& details, std::string_view runningVersion) {
  const std::optional<float> running = ParseVersionNumber(runningVersion);
  if (!running) return false;
  return details.AppVersion != *running;
}

std::string VersionText(float version) {
  char buffer[32];
  for (int digits = 1; digits <= 9; ++digits) {
    // 1.3f prints as 1 at one digit, which reads back different, then as 1.3 at two, which
    // matches; nine digits are enough for any finite float.
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(version));
    if (std::strtof(buffer, nullptr) == version) break;
  }
  return buffer;
}

}  // namespace game
