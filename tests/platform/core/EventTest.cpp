/*
 * Exercises how an engine event keeps its subscribers and calls them in order. The tests share one
 * static event and several leave callbacks on it, so the expected counts and calls hold only if
 * the list is empty when a test begins. Subscribers come as object and member pairs, removed by
 * naming the same pair, or as plain callables, removed by the id Add returned. A raise works
 * through the subscribers it started with, whatever they add or remove meanwhile.
 */
#include <string>
#include <vector>

#include "platform/core/Signal.h"
#include "support/EngineFixture.h"

namespace {

class Raiser {
 public:
  using LevelType = void(int type);
  // The two strings are the class and event names that appear in log lines and reach the observer.
  static inline engine::Event<LevelType> SetLevelType{"Raiser", "SetLevelType"};
};

// Subscribes while enabled and drops out while disabled. Both calls must name the same object and
// member, or the removal finds nothing and the next enable subscribes twice.
class Listener : public engine::Component {
 public:
  std::vector<int> got;
  void OnEnable() override { Raiser::SetLevelType.Add(this, &Listener::OnType); }
  void OnDisable() override { Raiser::SetLevelType.Remove(this, &Listener::OnType); }
  void OnType(int t) { got.push_back(t); }
  // Adds 100 so that the recorded value tells which of the two methods ran.
  void Other(int t) { got.push_back(100 + t); }
};

using EventTest = testsupport::EngineTest;

TEST_F(EventTest, RaisingWithNoSubscribersDoesNothing) { Raiser::SetLevelType.Raise(1); }

TEST_F(EventTest, EnableDisableEnableHearsEachRaiseOnce) {
  auto& l = engine::Scene::Create("hub").Add<Listener>();
  l.SetEnabled(false);
  Raiser::SetLevelType.Raise(7);
  l.SetEnabled(true);
  // Only this raise may be heard: the 7 went out while the listener was off, and a count of 1
  // shows that enabling again left no double.
  Raiser::SetLevelType.Raise(1);
  EXPECT_EQ(l.got, std::vector<int>{1});
  EXPECT_EQ(Raiser::SetLevelType.Count(), 1u);
}

TEST_F(EventTest, RemoveMatchesObjectAndMemberOnly) {
  auto& a = engine::Scene::Create("a").Add<Listener>();
  auto& b = engine::Scene::Create("b").Add<Listener>();
  Raiser::SetLevelType.Add(&a, &Listener::Other);
  Raiser::SetLevelType.Remove(&b, &Listener::Other);  // never added: nothing changes
  // Three remain: OnType for both listeners and Other for the first. The removal above matched one
  // entry by object and another by member, but none by both.
  EXPECT_EQ(Raiser::SetLevelType.Count(), 3u);
  Raiser::SetLevelType.Remove(&a, &Listener::OnType);
  Raiser::SetLevelType.Raise(2);
  EXPECT_EQ(a.got, std::vector<int>{102});
  EXPECT_EQ(b.got, std::vector<int>{2});
}

TEST_F(EventTest, ChangesDuringARaiseApplyToTheNextRaise) {
  std::vector<std::string> calls;
  // Captured by reference, because the id is known only after the callback that uses it has been
  // added.
  std::uint64_t second = 0;
  Raiser::SetLevelType.Add([&](int) {
    calls.push_back("first");
    Raiser::SetLevelType.Remove(second);
    Raiser::SetLevelType.Add([&](int) { calls.push_back("late"); });
  });
  second = Raiser::SetLevelType.Add([&](int) { calls.push_back("second"); });
  // "second" is removed while the raise is under way and still runs; "late" is added and has to
  // wait.
  Raiser::SetLevelType.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EventTest, AFailingCallbackIsLoggedAndTheRestStillRun) {
  engine::LogCapture log;
  int after = 0;
  // A reference that has a name but no object: using it throws, and the name ends up in the log
  // line.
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
        seen.push_back(std::string(cls) + "." + name + "(" + args.at(0) + ")");
      });
  // Nothing is subscribed here; the observer is told of the raise all the same.
  Raiser::SetLevelType.Raise(4);
  EXPECT_EQ(seen, std::vector<std::string>{"Raiser.SetLevelType(4)"});
}

// Plain methods are called at their address; a virtual one must still reach the override, and
// a method of a second base must still get its own part of the object.
struct Noted {
  std::vector<std::string>* notes = nullptr;
};
struct Speaker {
  virtual ~Speaker() = default;
  std::vector<std::string>* said = nullptr;
  virtual void Say(int v) { said->push_back("base " + std::to_string(v)); }
};
// With several non-empty bases, at most one can share the whole object's address, so a call
// through another needs its pointer adjusted.
struct Loud : Noted, Speaker {
  void Say(int v) override { said->push_back("loud " + std::to_string(v)); }
  void Note(int v) { notes->push_back("note " + std::to_string(v)); }
};
struct Second {
  std::vector<std::string>* heard = nullptr;
  void Hear(int v) { heard->push_back("second " + std::to_string(v)); }
};
struct Both : Loud, Second {};

TEST_F(EventTest, VirtualMethodsReachTheOverrideAndBasesTheirOwnPart) {
  std::vector<std::string> calls;
  Both both;
  // All three parts write to one list, which shows the order of the calls as well as who made
  // them.
  both.notes = both.said = both.heard = &calls;
  Raiser::SetLevelType.Add(static_cast<Speaker*>(&both), &Speaker::Say);
  Raiser::SetLevelType.Add(static_cast<Loud*>(&both), &Loud::Note);
  Raiser::SetLevelType.Add(static_cast<Second*>(&both), &Second::Hear);
  Raiser::SetLevelType.Raise(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"loud 5", "note 5", "second 5"}));
  // Removal uses the base pointer and base member given to Add; the other two keep their order.
  Raiser::SetLevelType.Remove(static_cast<Speaker*>(&both), &Speaker::Say);
  calls.clear();
  Raiser::SetLevelType.Raise(6);
  EXPECT_EQ(calls, (std::vector<std::string>{"note 6", "second 6"}));
}

// A raise keeps the list it walks, so a callback that takes itself and everyone else off (or
// a signal's listener that empties its signal) still has what it captured until it returns.
TEST_F(EventTest, ACallbackThatTakesEveryoneOffKeepsItsCapturesUntilItReturns) {
  std::vector<std::string> calls;
  std::uint64_t self = 0;
  const std::string name(40, 'x');  // on the heap, inside the callback's own copy
  self = Raiser::SetLevelType.Add([&, name](int) {
    // After these two lines the callback is off the list, yet it goes on to read its captured
    // name. If removal destroyed it at once, that would be a read of freed memory.
    Raiser::SetLevelType.Remove(self);
    engine::EventBase::ClearAll();
    calls.push_back(name);
  });
  Raiser::SetLevelType.Add([&](int) { calls.push_back("after"); });
  Raiser::SetLevelType.Raise(1);
  // "after" still runs in this raise although the list was cleared before its turn.
  EXPECT_EQ(calls, (std::vector<std::string>{name, "after"}));
  EXPECT_EQ(Raiser::SetLevelType.Count(), 0u);

  engine::Signal<int> signal;
  calls.clear();
  signal.Add([&, name](int) {
    signal.RemoveAll();
    calls.push_back(name);
  });
  signal.Invoke(2);
  // The signal is empty by now, so the name is recorded once, not twice.
  signal.Invoke(3);
  EXPECT_EQ(calls, std::vector<std::string>{name});
}

}  // namespace
