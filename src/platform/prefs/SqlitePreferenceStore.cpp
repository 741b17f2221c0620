#include "platform/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/prefs/WalInspector.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stored in the type column; fixed numbers so the file format never follows the variant order.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

#define SKYGUARD_PREFS_TABLE \
  "prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID"
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS " SKYGUARD_PREFS_TABLE;
// What SQLite keeps of that statement in the schema; a file whose schema holds anything else (a
// table of another program, an index, a view, a trigger that would run on every save) is not
// this game's store.
constexpr const char* kForeignSchema =
    "SELECT group_concat(type || ' \"' || name || '\"' ||"
    " CASE WHEN name = 'prefs' THEN ' of another layout' ELSE '' END, ', ')"
    " FROM sqlite_master WHERE NOT (type = 'table' AND name = 'prefs'"
    " AND sql = 'CREATE TABLE " SKYGUARD_PREFS_TABLE "')";
#undef SKYGUARD_PREFS_TABLE
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Another connection (a second copy reading) holds SQLite's lock only for one short step.
constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kLogSizeLimit = "PRAGMA journal_size_limit=262144";

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string CorruptStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Renames the database and its WAL/shared-memory side files so the broken copy is kept for a
// look later and a fresh file can take its place. A stale WAL must not survive next to the fresh
// file, or SQLite would replay its frames into it.
bool MoveAside(const fs::path& file, fs::path& aside, std::string& error) {
  const std::string base = file.string() + ".corrupt-" + CorruptStamp();
  aside = base;
  for (int n = 2; Exists(aside) || Exists(aside.string() + "-wal"); ++n) {
    aside = base + "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    error = "cannot rename it: " + ec.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path side = file.string() + suffix;
    if (!Exists(side)) continue;
    fs::rename(side, aside.string() + suffix, ec);
    if (!ec) continue;
    std::error_code removeError;
    fs::remove(side, removeError);
    if (removeError) {
      error = "cannot move " + Quoted(side) + " out of the way: " + removeError.message();
      return false;
    }
  }
  return true;
}

std::string ReadWhole(const fs::path& path, std::size_t limit = std::string::npos) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  char chunk[4096];
  while (bytes.size() < limit) {
    in.read(chunk, sizeof chunk);
    if (in.gcount() <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (bytes.size() > limit) bytes.resize(limit);
  return bytes;
}

const std::string kSqliteMagic("SQLite format 3\0", 16);

// SQLite replays a log only up to its first bad frame and drops the rest without a word. A copy
// of a log damaged in the middle is kept for a look later, and the loss gets its line; SQLite
// then keeps what it can still read, which is at least the main file's own state.
void KeepDamagedLogAside(const fs::path& file) {
  const fs::path log = file.string() + "-wal";
  std::error_code ec;
  if (!fs::is_regular_file(log, ec) || fs::file_size(log, ec) == 0 || ec) return;
  // A main file that is no database is moved aside with its log as a whole.
  if (ReadWhole(file, kSqliteMagic.size()) != kSqliteMagic) return;
  const WalReport report = InspectWal(ReadWhole(log));
  if (!report.damaged) return;
  fs::path copy = log.string() + ".damaged-" + CorruptStamp();
  for (int n = 2; Exists(copy); ++n)
    copy = log.string() + ".damaged-" + CorruptStamp() + "-" + std::to_string(n);
  fs::copy_file(log, copy, ec);
  Log::Error(
      "Preference store: the write-ahead log of " + Quoted(file) + " is damaged (" + report.reason +
      "); " +
      (ec ? "could not keep a copy (" + ec.message() + ")" : "kept a copy as " + Quoted(copy)) +
      "; progress saved after the damage is lost, " + std::to_string(report.commits) +
      " earlier saves are kept");
}

// An absolute path as the path part of a SQLite file: URI; every byte but the plainest is escaped,
// so no '?' or '#' in a folder name can add a parameter.
std::string UriPath(const fs::path& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string uri;
  for (unsigned char ch : path.string()) {
    if (std::isalnum(ch) || ch == '/' || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
      uri += static_cast<char>(ch);
    } else {
      uri += '%';
      uri += kHex[ch >> 4];
      uri += kHex[ch & 15];
    }
  }
  return uri;
}

// No free block or no free inode left for this user on the folder's file system; one mounted
// read-only often reports none free either, but no room will ever come there.
bool HasNoRoom(const fs::path& folder) {
  struct statvfs space {};
  if (statvfs(folder.c_str(), &space) != 0 || (space.f_flag & ST_RDONLY) != 0) return false;
  return space.f_bavail == 0 || (space.f_files > 0 && space.f_favail == 0);
}

std::string LockPath(const fs::path& file) { return file.string() + ".lock"; }

constexpr const char* kHeldByAnother = "another copy of the game is running on this data folder";

std::string LockFailure(const fs::path& file, const StoreLock& lock) {
  // Without the lock nothing stops a second copy writing the same file.
  return "cannot lock " + Quoted(LockPath(file)) + ": " + std::strerror(lock.error());
}

std::unique_ptr<PreferenceStore> InMemoryFallback(const fs::path& file, const std::string& why) {
  Log::Error("Preference store: cannot use " + Quoted(file) + " (" + why +
             "); progress is kept in memory for this session only");
  return std::make_unique<MemoryPreferenceStore>(WriteOutcome::NotSaved);
}

}  // namespace

void SqlitePreferenceStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::Open(const fs::path& file) {
  std::error_code ec;
  // Always an absolute path, so no file name can be read as one of SQLite's reserved names.
  fs::path path = fs::absolute(file, ec);
  if (ec) return InMemoryFallback(file, "cannot resolve the path: " + ec.message());
  fs::create_directories(path.parent_path(), ec);
  if (ec) return InMemoryFallback(path, "cannot create its folder: " + ec.message());

  StoreLock lock = StoreLock::Acquire(LockPath(path));
  if (lock.state() == StoreLock::State::HeldByAnother) {
    return OpenReadOnly(path, kHeldByAnother);
  }
  if (lock.state() != StoreLock::State::Held) {
    const std::string why = LockFailure(path, lock);
    if (lock.NoRoom()) return OpenWaitingForRoom(path, std::move(lock), why);
    return OpenReadOnly(path, why);
  }
  // Only the one game on the folder may judge its log: another's could be mid-write.
  KeepDamagedLogAside(path);

  auto store = std::make_unique<SqlitePreferenceStore>(PrivateTag{}, path);
  store->lock_ = std::move(lock);
  ConnectResult first = store->Connect(Access::ReadWrite);
  if (first.outcome == ConnectOutcome::Ready) return store;
  if (first.outcome == ConnectOutcome::NoRoom) {
    store->CloseWithoutTouchingTheFile();
    lock = std::move(store->lock_);
    store.reset();
    return OpenWaitingForRoom(path, std::move(lock), first.reason);
  }
  if (first.outcome == ConnectOutcome::Failed) {
    store.reset();
    return OpenReadOnly(path, first.reason);
  }

  store->CloseWithoutTouchingTheFile();  // before the rename, so nothing writes to it after
  lock = std::move(store->lock_);
  store.reset();
  fs::path aside;
  std::string moveError;
  if (!MoveAside(path, aside, moveError)) {
    return InMemoryFallback(path, "unreadable: " + first.reason + "; " + moveError);
  }
  store = std::make_unique<SqlitePreferenceStore>(PrivateTag{}, path);
  store->lock_ = std::move(lock);
  ConnectResult fresh = store->Connect(Access::ReadWrite);
  if (fresh.outcome != ConnectOutcome::Ready) {
    return InMemoryFallback(path, "unreadable: " + first.reason + "; moved it to " + Quoted(aside) +
                                      " but a fresh file fails too: " + fresh.reason);
  }
  Log::Error("Preference store: " + Quoted(path) + " could not be read as this game's store (" +
             first.reason + "); moved it to " + Quoted(aside) + " and started from defaults");
  return store;
}

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::OpenReadOnly(const fs::path& path,
                                                                     const std::string& why) {
  // A folder nobody may write would make "not there" and "not writable" look alike; a missing
  // file here simply means there is no progress to read.
  if (!Exists(path)) return InMemoryFallback(path, why);
  std::string failure;
  std::unique_ptr<SqlitePreferenceStore> store = ReadView(path, false, failure);
  if (!store) return InMemoryFallback(path, why + "; reading it fails too: " + failure);
  store->readOnly_ = true;
  Log::Error("Preference store: cannot save to " + Quoted(path) + " (" + why +
             "); playing on with the progress read from it, but nothing earned in this run will "
             "be kept");
  return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::ReadView(const fs::path& path,
                                                                      bool wholeLogOnly,
                                                                      std::string& failure) {
  auto store = std::make_unique<SqlitePreferenceStore>(PrivateTag{}, path);
  ConnectResult result = store->Connect(Access::ReadOnly);
  if (result.outcome == ConnectOutcome::Ready) return store;
  failure = result.reason;
  // Reading a WAL database needs its shared-memory file; in a folder that cannot take one,
  // the file is read as it stands. That leaves out what its log holds, so where the view must
  // be all the file holds, a log with saves in it rules that out.
  std::error_code ec;
  const fs::path log = path.string() + "-wal";
  if (wholeLogOnly && fs::exists(log, ec) && fs::file_size(log, ec) != 0) return nullptr;
  store = std::make_unique<SqlitePreferenceStore>(PrivateTag{}, path);
  if (store->Connect(Access::Immutable).outcome != ConnectOutcome::Ready) return nullptr;
  return store;
}

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::OpenWaitingForRoom(const fs::path& path,
                                                                           StoreLock lock,
                                                                           const std::string& why) {
  // The run plays on what the file holds and saves on top of it later, so that must be all of
  // it: were the game to start from defaults over a file it could not read, its first save
  // would overwrite the player's progress with them.
  std::unique_ptr<SqlitePreferenceStore> store;
  if (!Exists(path)) {
    store = std::make_unique<SqlitePreferenceStore>(PrivateTag{}, path);
  } else {
    std::string failure;
    store = ReadView(path, true, failure);
    if (!store) return OpenReadOnly(path, why);
    store->CloseWithoutTouchingTheFile();
  }
  store->lock_ = std::move(lock);
  store->waitingForRoom_ = true;
  store->lastTry_ = store->Now();
  store->Refused(why);
  return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(PrivateTag, fs::path file) : file_(std::move(file)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

std::string SqlitePreferenceStore::Reason(int code) const {
  if (db_ && sqlite3_errcode(db_.get()) == code) return sqlite3_errmsg(db_.get());
  return sqlite3_errstr(code);
}

SqlitePreferenceStore::ConnectResult SqlitePreferenceStore::Classify(int code) const {
  // Only a file SQLite calls damaged or foreign is moved aside; a busy or unreachable one is
  // left alone, since it may hold a player's progress that another try would read.
  const int primary = code & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
    return {ConnectOutcome::Unreadable, Reason(code)};
  }
  // A full disk shows as SQLITE_FULL where SQLite writes the file itself, but as an I/O error
  // or a file it cannot open where the log, its shared memory or the file is being made; SQLite
  // may try another way after the first refusal, so the errno it ends with need not tell.
  const int error = db_ ? sqlite3_system_errno(db_.get()) : 0;
  const bool noRoom = primary == SQLITE_FULL ||
                      ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) &&
                       (error == ENOSPC || error == EDQUOT || HasNoRoom(file_.parent_path())));
  return {noRoom ? ConnectOutcome::NoRoom : ConnectOutcome::Failed, Reason(code)};
}

