#pragma once
// A preference store that lives only as long as the process: the store tests and headless runs
// start from, the fallback when no file can be opened, and the session copy the SQLite store
// reads from.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PreferenceStore.h"

namespace engine {

class MemoryPreferenceStore : public PreferenceStore {
 public:
  // What Apply reports: a store that is the whole store (tests, headless runs) saves by
  // definition; the stand-in for a file that could not be opened does not.
  explicit MemoryPreferenceStore(WriteOutcome outcome = WriteOutcome::Saved) : outcome_(outcome) {}

  int GetInt(std::string_view key, int def = 0) override;
  float GetFloat(std::string_view key, float def = 0.0f) override;
  std::string GetString(std::string_view key, std::string_view def = "") override;

  WriteOutcome Apply(const PreferenceWrites& writes) override;

  bool HasKey(std::string_view key) override;

  // Typed access for stores layered on top of this one.
  void Put(std::string_view key, PreferenceValue value);
  std::optional<PreferenceValue> Find(std::string_view key) const;

 private:
  template <typename T>
  T GetAs(std::string_view key, T def) const;

  const WriteOutcome outcome_;
  mutable std::mutex mutex_;
  std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace engine
