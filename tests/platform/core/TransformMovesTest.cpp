/*
 * Checks a list that gathers watched transforms as they change. Watch enrols a transform, a change
 * puts it on the list, and Drain hands the list over and leaves it empty; Unwatch or destruction
 * takes a transform off again. The fixture pairs one such list with a helper that drains it into
 * names, so a test can compare content and order in one step.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/core/TransformMoves.h"
#include "support/EngineFixture.h"

namespace {

using engine::SceneObject;
using engine::Transform;

struct GoneCounter : engine::TransformMoves {
  std::vector<std::string> gone;
  // The name is read during the callback, while the object can still be reached through the
  // transform. A copied string stays valid after the object is gone, which a stored pointer would
  // not.
  void Gone(Transform& t) override { gone.push_back(t.gameObject().name()); }
};

std::vector<std::string> Names(const std::vector<Transform*>& list) {
  std::vector<std::string> out;
  for (const Transform* t : list) out.push_back(t->gameObject().name());
  return out;
}

class TransformMovesTest : public testsupport::EngineTest {
 protected:
  // Calling this uses up the list: a second call with no change in between gives an empty result.
  std::vector<std::string> Drained() {
    std::vector<Transform*> out;
    moves.Drain(out);
    return Names(out);
  }
  GoneCounter moves;
};

TEST_F(TransformMovesTest, EveryKindOfChangeListsAWatchedTransform) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& o, SceneObject& other)> change;
  };
  // The layer case leaves the pose untouched, so it shows that the list follows more than
  // movement.
  const Case cases[] = {
      {"local position",
       [](SceneObject& o, SceneObject&) {
         o.transform().SetLocalPosition({1, 0, 0});
       }},
      {"world position",
       [](SceneObject& o, SceneObject&) {
         o.transform().SetPosition({1, 0, 0});
       }},
      {"local rotation",
       [](SceneObject& o, SceneObject&) {
         o.transform().SetLocalEulerAngles({0, 9, 0});
       }},
      {"world rotation",
       [](SceneObject& o, SceneObject&) {
         o.transform().SetEulerAngles({0, 9, 0});
       }},
      {"local turn",
       [](SceneObject& o, SceneObject&) {
         o.transform().Rotate({0, 9, 0});
       }},
      {"scale",
       [](SceneObject& o, SceneObject&) {
         o.transform().SetLocalScale({2, 2, 2});
       }},
      {"new parent", [](SceneObject& o, SceneObject& p) { o.SetParent(&p, false); }},
      {"new layer", [](SceneObject& o, SceneObject&) { o.SetLayer(5); }},
  };
  for (const Case& c : cases) {
    auto& o = engine::Scene::Create("o");
    auto& other = engine::Scene::Create("other");
    moves.Watch(o.transform());
    c.change(o, other);
    // Two changes before one drain must still give a single entry.
    c.change(o, other);
    EXPECT_EQ(Drained(), std::vector<std::string>{"o"}) << c.name << ": listed once";
    EXPECT_TRUE(Drained().empty()) << c.name;
    moves.Unwatch(o.transform());
    c.change(o, other);
    EXPECT_TRUE(Drained().empty()) << c.name << ": no longer watched";
  }
}

TEST_F(TransformMovesTest, ListsInTheOrderOfTheChangesAndForgetsWhatLeftOrWasDestroyed) {
  auto& a = engine::Scene::Create("a");
  auto& b = engine::Scene::Create("b");
  auto& c = engine::Scene::Create("c");
  auto& d = engine::Scene::Create("d");
  for (SceneObject* o : {&a, &b, &c, &d}) moves.Watch(o->transform());
  c.transform().SetLocalPosition({1, 0, 0});
  a.transform().SetLocalPosition({1, 0, 0});
  d.transform().SetLocalPosition({1, 0, 0});
  b.transform().SetLocalPosition({1, 0, 0});
  // The changes came in the order c, a, d, b. Dropping d here and destroying a leaves c, b, with
  // the order of the survivors kept.
  moves.Unwatch(d.transform());
  engine::Scene::Destroy(a);
  // The step lets the destruction finish before the results are read.
  engine().Step(0.001f);
  EXPECT_EQ(moves.gone, std::vector<std::string>{"a"});
  EXPECT_EQ(Drained(), (std::vector<std::string>{"c", "b"}));
  EXPECT_TRUE(moves.watching(b.transform()));
  EXPECT_FALSE(moves.watching(d.transform()));
}

TEST_F(TransformMovesTest, AWatchedTransformOutlivesItsList) {
  auto& o = engine::Scene::Create("o");
  {
    // This list dies while o is still watched and already listed. The later change and the
    // destruction of o must not reach back into it.
    GoneCounter shortLived;
    shortLived.Watch(o.transform());
    o.transform().SetLocalPosition({1, 0, 0});
  }
  o.transform().SetLocalPosition({2, 0, 0});
  engine::Scene::Destroy(o);
  engine().Step(0.001f);
  EXPECT_TRUE(moves.gone.empty());
}

}  // namespace