void SqlitePreferenceStore::CloseWithoutTouchingTheFile() {
  if (!db_) return;
  // Closing would otherwise checkpoint into the file and delete its log, and both are evidence.
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  int keepLog = 1;
  sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);
  upsert_.reset();
  rollback_.reset();
  commit_.reset();
  begin_.reset();
  db_.reset();
}

SqlitePreferenceStore::ConnectResult SqlitePreferenceStore::Connect(Access access) {
  sqlite3* raw = nullptr;
  const bool readOnly = access != Access::ReadWrite;
  int rc = SQLITE_OK;
  if (access == Access::Immutable) {
    rc = sqlite3_open_v2(("file:" + UriPath(file_) + "?immutable=1").c_str(), &raw,
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  } else {
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    rc = sqlite3_open_v2(file_.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  db_.reset(raw);  // a failed open still hands back a handle to close
  if (rc != SQLITE_OK) return Classify(rc);
  sqlite3* db = db_.get();
  sqlite3_extended_result_codes(db, 1);
  // The file comes from disk, so its schema is not trusted to run anything of its own.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (!readOnly && sqlite3_db_readonly(db, "main") == 1) {
    return {ConnectOutcome::Failed, "the file is read-only"};
  }

  // Runs one statement to its end and keeps the first column of its first row.
  auto run = [db](const char* sql, std::string* firstValue) {
    sqlite3_stmt* handle = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &handle, nullptr);
    Statement statement(handle);
    if (code != SQLITE_OK) return code;
    bool first = true;
    while ((code = sqlite3_step(handle)) == SQLITE_ROW) {
      if (first && firstValue) {
        const unsigned char* text = sqlite3_column_text(handle, 0);
        *firstValue = text ? reinterpret_cast<const char*>(text) : "";
      }
      first = false;
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
  };

  auto prepare = [db](const char* sql, Statement& into) {
    sqlite3_stmt* handle = nullptr;
    int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &handle, nullptr);
    into.reset(handle);
    return code;
  };

  // Everything up to the layout check only reads, so a file that turns out not to be ours is
  // moved aside exactly as it was found.
  std::string check;
  if ((rc = run("PRAGMA quick_check", &check)) != SQLITE_OK) return Classify(rc);
  if (check != "ok") return {ConnectOutcome::Unreadable, "integrity check: " + check};
  std::string foreign;
  if ((rc = run(kForeignSchema, &foreign)) != SQLITE_OK) return Classify(rc);
  if (!foreign.empty()) {
    return {ConnectOutcome::Unreadable, "its schema holds " + foreign};
  }
  std::string tables;
  rc = run("SELECT count(*) FROM sqlite_master", &tables);
  if (rc != SQLITE_OK) return Classify(rc);
  if (readOnly) return tables == "0" ? ConnectResult{ConnectOutcome::Ready, ""} : LoadRows();

  std::string mode;
  if ((rc = run("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return Classify(rc);
  if (mode != "wal") {
    Log::Warning("Preference store: " + Quoted(file_) + " cannot use WAL (journal mode " + mode +
                 "); every write still commits with a full sync");
  }
  if ((rc = run("PRAGMA synchronous=FULL", nullptr)) != SQLITE_OK) return Classify(rc);
  // A log that shrinks back after each checkpoint leaves room on a nearly full disk.
  if ((rc = run(kLogSizeLimit, nullptr)) != SQLITE_OK) return Classify(rc);
  if ((rc = run(kCreateTable, nullptr)) != SQLITE_OK) return Classify(rc);
  if ((rc = prepare("BEGIN IMMEDIATE", begin_)) != SQLITE_OK) return Classify(rc);
  if ((rc = prepare("COMMIT", commit_)) != SQLITE_OK) return Classify(rc);
  if ((rc = prepare("ROLLBACK", rollback_)) != SQLITE_OK) return Classify(rc);
  if ((rc = prepare(kUpsert, upsert_)) != SQLITE_OK) return Classify(rc);
  return LoadRows();
}

SqlitePreferenceStore::ConnectResult SqlitePreferenceStore::LoadRows() {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db_.get(), kSelectAll, -1, &raw, nullptr);
  Statement select(raw);
  if (rc != SQLITE_OK) return Classify(rc);
  int skipped = 0;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    if (!keyText) {
      ++skipped;
      continue;
    }
    std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(raw, 0)));
    // Written while the store waited for room to connect: newer than the file.
    if (pending_.count(key) != 0) continue;
    const int type = sqlite3_column_int(raw, 1);
    const int storage = sqlite3_column_type(raw, 2);
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(raw, 2);
      if (value < INT_MIN || value > INT_MAX) {
        ++skipped;
        continue;
      }
      values_.Put(key, static_cast<int>(value));
    } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      values_.Put(key, static_cast<float>(sqlite3_column_double(raw, 2)));
    } else if (type == kTypeFloat && storage == SQLITE_NULL) {
      // SQLite stores a bound NaN as NULL.
      values_.Put(key, std::numeric_limits<float>::quiet_NaN());
    } else if (type == kTypeString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
      const auto* text = static_cast<const char*>(sqlite3_column_blob(raw, 2));
      const auto size = static_cast<size_t>(sqlite3_column_bytes(raw, 2));
      values_.Put(key, text ? std::string(text, size) : std::string());
    } else {
      ++skipped;
    }
  }
  if (rc != SQLITE_DONE) return Classify(rc);
  const bool firstLoad = !std::exchange(rowsLoaded_, true);
  if (skipped > 0 && firstLoad) {
    Log::Warning("Preference store: ignored " + std::to_string(skipped) +
                 " entries of an unknown type in " + Quoted(file_));
  }
  return {ConnectOutcome::Ready, ""};
}

