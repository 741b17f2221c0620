/*
 * Both Read overloads unpack a key's description and hand it to ReadInt or ReadFloat, which fetch
 * the number and compare it with its bounds. A number outside them is reported and replaced in the
 * result only. Report keeps one set for the whole process, which remembers what has been logged
 * for numbers and texts alike.
 */
#include "state/SavedValues.h"

#include <cmath>
#include <set>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {

std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  return reported;
}

template <typename T>
void ReportOutside(std::string_view key, T held, T min, T max, T readAs) {
  SavedValues::Report(key, std::to_string(held),
                      "outside " + std::to_string(min) + " to " + std::to_string(max) +
                          "; read as " + std::to_string(readAs));
}

}  // namespace

int SavedValues::Read(const SavedInt& v, std::optional<int> outOfRange) {
  return ReadInt(v.key, v.absent, v.min, v.max, outOfRange);
}

int SavedValues::ReadInt(std::string_view key, int absent, int min, int max,
                         std::optional<int> outOfRange) {
  const int value = engine::PlayerPrefs::GetInt(key, absent);
  if (value >= min && value <= max) return value;
  // A missing key has already become `absent` in the fetch above, so outOfRange matters only for a
  // number that is really held.
  const int readAs = outOfRange.value_or(absent);
  ReportOutside(key, value, min, max, readAs);
  return readAs;
}

float SavedValues::Read(const SavedFloat& v) { return ReadFloat(v.key, v.absent, v.min, v.max); }

float SavedValues::ReadFloat(std::string_view key, float absent, float min, float max) {
  const float value = engine::PlayerPrefs::GetFloat(key, absent);
  if (std::isfinite(value) && value >= min && value <= max) return value;
  ReportOutside(key, value, min, max, absent);
  return absent;
}

// A stored 2 is outside 0 to 1, so it is reported, reads as 0 and gives false.
bool SavedValues::ReadFlag(std::string_view key) { return ReadInt(key, 0, 0, 1) == 1; }

void SavedValues::Report(std::string_view key, std::string_view held, std::string_view reading) {
  // A long text is shown by its start; the line is for a developer, not a copy of the store.
  constexpr std::size_t kShown = 64;
  if (held.size() > kShown)
    return Report(key, std::string(held.substr(0, kShown)) + "...", reading);
  // Key and value together form the entry, so the same key warns again once it holds a different
  // value.
  std::string seen = std::string(key) + '\n' + std::string(held);
  if (!Reported().insert(std::move(seen)).second) return;
  engine::Log::Warning("saved value \"" + std::string(key) + "\" holds " + std::string(held) +
                       ", " + std::string(reading));
}

void SavedValues::ForgetReportsForTests() { Reported().clear(); }

}  // namespace game
