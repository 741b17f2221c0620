/*
 * Forwards preference reads and writes to one process-wide store and reports writes to an optional
 * observer. Reads go straight to the store, while the setters wrap their value as a batch of one
 * for Commit, which applies it and then notifies. Until a store is installed, an in-memory one is
 * created on first use.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <utility>

#include "platform/core/NumberText.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace engine {
namespace {

struct Installed {
  std::unique_ptr<PreferenceStore> store;
  PlayerPrefs::WriteObserver observer;
};

// Built on the first call, so it also works during static initialisation of other code.
Installed& State() {
  static Installed installed;
  return installed;
}

std::string FloatText(float value) { return ShortestText(value); }

std::string ValueText(const PreferenceValue& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) return FloatText(*f);
  // Throws std::bad_variant_access for an alternative not handled above, so a new value type needs
  // its own branch.
  return std::get<std::string>(value);
}

}  // namespace

// The reference is good only until Install or Reset replaces the store.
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

void PlayerPrefs::Maintain() { Store().Maintain(); }

void PlayerPrefs::SetInt(std::string_view key, int value) { Commit({{std::string(key), value}}); }

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Commit({{std::string(key), value}});
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Commit({{std::string(key), std::string(value)}});
}

// The observer runs after Apply whatever the outcome; a batch of two writes gives two calls with
// the same outcome.
WriteOutcome PlayerPrefs::Commit(const PreferenceWrites& writes) {
  const WriteOutcome outcome = Store().Apply(writes);
  Notify(writes, outcome);
  return outcome;
}

// Destroys the previous store but keeps the observer; null selects a fresh in-memory store.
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

void PlayerPrefs::Notify(const PreferenceWrites& writes, WriteOutcome outcome) {
  // A copy, so an observer that replaces itself does not destroy the function it runs in.
  WriteObserver observer = State().observer;
  if (!observer) return;
  for (const PreferenceWrite& write : writes) observer(write.key, ValueText(write.value), outcome);
}

}  // namespace engine