int SqlitePreferenceStore::GetInt(std::string_view key, int def) {
  return values_.GetInt(key, def);
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float def) {
  return values_.GetFloat(key, def);
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view def) {
  return values_.GetString(key, def);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) { return values_.HasKey(key); }

int SqlitePreferenceStore::StepOnce(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc;
}

WriteOutcome SqlitePreferenceStore::Apply(const PreferenceWrites& writes) {
  std::lock_guard lock(writeMutex_);
  for (const PreferenceWrite& write : writes) {
    values_.Put(write.key, write.value);
    if (!readOnly_) pending_.insert(write.key);
  }
  if (readOnly_) return WriteOutcome::NotSaved;  // said so once, when it was opened
  return SavePending();
}

void SqlitePreferenceStore::Maintain() {
  std::unique_lock lock(writeMutex_, std::try_to_lock);
  if (!lock) return;
  if (pending_.empty() && !waitingForRoom_) {
    EndOutageOnceSavesHold();
    return;
  }
  if (Now() - lastTry_ < retryInterval_) return;
  SavePending();
}

std::chrono::steady_clock::time_point SqlitePreferenceStore::Now() const {
  return clock_ ? clock_() : std::chrono::steady_clock::now();
}

bool SqlitePreferenceStore::Reconnect() {
  if (lock_.state() != StoreLock::State::Held) {
    StoreLock lock = StoreLock::Acquire(LockPath(file_));
    if (lock.NoRoom()) return false;
    if (lock.state() != StoreLock::State::Held) {
      // Another copy started on the folder while this one waited: it owns the file now.
      waitingForRoom_ = false;
      readOnly_ = true;
      pending_.clear();
      Log::Error("Preference store: cannot save to " + Quoted(file_) + " (" +
                 (lock.state() == StoreLock::State::HeldByAnother ? std::string(kHeldByAnother)
                                                                  : LockFailure(file_, lock)) +
                 "); nothing earned in this run will be kept");
      return false;
    }
    lock_ = std::move(lock);
  }
  if (Connect(Access::ReadWrite).outcome != ConnectOutcome::Ready) {
    CloseWithoutTouchingTheFile();
    return false;
  }
  waitingForRoom_ = false;
  return true;
}

