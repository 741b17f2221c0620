// Kill harness: plays the headless autopilot with a trace, SIGKILLs it at random moments and
// after every kill reopens the store from the outside, checking that
//  - SQLite's integrity_check passes;
//  - no committed value went backwards: every "pref" line of the trace is a commit, so the
//    store holds at least what the trace last said for the keys that only grow (lifetime coins,
//    unlocked levels, owned robots), and the balance never falls below the trace's last value
//    unless a robot was bought;
//  - no credit or purchase is torn: lifetime coins minus the balance is exactly the price of
//    the robots owned, so a reward's two keys and a purchase's debit and unlock moved together.
// Usage: skyguard_kill_harness --binary PATH [--kills N] [--seed S] [--work DIR]
//                              [--robots content/robots.json] [--max-ms M]
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Options {
  std::string binary;
  int kills = 50;
  unsigned seed = 1;
  fs::path work;
  fs::path robots = fs::path(SKYGUARD_CONTENT_DIR) / "robots.json";
  int maxMs = 3000;
};

const char* const kGrowing[] = {"totalCoinsEarned", "LevelsUnlocked", "robot1",
                                "robot2",           "robot3",         "robot4"};

struct Totals {
  int kills = 0;
  int integrityFailures = 0;
  int valuesLost = 0;
  int tornCredits = 0;
  int endedBeforeKill = 0;
  long long commitsTraced = 0;
};

// What the store holds, as integers (only int keys are checked).
struct Snapshot {
  bool ok = false;
  std::string integrity;
  std::map<std::string, long long> ints;
};

Snapshot ReadStore(const fs::path& file) {
  Snapshot snap;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    snap.integrity = sqlite3_errmsg(db);
    sqlite3_close(db);
    return snap;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    snap.integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  }
  sqlite3_finalize(st);
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE type = 1", -1, &st, nullptr) ==
      SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      snap.ints[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
          sqlite3_column_int64(st, 1);
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  snap.ok = snap.integrity == "ok";
  return snap;
}

// The last committed value of every key the trace names.
std::map<std::string, long long> LastCommits(const fs::path& trace, long long& commits) {
  std::map<std::string, long long> last;
  std::ifstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || j.value("ev", "") != "pref") continue;  // a cut-off last line too
    ++commits;
    const std::string value = j.value("value", "");
    char* end = nullptr;
    const long long n = std::strtoll(value.c_str(), &end, 10);
    if (!value.empty() && end && *end == '\0') last[j.value("key", "")] = n;
  }
  return last;
}

std::vector<long long> RobotPrices(const fs::path& file) {
  std::ifstream in(file);
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  std::vector<long long> prices;
  if (doc.is_object() && doc.contains("robots") && doc["robots"].is_array())
    for (const auto& r : doc["robots"]) prices.push_back(r.value("price", 0LL));
  return prices;
}

long long Get(const std::map<std::string, long long>& m, const std::string& key) {
  auto it = m.find(key);
  return it == m.end() ? 0 : it->second;
}

