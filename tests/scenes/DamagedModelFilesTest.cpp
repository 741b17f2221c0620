// Damaged copies of the shipped models and clips, through the loaders the game uses: each is
// refused with one message that starts with the file holding the fault and names the field and
// the value, and none crashes, hangs in open() or lets an absurd number through.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/anim/JointClip.h"
#include "platform/model/ModelLoader.h"
#include "platform/prefs/PrefsTempDir.h"
#include "scenes/Content.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using Damage = std::function<void(const fs::path& file)>;

// Turns a change to the parsed JSON into a Damage that rewrites the file in place. The change is
// captured by copy, since the returned function runs long after this call, when its test case
// does. The result is still well-formed JSON, so what the loader has to refuse is the value and
// not the syntax.
Damage Edit(std::function<void(json&)> change) {
  return [change](const fs::path& file) {
    // The input stream is a temporary that closes at the end of this statement, before the same
    // file is truncated for writing below.
    json doc = json::parse(std::ifstream(file));
    change(doc);
    std::ofstream(file, std::ios::trunc) << doc.dump();
  };
}
// The path still exists afterwards, but as an empty directory. The file has to go first, because a
// directory cannot be created over it.
void MakeDirectory(const fs::path& file) {
  fs::remove(file);
  fs::create_directory(file);
}
// With no writer at the other end, a plain open() of a FIFO for reading blocks. This is the hang
// that the test's time limit catches.
void MakeFifo(const fs::path& file) {
  fs::remove(file);
  mkfifo(file.c_str(), 0600);
}
// A derived model whose one part is a list nested `levels` deep, written as text: a tree that
// deep would overflow the stack of whatever copied or dumped it, this test included.
void MakeDeepPart(const fs::path& file) {
  const std::size_t levels = 100000;
  // Each level is one '[' and its matching ']', so the text is balanced and only its depth is at
  // fault.
  std::ofstream(file, std::ios::trunc)
      << R"({"base": "person", "joints": [{"name": "Head", "parts": [)" << std::string(levels, '[')
      << std::string(levels, ']') << "]}]}";
}
// The first curve of a clip set that moves its joint, not turns it.
json& FirstPositionCurve(json& doc) {
  // The curve is returned by reference into `doc`, so what the caller assigns to it ends up in the
  // file that Edit writes back.
  for (auto& [name, clip] : doc["clips"].items())
    for (json& curve : clip["curves"])
      if (curve.contains("position")) return curve;
  // Without a position curve the case would have nothing to damage, so it stops here instead of
  // handing the loader an intact file.
  throw std::runtime_error("no position curve in the clips");
}

// `damaged` and `loaded` differ where the fault sits in a base model: person.json is spoiled,
// police.json is loaded, and the message must still start with person.json.
struct DamagedFile {
  const char* what;
  const char* damaged;  // under the content folder
  Damage damage;
  const char* loaded;              // the file the game asks for
  std::vector<std::string> named;  // the first is the file the message must start with
};
// GoogleTest finds this overload by argument-dependent lookup and shows a case by its description.
void PrintTo(const DamagedFile& c, std::ostream* os) { *os << c.what; }

// The message of the loader the folder's file belongs to.
std::string LoadError(const fs::path& file) {
  // Picks the loader by the name of the parent folder; a file outside "models" is read as a clip
  // set. An empty result means the file was accepted.
  if (file.parent_path().filename() == "models") {
    const auto r = engine::ModelLoader::LoadFile(file);
    return r.ok() ? "" : r.error;
  }
  const auto r = engine::ClipSetLoader::LoadFile(file);
  return r.ok() ? "" : r.error;
}

class DamagedModelFiles : public ::testing::TestWithParam<DamagedFile> {};

// Each case works on its own temporary copy of the content: copy, damage one file, load on a
// second thread, then check the message.
TEST_P(DamagedModelFiles, AreRefusedNamingFileFieldAndValue) {
  const DamagedFile& c = GetParam();
  engine::testing::PrefsTempDir dir;
  ASSERT_TRUE(dir.ok());
  // The whole folder is copied, not just the damaged file, because a derived model such as
  // police.json also needs its base, person.json.
  for (const char* folder : {"models", "anim"})
    fs::copy(game::Content::Dir() / folder, dir / folder);
  c.damage(dir / c.damaged);

  // The async policy forces a real thread. A deferred task would never report ready to wait_for,
  // and the load would then run inside get() with no time limit.
  auto load = std::async(std::launch::async, LoadError, dir / c.loaded);
  if (load.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "the loader hangs on " << c.damaged;
    // A writer that comes and goes lets a blocked open() return, so the test can end.
    const int fd = ::open((dir / c.damaged).c_str(), O_WRONLY | O_NONBLOCK);
    // A non-blocking open for writing fails with a negative descriptor when nobody has the FIFO
    // open for reading, so there may be nothing to close.
    if (fd >= 0) ::close(fd);
  }
  // Waits for the loader to finish, even after a reported hang, and rethrows here whatever
  // exception it threw.
  const std::string error = load.get();
  ASSERT_FALSE(error.empty()) << c.what << " was accepted";
  // The message starts with a path and ": ", so ".../models/van.json: ..." gives the path, whose
  // filename is van.json. With no ": " in it, the whole message is taken.
  const std::string first = error.substr(0, error.find(": "));
  EXPECT_EQ(fs::path(first).filename().string(), c.named.front()) << error;
  // The words may stand anywhere and in any order, but quotes count: 'name' must appear in the
  // message with its quote marks.
  for (const std::string& word : c.named)
    EXPECT_NE(error.find(word), std::string::npos) << error << " lacks " << word;
}

