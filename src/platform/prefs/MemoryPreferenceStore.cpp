/*
 * Keeps preference values in a mutex-guarded map. The typed getters share GetAs, Apply passes each
 * write to Put, and the outcome it reports is the one fixed at construction. Find returns a copy,
 * which stays valid after the lock is released.
 */
#include "platform/prefs/MemoryPreferenceStore.h"

#include <utility>

namespace engine {

template <typename T>
T MemoryPreferenceStore::GetAs(std::string_view key, T def) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  // An int 5 read through GetFloat gives def: get_if matches the exact type and converts nothing.
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  return def;
}

int MemoryPreferenceStore::GetInt(std::string_view key, int def) { return GetAs<int>(key, def); }

float MemoryPreferenceStore::GetFloat(std::string_view key, float def) {
  return GetAs<float>(key, def);
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view def) {
  return GetAs<std::string>(key, std::string(def));
}

WriteOutcome MemoryPreferenceStore::Apply(const PreferenceWrites& writes) {
  // Put locks for each write; holding mutex_ here as well would deadlock, as std::mutex is not
  // recursive.
  for (const PreferenceWrite& write : writes) Put(write.key, write.value);
  return outcome_;
}

bool MemoryPreferenceStore::HasKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

void MemoryPreferenceStore::Put(std::string_view key, PreferenceValue value) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

std::optional<PreferenceValue> MemoryPreferenceStore::Find(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
