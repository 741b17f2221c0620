// The SQLite store on places a player's phone or desktop can really give it: a folder or file
// that turns read-only, a disk that fills up and empties again, a second copy of the game on the
// same folder, and a log damaged after a crash. The real file-system cases run in a child
// process with a private mount namespace and a small tmpfs; where namespaces are not allowed
// they are skipped (the file-size-limit test in SqlitePreferenceStoreTest still covers a
// refusing disk).
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsTempDir.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

int CountStartingWith(const fs::path& dir, const std::string& prefix) {
  int n = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    n += entry.path().filename().string().rfind(prefix, 0) == 0;
  return n;
}

// Collects failed expectations inside a child process, where gtest cannot report them.
class Checks {
 public:
  template <class A, class B>
  void Eq(const A& actual, const B& expected, const std::string& what) {
    if (actual == expected) return;
    std::ostringstream line;
    line << what << ": got " << actual << ", expected " << expected << "\n";
    failures_ += line.str();
  }
  void True(bool ok, const std::string& what) {
    if (!ok) failures_ += what + "\n";
  }
  const std::string& failures() const { return failures_; }

 private:
  std::string failures_;
};

// Runs body in a child with its own mount namespace and a tmpfs of `bytes` mounted on `dir`.
// Returns what the child reported: empty when every check held, "skip: ..." when the machine
// does not allow a private mount.
std::string InPrivateTmpfs(const fs::path& dir, size_t bytes,
                           const std::function<void(const fs::path&, Checks&)>& body,
                           int inodes = 0) {
  int channel[2];
  if (pipe(channel) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    close(channel[0]);
    std::string report;
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      report = std::string("skip: no private mount namespace: ") + strerror(errno);
    } else if (mount("tmpfs", dir.c_str(), "tmpfs", 0,
                     ("size=" + std::to_string(bytes) +
                      (inodes > 0 ? ",nr_inodes=" + std::to_string(inodes) : ""))
                         .c_str()) != 0) {
      report = std::string("skip: cannot mount a tmpfs: ") + strerror(errno);
    } else {
      Checks checks;
      body(dir, checks);
      report = checks.failures();
    }
    (void)!write(channel[1], report.data(), report.size());
    _exit(0);
  }
  close(channel[1]);
  std::string report;
  char chunk[512];
  for (ssize_t n; (n = read(channel[0], chunk, sizeof chunk)) > 0;) report.append(chunk, n);
  close(channel[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    report += "child ended abnormally, status " + std::to_string(status);
  return report;
}

#define EXPECT_CHILD_CHECKS(report)                  \
  do {                                               \
    const std::string r = (report);                  \
    if (r.rfind("skip:", 0) == 0) GTEST_SKIP() << r; \
    EXPECT_TRUE(r.empty()) << r;                     \
  } while (0)

class PrefsStoreFaults : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  testing::PrefsTempDir dir_;
};

void SaveCoins(const fs::path& file, int coins) {
  SqlitePreferenceStore::Open(file)->SetInt("coins", coins);
}

// One case of a table: a named change made to a path of the store's folder.
struct PathChange {
  std::string name;
  std::function<void(const fs::path& path)> apply;
  friend void PrintTo(const PathChange& change, std::ostream* os) { *os << change.name; }
};

// Each change makes the store at dir/"prefs.db" readable but not writable.
class PrefsStoreUnwritable : public PrefsStoreFaults,
                             public ::testing::WithParamInterface<PathChange> {};

