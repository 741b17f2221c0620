// The SQLite store against the outside world: killed processes, broken files, folders it cannot
// use and a disk that stops taking writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsTempDir.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged. A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

// The moved-aside databases, without their side files.
std::vector<fs::path> AsideCopies(const fs::path& dir) {
  std::vector<fs::path> copies;
  for (const fs::path& path : FilesStartingWith(dir, "prefs.db.corrupt-")) {
    const std::string name = path.filename().string();
    // Cannot underflow: the names found here begin with the prefix above and are longer than four
    // characters.
    const std::string tail = name.substr(name.size() - 4);
    if (tail != "-wal" && tail != "-shm") copies.push_back(path);
  }
  return copies;
}

// Runs `body` in a child process that opens the store and then dies by SIGKILL, so nothing
// gets a chance to close the database or flush anything after the last setter returned.
void WriteThenKill(const fs::path& file, const std::function<void(PreferenceStore&)>& body) {
  // The child gets a copy of the whole test process, so it must never return from this function:
  // it would go on running tests and remove the folder the parent still uses.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    try {
      std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(file);
      body(*store);
      raise(SIGKILL);  // while the store is still open
    } catch (...) {
      // Leaves without destructors or exit handlers, which belong to the parent. Code 3 means the
      // body threw, 4 that the kill did not take effect.
      _exit(3);
    }
    _exit(4);
  }
  int status = 0;
  // Waits until the child is gone, so its hold on the database has ended before the caller opens
  // the file.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "child ended otherwise, status " << status;
}

class PrefsSqliteStore : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  fs::path file() const { return dir_ / "prefs.db"; }

  testing::PrefsTempDir dir_;
};

TEST_F(PrefsSqliteStore, EveryWriteSurvivesAKilledProcess) {
  // The rounds share one file, so each later round starts from a database whose last user was
  // killed. After round 3, coins must be 150 and round1 to round3 must all be present.
  for (int round = 1; round <= 4; ++round) {
    WriteThenKill(file(), [round](PreferenceStore& store) {
      store.SetInt("coins", 50 * round);
      store.SetInt("round" + std::to_string(round), round);
      store.SetFloat("musicValue", 0.1f * static_cast<float>(round));
      store.SetString("sysString", "save " + std::to_string(round));
    });
    // The values were still in the write-ahead log when the process died.
    EXPECT_TRUE(fs::exists(file().string() + "-wal")) << "round " << round;

    // Closed at the end of the iteration, before the next child opens the same file.
    std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(file());
    EXPECT_EQ(store->GetInt("coins"), 50 * round);
    EXPECT_FLOAT_EQ(store->GetFloat("musicValue"), 0.1f * static_cast<float>(round));
    EXPECT_EQ(store->GetString("sysString"), "save " + std::to_string(round));
    for (int earlier = 1; earlier <= round; ++earlier) {
      EXPECT_EQ(store->GetInt("round" + std::to_string(earlier)), earlier)
          << "after round " << round;
    }
  }
}

TEST_F(PrefsSqliteStore, TheLastWriteBeforeAKillIsTheOneKept) {
  WriteThenKill(file(), [](PreferenceStore& store) {
    // Eleven writes to one key, 0 to 500; recovery has to end at the last of them and not at an
    // earlier one.
    for (int coins = 0; coins <= 500; coins += 50) store.SetInt("coins", coins);
  });
  EXPECT_EQ(SqlitePreferenceStore::Open(file())->GetInt("coins"), 500);
}

// One way of breaking a preference file, with the name its test run carries.
struct Damage {
  std::string name;
  // Leaves a broken preference file at the path.
  std::function<void(const fs::path&)> apply;
  friend void PrintTo(const Damage& damage, std::ostream* os) { *os << damage.name; }
};

class PrefsSqliteStoreDamagedFile : public ::testing::TestWithParam<Damage> {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  fs::path file() const { return dir_ / "prefs.db"; }
  testing::PrefsTempDir dir_;
};

// Repeats a sentence and cuts it to exactly the size asked for, so the content is the same on each
// run.
std::string Garbage(size_t size) {
  std::string bytes;
  while (bytes.size() < size) bytes += "this is no database at all. ";
  bytes.resize(size);
  return bytes;
}

