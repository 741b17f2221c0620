// The mini-map and the goal arrow read the same icons: what they show, where, and which goal
// the arrow leads to.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "hud/GoalArrow.h"
#include "hud/GuideArrows.h"
#include "hud/MapIcon.h"
#include "hud/MiniMap.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"

namespace {

using engine::Scene;
using engine::SceneObject;

// Makes a fresh canvas, HUD, mini-map and robot for each test. The map is 200 units wide and spans
// 200 world units, so one world unit is one map unit. The robot stays at the world origin, which
// puts it at 100 on both map axes, and the expected positions in the tests follow from that.
class Guidance : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SceneObject& canvas = Scene::Create("Canvas");
    canvas.Add<engine::Canvas>();
    SceneObject& hud = Scene::Create("Hud", &canvas);
    hud.Add<engine::RectTransform>().Stretch();
    map = &Scene::Create("MiniMap", &hud);
    map->Add<engine::RectTransform>().Place({1.f, 1.f}, {-120.f, -120.f}, {200.f, 200.f});
    map->Add<engine::Image>();
    robot = &Scene::Create("Robot");
    mini = &map->Add<game::MiniMap>();
    mini->robot = robot->transform();
    mini->worldSpan = 200.f;
    // A block north-east of the robot, partly off the map.
    mini->areas.push_back({{50.f, 50.f}, {150.f, 150.f}, {0.5f, 0.5f, 0.5f, 1.f}});
    // One far south, wholly off it.
    mini->areas.push_back({{0.f, -400.f}, {10.f, -390.f}, {0.5f, 0.5f, 0.5f, 1.f}});
  }

  // An enemy also needs the Enemy tag, because the map drops its icon once the tag is gone. A
  // pick-up icon shows without one.
  SceneObject& Icon(const char* name, game::MapIcon::Kind kind, glm::vec3 at) {
    SceneObject& o = Scene::Create(name);
    o.transform().SetPosition(at);
    if (kind == game::MapIcon::Kind::Enemy) o.SetTag("Enemy");
    o.Add<game::MapIcon>().kind = kind;
    return o;
  }
  // Collects the images of one map layer in child order, skipping inactive children so that hidden
  // ones are not counted. The fixture does not make the layers itself, so run a frame before
  // calling this.
  std::vector<engine::Image*> Shown(const char* layer) {
    std::vector<engine::Image*> out;
    for (SceneObject* c : map->FindDescendant(layer)->children())
      if (c->activeSelf()) out.push_back(c->Get<engine::Image>());
    return out;
  }
  // Takes the anchored position as the lower-left corner, which fits images whose pivot and
  // anchors are there. A position of 150 with a width of 46 gives a right edge of 196.
  static engine::UiRect Rect(engine::Image* image) {
    auto* rt = image->Get<engine::RectTransform>();
    return {rt->anchoredPosition, rt->anchoredPosition + rt->sizeDelta};
  }

  SceneObject* map = nullptr;
  SceneObject* robot = nullptr;
  game::MiniMap* mini = nullptr;
};

// Samples the alpha near the arrow's tip and on the opposite side, so a sprite turned the wrong
// way fails. At 90 degrees, for example, the tip is at column 56, right of the middle.
TEST(GuideArrowsTest, EachSpritePointsItsWay) {
  const struct {
    float degrees;
    glm::ivec2 tip, tail;  // texels, rows from the top
  } cases[] = {{0.f, {32, 8}, {32, 60}}, {90.f, {56, 32}, {4, 32}}, {180.f, {32, 56}, {32, 4}}};
  for (const auto& c : cases) {
    const auto texture = engine::SpriteLibrary::Find(game::GuideArrows::Sprite(c.degrees));
    ASSERT_TRUE(texture);
    const engine::Bitmap& b = texture->pixels();
    EXPECT_GT(b.At(c.tip.x, c.tip.y).a, 200) << c.degrees;
    EXPECT_LT(b.At(c.tail.x, c.tail.y).a, 50) << c.degrees;
  }
}