// Finding: a store that can be read but not written started the player from zero.
TEST_P(PrefsStoreUnwritable, KeepsTheProgressReadForTheRunAndTouchesNothing) {
  EXPECT_CHILD_CHECKS(InPrivateTmpfs(dir_.path(), 1 << 20, [](const fs::path& dir, Checks& c) {
    const fs::path file = dir / "prefs.db";
    SaveCoins(file, 777);
    GetParam().apply(dir);
    {
      LogCapture log;
      std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(file);
      c.Eq(log.CountAtLevel(LogLevel::Error), 1, "error lines on open");
      c.True(log.Contains("will be kept") && log.Contains(file.string()),
             "the line says nothing will be kept");
      c.Eq(store->GetInt("coins"), 777, "coins read");
      c.True(store->SetInt("coins", 827) == WriteOutcome::NotSaved, "a write is not saved");
      c.Eq(store->GetInt("coins"), 827, "coins for this run");
      c.Eq(log.CountAtLevel(LogLevel::Error), 1, "error lines after writes");
    }
    mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT, nullptr);
    umount(file.c_str());
    chmod(dir.c_str(), 0755);
    chmod(file.c_str(), 0644);
    c.Eq(SqlitePreferenceStore::Open(file)->GetInt("coins"), 777, "coins on disk afterwards");
    c.Eq(CountStartingWith(dir, "prefs.db.corrupt-"), 0, "files moved aside");
  }));
}

INSTANTIATE_TEST_SUITE_P(
    Places, PrefsStoreUnwritable,
    ::testing::Values(PathChange{"ReadOnlyFolder",
                                 [](const fs::path& dir) {
                                   chmod(dir.c_str(),
                                         0555);  // enough for a user; root needs the mount
                                   mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY,
                                         nullptr);
                                 }},
                      PathChange{"ReadOnlyFile",
                                 [](const fs::path& dir) {
                                   const fs::path file = dir / "prefs.db";
                                   chmod(file.c_str(), 0444);
                                   mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr);
                                   mount(nullptr, file.c_str(), nullptr,
                                         MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr);
                                 }}),
    [](const ::testing::TestParamInfo<PathChange>& info) { return info.param.name; });

// Fills the file system until a write fails; the file holds what was written.
void FillDisk(const fs::path& filler) {
  const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string block(4096, 'x');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  close(fd);
}

// Finding: with a full disk saving stopped for good, although the game traced writes as saved.
TEST_F(PrefsStoreFaults, AFullDiskReportsOnceKeepsTheCoinsAndSavesThemWhenSpaceReturns) {
  EXPECT_CHILD_CHECKS(InPrivateTmpfs(dir_.path(), 256 << 10, [](const fs::path& dir, Checks& c) {
    const fs::path file = dir / "prefs.db";
    std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(file);
    dynamic_cast<SqlitePreferenceStore&>(*store).SetRetryInterval(std::chrono::milliseconds(0));
    store->SetInt("coins", 777);
    {
      LogCapture log;
      FillDisk(dir / "filler");
      int unsaved = 0;
      for (int coins = 800; coins <= 9800; coins += 100)
        unsaved += store->SetInt("coins", coins) == WriteOutcome::NotSaved;
      c.True(unsaved > 0, "some writes were refused");
      c.Eq(store->GetInt("coins"), 9800, "coins during the outage");
      c.Eq(log.CountAtLevel(LogLevel::Error), 1, "error lines during the outage");
      c.True(log.Contains("progress is not being saved"), "the outage line");
      c.True(fs::file_size(file.string() + "-wal") <= 64 * 1024, "the log does not pin the disk");

      fs::remove(dir / "filler");
      store->Maintain();  // the retry alone saves what was refused
      store->Maintain();
      c.Eq(log.CountAtLevel(LogLevel::Info), 1, "recovery lines");
      c.True(log.Contains("progress is saved again"), "the recovery line");
      c.True(store->SetInt("LevelsUnlocked", 3) == WriteOutcome::Saved, "a write after it");
      for (int coins = 9900; coins <= 12000; coins += 100) store->SetInt("coins", coins);
      c.Eq(log.CountAtLevel(LogLevel::Error), 1, "error lines after recovery");
    }
    store.reset();
    store = SqlitePreferenceStore::Open(file);
    c.Eq(store->GetInt("coins"), 12000, "coins on disk");
    c.Eq(store->GetInt("LevelsUnlocked"), 3, "unlock on disk");
  }));
}

