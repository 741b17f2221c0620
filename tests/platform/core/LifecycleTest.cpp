/*
 * Pins down the order and number of lifecycle callbacks, and the rules for finding, destroying and
 * loading that go with them. Recorder writes its callbacks to the shared journal as
 * "object.Callback"; a test builds objects, changes their state, steps the engine and then
 * compares the journal or counts entries. On an active object Awake and OnEnable run inside Add,
 * while Start waits for the next step. Destroying and scene loading take effect at the end of a
 * frame, so those tests look both before and after a step.
 */
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using engine::Component;
using engine::Scene;
using engine::SceneObject;

namespace {

std::vector<std::string> journal;

// Records every lifecycle callback it receives, tagged with its object's name.
class Recorder : public Component {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { journal.push_back(gameObject().name() + "." + what); }
};

class Quiet : public Component {};

int Count(const std::string& entry) {
  int n = 0;
  for (const auto& e : journal) n += (e == entry);
  return n;
}

class LifecycleTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Cleared after the base SetUp, so anything recorded while the engine is being set up is
    // dropped too.
    journal.clear();
  }
};

TEST_F(LifecycleTest, FrameOrderIsFixedThenUpdateThenLate) {
  SceneObject& o = Scene::Create("a");
  o.Add<Recorder>();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  journal.clear();
  // A step of 0.02 s brings exactly one FixedUpdate here, and Start comes before it.
  engine().Step(0.02f);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndReactivatingEnablesOnce) {
  SceneObject& parent = Scene::Create("p");
  SceneObject& child = Scene::Create("c", &parent);
  child.Add<Recorder>();
  parent.SetActive(false);
  // Repeating the call changes nothing, so the child hears one OnDisable and not two.
  parent.SetActive(false);
  EXPECT_EQ(Count("c.OnDisable"), 1);
  child.SetActive(false);  // below an inactive parent nothing changes
  child.SetActive(true);
  // This one is from Add. Toggling the child's own flag under an inactive parent adds none; the
  // parent's return makes it 2, and Awake is not repeated.
  EXPECT_EQ(Count("c.OnEnable"), 1);
  parent.SetActive(true);
  EXPECT_EQ(Count("c.OnEnable"), 2);
  EXPECT_EQ(Count("c.Awake"), 1);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActivated) {
  SceneObject& o = Scene::Create("late");
  o.SetActive(false);
  o.Add<Recorder>();
  engine().Step();
  EXPECT_TRUE(journal.empty());
  o.SetActive(true);
  engine().Step();
  EXPECT_EQ(Count("late.Awake"), 1);
  EXPECT_EQ(Count("late.Start"), 1);
  // One and not two, because the object was inactive during the first step.
  EXPECT_EQ(Count("late.Update"), 1);
}

