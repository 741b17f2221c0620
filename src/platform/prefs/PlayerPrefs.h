#pragma once
// The preference store as the game code sees it: static calls that forward to the installed
// store. app/ installs the SQLite store at start-up; until then, and after Reset(), an in-memory
// store answers, so nothing the game does ever finds the facade empty.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/PreferenceStore.h"

namespace engine {

class PlayerPrefs {
 public:
  // Called after every write with the key, the value as text (decimal for numbers, the
  // shortest text that reads back the same float, the string itself for strings) and whether the
  // store saved it or keeps it for this run only.
  using WriteObserver = std::function<void(const std::string& key, const std::string& valueText,
                                           WriteOutcome outcome)>;

  PlayerPrefs() = delete;

  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static std::string GetString(std::string_view key, std::string_view def = "");

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  // Several writes as one change: saved together or not at all, observed one by one after.
  static WriteOutcome Commit(const PreferenceWrites& writes);

  static bool HasKey(std::string_view key);
  // Once a frame from the run loop: lets the store retry writes the disk refused.
  static void Maintain();

  // Replaces the store; a null store installs a fresh in-memory one.
  static void Install(std::unique_ptr<PreferenceStore> store);
  // A fresh in-memory store and no write observer, so no test sees another's values.
  static void Reset();
  // An empty observer removes it.
  static void SetWriteObserver(WriteObserver observer);

  static PreferenceStore& Store();

 private:
  static void Notify(const PreferenceWrites& writes, WriteOutcome outcome);
};

}  // namespace engine