TEST_F(PrefsStoreFaults, AStoreThatCannotSaveRetriesOnItsOwn) {
  EXPECT_CHILD_CHECKS(InPrivateTmpfs(dir_.path(), 256 << 10, [](const fs::path& dir, Checks& c) {
    const fs::path file = dir / "prefs.db";
    std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(file);
    auto& sqlite = dynamic_cast<SqlitePreferenceStore&>(*store);
    sqlite.SetRetryInterval(std::chrono::milliseconds(50));
    LogCapture quiet;
    store->SetInt("coins", 1);
    FillDisk(dir / "filler");
    for (int coins = 2; coins < 40; ++coins) store->SetInt("coins", coins);
    store->SetString("sysString", std::string(8192, 's'));  // too big for what truncation frees
    fs::remove(dir / "filler");
    store->Maintain();  // too soon: waits for the interval
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    store->Maintain();
    store.reset();
    c.Eq(SqlitePreferenceStore::Open(file)->GetString("sysString").size(), 8192u,
         "the refused value reached the disk without another write");
  }));
}

// Takes every inode of the file system, so not even an empty file can be made.
void FillInodes(const fs::path& folder) {
  fs::create_directory(folder);
  for (int n = 0;; ++n) {
    const int fd = open((folder / std::to_string(n)).c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0) break;
    close(fd);
  }
}

struct FullAtStart {
  std::string name;
  // Leaves the store at dir/"prefs.db" as the last run left it, with "coins" at `coins` and
  // "RateUs" at 1 where it saved anything.
  std::function<void(const fs::path& file)> lastRun;
  int coins;
  bool noInodes;  // else no blocks
  friend void PrintTo(const FullAtStart& f, std::ostream* os) { *os << f.name; }
};

void SaveProgress(const fs::path& file, int coins) {
  SqlitePreferenceStore::Open(file)->Apply({{"coins", coins}, {"RateUs", 1}});
}

class PrefsStoreFullAtStart : public PrefsStoreFaults,
                              public ::testing::WithParamInterface<FullAtStart> {};

