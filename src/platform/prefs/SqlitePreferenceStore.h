#pragma once
// The preference store on disk: one SQLite file, one row per key, every Apply one committed
// transaction in WAL mode with synchronous=FULL, so a value is durable once its setter returns
// and a killed process or a power cut keeps it. The whole table is also held in memory: reads
// never touch the disk, and a write the disk refuses still takes effect for the running game
// and is retried on the next write and every few seconds until the disk takes it. A disk already
// full when the game starts is the same outage: the game plays on what the file holds and the
// store connects and saves once there is room.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/StoreLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore : public PreferenceStore {
  struct PrivateTag {};

 public:
  // Never fails, and every case below logs one error line:
  // - a file that is not a readable preference database, or whose schema is anything but this
  //   game's one table, is moved aside to "<name>.corrupt-<timestamp>" and a fresh one is
  //   started;
  // - a write-ahead log damaged in the middle is copied to "<name>-wal.damaged-<timestamp>"
  //   and what SQLite can still read of it is kept;
  // - a file that can be read but not written (read-only file or folder, another copy of the
  //   game holding "<name>.lock", or a lock that cannot be taken at all) is opened read-only:
  //   its progress plays, nothing is saved;
  // - a disk with no room to open the file for writing gives a store that plays on what the
  //   file holds and keeps trying, as for a disk that fills up during the run;
  // - if no file can be used at all the result is an in-memory store.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);

  // Called after every write the disk took, on the writer's thread: where the file system is
  // itself a copy (the browser's, kept in IndexedDB) this is when to push it out. One for all
  // stores; an empty function removes it.
  static void SetAfterCommit(std::function<void()> hook);

  SqlitePreferenceStore(PrivateTag, std::filesystem::path file);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int GetInt(std::string_view key, int def = 0) override;
  float GetFloat(std::string_view key, float def = 0.0f) override;
  std::string GetString(std::string_view key, std::string_view def = "") override;

  WriteOutcome Apply(const PreferenceWrites& writes) override;

  bool HasKey(std::string_view key) override;
  void Maintain() override;

  bool readOnly() const { return readOnly_; }
  // How long a refused write waits before Maintain tries again without a new write, and how long
  // saves must hold before the outage is declared over.
  void SetRetryInterval(std::chrono::milliseconds interval) { retryInterval_ = interval; }
  // The time the retries are measured in; an empty function is the steady clock.
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  void SetClock(Clock clock) { clock_ = std::move(clock); }

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  enum class ConnectOutcome { Ready, Unreadable, NoRoom, Failed };
  struct ConnectResult {
    ConnectOutcome outcome;
    std::string reason;
  };

  static std::unique_ptr<PreferenceStore> OpenReadOnly(const std::filesystem::path& file,
                                                       const std::string& why);
  static std::unique_ptr<PreferenceStore> OpenWaitingForRoom(const std::filesystem::path& file,
                                                             StoreLock lock,
                                                             const std::string& why);
  static std::unique_ptr<SqlitePreferenceStore> ReadView(const std::filesystem::path& file,
                                                         bool wholeLogOnly, std::string& failure);
  enum class Access { ReadWrite, ReadOnly, Immutable };
  ConnectResult Connect(Access access);
  ConnectResult LoadRows();
  ConnectResult Classify(int code) const;
  void CloseWithoutTouchingTheFile();
  bool Reconnect();
  WriteOutcome SavePending();
  WriteOutcome Refused(const std::string& reason);
  void EndOutageOnceSavesHold();
  int WritePending();
  int StepOnce(sqlite3_stmt* statement);
  std::string Reason(int code) const;
  std::chrono::steady_clock::time_point Now() const;

  const std::filesystem::path file_;
  MemoryPreferenceStore values_;

  // Serialises writers; values_ has its own lock so reads never wait for the disk.
  std::mutex writeMutex_;
  // Keys whose latest value is not on disk yet; every write retries all of them.
  std::set<std::string, std::less<>> pending_;
  // True from the first refused write until one goes through: one line each way per outage.
  bool outage_ = false;
  std::chrono::steady_clock::time_point lastFailure_{};
  std::chrono::steady_clock::duration retryInterval_ = std::chrono::seconds(3);
  std::chrono::steady_clock::time_point lastTry_{};
  bool readOnly_ = false;
  // Opened on a disk with no room: what the file held is in values_, but there is no connection
  // to write through until Reconnect makes one.
  bool waitingForRoom_ = false;
  // Set once the file's rows were read, so a reconnect does not warn about them again.
  bool rowsLoaded_ = false;
  Clock clock_;
  StoreLock lock_;

  Database db_;  // declared before the statements so it is closed after them
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement upsert_;
};

}  // namespace engine
