/*
 * Tests which addresses WebPage agrees to open and how they are passed on to a program. The
 * fixture installs an opener that only records, so no browser starts; the later tests replace it
 * with one that spawns a real process, or with none. Checking happens in WebPage before the opener
 * is called, which is why refused addresses leave the record empty.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/net/RecordingWebOpener.h"
#include "platform/net/WebPage.h"
#include "platform/net/XdgWebOpener.h"
#include "support/EngineFixture.h"

namespace {

class NetWebPageTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto opener = std::make_unique<engine::RecordingWebOpener>();
    // Taken before the move, because opener is null afterwards. Tests that install another opener
    // must not rely on recorder, as it no longer points to the installed one.
    recorder = opener.get();
    engine::WebPage::SetOpener(std::move(opener));
  }
  engine::RecordingWebOpener* recorder = nullptr;
};

TEST_F(NetWebPageTest, OnlyHttpAndHttpsWithoutControlCharactersAreOpened) {
  // The string with a NUL inside needs its length of 18 spelled out, or it would end at the NUL
  // and look like a valid address. The bytes C2 85 are a control character in UTF-8, and 99999999
  // is above the highest port, 65535.
  const std::string refused[] = {
      "file:///etc/passwd", "javascript:alert(1)", "JavaScript://x.test/%0Aalert(1)",
      "data:text/html,hi", "mailto:a@b.test", "ftp://x.test/", "x.test/page", "", "http://",
      "https://x.test/a\nb", "https://x.test/a\tb", std::string("https://x.test/a\0b", 18),
      "https://x.test/a\x7f", "https://x.test/a b", "https://x.test/\xC2\x85",
      // A host, and only a host: no user part, no empty name.
      "https://@evil.test/", "https://store.example.test@evil.test/", "https://user:pw@x.test/",
      "https://:443/", "https:///x", "https://x.test:/", "https://x.test:99999999/",
      "https://x_y.test/", "https://[zz]/", "https://-x.test/"};
  for (const std::string& url : refused) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::WebPage::Open(url)) << url;
    EXPECT_EQ(log.Count("refused"), 1) << url;
  }
  EXPECT_TRUE(recorder->opened.empty());

  const std::string allowed[] = {"https://play.example.test/store/apps/details?id=com.s.g",
                                 "http://studio.example.test/privacy",
                                 "HTTPS://studio.example.test/", "https://x.test:8443/a",
                                 "https://[2001:db8::1]:443/"};
  for (const std::string& url : allowed) EXPECT_TRUE(engine::WebPage::Open(url)) << url;
  EXPECT_EQ(recorder->opened, (std::vector<std::string>(std::begin(allowed), std::end(allowed))));
}

TEST_F(NetWebPageTest, XdgOpenGetsTheAddressAsOneArgument) {
  engine::XdgWebOpener opener;
  // The address is full of characters a shell would act on; it must come back as a single
  // argument, neither quoted nor split.
  const std::string url = "https://x.test/?q=$(id)&a=`b`;c|d'e\"f";
  EXPECT_EQ(opener.Arguments(url), (std::vector<std::string>{"xdg-open", url}));
}

TEST_F(NetWebPageTest, SpawnedProgramReceivesTheAddressVerbatim) {
  // A stand-in for xdg-open that writes its arguments one per line, so we see exactly what a
  // real opener would have received.
  const auto dir =
      std::filesystem::temp_directory_path() / ("webpage-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto script = dir / "opener";
  const auto out = dir / "args";
  {
    // The inner block closes the stream, so the script is completely written before it is run.
    std::ofstream s(script);
    // The script writes to a .tmp file and renames it when done. The loop below waits for the
    // final name, so it cannot read a half-written file.
    s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string()
      << ".tmp'\nmv '" << out.string() << ".tmp' '" << out.string() << "'\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  engine::WebPage::SetOpener(std::make_unique<engine::XdgWebOpener>(script.string()));

  const std::string url = "https://x.test/?q=$(touch%20pwned)&a=`id`;b|c'd\"e";
  ASSERT_TRUE(engine::WebPage::Open(url));
  // Waits at most 5 seconds (200 times 25 ms). If the file never appears, the text read below is
  // empty and the comparison fails.
  for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  std::ifstream in(out);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  std::filesystem::remove_all(dir);
}

TEST_F(NetWebPageTest, MissingOpenerProgramFailsWithALogLine) {
  // The program does not exist, and Open itself must report that by returning false, not just
  // start something that fails later.
  engine::WebPage::SetOpener(
      std::make_unique<engine::XdgWebOpener>("/nonexistent/skyguard-no-such-opener"));
  engine::LogCapture log;
  EXPECT_FALSE(engine::WebPage::Open("https://x.test/"));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(NetWebPageTest, HeadlessDefaultOnlyLogs) {
  // Without an opener, Open still returns true, so callers need no special case when there is no
  // desktop.
  engine::WebPage::SetOpener(nullptr);
  engine::LogCapture log;
  EXPECT_TRUE(engine::WebPage::Open("https://x.test/page"));
  EXPECT_TRUE(log.Contains("https://x.test/page"));
}

}  // namespace