// Finding: a disk already full when the game started kept the run unsaved after space came back,
// and a restart lost the coins and the unlock earned in it.
TEST_P(PrefsStoreFullAtStart, PlaysOnWhatIsStoredAndSavesTheRunOnceSpaceReturns) {
  EXPECT_CHILD_CHECKS(InPrivateTmpfs(dir_.path(), 256 << 10, [](const fs::path& dir, Checks& c) {
    const fs::path file = dir / "prefs.db";
    const FullAtStart& param = GetParam();
    param.lastRun(file);
    const fs::path filler = dir / "filler";
    param.noInodes ? FillInodes(filler) : FillDisk(filler);
    LogCapture log;
    std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(file);
    c.Eq(log.CountAtLevel(LogLevel::Error), 1, "error lines on open");
    c.True(log.Contains("keeps trying"), "the outage line: " + log.lines()[0].text);
    auto* sqlite = dynamic_cast<SqlitePreferenceStore*>(store.get());
    c.True(sqlite != nullptr, "a store on the file");
    if (!sqlite) return;
    sqlite->SetRetryInterval(std::chrono::milliseconds(0));
    c.Eq(store->GetInt("coins"), param.coins, "coins read");
    store->Apply({{"coins", param.coins + 50}, {"totalCoinsEarned", 50}});
    store->SetInt("LevelsUnlocked", 3);
    store->Maintain();
    fs::remove_all(filler);
    store->Maintain();
    store->Maintain();
    c.Eq(log.CountAtLevel(LogLevel::Error), 1, "error lines");
    c.Eq(log.Count("progress is saved again"), 1, "recovery lines");
    c.True(store->SetInt("robot", 2) == WriteOutcome::Saved, "a write after it is saved");
    store.reset();
    store = SqlitePreferenceStore::Open(file);
    c.Eq(store->GetInt("coins"), param.coins + 50, "coins on disk");
    c.Eq(store->GetInt("totalCoinsEarned"), 50, "total on disk");
    c.Eq(store->GetInt("LevelsUnlocked"), 3, "unlock on disk");
    c.Eq(store->GetInt("robot"), 2, "robot on disk");
    c.Eq(store->GetInt("RateUs"), param.coins > 0 ? 1 : 0, "a key the run left alone");
  }, GetParam().noInodes ? 32 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PrefsStoreFullAtStart,
    ::testing::Values(
        FullAtStart{"NewPlayer", [](const fs::path&) {}, 0, false},
        FullAtStart{"NewPlayerNoInodes", [](const fs::path&) {}, 0, true},
        FullAtStart{"ClosedStore", [](const fs::path& f) { SaveProgress(f, 500); }, 500, false},
        FullAtStart{"ClosedStoreNoInodes", [](const fs::path& f) { SaveProgress(f, 500); }, 500,
                    true},
        FullAtStart{"KilledStore",
                    [](const fs::path& f) {
                      const pid_t pid = fork();
                      if (pid == 0) {
                        SaveProgress(f, 400);
                        SqlitePreferenceStore::Open(f)->SetInt("coins", 500);
                        raise(SIGKILL);
                      }
                      waitpid(pid, nullptr, 0);
                    },
                    500, false}),
    [](const ::testing::TestParamInfo<FullAtStart>& info) { return info.param.name; });

// Finding: two copies on one data folder overwrote each other's coins.
TEST_F(PrefsStoreFaults, ASecondCopyRunsOnAReadOnlyView) {
  const fs::path file = dir_ / "prefs.db";
  std::unique_ptr<PreferenceStore> first = SqlitePreferenceStore::Open(file);
  first->SetInt("coins", 4100);
  std::unique_ptr<PreferenceStore> second;
  {
    LogCapture log;
    second = SqlitePreferenceStore::Open(file);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("another copy of the game"));
  }
  EXPECT_EQ(second->GetInt("coins"), 4100);
  EXPECT_EQ(second->SetInt("coins", 50), WriteOutcome::NotSaved);
  EXPECT_EQ(first->SetInt("coins", 4150), WriteOutcome::Saved);
  second.reset();
  first.reset();
  std::unique_ptr<PreferenceStore> after = SqlitePreferenceStore::Open(file);
  EXPECT_EQ(after->GetInt("coins"), 4150);
  EXPECT_EQ(after->SetInt("coins", 4200), WriteOutcome::Saved) << "the lock went with the first";
}

// Each change puts something at the lock's path that cannot be opened as a file.
class PrefsStoreUnopenableLock : public PrefsStoreFaults,
                                 public ::testing::WithParamInterface<PathChange> {};

// Finding: with no lock to be had, two copies both wrote the store: 100 coins earned, 50 kept.
TEST_P(PrefsStoreUnopenableLock, MakesEveryCopyReadOnly) {
  const fs::path file = dir_ / "prefs.db";
  SaveCoins(file, 4000);
  const fs::path lock = file.string() + ".lock";
  fs::remove(lock);
  GetParam().apply(lock);
  std::unique_ptr<PreferenceStore> first, second;
  {
    LogCapture log;
    first = SqlitePreferenceStore::Open(file);
    second = SqlitePreferenceStore::Open(file);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 2);
    EXPECT_EQ(log.Count("cannot lock"), 2);
    EXPECT_EQ(log.Count("will be kept"), 2);
  }
  EXPECT_EQ(first->GetInt("coins"), 4000);
  EXPECT_EQ(first->SetInt("coins", 4050), WriteOutcome::NotSaved);
  EXPECT_EQ(second->SetInt("coins", 4050), WriteOutcome::NotSaved);
  first.reset();
  second.reset();
  fs::remove_all(lock);
  EXPECT_EQ(SqlitePreferenceStore::Open(file)->GetInt("coins"), 4000);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, PrefsStoreUnopenableLock,
    ::testing::Values(
        PathChange{"Folder", [](const fs::path& lock) { fs::create_directory(lock); }},
        PathChange{"DanglingSymlink",
                       [](const fs::path& lock) {
                         fs::create_symlink(lock.parent_path() / "nowhere", lock);
                       }}),
    [](const ::testing::TestParamInfo<PathChange>& info) { return info.param.name; });

