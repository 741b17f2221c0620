#include "platform/prefs/PlayerPrefs.h"

#include <charconv>
#include <utility>

#include "platform/prefs/MemoryPreferenceStore.h"

namespace engine {
namespace {

struct Installed {
  std::unique_ptr<PreferenceStore> store;
  PlayerPrefs::WriteObserver observer;
};

Installed& State() {
  static Installed installed;
  return installed;
}

std::string FloatText(float value) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

PreferenceStore& PlayerPrefs::Store() {
  Installed& state = State();
  if (!state.store) state.store = std::make_unique<MemoryPreferenceStore>();
  return *state.store;
}

int PlayerPrefs::GetInt(std::string_view key, int def) { return Store().GetInt(key, def); }

float PlayerPrefs::GetFloat(std::string_view key, float def) { return Store().GetFloat(key, def); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
  return Store().GetString(key, def);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Store().SetInt(key, value);
  Notify(key, std::to_string(value));
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Store().SetFloat(key, value);
  Notify(key, FloatText(value));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
  Notify(key, std::string(value));
}

void PlayerPrefs::Install(std::unique_ptr<PreferenceStore> store) {
  State().store = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
}

void PlayerPrefs::Reset() {
  State().store = std::make_unique<MemoryPreferenceStore>();
  State().observer = nullptr;
}

void PlayerPrefs::SetWriteObserver(WriteObserver observer) {
  State().observer = std::move(observer);
}

void PlayerPrefs::Notify(std::string_view key, const std::string& valueText) {
  // A copy, so an observer that replaces itself does not destroy the function it runs in.
  WriteObserver observer = State().observer;
  if (observer) observer(std::string(key), valueText);
}

}  // namespace engine