pid_t StartGame(const Options& o, const fs::path& data, const fs::path& trace, unsigned seed) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const std::string seedText = std::to_string(seed);
  std::freopen("/dev/null", "w", stdout);
  std::freopen((data.string() + "/../game.log").c_str(), "a", stderr);
  execl(o.binary.c_str(), o.binary.c_str(), "--headless", "--seconds", "1000000", "--data-dir",
        data.c_str(), "--seed", seedText.c_str(), "--trace", trace.c_str(),
        static_cast<char*>(nullptr));
  _exit(127);
}

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i], value = argv[i + 1];
    if (arg == "--binary")
      o.binary = value;
    else if (arg == "--kills")
      o.kills = std::atoi(value.c_str());
    else if (arg == "--seed")
      o.seed = static_cast<unsigned>(std::atoi(value.c_str()));
    else if (arg == "--work")
      o.work = value;
    else if (arg == "--robots")
      o.robots = value;
    else if (arg == "--max-ms")
      o.maxMs = std::atoi(value.c_str());
    else
      return false;
  }
  return !o.binary.empty() && o.kills > 0 && o.maxMs > 10;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: skyguard_kill_harness --binary PATH [--kills N] [--seed S] [--work DIR] "
                 "[--robots FILE] [--max-ms M]\n");
    return 2;
  }
  if (o.work.empty())
    o.work = fs::temp_directory_path() / ("skyguard-kills-" + std::to_string(getpid()));
  fs::remove_all(o.work);
  const fs::path data = o.work / "data";
  fs::create_directories(data);
  const std::vector<long long> prices = RobotPrices(o.robots);
  std::mt19937 random(o.seed);
  // Most kills come early (start-up, store opening, first writes), some late (levels won).
  std::uniform_int_distribution<int> shortWait(5, 400), longWait(400, o.maxMs);

  Totals t;
  std::map<std::string, long long> seen;  // highest value on disk so far, growing keys
  for (int kill = 1; kill <= o.kills; ++kill) {
    const fs::path trace = o.work / "trace.jsonl";
    fs::remove(trace);
    const pid_t pid = StartGame(o, data, trace, o.seed + static_cast<unsigned>(kill));
    const int waitMs = (random() % 3 == 0) ? shortWait(random) : longWait(random);
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    const bool killed = ::kill(pid, SIGKILL) == 0;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!killed || !WIFSIGNALED(status)) ++t.endedBeforeKill;
    ++t.kills;

    const Snapshot disk = ReadStore(data / "prefs.sqlite");
    long long commits = 0;
    const std::map<std::string, long long> traced = LastCommits(trace, commits);
    t.commitsTraced += commits;
    auto report = [&](const std::string& what) {
      std::printf("kill %d after %d ms: %s\n", kill, waitMs, what.c_str());
    };
    if (!disk.ok) {
      ++t.integrityFailures;
      report("integrity: " + disk.integrity);
      continue;
    }
    for (const char* key : kGrowing) {
      const long long now = Get(disk.ints, key);
      if (now < Get(traced, key) || now < Get(seen, key)) {
        ++t.valuesLost;
        report(std::string(key) + " went back to " + std::to_string(now));
      }
      seen[key] = std::max(Get(seen, key), now);
    }
    bool bought = false;
    for (int r = 1; r <= 4; ++r) {
      const std::string key = "robot" + std::to_string(r);
      bought = bought || Get(disk.ints, key) != Get(traced, key);
    }
    const long long coins = Get(disk.ints, "coins");
    if (traced.count("coins") && coins < traced.at("coins") && !bought) {
      ++t.valuesLost;
      report("coins went back to " + std::to_string(coins));
    }
    long long spent = 0;
    for (int r = 1; r <= 4 && r < static_cast<int>(prices.size()); ++r)
      if (Get(disk.ints, "robot" + std::to_string(r)) == 1) spent += prices[static_cast<size_t>(r)];
    const long long total = Get(disk.ints, "totalCoinsEarned");
    if (total - coins != spent) {
      ++t.tornCredits;
      report("torn: coins " + std::to_string(coins) + ", lifetime " + std::to_string(total) +
             ", robots bought for " + std::to_string(spent));
    }
  }
  const Snapshot last = ReadStore(data / "prefs.sqlite");
  std::printf(
      "kill harness: %d kills, %d integrity failures, %d values lost, %d torn credits; "
      "%lld commits traced, %d runs ended before their kill; the store ends at %lld coins, "
      "%lld earned, level %lld unlocked\n",
      t.kills, t.integrityFailures, t.valuesLost, t.tornCredits, t.commitsTraced, t.endedBeforeKill,
      Get(last.ints, "coins"), Get(last.ints, "totalCoinsEarned"),
      Get(last.ints, "LevelsUnlocked"));
  const bool clean = t.integrityFailures == 0 && t.valuesLost == 0 && t.tornCredits == 0;
  if (clean) fs::remove_all(o.work);
  return clean ? 0 : 1;
}