void SqlitePreferenceStore::EndOutageOnceSavesHold() {
  // A disk with room for one commit at a time fails and recovers in turn; the outage ends only
  // once nothing has failed for a while, so the log does not flicker with it.
  if (!outage_ || !pending_.empty() || waitingForRoom_) return;
  if (Now() - lastFailure_ < retryInterval_) return;
  outage_ = false;
  Log::Info("Preference store: progress is saved again to " + Quoted(file_));
}

namespace {
std::function<void()>& AfterCommit() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void SqlitePreferenceStore::SetAfterCommit(std::function<void()> hook) {
  AfterCommit() = std::move(hook);
}

WriteOutcome SqlitePreferenceStore::SavePending() {
  lastTry_ = Now();
  if (waitingForRoom_ && !Reconnect()) return readOnly_ ? WriteOutcome::NotSaved : Refused("");
  const int rc = WritePending();
  if (rc == SQLITE_OK) {
    pending_.clear();
    EndOutageOnceSavesHold();
    if (const auto& hook = AfterCommit()) hook();
    return WriteOutcome::Saved;
  }
  const std::string reason = Reason(rc);
  if (!sqlite3_get_autocommit(db_.get())) StepOnce(rollback_.get());
  // Whatever the refused transaction left in the log goes, so the log does not hold on to the
  // last free space the next try needs.
  sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  return Refused(reason);
}

WriteOutcome SqlitePreferenceStore::Refused(const std::string& reason) {
  lastFailure_ = lastTry_;
  if (!outage_) {
    outage_ = true;
    Log::Error("Preference store: progress is not being saved to " + Quoted(file_) + " (" + reason +
               "); the game keeps it and keeps trying");
  }
  return WriteOutcome::NotSaved;
}

int SqlitePreferenceStore::WritePending() {
  int rc = StepOnce(begin_.get());
  if (rc != SQLITE_DONE) return rc;
  sqlite3_stmt* upsert = upsert_.get();
  for (const std::string& key : pending_) {
    std::optional<PreferenceValue> value = values_.Find(key);
    if (!value) continue;
    sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int* i = std::get_if<int>(&*value)) {
      sqlite3_bind_int(upsert, 2, kTypeInt);
      sqlite3_bind_int(upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&*value)) {
      sqlite3_bind_int(upsert, 2, kTypeFloat);
      sqlite3_bind_double(upsert, 3, *f);
    } else {
      const std::string& s = std::get<std::string>(*value);
      sqlite3_bind_int(upsert, 2, kTypeString);
      sqlite3_bind_text64(upsert, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    rc = StepOnce(upsert);
    if (rc != SQLITE_DONE) return rc;
  }
  rc = StepOnce(commit_.get());
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace engine
