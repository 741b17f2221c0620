// The behaviour every preference store shares, run against the memory store, the SQLite store
// within one session, and the SQLite store after it was closed and opened again.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PrefsTempDir.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace engine {
namespace {

// One row of the parameter table: how to open a store, and whether it is closed and opened again
// between the writes and the reads.
struct StoreKind {
  std::string name;
  std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path&)> open;
  bool reopenBeforeReading;
  // gtest finds this by argument-dependent lookup and prints the name where it would otherwise
  // dump the struct's bytes.
  friend void PrintTo(const StoreKind& kind, std::ostream* os) { *os << kind.name; }
};

// Tests write through store_ and then read through Reader(), so the same body covers both the
// same-session and the reopened case.
class PrefsStoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    // A fatal failure here returns before the open, and gtest then skips the test body, so store_
    // is never used while null.
    ASSERT_TRUE(dir_.ok());
    store_ = GetParam().open(file());
  }

  std::filesystem::path file() const { return dir_ / "prefs.db"; }

  // The store the reads go to: the same one, or a fresh one over the same file.
  PreferenceStore& Reader() {
    if (GetParam().reopenBeforeReading) {
      // The old store must be closed first. Assigning directly would open the new one while the
      // old one still had the file. References to the old store dangle from here on, so tests call
      // Reader() once, after their last write.
      store_.reset();
      store_ = GetParam().open(file());
    }
    return *store_;
  }

  // Declared before store_ and so destroyed after it: the database is closed before its folder is
  // deleted.
  testing::PrefsTempDir dir_;
  std::unique_ptr<PreferenceStore> store_;
};

TEST_P(PrefsStoreContract, IntsRoundTrip) {
  const int values[] = {0, 1, -1, 50, INT_MAX, INT_MIN};
  for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
    store_->SetInt("int" + std::to_string(i), values[i]);
  }
  PreferenceStore& reader = Reader();
  for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
    // The default 12345 is not among the values, so a lost key cannot pass for a stored one.
    EXPECT_EQ(reader.GetInt("int" + std::to_string(i), 12345), values[i]) << "value #" << i;
  }
}

TEST_P(PrefsStoreContract, FloatsRoundTripBitForBit) {
  // Covers the edges of the format: both zeros, a subnormal (1e-45f), the largest finite value,
  // the smallest normal one negated, and both infinities.
  const float values[] = {0.4f,
                          0.8f,
                          0.0f,
                          -0.0f,
                          1e-45f,
                          FLT_MAX,
                          -FLT_MIN,
                          3.14159f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
    store_->SetFloat("float" + std::to_string(i), values[i]);
  }
  // Kept out of the table because only being a NaN is required of it, not a particular bit
  // pattern.
  store_->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  PreferenceStore& reader = Reader();
  for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
    const float read = reader.GetFloat("float" + std::to_string(i), 99.0f);
    // Compares bits because == treats -0.0f and 0.0f as equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(values[i]))
        << "value #" << i << " wrote " << values[i] << " read " << read;
  }
  EXPECT_TRUE(std::isnan(reader.GetFloat("nan", 1.0f)));
}

TEST_P(PrefsStoreContract, StringsRoundTripByteForByte) {
  // The explicit length 10 keeps the nul and the six characters after it; built from the bare
  // literal, that string would end after "nul". The last entry, 100 KiB long, checks that large
  // values are not cut.
  const std::string values[] = {
      "",
      "638412345678901234",
      "00:03:12.5000000",
      "it's \"quoted\"",
      "x'); DROP TABLE prefs; --",
      std::string("nul\0inside", 10),
      "Roboter \xE2\x98\x83 \xD0\x9F\xD1\x80\xD0\xB8",
      std::string(100 * 1024, 'z'),
  };
  for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
    store_->SetString("string" + std::to_string(i), values[i]);
  }
  PreferenceStore& reader = Reader();
  for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
    const std::string key = "string" + std::to_string(i);
    EXPECT_TRUE(reader.HasKey(key)) << key;
    EXPECT_EQ(reader.GetString(key, "default"), values[i]) << key;
  }
}

