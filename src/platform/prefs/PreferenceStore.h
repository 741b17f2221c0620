#pragma once
// The persistent key-value store where everything the player earns lives: integer, float and
// string values under string keys. Reads of a missing key, or of a key that holds a value of
// another type, give the caller's default; a write replaces both the value and its type.
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One stored value; the alternative held is the value's type.
using PreferenceValue = std::variant<int, float, std::string>;

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual int GetInt(std::string_view key, int def = 0) = 0;
  virtual float GetFloat(std::string_view key, float def = 0.0f) = 0;
  virtual std::string GetString(std::string_view key, std::string_view def = "") = 0;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  // True when the key holds a value of any type.
  virtual bool HasKey(std::string_view key) = 0;
};

}  // namespace engine