// Leaves a healthy SQLite database whose prefs table has other columns. The file itself reads
// without error, so the store can only notice the problem from the table's layout.
void ForeignTable(const fs::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE prefs (name TEXT, score INTEGER); INSERT INTO prefs VALUES ('a', 1)",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Runs SQL on a file from outside the game, as another program would.
void Exec(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << error;
  sqlite3_free(error);
  sqlite3_close(db);
}

// A real store with progress in it, then the given schema added from outside.
std::function<void(const fs::path&)> StoreWith(const char* sql) {
  return [sql](const fs::path& path) {
    SqlitePreferenceStore::Open(path)->Apply({{"coins", 5000}, {"LevelsUnlocked", 4}});
    Exec(path, sql);
  };
}

void DamagedPage(const fs::path& path) {
  {
    std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(path);
    for (int i = 0; i < 20; ++i) store->SetInt("key" + std::to_string(i), i);
  }  // closing checkpoints the log into the main file
  std::string bytes = ReadFile(path);
  // Two pages of 4096 bytes. The loop below overwrites bytes 4096 to 4159, the start of the second
  // page. Page 1 with the file header stays intact, so the damage shows only when the table is
  // read.
  ASSERT_GE(bytes.size(), 8192u);
  // Page 2 holds the table; a nonsense page header makes every read of it fail.
  for (size_t i = 4096; i < 4096 + 64; ++i) bytes[i] = '\xFF';
  WriteFile(path, bytes);
}

// A real store of some size, then the given change to its bytes.
std::function<void(const fs::path&)> RealStoreThen(std::function<void(std::string&)> change) {
  // Holds its own copy of change, because the returned function runs long after the argument is
  // gone.
  return [change](const fs::path& path) {
    {
      std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(path);
      // About 20,000 bytes of values, enough to fill several pages, so that halving the file cuts
      // into real content. The store closes at the end of this block, before the bytes are read.
      for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), Garbage(100));
    }
    std::string bytes = ReadFile(path);
    change(bytes);
    WriteFile(path, bytes);
  };
}

