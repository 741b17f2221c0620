// Files from outside are read only when they are regular files under the caller's cap.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/BoundedFile.h"
#include "platform/prefs/PrefsTempDir.h"

namespace {

namespace fs = std::filesystem;

// One path that must be refused. make prepares it inside the temporary directory and returns it;
// error is a part of the message to look for, not the whole text.
struct Unreadable {
  const char* name;
  std::function<fs::path(const fs::path& dir)> make;
  const char* error;
};

TEST(BoundedFileTest, RefusesAnythingButARegularFileUnderTheCap) {
  engine::testing::PrefsTempDir dir;
  ASSERT_TRUE(dir.ok());
  const Unreadable cases[] = {
      {"directory", [](const fs::path& d) { return d; }, "is not a regular file"},
      {"endless device", [](const fs::path&) { return fs::path("/dev/zero"); },
       "is not a regular file"},
      {"fifo",
       [](const fs::path& d) {
         // Nobody writes to this pipe, so a plain blocking open for reading would hang the test
         // instead of failing it.
         mkfifo((d / "pipe").c_str(), 0600);
         return d / "pipe";
       },
       "is not a regular file"},
      {"missing", [](const fs::path& d) { return d / "nope"; }, "cannot be read"},
      {"over the cap",
       [](const fs::path& d) {
         // One byte over the cap of 100. The temporary stream closes at the end of the statement,
         // so the bytes are in the file before it is read.
         std::ofstream(d / "big") << std::string(101, 'x');
         return d / "big";
       },
       "is larger than 100 bytes"},
  };
  for (const Unreadable& c : cases) {
    const engine::FileRead read = engine::ReadRegularFile(c.make(dir.path()), 100);
    EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
    EXPECT_TRUE(read.bytes.empty()) << c.name;
  }
  // The cap is inclusive: a file of exactly 100 bytes is read whole.
  std::ofstream(dir / "exact") << std::string(100, 'y');
  const engine::FileRead exact = engine::ReadRegularFile(dir / "exact", 100);
  EXPECT_TRUE(exact.ok()) << exact.error;
  EXPECT_EQ(exact.bytes, std::string(100, 'y'));
}

}  // namespace