TEST_P(PrefsStoreContract, MissingKeysGiveTheCallersDefault) {
  // Gives the store one key, so the lookups below miss in a store that has content, and near
  // misses of "coins" can be tried.
  store_->SetInt("coins", 50);
  PreferenceStore& reader = Reader();
  EXPECT_FALSE(reader.HasKey("LevelsUnlocked"));
  // Without a default argument a missing key reads as 0, 0.0f or an empty string, depending on the
  // getter.
  EXPECT_EQ(reader.GetInt("LevelsUnlocked"), 0);
  EXPECT_EQ(reader.GetInt("RateIt", 1), 1);
  EXPECT_EQ(reader.GetFloat("musicValue", 0.4f), 0.4f);
  EXPECT_EQ(reader.GetFloat("musicValue"), 0.0f);
  EXPECT_EQ(reader.GetString("sysString", "now"), "now");
  EXPECT_EQ(reader.GetString("sysString"), "");
  // Keys differ by every byte: no prefix, case or whitespace folding.
  EXPECT_FALSE(reader.HasKey("coin"));
  EXPECT_FALSE(reader.HasKey("Coins"));
  EXPECT_FALSE(reader.HasKey("coins "));
}

TEST_P(PrefsStoreContract, AKeyOfAnotherTypeGivesTheCallersDefault) {
  store_->SetInt("anInt", 7);
  store_->SetFloat("aFloat", 0.8f);
  // "12" would parse as a number, yet GetInt must still return -3: a value is never converted to
  // the type asked for.
  store_->SetString("aString", "12");
  PreferenceStore& reader = Reader();
  EXPECT_EQ(reader.GetFloat("anInt", -1.5f), -1.5f);
  EXPECT_EQ(reader.GetString("anInt", "d"), "d");
  EXPECT_EQ(reader.GetInt("aFloat", -3), -3);
  EXPECT_EQ(reader.GetString("aFloat", "d"), "d");
  EXPECT_EQ(reader.GetInt("aString", -3), -3);
  EXPECT_EQ(reader.GetFloat("aString", -1.5f), -1.5f);
  // A type mismatch affects only the getters; the key itself still counts as present.
  for (const char* key : {"anInt", "aFloat", "aString"}) EXPECT_TRUE(reader.HasKey(key)) << key;
}

TEST_P(PrefsStoreContract, AWriteReplacesTheValueAndItsType) {
  store_->SetString("robot", "2");
  // Replaces a string with an int under the same key. The string must be gone afterwards, not kept
  // beside the int.
  store_->SetInt("robot", 3);
  store_->SetInt("coins", 50);
  store_->SetInt("coins", 0);
  store_->SetString("differnce", "");
  PreferenceStore& reader = Reader();
  EXPECT_EQ(reader.GetInt("robot", -1), 3);
  EXPECT_EQ(reader.GetString("robot", "gone"), "gone");
  // The default -1 tells a stored 0 from a missing key.
  EXPECT_EQ(reader.GetInt("coins", -1), 0);
  // An empty string is a stored value, not an absent key.
  EXPECT_TRUE(reader.HasKey("differnce"));
  EXPECT_EQ(reader.GetString("differnce", "default"), "");
}

TEST_P(PrefsStoreContract, KeysWithQuotesOrSqlAreOrdinaryKeys) {
  // Some keys are close to "coins" on purpose. Folding case would let "Coins" overwrite it with
  // 1007, and cutting at the nul would let the ninth key overwrite it with 1008. The length 10
  // keeps the bytes after that nul.
  const std::string keys[] = {
      "",
      "a'b",
      "a\"b",
      "'; DROP TABLE prefs; --",
      "coins' OR '1'='1",
      "coins\"); DELETE FROM prefs; --",
      "%_*?",
      "Coins",
      std::string("coins\0evil", 10),
      "\xC3\xBC\x6E\xC3\xAF\x63\xC3\xB8\x64\xC3\xA9",
  };
  // Written before the odd keys, so that one of them landing on this entry, or deleting it, shows
  // in the read below.
  store_->SetInt("coins", 150);
  for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) store_->SetInt(keys[i], 1000 + i);
  PreferenceStore& reader = Reader();
  EXPECT_EQ(reader.GetInt("coins"), 150);
  for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
    EXPECT_EQ(reader.GetInt(keys[i], -1), 1000 + i) << "key #" << i;
  }
  // One character short of a stored key. Pasted between quotes into SQL text it would match the
  // "coins" row; taken as plain bytes it matches nothing.
  EXPECT_FALSE(reader.HasKey("coins' OR '1'='"));
}

// Ignores the path; it only gives the memory store the signature that StoreKind::open expects.
std::unique_ptr<PreferenceStore> OpenMemory(const std::filesystem::path&) {
  return std::make_unique<MemoryPreferenceStore>();
}

// The memory store has no reopened row because a new one starts empty. The names become part of
// the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Stores, PrefsStoreContract,
    ::testing::Values(StoreKind{"Memory", OpenMemory, false},
                      StoreKind{"Sqlite", SqlitePreferenceStore::Open, false},
                      StoreKind{"SqliteReopened", SqlitePreferenceStore::Open, true}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