void WriteThenKill(const fs::path& file, const std::function<void(PreferenceStore&)>& body) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(file);
    body(*store);
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));
}

struct LogDamage {
  std::string name;
  std::function<size_t(size_t size)> offset;  // of the byte changed, from the log's size
  friend void PrintTo(const LogDamage& d, std::ostream* os) { *os << d.name; }
};

class PrefsStoreDamagedLog : public PrefsStoreFaults,
                             public ::testing::WithParamInterface<LogDamage> {};

// Finding: a byte changed in the log after a kill silently dropped the progress it held.
TEST_P(PrefsStoreDamagedLog, IsKeptAsideWithOneLineAndTheStoreGoesOn) {
  const fs::path file = dir_ / "prefs.db";
  SaveCoins(file, 777);  // closing checkpoints: the main file holds 777
  WriteThenKill(file, [](PreferenceStore& store) {
    for (int coins = 800; coins <= 3300; coins += 10) store.SetInt("coins", coins);
    store.SetInt("coins", 3327);
  });
  const fs::path log = file.string() + "-wal";
  std::string bytes = ReadFile(log);
  ASSERT_GT(bytes.size(), 100000u);
  bytes[GetParam().offset(bytes.size())] ^= 0x5a;
  WriteFile(log, bytes);

  std::unique_ptr<PreferenceStore> store;
  {
    LogCapture capture;
    store = SqlitePreferenceStore::Open(file);
    ASSERT_EQ(capture.CountAtLevel(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("write-ahead log") && capture.Contains("damaged"));
  }
  EXPECT_EQ(CountStartingWith(dir_.path(), "prefs.db-wal.damaged-"), 1);
  for (const auto& entry : fs::directory_iterator(dir_.path())) {
    if (entry.path().filename().string().rfind("prefs.db-wal.damaged-", 0) == 0) {
      EXPECT_TRUE(ReadFile(entry.path()) == bytes) << "the copy is the damaged log as found";
    }
  }
  const int coins = store->GetInt("coins");
  EXPECT_GE(coins, 777);
  EXPECT_LT(coins, 3327);
  EXPECT_EQ(store->SetInt("coins", coins + 50), WriteOutcome::Saved);
  store.reset();
  LogCapture capture;
  EXPECT_EQ(SqlitePreferenceStore::Open(file)->GetInt("coins"), coins + 50);
  EXPECT_EQ(capture.CountAtLevel(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, PrefsStoreDamagedLog,
    ::testing::Values(LogDamage{"MiddleFrame", [](size_t size) { return size / 2; }},
                      LogDamage{"FrameSalt", [](size_t) { return 32 + 4120 * 3 + 9; }},
                      LogDamage{"HeaderSalt", [](size_t) { return 17; }}),
    [](const ::testing::TestParamInfo<LogDamage>& info) { return info.param.name; });

TEST_F(PrefsStoreFaults, ALogCutOffByAKillIsNoDamage) {
  const fs::path file = dir_ / "prefs.db";
  WriteThenKill(file, [](PreferenceStore& store) {
    for (int coins = 0; coins <= 500; coins += 50) store.SetInt("coins", coins);
  });
  const fs::path log = file.string() + "-wal";
  std::string bytes = ReadFile(log);
  WriteFile(log, bytes.substr(0, bytes.size() - 1000));  // the last frame only half written
  LogCapture capture;
  EXPECT_EQ(SqlitePreferenceStore::Open(file)->GetInt("coins"), 450);
  EXPECT_EQ(capture.CountAtLevel(LogLevel::Error), 0);
  EXPECT_EQ(CountStartingWith(dir_.path(), "prefs.db-wal.damaged-"), 0);
}

}  // namespace
}  // namespace engine
