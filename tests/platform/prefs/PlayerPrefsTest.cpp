/*
 * Checks that the static PlayerPrefs facade passes typed reads and writes on to whichever store is
 * installed, and that a write observer hears of the writes. The store and the observer are shared
 * by the whole process, so the fixture resets both around each test. A test installs a store or an
 * observer, acts through the facade, then looks at the result from another side: a raw pointer to
 * the store, a freshly opened file, or what the observer collected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTempDir.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace engine {
namespace {

class PrefsPlayerPrefs : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::Reset(); }
  // Observers set in a test capture its locals by reference, so they have to be dropped before
  // another test writes.
  void TearDown() override { PlayerPrefs::Reset(); }
};

TEST_F(PrefsPlayerPrefs, ResetStartsFromAnEmptyStore) {
  PlayerPrefs::SetInt("coins", 50);
  PlayerPrefs::SetString("sysString", "x");
  PlayerPrefs::Reset();
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  EXPECT_EQ(PlayerPrefs::GetInt("coins", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetFloat("musicValue", 0.4f), 0.4f);
  EXPECT_EQ(PlayerPrefs::GetString("sysString", "d"), "d");
}

TEST_F(PrefsPlayerPrefs, ForwardsToTheInstalledStore) {
  auto owned = std::make_unique<MemoryPreferenceStore>();
  // Taken before the move. It stays valid as long as the facade owns the store, which here is
  // until TearDown.
  MemoryPreferenceStore* store = owned.get();
  store->SetInt("LevelsUnlocked", 4);
  PlayerPrefs::Install(std::move(owned));

  EXPECT_EQ(PlayerPrefs::GetInt("LevelsUnlocked"), 4);
  PlayerPrefs::SetInt("coins", 100);
  PlayerPrefs::SetFloat("fxValue", 0.8f);
  PlayerPrefs::SetString("differnce", "1.02:03:04");
  EXPECT_EQ(store->GetInt("coins"), 100);
  EXPECT_EQ(store->GetFloat("fxValue"), 0.8f);
  EXPECT_EQ(store->GetString("differnce"), "1.02:03:04");
  EXPECT_TRUE(PlayerPrefs::HasKey("differnce"));
  // The key holds the int 100 by now, so a string read yields the default and not "100".
  EXPECT_EQ(PlayerPrefs::GetString("coins", "not a string"), "not a string");
}

TEST_F(PrefsPlayerPrefs, InstallingNothingLeavesAWorkingStore) {
  PlayerPrefs::Install(nullptr);
  PlayerPrefs::SetInt("coins", 5);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
}

TEST_F(PrefsPlayerPrefs, WritesThroughTheFacadeReachTheFile) {
  testing::PrefsTempDir dir;
  ASSERT_TRUE(dir.ok());
  PlayerPrefs::Install(SqlitePreferenceStore::Open(dir / "prefs.db"));
  PlayerPrefs::SetInt("coins", 150);
  PlayerPrefs::Install(nullptr);  // closes the file
  // Reading through a second store shows that the value is in the file and not merely in the
  // facade's memory.
  EXPECT_EQ(SqlitePreferenceStore::Open(dir / "prefs.db")->GetInt("coins"), 150);
}

TEST_F(PrefsPlayerPrefs, TheObserverSeesEveryWriteAfterItIsStored) {
  std::vector<std::pair<std::string, std::string>> seen;
  std::vector<bool> storedFirst;
  PlayerPrefs::SetWriteObserver([&](const std::string& key, const std::string& text, WriteOutcome) {
    seen.emplace_back(key, text);
    // Asked from inside the callback, so the value must be stored before the observer runs, and
    // the facade must accept a read during a write.
    storedFirst.push_back(PlayerPrefs::HasKey(key));
  });
  PlayerPrefs::SetInt("coins", -50);
  PlayerPrefs::SetFloat("musicValue", 0.4f);
  PlayerPrefs::SetFloat("fxValue", 1.0f);
  PlayerPrefs::SetString("sysString", "638412345678901234");
  // Reads must stay silent: an observer call for this line or the next would add a fifth entry to
  // seen.
  PlayerPrefs::GetInt("coins");
  PlayerPrefs::HasKey("musicValue");

  // Floats arrive as short text without padding: 0.4f as "0.4" and 1.0f as "1".
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"coins", "-50"},
      {"musicValue", "0.4"},
      {"fxValue", "1"},
      {"sysString", "638412345678901234"}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(storedFirst, std::vector<bool>(4, true));
}

TEST_F(PrefsPlayerPrefs, ResetAndAnEmptyObserverStopTheCalls) {
  int calls = 0;
  PlayerPrefs::SetWriteObserver(
      [&](const std::string&, const std::string&, engine::WriteOutcome) { ++calls; });
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetWriteObserver(nullptr);
  PlayerPrefs::SetInt("a", 2);
  PlayerPrefs::SetWriteObserver(
      [&](const std::string&, const std::string&, engine::WriteOutcome) { ++calls; });
  PlayerPrefs::Reset();
  PlayerPrefs::SetInt("a", 3);
  // Only the first write counts. The second follows the cleared observer, and the third follows a
  // Reset that dropped the newly set one.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