TEST_P(PrefsSqliteStoreDamagedFile, IsMovedAsideAndTheGameStartsFromDefaults) {
  GetParam().apply(file());
  // Read before the open, which moves the file away and puts a new database in its place.
  const std::string damaged = ReadFile(file());
  // Only some kinds of damage leave a log beside the file, so the check on its copy depends on
  // this.
  const bool hadLog = fs::exists(file().string() + "-wal");
  const std::string damagedLog = hadLog ? ReadFile(file().string() + "-wal") : "";

  std::unique_ptr<PreferenceStore> store;
  {
    LogCapture log;
    store = SqlitePreferenceStore::Open(file());
    // Fatal because the messages below use the first log line, which must exist.
    ASSERT_EQ(log.CountAtLevel(LogLevel::Error), 1);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), 0);
    EXPECT_TRUE(log.Contains(file().string())) << log.lines().front().text;
    EXPECT_TRUE(log.Contains(".corrupt-")) << log.lines().front().text;
  }

  const std::vector<fs::path> aside = AsideCopies(dir_.path());
  ASSERT_EQ(aside.size(), 1u);
  // Compared inside EXPECT_TRUE so that a mismatch prints the message and not thousands of raw
  // bytes.
  EXPECT_TRUE(ReadFile(aside[0]) == damaged) << "the broken file is kept as it was";
  if (hadLog) {
    EXPECT_TRUE(ReadFile(aside[0].string() + "-wal") == damagedLog) << "and so is its log";
  }

  // Several kinds of damage start from a store that held key3, so this shows that nothing of the
  // old content leaks into the new one.
  EXPECT_FALSE(store->HasKey("key3"));
  EXPECT_EQ(store->GetInt("coins", 7), 7);
  store->SetInt("coins", 50);
  store->SetString("sysString", "after");
  // Closes the replacement so that the next open reads it from disk.
  store.reset();

  // The second open has to be an ordinary one: no error line, the values saved after the damage,
  // and still a single moved-aside copy.
  LogCapture log;
  store = SqlitePreferenceStore::Open(file());
  EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 0);
  EXPECT_EQ(store->GetInt("coins"), 50);
  EXPECT_EQ(store->GetString("sysString"), "after");
  EXPECT_EQ(AsideCopies(dir_.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsSqliteStoreDamagedFile,
    ::testing::Values(
        Damage{"Garbage", [](const fs::path& p) { WriteFile(p, Garbage(8192)); }},
        Damage{"GarbageWithSideFiles",
               [](const fs::path& p) {
                 WriteFile(p, Garbage(8192));
                 WriteFile(p.string() + "-wal", Garbage(5000));
                 WriteFile(p.string() + "-shm", Garbage(32768));
               }},
        Damage{"TinyGarbage", [](const fs::path& p) { WriteFile(p, "oops"); }},
        Damage{"DamagedPage", DamagedPage}, Damage{"ForeignTable", ForeignTable},
        Damage{"OtherProgramsFile",
               [](const fs::path& p) {
                 Exec(p, "CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT);"
                         "INSERT INTO users (name) VALUES ('someone')");
               }},
        Damage{"TriggerOnSave", StoreWith("CREATE TRIGGER zero AFTER UPDATE ON prefs BEGIN "
                                          "UPDATE prefs SET value = 0 WHERE key = 'coins'; END")},
        Damage{"ExtraTable", StoreWith("CREATE TABLE notes (text)")},
        Damage{"ViewOnTheStore", StoreWith("CREATE VIEW rich AS SELECT * FROM prefs")},
        Damage{"Truncated", RealStoreThen([](std::string& b) { b.resize(b.size() / 2); })},
        Damage{"Zeroed", RealStoreThen([](std::string& b) { b.assign(b.size(), '\0'); })},
        Damage{"RandomBytes", RealStoreThen([](std::string& b) {
                 unsigned x = 12345;
                 for (char& ch : b) ch = static_cast<char>((x = x * 1103515245 + 12345) >> 16);
               })}),
    [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST_F(PrefsSqliteStore, TwoBreakagesInOneSecondKeepBothCopies) {
  LogCapture log;
  WriteFile(file(), Garbage(4096));
  // The returned store is a temporary and closes at the semicolon. That leaves a fresh database at
  // the path, which the next line overwrites with new garbage.
  SqlitePreferenceStore::Open(file());
  WriteFile(file(), Garbage(2048));
  SqlitePreferenceStore::Open(file());
  EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 2);
  const std::vector<fs::path> copies = AsideCopies(dir_.path());
  ASSERT_EQ(copies.size(), 2u);
  // The sizes 4096 and 2048 tell the copies apart, so the second move did not replace the first.
  EXPECT_NE(ReadFile(copies[0]).size(), ReadFile(copies[1]).size());
}

// A location where no database can be opened or created, unlike Damage, where the file is at fault
// and can be moved away.
struct Unusable {
  std::string name;
  // Prepares the folder; returns the preference path that cannot be used.
  std::function<fs::path(const fs::path& dir)> prepare;
  friend void PrintTo(const Unusable& unusable, std::ostream* os) { *os << unusable.name; }
};

class PrefsSqliteStoreUnusablePath : public ::testing::TestWithParam<Unusable> {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  testing::PrefsTempDir dir_;
};

TEST_P(PrefsSqliteStoreUnusablePath, GivesAWorkingInMemoryStore) {
  // The path comes from prepare because it need not lie directly in the temporary folder.
  const fs::path path = GetParam().prepare(dir_.path());
  std::unique_ptr<PreferenceStore> store;
  {
    LogCapture log;
    store = SqlitePreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1);
    // Counts lines of all levels, so the fallback may not add warnings or notes to its one error.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(path.string()));
  }
  EXPECT_EQ(store->GetInt("coins", 3), 3);
  // The fallback must behave like a normal store for as long as it lives, though nothing here
  // expects it to reach the disk.
  store->SetInt("coins", 50);
  store->SetFloat("fxValue", 0.25f);
  EXPECT_TRUE(store->HasKey("coins"));
  EXPECT_EQ(store->GetInt("coins"), 50);
  EXPECT_EQ(store->GetFloat("fxValue"), 0.25f);
  // Nothing in the folder was renamed or replaced.
  EXPECT_TRUE(FilesStartingWith(dir_.path(), path.filename().string() + ".corrupt-").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PrefsSqliteStoreUnusablePath,
    ::testing::Values(Unusable{"ParentIsARegularFile",
                               [](const fs::path& dir) {
                                 // With a regular file named save in the way, the folder game
                                 // cannot be created beneath it.
                                 WriteFile(dir / "save", "a file, not a folder");
                                 return dir / "save" / "game" / "prefs.db";
                               }},
                      Unusable{"PathIsAFolder",
                               [](const fs::path& dir) {
                                 // The inner folder makes prefs.db non-empty, so a plain remove or
                                 // a rename over it would fail as well.
                                 fs::create_directories(dir / "prefs.db" / "inside");
                                 return dir / "prefs.db";
                               }}),
    [](const ::testing::TestParamInfo<Unusable>& info) { return info.param.name; });

TEST_F(PrefsSqliteStore, CreatesMissingFolders) {
  // Neither a nor b exists yet, so the open has to create more than one level.
  const fs::path nested = dir_ / "a" / "b" / "prefs.db";
  {
    LogCapture log;
    SqlitePreferenceStore::Open(nested)->SetInt("coins", 5);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 0);
  }
  EXPECT_EQ(SqlitePreferenceStore::Open(nested)->GetInt("coins"), 5);
}

// Makes every append beyond the current end of the write-ahead log fail, as a full disk does.
// Root ignores file permissions, so a file-size limit is the way to refuse writes in a test.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    // Lowers only the soft limit. The hard limit stays, so the destructor can raise the soft one
    // again without special rights.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error the store can handle.
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    // The limit goes first. With the handler restored before it, a write in between could still
    // kill the process.
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  sighandler_t previousHandler_;
};