TEST_F(LifecycleTest, BuildScopeDelaysWakeUntilReferencesAreWired) {
  {
    // While the scope lives, Awake and OnEnable are held back; they run when it ends at the
    // closing brace, so the journal is compared after that.
    Scene::BuildScope scope;
    SceneObject& o = Scene::Create("built");
    o.Add<Recorder>();
    EXPECT_TRUE(journal.empty());
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"built.Awake", "built.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameChildrenFirst) {
  SceneObject& parent = Scene::Create("p");
  SceneObject& child = Scene::Create("c", &parent);
  parent.Add<Recorder>();
  child.Add<Recorder>();
  engine::Ref<SceneObject> handle(&parent);
  engine().Step();
  journal.clear();
  Scene::Destroy(parent);
  // Destroy only schedules the end, so the handle still finds the object until the step is over.
  EXPECT_TRUE(handle.IsSet());
  engine().Step();
  EXPECT_FALSE(handle.IsSet());
  // The step also ran the usual frame callbacks before the objects went, so only the last four
  // entries are compared.
  const std::vector<std::string> tail(journal.end() - 4, journal.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_EQ(Scene::ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
  SceneObject& o = Scene::Create("shell");
  engine::Ref<SceneObject> handle(&o);
  Scene::Destroy(o, 0.5f);
  // The delay is 0.5 s: the object is there at 0.45 s and gone by 0.55 s, which keeps both checks
  // well away from the exact frame.
  engine().RunFor(0.45f);
  EXPECT_TRUE(handle.IsSet());
  engine().RunFor(0.1f);
  EXPECT_FALSE(handle.IsSet());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButAwake) {
  SceneObject& o = Scene::Create("d");
  auto& r = o.Add<Recorder>();
  // Add has already woken and enabled it, so disabling brings one OnDisable, and the step then
  // passes it by.
  r.SetEnabled(false);
  engine().Step();
  EXPECT_EQ(Count("d.Awake"), 1);
  EXPECT_EQ(Count("d.Update"), 0);
  EXPECT_EQ(Count("d.OnDisable"), 1);
}

// A component that fails on a missing reference in Update.
class NeedsTarget : public Component {
 public:
  engine::Ref<SceneObject> target{"target"};
  int updates = 0;
  void Update() override {
    // Counted before the line that fails, so updates shows that the component is still called in
    // the frame after a failure.
    ++updates;
    target->SetActive(false);
  }
};

TEST_F(LifecycleTest, MissingReferenceFailsOneCallbackWithALogLine) {
  engine::LogCapture log;
  SceneObject& o = Scene::Create("hero");
  auto& n = o.Add<NeedsTarget>();
  o.Add<Recorder>();
  engine().Step();
  engine().Step();
  EXPECT_EQ(n.updates, 2);
  EXPECT_EQ(Count("hero.Update"), 2);  // the other component still runs
  EXPECT_EQ(log.Count("NeedsTarget.Update on 'hero' failed: missing reference 'target'"), 2);
}

TEST_F(LifecycleTest, FindSkipsInactiveAndDestroyed) {
  SceneObject& a = Scene::Create("x");
  a.SetTag("Enemy");
  SceneObject& b = Scene::Create("x");
  b.SetTag("Enemy");
  a.SetActive(false);
  EXPECT_EQ(Scene::Find("x"), &b);
  EXPECT_EQ(Scene::FindAllWithTag("Enemy").size(), 1u);
  // Both objects are named x. Counting inactive ones, the first made wins, which is a.
  EXPECT_EQ(Scene::FindIncludingInactive("x"), &a);
  Scene::Destroy(b);
  engine().Step();
  // b is gone and a is still inactive, so nothing is left to find.
  EXPECT_EQ(Scene::Find("x"), nullptr);
}

TEST_F(LifecycleTest, FindFollowsRenamesAndFindsTheFirstMadeOfAName) {
  SceneObject& first = Scene::Create("first");
  SceneObject& second = Scene::Create("second");
  second.SetName("x");
  first.SetName("x");  // renamed later, but made first: a walk of the scene meets it first
  EXPECT_EQ(Scene::Find("x"), &first);
  EXPECT_EQ(Scene::Find("first"), nullptr);
  EXPECT_EQ(Scene::Find("second"), nullptr);
  first.SetName("gone");
  // The name passes to the next object that carries it, with no need to set it again.
  EXPECT_EQ(Scene::Find("x"), &second);
  EXPECT_EQ(Scene::Find("gone"), &first);
}

TEST_F(LifecycleTest, FindWithTagFollowsRetagsInTheOrderObjectsWereMade) {
  SceneObject& first = Scene::Create("first");
  SceneObject& second = Scene::Create("second");
  second.SetTag("Enemy");
  EXPECT_EQ(Scene::FindWithTag("Enemy"), &second);
  first.SetTag("Enemy");  // tagged after the last look, but made first
  EXPECT_EQ(Scene::FindAllWithTag("Enemy"), (std::vector<SceneObject*>{&first, &second}));
  second.SetTag("Untagged");
  EXPECT_EQ(Scene::FindAllWithTag("Enemy"), std::vector<SceneObject*>{&first});
  // first still carries Enemy at this point, which is why it is not the answer although it was
  // made earlier.
  EXPECT_EQ(Scene::FindWithTag("Untagged"), &second);  // the default tag is every object's
  Scene::Destroy(first);
  engine().Step();
  EXPECT_EQ(Scene::FindWithTag("Enemy"), nullptr);
  Scene::Create("third").SetTag("Enemy");  // no stale entry of the destroyed one
  // Stops the test on null, since the next line dereferences the result.
  ASSERT_NE(Scene::FindWithTag("Enemy"), nullptr);
  EXPECT_EQ(Scene::FindWithTag("Enemy")->name(), "third");
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjectsOnly) {
  int builds = 0;
  // Register only stores the builder. It runs during the step after Load, which is why builds is
  // checked there.
  engine::SceneManager::Register("One", [&] {
    ++builds;
    Scene::Create("fresh").Add<Quiet>();
  });
  SceneObject& keep = Scene::Create("Ads_Manager");
  Scene::DontDestroyOnLoad(keep);
  Scene::Create("old");
  engine::SceneManager::Load("One");
  EXPECT_NE(Scene::Find("old"), nullptr);  // not before the end of the frame
  engine().Step();
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(Scene::Find("old"), nullptr);
  EXPECT_NE(Scene::Find("fresh"), nullptr);
  EXPECT_NE(Scene::Find("Ads_Manager"), nullptr);
  EXPECT_EQ(engine::SceneManager::ActiveScene(), "One");
}

TEST_F(LifecycleTest, AsyncLoadSwitchesAFewFramesLater) {
  engine::SceneManager::Register("Two", [] { Scene::Create("two"); });
  auto op = engine::SceneManager::LoadAsync("Two");
  int frames = 0;
  // The limit of 10 frames turns a load that does not finish into a failed check instead of an
  // endless loop.
  while (!op->isDone && frames < 10) {
    engine().Step();
    ++frames;
  }
  EXPECT_TRUE(op->isDone);
  // More than one frame shows that the switch does not happen in the first step after the call.
  EXPECT_GT(frames, 1);
  EXPECT_NE(Scene::Find("two"), nullptr);
}

TEST_F(LifecycleTest, UnknownSceneIsRefusedWithALogLine) {
  engine::LogCapture log;
  engine::SceneManager::Load("Nowhere");
  engine().Step();
  EXPECT_TRUE(log.Contains("no scene named 'Nowhere'"));
}

class Greeter : public Component {
 public:
  int greeted = 0;
  // Ties a name to a member, so that SendMessage can reach Greet by text. The component has to be
  // awake before the name works.
  void Awake() override { Expose("pickupAnimHandler", &Greeter::Greet); }
  void Greet() { ++greeted; }
};

TEST_F(LifecycleTest, SendMessageCallsExposedMethodsByName) {
  SceneObject& o = Scene::Create("robot");
  auto& g = o.Add<Greeter>();
  EXPECT_TRUE(o.SendMessage("pickupAnimHandler"));
  // The result tells whether a receiver was found; an unknown name is not an error.
  EXPECT_FALSE(o.SendMessage("nothing"));
  EXPECT_EQ(g.greeted, 1);
}

TEST_F(LifecycleTest, PrefabInstancesWakeAfterTheirBuild) {
  // The builder gets the new root and fills it with children and components. The root takes the
  // prefab's name, so Recorder notes "shell.Awake".
  engine::Prefab prefab{"shell", [](SceneObject& root) {
                          Scene::Create("casing", &root);
                          root.Add<Recorder>();
                        }};
  SceneObject& copy = Scene::Instantiate(prefab, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(Count("shell.Awake"), 1);
  EXPECT_NE(copy.FindChild("casing"), nullptr);
  EXPECT_FLOAT_EQ(copy.transform().position().y, 2.f);
}

}  // namespace