// The numbers sit at different limits: 1e308 is a valid double but far beyond the largest float,
// about 3.4e38, while 2147483648 is one more than a signed 32-bit integer holds and still fits a
// float.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedModelFiles,
    ::testing::Values(
        DamagedFile{"model a directory",
                    "models/van.json",
                    MakeDirectory,
                    "models/van.json",
                    {"van.json", "is not a regular file"}},
        DamagedFile{"model a FIFO",
                    "models/shield.json",
                    MakeFifo,
                    "models/shield.json",
                    {"shield.json", "is not a regular file"}},
        DamagedFile{"model name a number",
                    "models/truck.json",
                    Edit([](json& d) { d["name"] = 12345; }),
                    "models/truck.json",
                    {"truck.json", "'name'", "12345"}},
        DamagedFile{"joint name a number in a derived model",
                    "models/police.json",
                    Edit([](json& d) { d["joints"][0]["name"] = 5; }),
                    "models/police.json",
                    {"police.json", "joint #0", "'name'", "5"}},
        DamagedFile{"joint position 1e308",
                    "models/person.json",
                    Edit([](json& d) { d["joints"][0]["position"][1] = 1e308; }),
                    "models/person.json",
                    {"person.json", "joint 'Hips'", "'position'", "1e+308"}},
        DamagedFile{"part position 2^31",
                    "models/van.json",
                    Edit([](json& d) { d["joints"][0]["parts"][0]["position"][0] = 2147483648; }),
                    "models/van.json",
                    {"van.json", "part #0", "'position'", "2147483648"}},
        DamagedFile{"part rotation 1e20",
                    "models/car.json",
                    Edit([](json& d) {
                      // Assigning the whole array sets the field whether or not the part already
                      // has a rotation; only the middle value is absurd.
                      d["joints"][0]["parts"][0]["rotation"] = {0, 1e20, 0};
                    }),
                    "models/car.json",
                    {"car.json", "part #0", "'rotation'", "1e+20"}},
        DamagedFile{"part segments 1e20",
                    "models/truck.json",
                    Edit([](json& d) { d["joints"][0]["parts"][0]["segments"] = 1e20; }),
                    "models/truck.json",
                    {"truck.json", "part #0", "'segments'", "1e+20"}},
        DamagedFile{"metallic 1e308",
                    "models/robot_heavy.json",
                    Edit([](json& d) { d["materials"].begin()->operator[]("metallic") = 1e308; }),
                    "models/robot_heavy.json",
                    {"robot_heavy.json", "'metallic'", "1e+308"}},
        DamagedFile{
            "colour 2^31",
            "models/shield.json",
            Edit([](json& d) { d["materials"].begin()->operator[]("color")[0] = 2147483648; }),
            "models/shield.json",
            {"shield.json", "'color'", "2147483648"}},
        DamagedFile{"parts a number in a derived model",
                    "models/police.json",
                    Edit([](json& d) { d["joints"][0]["parts"] = 7; }),
                    "models/police.json",
                    {"police.json", "joint 'Head'", "'parts'", "7"}},
        DamagedFile{"parts a number in the base",
                    "models/person.json",
                    Edit([](json& d) { d["joints"][4]["parts"] = 7; }),
                    "models/police.json",
                    {"person.json", "joint 'Head'", "'parts'", "7"}},
        DamagedFile{"bad field in the base",
                    "models/person.json",
                    Edit([](json& d) { d["materials"]["skin"]["roughness"] = "rough"; }),
                    "models/police.json",
                    {"person.json", "material 'skin'", "'roughness'", "rough"}},
        DamagedFile{"nesting 100,000 deep in a derived model",
                    "models/police.json",
                    MakeDeepPart,
                    "models/police.json",
                    {"police.json", "nests deeper"}},
        DamagedFile{"clips a directory",
                    "anim/robot_clips.json",
                    MakeDirectory,
                    "anim/robot_clips.json",
                    {"robot_clips.json", "is not a regular file"}},
        DamagedFile{"clips a FIFO",
                    "anim/people_clips.json",
                    MakeFifo,
                    "anim/people_clips.json",
                    {"people_clips.json", "is not a regular file"}},
        DamagedFile{
            "clip rotation 1e308",
            "anim/people_clips.json",
            Edit([](json& d) { d["clips"]["idle"]["curves"][0]["rotation"][1][1] = 1e308; }),
            "anim/people_clips.json",
            {"people_clips.json", "clip 'idle'", "joint 'Chest'", "'rotation'", "1e+308"}},
        DamagedFile{
            "clip rotation -1e308",
            "anim/robot_clips.json",
            Edit([](json& d) { d["clips"]["idle"]["curves"][0]["rotation"][0][3] = -1e308; }),
            "anim/robot_clips.json",
            {"robot_clips.json", "'rotation'", "-1e+308"}},
        DamagedFile{"clip position 2^31",
                    "anim/people_clips.json",
                    Edit([](json& d) { FirstPositionCurve(d)["position"][0][2] = 2147483648; }),
                    "anim/people_clips.json",
                    {"people_clips.json", "'position'", "2147483648"}}));

}  // namespace
