// Live per-type lists follow enabling, activation and destruction without walking the scene,
// and only components that can start wait for their Start.
#include <vector>

#include "platform/core/LiveList.h"
#include "platform/core/World.h"
#include "support/EngineFixture.h"

using engine::LiveList;
using engine::Scene;
using engine::SceneObject;

namespace {

// Is in LiveList<Listed> while it is enabled and its object is active.
class Listed : public engine::Live<Listed> {};
// Naming Listed as the second argument puts it in both lists, its own and that of Listed.
class ListedChild : public engine::Live<ListedChild, Listed> {};
// Listed by its object's activity alone; its own enabled flag does not matter.
class Present : public engine::LivePresent<Present> {};

class Starter : public engine::Component {
 public:
  int starts = 0;
  void Start() override { ++starts; }
};

class LiveListTest : public testsupport::EngineTest {};

TEST_F(LiveListTest, FollowsEnableActivationAndDestroyInEnableOrder) {
  SceneObject& a = Scene::Create("a");
  SceneObject& b = Scene::Create("b");
  Listed& la = a.Add<Listed>();
  ListedChild& lb = b.Add<ListedChild>();
  EXPECT_EQ(LiveList<Listed>::All(), (std::vector<Listed*>{&la, &lb}));
  EXPECT_EQ(LiveList<ListedChild>::All(), (std::vector<ListedChild*>{&lb}));

  la.SetEnabled(false);
  EXPECT_EQ(LiveList<Listed>::All(), (std::vector<Listed*>{&lb}));
  la.SetEnabled(true);  // back at the end
  EXPECT_EQ(LiveList<Listed>::All(), (std::vector<Listed*>{&lb, &la}));

  b.SetActive(false);
  EXPECT_EQ(LiveList<Listed>::All(), (std::vector<Listed*>{&la}));
  EXPECT_TRUE(LiveList<ListedChild>::All().empty());
  b.SetActive(true);
  // b came back while a was still there; a leaves the list when the frame ends and destroys it.
  Scene::Destroy(a);
  Frames(1);
  EXPECT_EQ(LiveList<Listed>::All(), (std::vector<Listed*>{&lb}));
  // A reset must empty the lists as well, or they would keep pointers to components that are gone.
  engine().ResetForTests();
  EXPECT_TRUE(LiveList<Listed>::All().empty());
}

TEST_F(LiveListTest, PresentListsKeepDisabledComponentsOfActiveObjects) {
  SceneObject& o = Scene::Create("o");
  Present& p = o.Add<Present>();
  p.SetEnabled(false);
  EXPECT_EQ(LiveList<Present>::All(), (std::vector<Present*>{&p}));
  o.SetActive(false);
  EXPECT_TRUE(LiveList<Present>::All().empty());
}

TEST_F(LiveListTest, OnlyWhatCanStartWaitsForItsStart) {
  std::vector<Starter*> waiting;
  for (int i = 0; i < 50; ++i) {
    SceneObject& o = Scene::Create("idle");
    // Deactivated before Add, so these components have not woken and must not wait for a Start.
    o.SetActive(false);
    waiting.push_back(&o.Add<Starter>());
  }
  Starter& disabled = Scene::Create("disabled").Add<Starter>();
  // Unlike the others this one was active when added, and is disabled before its Start could run.
  disabled.SetEnabled(false);
  Frames(1);
  // None of the 50 inactive ones nor the disabled one may be left waiting, or idle objects would
  // cost time in each frame.
  EXPECT_EQ(engine::World::Get().pendingStartCount(), 0u);

  // Enabled again before any frame ran: it starts once.
  disabled.SetEnabled(true);
  // Switching off and on again before a frame must not line the component up twice; starts would
  // then be 2.
  disabled.SetEnabled(false);
  disabled.SetEnabled(true);
  waiting[0]->gameObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(disabled.starts, 1);
  EXPECT_EQ(waiting[0]->starts, 1);
  // Still inactive, so waking its neighbour did not start it.
  EXPECT_EQ(waiting[1]->starts, 0);
}

}  // namespace