TEST_F(PrefsSqliteStore, AFailingDiskLogsOnceKeepsValuesAndCatchesUpLater) {
  std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(file());
  store->SetInt("coins", 50);
  // Taken after a first write, so the log exists and already ends where the limit will be: the
  // next append is refused.
  const auto logSize = fs::file_size(file().string() + "-wal");
  ASSERT_GT(logSize, 0u);

  // Results are carried out of the block and checked later, because the limit applies to any file
  // this process writes, including redirected test output.
  int errors = 0;
  int coinsDuringFailure = 0;
  std::string stampDuringFailure;
  {
    LogCapture log;
    {
      FileSizeLimit full(logSize);
      // Nineteen writes here and two more below fail, and together they may log one error.
      for (int coins = 100; coins <= 1000; coins += 50) store->SetInt("coins", coins);
      store->SetString("sysString", "stamp");
      store->SetFloat("musicValue", 0.5f);
      // Read while the disk still refuses writes, so the refused values must be answered from
      // memory.
      coinsDuringFailure = store->GetInt("coins");
      stampDuringFailure = store->GetString("sysString");
    }
    errors = log.CountAtLevel(LogLevel::Error);
  }
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(coinsDuringFailure, 1000);
  EXPECT_EQ(stampDuringFailure, "stamp");

  {
    LogCapture log;
    // The first write after the limit is lifted. It touches a new key, so the older values can
    // reach the disk only if the store kept them and saves them along with it.
    store->SetInt("LevelsUnlocked", 2);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 0);
  }
  // Closed and reopened so that the checks below see the file and not the values held in memory.
  store.reset();
  store = SqlitePreferenceStore::Open(file());
  // The values the disk refused were saved with the first write that went through.
  EXPECT_EQ(store->GetInt("coins"), 1000);
  EXPECT_EQ(store->GetString("sysString"), "stamp");
  EXPECT_EQ(store->GetFloat("musicValue"), 0.5f);
  EXPECT_EQ(store->GetInt("LevelsUnlocked"), 2);
}

// The value the file holds for the key, read from outside the game; -1 when there is none.
int StoredInt(const fs::path& path, const char* key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
  sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
  const int value = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : -1;
  sqlite3_finalize(select);
  sqlite3_close(db);
  return value;
}

// A kill between two writes of one credit must find both or neither: the batch is one commit,
// so a refusal of its second write takes back the first.
TEST_F(PrefsSqliteStore, ABatchWhoseSecondWriteIsRefusedLeavesNeitherSaved) {
  std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(file());
  store->Apply({{"coins", 100}, {"totalCoinsEarned", 100}});
  // The keys are written in order, so the lifetime total comes second.
  Exec(file(),
       "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN OLD.key = 'totalCoinsEarned' "
       "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  {
    LogCapture quiet;
    EXPECT_EQ(store->Apply({{"coins", 150}, {"totalCoinsEarned", 150}}), WriteOutcome::NotSaved);
  }
  EXPECT_EQ(StoredInt(file(), "coins"), 100);
  EXPECT_EQ(StoredInt(file(), "totalCoinsEarned"), 100);
}