TEST_F(Guidance, MapCutsBlocksAtItsEdgeAndShowsTheRobotsHeading) {
  robot->transform().SetEulerAngles({0.f, 90.f, 0.f});  // facing +X, east
  Frames(2);
  const auto areas = Shown("MapAreas");
  // The map reaches 100 world units either way from the robot, so the block at z -400 gets no
  // image at all, while the near one is kept and cut.
  ASSERT_EQ(areas.size(), 1u);
  const engine::UiRect r = Rect(areas[0]);
  EXPECT_NEAR(r.min.x, 150.f, 1e-3f);  // world x 50 is a quarter span right of the middle
  EXPECT_NEAR(r.max.x, 196.f, 1e-3f);  // cut at the frame's inset
  SceneObject* self = map->FindDescendant("MapRobot");
  ASSERT_TRUE(self && self->activeSelf());
  EXPECT_EQ(self->Get<engine::Image>()->sprite, game::GuideArrows::Sprite(90.f));
}

// With the fighter as the centre, the block's west edge lands at 100 + (50 - 100) = 50. Once the
// fighter is inactive the robot is the centre again, and the same edge moves to 100 + 50 = 150.
TEST_F(Guidance, MapFollowsTheFighterWhileItIsActive) {
  SceneObject& fighter = Scene::Create("Fighter");
  fighter.transform().SetPosition({100.f, 0.f, 100.f});
  mini->fighter = fighter.transform();
  Frames(1);
  EXPECT_NEAR(Rect(Shown("MapAreas")[0]).min.x, 50.f, 1e-3f);  // the block round the fighter
  fighter.SetActive(false);
  Frames(1);
  EXPECT_NEAR(Rect(Shown("MapAreas")[0]).min.x, 150.f, 1e-3f);
}

TEST_F(Guidance, IconsShowWhileActiveAndEnemiesWhileTheyAreEnemies) {
  SceneObject& enemy = Icon("Enemy", game::MapIcon::Kind::Enemy, {20.f, 0.f, 0.f});
  SceneObject& pick = Icon("Pick", game::MapIcon::Kind::PickUp, {0.f, 0.f, 500.f});
  Frames(1);
  auto icons = Shown("MapIcons");
  // Asserted because the next lines index the list. The pick-up is icons[1] since it was created
  // after the enemy.
  ASSERT_EQ(icons.size(), 2u);
  // The far pick-up point waits on the map's top edge, straight above the robot.
  const engine::UiRect far = Rect(icons[1]);
  EXPECT_NEAR((far.min.x + far.max.x) * 0.5f, 100.f, 1e-3f);
  EXPECT_GT(far.max.y, 190.f);

  // The enemy stays active and loses just its tag, while the pick-up is switched off, so both ways
  // of losing an icon are covered in one frame.
  enemy.SetTag("Untagged");  // dead
  pick.SetActive(false);     // reached
  Frames(1);
  EXPECT_TRUE(Shown("MapIcons").empty());
}

TEST_F(Guidance, ArrowLeadsToTheDestinationFirstAndHidesWhileItIsInView) {
  SceneObject& camera = Scene::Create("Camera");
  camera.Add<engine::Camera>();
  // The arrow hangs under the HUD and not under the map, so its anchored position is measured from
  // the middle of the HUD.
  SceneObject& arrowObject = Scene::Create("Arrow", map->parent());
  arrowObject.Add<engine::RectTransform>().Place({0.5f, 0.5f}, {0.f, 0.f}, {64.f, 64.f});
  auto& image = arrowObject.Add<engine::Image>();
  auto& arrow = map->Add<game::GoalArrow>();
  arrow.robot = robot->transform();
  arrow.arrow = image;

  Icon("Enemy", game::MapIcon::Kind::Enemy, {0.f, 0.f, 30.f});  // ahead, in view
  Frames(1);
  EXPECT_FALSE(image.enabled());
  SceneObject& goal = Icon("Goal", game::MapIcon::Kind::Destination, {80.f, 0.f, 10.f});
  Frames(1);
  // The enemy is still there and nearer, at 30 units against about 81, so the kind of icon
  // outranks distance.
  EXPECT_EQ(arrow.Goal(), goal.Get<game::MapIcon>());
  ASSERT_TRUE(image.enabled());  // to the right, out of the camera's view
  const glm::vec2 at = image.Get<engine::RectTransform>()->anchoredPosition;
  EXPECT_GT(at.x, 400.f);
  EXPECT_EQ(image.sprite, game::GuideArrows::Sprite(90.f));

  goal.transform().SetPosition({0.f, 0.f, -60.f});  // behind the camera: the arrow points down
  Frames(1);
  EXPECT_EQ(image.sprite, game::GuideArrows::Sprite(180.f));
  goal.transform().SetPosition({0.f, 0.f, 60.f});
  Frames(1);
  EXPECT_FALSE(image.enabled());
}

}  // namespace
