/*
 * Checks how an event keeps its subscribers and what a raise does with them. Raiser holds one
 * static event that the tests share, and the exact counts rely on it having no subscribers when a
 * test begins. Listener subscribes in OnEnable and unsubscribes in OnDisable, so adding it to an
 * active object is enough to hear raises; other tests add lambdas directly.
 */
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

class Raiser {
 public:
  using LevelType = void(int type);
  static inline engine::Event<LevelType> SetLevelType{"Raiser", "SetLevelType"};
};

class Listener : public engine::Component {
 public:
  std::vector<int> got;
  void OnEnable() override { Raiser::SetLevelType.Add(this, &Listener::OnType); }
  void OnDisable() override { Raiser::SetLevelType.Remove(this, &Listener::OnType); }
  void OnType(int t) { got.push_back(t); }
  // Adds 100 so that got shows which member was called: a raise of 2 gives 2 from OnType and 102
  // from here.
  void Other(int t) { got.push_back(100 + t); }
};

using EventTest = testsupport::EngineTest;

TEST_F(EventTest, RaisingWithNoSubscribersDoesNothing) { Raiser::SetLevelType.Raise(1); }

TEST_F(EventTest, EnableDisableEnableHearsEachRaiseOnce) {
  auto& l = engine::Scene::Create("hub").Add<Listener>();
  l.SetEnabled(false);
  Raiser::SetLevelType.Raise(7);
  l.SetEnabled(true);
  Raiser::SetLevelType.Raise(1);
  // The 7 was raised while the listener was disabled, and it is not delivered later.
  EXPECT_EQ(l.got, std::vector<int>{1});
  EXPECT_EQ(Raiser::SetLevelType.Count(), 1u);
}

TEST_F(EventTest, RemoveMatchesObjectAndMemberOnly) {
  auto& a = engine::Scene::Create("a").Add<Listener>();
  auto& b = engine::Scene::Create("b").Add<Listener>();
  Raiser::SetLevelType.Add(&a, &Listener::Other);
  Raiser::SetLevelType.Remove(&b, &Listener::Other);  // never added: nothing changes
  // Both OnType subscriptions from OnEnable, plus Other on a.
  EXPECT_EQ(Raiser::SetLevelType.Count(), 3u);
  Raiser::SetLevelType.Remove(&a, &Listener::OnType);
  Raiser::SetLevelType.Raise(2);
  EXPECT_EQ(a.got, std::vector<int>{102});
  EXPECT_EQ(b.got, std::vector<int>{2});
}

TEST_F(EventTest, ChangesDuringARaiseApplyToTheNextRaise) {
  std::vector<std::string> calls;
  std::uint64_t second = 0;
  Raiser::SetLevelType.Add([&](int) {
    calls.push_back("first");
    // second is captured by reference because its id is known only after the next Add; it is
    // filled in before the raise. The running raise still calls the removed callback and leaves
    // out the new one.
    Raiser::SetLevelType.Remove(second);
    Raiser::SetLevelType.Add([&](int) { calls.push_back("late"); });
  });
  second = Raiser::SetLevelType.Add([&](int) { calls.push_back("second"); });
  Raiser::SetLevelType.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EventTest, AFailingCallbackIsLoggedAndTheRestStillRun) {
  engine::LogCapture log;
  int after = 0;
  // Has a name but no object, so using it fails, and the name ends up in the log line.
  engine::Ref<engine::SceneObject> missing{"hero"};
  Raiser::SetLevelType.Add([&](int) { missing->SetActive(true); });
  Raiser::SetLevelType.Add([&](int) { ++after; });
  Raiser::SetLevelType.Raise(3);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(
      log.Contains("event Raiser.SetLevelType: a callback failed: missing reference 'hero'"));
}

TEST_F(EventTest, ObserverSeesClassNameAndArguments) {
  std::vector<std::string> seen;
  engine::EventBase::SetObserver(
      [&](const char* cls, const char* name, const std::vector<std::string>& args) {
        // The observer gets the arguments as text, so the int 4 arrives as "4".
        seen.push_back(std::string(cls) + "." + name + "(" + args.at(0) + ")");
      });
  Raiser::SetLevelType.Raise(4);
  EXPECT_EQ(seen, std::vector<std::string>{"Raiser.SetLevelType(4)"});
}

}  // namespace