// Gives every connection opened while it lives a commit hook that, once armed, refuses each
// commit and counts it: a disk that takes nothing, as the store sees it.
class RefusedCommits {
 public:
  RefusedCommits() {
    tries_ = 0;
    armed_ = false;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Install));
  }
  ~RefusedCommits() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Install)); }
  RefusedCommits(const RefusedCommits&) = delete;
  RefusedCommits& operator=(const RefusedCommits&) = delete;

  void Arm(bool armed) { armed_ = armed; }
  int tries() const { return tries_; }

 private:
  static int Install(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(db, &Refuse, nullptr);
    return SQLITE_OK;
  }
  static int Refuse(void*) {
    if (!armed_) return 0;
    ++tries_;
    return 1;
  }
  static inline int tries_ = 0;
  static inline bool armed_ = false;
};

// A refused write is retried at the store's interval, not every frame: each try on a full disk
// costs a sync and a log truncation.
TEST_F(PrefsSqliteStore, MaintainRetriesARefusedWriteOncePerInterval) {
  RefusedCommits disk;
  std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(file());
  auto& sqlite = dynamic_cast<SqlitePreferenceStore&>(*store);
  auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  sqlite.SetClock([&now] { return now; });
  sqlite.SetRetryInterval(std::chrono::seconds(1));
  const auto start = now;
  auto playUntil = [&](std::chrono::milliseconds t) {
    while (now - start < t) {
      now += std::chrono::milliseconds(16);
      store->Maintain();
    }
  };
  LogCapture quiet;
  disk.Arm(true);
  EXPECT_EQ(store->SetInt("coins", 50), WriteOutcome::NotSaved);
  EXPECT_EQ(disk.tries(), 1);
  playUntil(std::chrono::milliseconds(900));
  EXPECT_EQ(disk.tries(), 1) << "no retry within the interval";
  playUntil(std::chrono::milliseconds(1100));
  EXPECT_EQ(disk.tries(), 2) << "one retry once it is over";
  playUntil(std::chrono::milliseconds(1900));
  EXPECT_EQ(disk.tries(), 2);
  disk.Arm(false);
  playUntil(std::chrono::milliseconds(2100));
  EXPECT_EQ(StoredInt(file(), "coins"), 50) << "the retry saves it once the disk takes it";
}

// Where the disk is a copy pushed out after each save, the hook must come once per committed
// write, never for a refused one, and again for the retry that finally lands.
TEST_F(PrefsSqliteStore, TheAfterCommitHookFollowsEveryCommittedWriteAndNoRefusedOne) {
  std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(file());
  int commits = 0;
  SqlitePreferenceStore::SetAfterCommit([&] { ++commits; });
  store->SetInt("coins", 50);
  store->Apply({{"coins", 60}, {"LevelsUnlocked", 3}});
  EXPECT_EQ(commits, 2);
  const auto logSize = fs::file_size(file().string() + "-wal");
  int saved = 0, refused = 0;
  {
    LogCapture log;
    FileSizeLimit full(logSize);
    for (int coins = 100; coins <= 1000; coins += 50)
      (store->SetInt("coins", coins) == WriteOutcome::Saved ? saved : refused) += 1;
  }
  ASSERT_GT(refused, 0);
  EXPECT_EQ(commits, 2 + saved);
  store->SetInt("LevelsUnlocked", 4);
  EXPECT_EQ(commits, 3 + saved);
  SqlitePreferenceStore::SetAfterCommit({});
  store->SetInt("LevelsUnlocked", 5);
  EXPECT_EQ(commits, 3 + saved);
}

TEST_F(PrefsSqliteStore, AFileNamedLikeAnInMemoryDatabaseIsARealFile) {
  const fs::path previous = fs::current_path();
  // The name is special to SQLite only when it is the whole path, so the test needs it bare and
  // moves the working directory to keep the file in the temporary folder.
  fs::current_path(dir_.path());
  SqlitePreferenceStore::Open(":memory:")->SetInt("coins", 50);
  // The first store is already closed. With a true in-memory database its value would be lost and
  // this would read 0.
  const int coins = SqlitePreferenceStore::Open(":memory:")->GetInt("coins");
  // Restored before the checks, so the process is not left inside a folder that is about to be
  // removed.
  fs::current_path(previous);
  EXPECT_EQ(coins, 50);
  EXPECT_TRUE(fs::exists(dir_ / ":memory:"));
}

}  // namespace
}  // namespace engine
