#pragma once
// The persistent key-value store where everything the player earns lives: integer, float and
// string values under string keys. Reads of a missing key, or of a key that holds a value of
// another type, give the caller's default; a write replaces both the value and its type.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One stored value; the alternative held is the value's type.
using PreferenceValue = std::variant<int, float, std::string>;

struct PreferenceWrite {
  std::string key;
  PreferenceValue value;
};
// Writes that belong together (a reward's balance and lifetime total, a purchase's debit and
// unlock): a store applies all of them or, on disk, none.
using PreferenceWrites = std::vector<PreferenceWrite>;

enum class WriteOutcome {
  Saved,     // durable: a killed process or the next start finds it
  NotSaved,  // in effect for this run only (full disk, read-only store, no file at all)
};

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual int GetInt(std::string_view key, int def = 0) = 0;
  virtual float GetFloat(std::string_view key, float def = 0.0f) = 0;
  virtual std::string GetString(std::string_view key, std::string_view def = "") = 0;

  // Every write goes through here, one change at a time or several as one.
  virtual WriteOutcome Apply(const PreferenceWrites& writes) = 0;

  WriteOutcome SetInt(std::string_view key, int value) {
    return Apply({{std::string(key), value}});
  }
  WriteOutcome SetFloat(std::string_view key, float value) {
    return Apply({{std::string(key), value}});
  }
  WriteOutcome SetString(std::string_view key, std::string_view value) {
    return Apply({{std::string(key), std::string(value)}});
  }

  // True when the key holds a value of any type.
  virtual bool HasKey(std::string_view key) = 0;

  // Called every frame by the run loop: a store with writes it could not save retries them here
  // now and then, so progress reaches the disk soon after space comes back even if the player
  // earns nothing more.
  virtual void Maintain() {}
};

}  // namespace engine
