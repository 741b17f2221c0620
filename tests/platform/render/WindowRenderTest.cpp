// Window tests: a real SDL window and GL context on a private Xvfb display with Mesa's software
// rasteriser. They check stable properties of the picture, not exact pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "XvfbDisplay.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "platform/model/ModelLoader.h"
#include "platform/model/ModelRenderer.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/Camera.h"
#include "platform/render/GlErrors.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffects.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/TextureGenerator.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Exactly half of the 1280x720 canvas the interface tests use, so a canvas unit is half a pixel.
// The fixed pixel positions below depend on this size.
constexpr int kWidth = 640, kHeight = 360;

// Each test gets its own display, window and renderer. It builds a scene, steps the engine so that
// a frame is drawn, then reads that frame back and samples it at positions worked out through the
// camera.
class RenderWindowTest : public testsupport::EngineTest {
 protected:
  void SetUp() override { Open(false); }
  // A skip or a failed ASSERT only returns from this function. It is the whole of SetUp in both
  // fixtures, so nothing runs on a half-built window, and gtest then leaves out the test body.
  void Open(bool gles) {
    EngineTest::SetUp();
    if (testsupport::XvfbDisplay::Executable().empty())
      GTEST_SKIP() << "Xvfb is not installed (package xvfb); window tests skipped";
    ASSERT_TRUE(xvfb_.Start(kWidth, kHeight)) << xvfb_.error();
    // These must be set before the window is created, because SDL reads them when it picks its
    // video driver and connects. The final 1 replaces a value inherited from the shell, so a
    // developer's own desktop is not used.
    setenv("DISPLAY", xvfb_.display().c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("WAYLAND_DISPLAY");
    // Starts the count afresh, so the zero-error checks at the end of a test speak for that test
    // alone.
    GlErrors::Reset();
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    options.preferGles = gles;
    window_ = Window::Create(options);
    ASSERT_NE(window_, nullptr);
    renderer_ = &engine().System<Renderer>();
    ASSERT_TRUE(renderer_->SetWindow(window_.get()));
    EXPECT_TRUE(engine().rendering());
  }
  void TearDown() override {
    EngineTest::TearDown();  // the renderer frees its GPU objects while the context exists
    // The window has to go while the X server it is connected to still runs. After a skipped
    // set-up the pointer is null and the reset does nothing.
    window_.reset();
    xvfb_.Stop();
  }

  // A street scene: ground, three textured blocks, a camera and a sun.
  void BuildScene() {
    auto ground = Material::Create("ground", glm::vec4(1.f), TextureGenerator::Ground());
    ground->textureScale = {10.f, 10.f};
    auto& g = Scene::Create("ground");
    g.transform().SetLocalScale({10.f, 1.f, 10.f});
    g.Add<MeshRenderer>(Mesh::Plane(), ground);
    auto building = Material::Create("building", glm::vec4(1.f), TextureGenerator::Building());
    for (int i = 0; i < 3; ++i) {
      auto& b = Scene::Create("block" + std::to_string(i));
      // The index gives x positions -8, 0 and 8. At z 12 the blocks stand behind the markers at z
      // 0, seen from the camera at z -12.
      b.transform().SetPosition({-8.f + 8.f * i, 3.f, 12.f});
      b.transform().SetLocalScale({4.f, 6.f, 4.f});
      b.Add<MeshRenderer>(Mesh::Box(), building);
    }
    auto& cam = Scene::Create("Main Camera");
    cam.SetTag("MainCamera");
    // Marker and PixelOf read this pointer, so the scene must be built before either is called.
    camera_ = &cam.Add<Camera>();
    cam.transform().SetPosition({0.f, 4.f, -12.f});
    cam.transform().LookAt({0.f, 2.f, 6.f});
    auto& sun = Scene::Create("sun");
    sun.Add<Light>();
    sun.transform().SetEulerAngles({50.f, 30.f, 0.f});
  }

  // A quad at the world origin facing the camera, unlit in one flat colour.
  MeshRenderer& Marker(const std::string& name, glm::vec3 pos, glm::vec4 color) {
    auto m = Material::Create(name, color);
    // Unlit, so the sun does not shade the colour and a test can compare the pixel with the colour
    // it asked for.
    m->unlit = true;
    auto& o = Scene::Create(name);
    o.transform().SetPosition(pos);
    // The forward direction points away from the camera. For a marker at (0, 2, 0) and the camera
    // at (0, 4, -12) it is (0, -2, 12).
    o.transform().SetRotation(Transform::LookRotation(pos - camera_->transform().position()));
    o.transform().SetLocalScale({2.f, 2.f, 2.f});
    return o.Add<MeshRenderer>(Mesh::Quad(), m);
  }

  // Pixel position of a world point in the read-back frame (top row first).
  glm::ivec2 PixelOf(glm::vec3 world, const Bitmap& frame) const {
    // The aspect comes from the frame that was read, so the projection matches the picture being
    // sampled.
    const glm::vec3 v = camera_->WorldToViewportPoint(
        world, static_cast<float>(frame.width) / static_cast<float>(frame.height));
    // Viewport y grows upwards while rows count down from the top, hence the flip: (0.5, 0.75) in
    // a 640x360 frame is pixel (320, 90). Nothing is clamped, so the point must be in view before
    // the result is used with At.
    return {static_cast<int>(v.x * frame.width), static_cast<int>((1.f - v.y) * frame.height)};
  }

  // Compares each colour channel on its own and ignores alpha. With the default tolerance a red of
  // 38 matches a wanted 26, and 39 does not. A tolerance of 0 asks for the exact colour.
  static bool Near(glm::u8vec4 c, glm::ivec3 want, int tolerance = 12) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
  }

  // Declared before the window, so that members destroyed in reverse order also drop the window
  // first.
  testsupport::XvfbDisplay xvfb_;
  std::unique_ptr<Window> window_;
  // Borrowed from the engine, which owns it; not to be used once the engine is torn down.
  Renderer* renderer_ = nullptr;
  // Null until BuildScene or the test itself adds a camera. The scene owns the component.
  Camera* camera_ = nullptr;
};

TEST_F(RenderWindowTest, DrawsTheSceneAndTheHudBarAndWritesAScreenshot) {
  BuildScene();
  // A camera-facing marker must show (winding and culling), a disabled one and one on an
  // inactive object must not.
  Marker("magenta", {0.f, 2.f, 0.f}, {1.f, 0.f, 1.f, 1.f});
  auto& hidden = Marker("green", {-5.f, 2.f, 0.f}, {0.f, 1.f, 0.f, 1.f});
  hidden.SetEnabled(false);
  auto& inactive = Marker("blue", {5.f, 2.f, 0.f}, {0.f, 0.f, 1.f, 1.f});
  inactive.gameObject().SetActive(false);
  auto& mirrored = Marker("yellow", {2.5f, 4.5f, 0.f}, {1.f, 1.f, 0.f, 1.f});
  // A negative scale on one axis reverses the winding of the triangles. Without allowing for that,
  // back-face culling would remove this quad although it faces the camera.
  mirrored.transform().SetLocalScale({-2.f, 2.f, 2.f});
  // Effects, to draw the sprite paths.
  auto& fx = Scene::Create("sparks");
  fx.transform().SetPosition({3.f, 1.f, 4.f});
  ParticleEffects::Add(fx, ParticleEffects::Kind::Sparks);
  auto& rocket = Scene::Create("rocket");
  rocket.Add<TrailRenderer>();

  // HUD: a dark track with a red health bar half filled, top-left, in a 1280x720 canvas.
  auto& canvasObj = Scene::Create("Canvas");
  auto& canvas = canvasObj.Add<Canvas>();
  canvas.referenceResolution = {1280.f, 720.f};
  auto& track = Scene::Create("track", &canvasObj);
  auto& trackRect = track.Add<RectTransform>();
  // With pivot and anchor both at the top left, the offset places the bar's top-left corner. It
  // covers canvas x 40 to 440 and, counted from the top, y 40 to 80.
  trackRect.pivot = {0.f, 1.f};
  trackRect.Place({0.f, 1.f}, {40.f, -40.f}, {400.f, 40.f});
  track.Add<Image>().color = {0.1f, 0.1f, 0.1f, 1.f};
  auto& bar = Scene::Create("healthBarFiller", &track);
  // The filler takes the whole track as its rectangle, so a fill amount of 0.5 ends the red at the
  // middle of the track.
  bar.Add<RectTransform>().Stretch();
  auto& fill = bar.Add<Image>();
  fill.color = {1.f, 0.f, 0.f, 1.f};
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.SetFillAmount(0.5f);
  auto& label = Scene::Create("label", &canvasObj);
  label.Add<RectTransform>().Place({0.5f, 0.5f}, {0.f, -200.f}, {600.f, 80.f});
  auto& text = label.Add<Text>();
  text.text = "LEVEL 1";
  text.fontSize = 48;

  for (int i = 0; i < 10; ++i) {
    // The trail needs movement to have any length: ten steps of 0.2 carry the rocket 2 units. The
    // same frames give the sparks time to appear.
    rocket.transform().Translate({0.2f, 0.f, 0.f}, true);
    engine().Step();
  }
  const Bitmap frame = renderer_->ReadLastFrame();
  ASSERT_EQ(frame.width, kWidth);
  ASSERT_EQ(frame.height, kHeight);

  // Not uniform: the sky's gradient above (a deeper blue high up than near the horizon, which
  // the fog matches), ground below.
  const glm::u8vec4 sky = frame.At(kWidth / 2, 2);
  // The settings hold colours from 0 to 1 and the frame holds bytes, so they are scaled before the
  // distances are compared.
  const glm::vec3 zenith = renderer_->settings.skyZenith * 255.f;
  const glm::vec3 horizon = renderer_->settings.skyHorizon * 255.f;
  EXPECT_GT(sky.b, sky.r + 40) << "the sky is not blue";
  EXPECT_LT(glm::distance(glm::vec3(sky), zenith), glm::distance(glm::vec3(sky), horizon))
      << "the top of the picture is not the high sky";
  EXPECT_FALSE(Near(frame.At(kWidth / 2, kHeight - 3), {sky.r, sky.g, sky.b}, 10));
  // Anti-aliasing where the context offers it (llvmpipe does).
  EXPECT_GE(renderer_->samples(), 2);

  const glm::ivec2 m = PixelOf({0.f, 2.f, 0.f}, frame);
  EXPECT_TRUE(Near(frame.At(m.x, m.y), {255, 0, 255})) << m.x << "," << m.y;
  const glm::ivec2 y = PixelOf({2.5f, 4.5f, 0.f}, frame);
  EXPECT_TRUE(Near(frame.At(y.x, y.y), {255, 255, 0})) << "mirrored";
  const glm::ivec2 g = PixelOf({-5.f, 2.f, 0.f}, frame);
  // A wide tolerance makes a negative check stricter: even a partly blended green here would fail
  // it.
  EXPECT_FALSE(Near(frame.At(g.x, g.y), {0, 255, 0}, 60));
  const glm::ivec2 b = PixelOf({5.f, 2.f, 0.f}, frame);
  EXPECT_FALSE(Near(frame.At(b.x, b.y), {0, 0, 255}, 60));

  // The bar: canvas 1280x720 on a 640x360 window is a scale of 0.5, so the track spans x 20..220
  // and y 20..40 from the top; half filled, red runs to x 120.
  EXPECT_TRUE(Near(frame.At(60, 30), {255, 0, 0})) << "filled part";
  // The track's 0.1 is 25.5 out of 255, which is stored as about 26. This point lies in the half
  // from x 120 to 220 that the red does not reach.
  EXPECT_TRUE(Near(frame.At(170, 30), {26, 26, 26})) << "empty part of the track";
  EXPECT_FALSE(Near(frame.At(60, 50), {255, 0, 0}, 60)) << "below the bar";
  EXPECT_FALSE(Near(frame.At(240, 30), {26, 26, 26}, 4)) << "right of the track";

  // The label's white text sits in its box under the centre.
  int white = 0;
  // The label is centred 200 canvas units below the middle, at y 560, which is row 280. Its height
  // of 80 makes 40 rows, 260 to 299. The tolerance of 40 lets in some of the softened glyph edges.
  for (int y = 260; y < 300; ++y)
    for (int x = 220; x < 420; ++x) white += Near(frame.At(x, y), {255, 255, 255}, 40);
  EXPECT_GT(white, 50);

  EXPECT_EQ(GlErrors::count(), 0);
  const auto path = std::filesystem::temp_directory_path() / "render_window_test.png";
  ASSERT_TRUE(Screenshot::WritePng(path.string()));
  std::ifstream f(path, std::ios::binary);
  char sig[8] = {};
  f.read(sig, 8);
  // A PNG file begins with one non-text byte followed by these three letters, hence the offset of
  // 1.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  // The bound is 921600 bytes, the size of the raw four-channel pixels. It relies on the writer
  // storing them uncompressed; a compressing writer would fall below it.
  EXPECT_GT(std::filesystem::file_size(path), static_cast<std::uintmax_t>(kWidth * kHeight * 4));
  std::filesystem::remove(path);
}

TEST_F(RenderWindowTest, AFreshTextureOnTheSharedMaterialShowsInTheNextFrame) {
  BuildScene();
  auto robot = Material::Create("robotMaterial", glm::vec4(1.f), TextureGenerator::RobotSkin(0));
  robot->unlit = true;
  auto& body = Scene::Create("robot");
  body.transform().SetPosition({0.f, 2.f, 0.f});
  body.transform().SetRotation(
      Transform::LookRotation(body.transform().position() - camera_->transform().position()));
  body.transform().SetLocalScale({3.f, 3.f, 3.f});
  body.Add<MeshRenderer>(Mesh::Quad(), robot);
  // This frame draws the first skin, so the change below replaces a texture already in use instead
  // of setting one before its first draw.
  engine().Step();
  const glm::ivec2 p = PixelOf({0.f, 2.f, 0.f}, renderer_->ReadLastFrame());
  // Averages a 50 by 50 square, 2500 pixels, around the quad's centre, so that the skin's pattern
  // does not decide the result. The position is worked out once, since neither camera nor quad
  // moves.
  auto average = [&] {
    const Bitmap f = renderer_->ReadLastFrame();
    glm::ivec3 sum(0);
    for (int y = p.y - 25; y < p.y + 25; ++y)
      for (int x = p.x - 25; x < p.x + 25; ++x) sum += glm::ivec3(f.At(x, y));
    return sum / 2500;
  };
  const glm::ivec3 before = average();
  robot->SetMainTexture(TextureGenerator::RobotSkin(3));  // red robot to white-cyan
  engine().Step();
  const glm::ivec3 after = average();
  EXPECT_GT(after.g - before.g, 60) << "before " << before.g << " after " << after.g;
  EXPECT_EQ(GlErrors::count(), 0);
}

TEST_F(RenderWindowTest, FocusChangesFromTheSystemAreReportedOncePerChange) {
  int lost = 0, gained = 0, forwarded = 0;
  window_->onFocusLost.Add([&] { ++lost; });
  window_->onFocusGained.Add([&] { ++gained; });
  window_->onEvent.Add([&](const SDL_Event&) { ++forwarded; });
  // Sends the event through SDL's own queue, addressed to this window, so it takes the same path
  // as one from the system. SDL copies the event, so the local variable may go out of scope.
  auto push = [&](Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window_->sdlWindow());
    e.window.event = kind;
    SDL_PushEvent(&e);
  };
  window_->ProcessEvents();  // whatever the server sent at start-up
  // Puts the window in a known focused state, whatever the server reported. This may itself call
  // the handlers, so the counters are cleared only afterwards.
  window_->SimulateFocus(true);
  forwarded = lost = gained = 0;
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  // Being minimised after focus is already lost is no new change, so the lost count must stay at
  // 1.
  push(SDL_WINDOWEVENT_MINIMIZED);
  window_->ProcessEvents();
  EXPECT_FALSE(window_->focused());
  EXPECT_EQ(lost, 1);
  push(SDL_WINDOWEVENT_FOCUS_GAINED);
  window_->ProcessEvents();
  EXPECT_TRUE(window_->focused());
  EXPECT_EQ(gained, 1);
  EXPECT_EQ(lost, 1);
  // Three events were pushed, but the server may add its own, so this is a lower bound.
  EXPECT_GE(forwarded, 3);
}

TEST_F(RenderWindowTest, AdOverlaysCoverTheGameWithTheirCloseButtonAndBanner) {
  BuildScene();
  auto sdk = std::make_shared<SimulatedAdSdk>();
  sdk->Initialize(std::string(48, 'b'), AdKind::kAll);
  // Simulated time has to pass before the ads can be shown; the ASSERT on Show below depends on
  // it.
  sdk->Tick(5.f);
  AdServices::Get().SetSdk(sdk);
  ASSERT_TRUE(sdk->Show(AdShowStyle::kBannerBottom, "Default"));
  engine().Step();
  Bitmap frame = renderer_->ReadLastFrame();
  // Banner: the bottom strip (50 logical pixels) is the banner's blue, the rest is the game.
  EXPECT_TRUE(Near(frame.At(5, kHeight - 5), {28, 92, 163}, 6));
  // The strip covers rows 310 to 359. Row 355 above is inside it and row 300 here is just over it.
  EXPECT_FALSE(Near(frame.At(5, kHeight - 60), {28, 92, 163}, 30));

  ASSERT_TRUE(sdk->Show(AdShowStyle::kRewardedVideo, "Default"));
  engine().Step();
  frame = renderer_->ReadLastFrame();
  // Computes the overlay layout for the same window size, so the button is looked up and not
  // written down as a fixed pixel.
  const auto layout = AdOverlay::Compute(sdk->visible(), {kWidth, kHeight}, 50.f);
  ASSERT_TRUE(layout.closeButton);
  const glm::vec2 close = layout.closeButton->center();
  EXPECT_TRUE(Near(frame.At(static_cast<int>(close.x) - 12, static_cast<int>(close.y)),
                   {230, 230, 230}, 10));
  // The sky is gone behind the overlay.
  EXPECT_TRUE(Near(frame.At(kWidth / 2, 4), {10, 15, 26}, 6));
  EXPECT_EQ(GlErrors::count(), 0);
}

TEST_F(RenderWindowTest, AModelShadowsTheGroundUnderItOnlyWithShadowsOn) {
  auto ground = Material::Create("ground", glm::vec4(0.8f, 0.8f, 0.8f, 1.f));
  auto& g = Scene::Create("ground");
  g.transform().SetLocalScale({40.f, 1.f, 40.f});
  g.Add<MeshRenderer>(Mesh::Plane(), ground);
  const auto slab = ModelLoader::Parse(nlohmann::json::parse(R"({
    "name": "slab", "materials": {"paint": {"color": [0.7, 0.2, 0.2]}},
    "joints": [{"name": "Root", "parent": null, "position": [0, 0, 0],
                "parts": [{"shape": "box", "size": [3, 0.3, 3], "material": "paint"}]}]})"),
                                       "slab");
  ASSERT_TRUE(slab.ok()) << slab.error;
  auto& model = Scene::Create("slab");
  model.transform().SetPosition({0.f, 2.f, 0.f});
  ModelRenderer::Attach(model, slab.model);
  auto& cam = Scene::Create("Main Camera");
  camera_ = &cam.Add<Camera>();
  cam.transform().SetPosition({0.f, 9.f, -10.f});
  cam.transform().LookAt({0.f, 0.f, 0.f});
  // Nearly overhead: the shadow lies just under the slab, clear of it in the camera's view.
  auto& sun = Scene::Create("sun");
  sun.Add<Light>();
  sun.transform().SetEulerAngles({85.f, 0.f, 0.f});

  // Adds the three channels, giving 0 to 765, and reads the latest frame at each call, so the
  // values follow the last Step.
  auto brightness = [&](glm::vec3 world) {
    const Bitmap f = renderer_->ReadLastFrame();
    const glm::ivec2 p = PixelOf(world, f);
    const glm::u8vec4 c = f.At(p.x, p.y);
    return c.r + c.g + c.b;
  };
  // The slab reaches 1.5 units from its centre, and a sun at 85 degrees moves its shadow by only
  // about 0.17 from a height of 2, so the first point is shaded. The camera's line to it passes
  // the slab's height near z -2.5, outside the slab. The second point is 7 units to the side, in
  // full light.
  const glm::vec3 under(0.f, 0.f, -0.6f), open(7.f, 0.f, -0.6f);
  // The map drawn at the end of a frame shades the next one.
  engine().Step();
  EXPECT_FALSE(renderer_->lastShadowed());
  engine().Step();
  ASSERT_TRUE(renderer_->lastShadowed());
  EXPECT_LT(brightness(under), brightness(open) * 3 / 4)
      << "under " << brightness(under) << " open " << brightness(open);

  renderer_->settings.shadows = false;
  // Turning shadows off counts from the very next frame, even though the previous frame had left a
  // map behind.
  engine().Step();
  EXPECT_FALSE(renderer_->lastShadowed());
  // The 12 is spread over three summed channels, about 4 levels each, leaving room for small
  // differences in shading.
  EXPECT_NEAR(brightness(under), brightness(open), 12);
  EXPECT_EQ(GlErrors::count(), 0);
}

// Copies of one model draw in one call, each with its own joints and colours, beside copies of
// another model: each copy must find its own pose and paint.
TEST_F(RenderWindowTest, EachCopyOfAModelWearsItsOwnPoseAndColours) {
  // The cap is black with a yellow glow, so its brightness does not hang on the sun. The blue
  // variant repaints only the paint material, so both copies keep a yellow cap.
  const auto pair = ModelLoader::Parse(nlohmann::json::parse(R"({
    "name": "pair", "materials": {"paint": {"color": [0.9, 0.1, 0.1]},
                                  "cap": {"color": [0, 0, 0], "emissive": [1, 1, 0]}},
    "variants": {"blue": {"paint": [0.1, 0.1, 0.9]}},
    "joints": [{"name": "Root", "parent": null, "position": [0, 0, 0],
                "parts": [{"shape": "box", "size": [1.2, 1.2, 1.2], "material": "paint"}]},
               {"name": "Top", "parent": "Root", "position": [0, 1.5, 0],
                "parts": [{"shape": "box", "size": [0.8, 0.8, 0.8], "material": "cap"}]}]})"),
                                       "pair");
  const auto block = ModelLoader::Parse(nlohmann::json::parse(R"({
    "name": "block", "materials": {"paint": {"color": [0.1, 0.85, 0.1]}},
    "joints": [{"name": "Root", "parent": null, "position": [0, 0, 0],
                "parts": [{"shape": "box", "size": [1.2, 1.2, 1.2], "material": "paint"}]}]})"),
                                        "block");
  ASSERT_TRUE(pair.ok()) << pair.error;
  ASSERT_TRUE(block.ok()) << block.error;
  auto place = [](const std::shared_ptr<const Model>& model, const char* variant, float x) {
    auto& o = Scene::Create("copy");
    o.transform().SetPosition({x, 1.f, 0.f});
    // The scene owns the component; the pointer is kept only so that the test can reach one copy's
    // joints.
    return &ModelRenderer::Attach(o, model, variant);
  };
  place(pair.model, "", -3.f);
  place(block.model, "", 0.f);
  ModelRenderer* blue = place(pair.model, "blue", 3.f);
  // Only the blue copy's top is lifted: the other copy of the same model keeps its pose.
  blue->Joint("Top")->SetLocalPosition({0.f, 2.5f, 0.f});
  auto& cam = Scene::Create("Main Camera");
  camera_ = &cam.Add<Camera>();
  cam.transform().SetPosition({0.f, 2.5f, -9.f});
  cam.transform().LookAt({0.f, 1.5f, 0.f});
  Scene::Create("sun").Add<Light>();
  renderer_->settings.shadows = false;
  engine().Step();
  const Bitmap f = renderer_->ReadLastFrame();
  auto at = [&](glm::vec3 world) {
    const glm::ivec2 p = PixelOf(world, f);
    return glm::ivec3(f.At(p.x, p.y));
  };
  // Gives 0 for red, 1 for green and 2 for blue, whichever channel is strongest. Lighting changes
  // the brightness of a face but not this order: (120, 30, 30) is still 0.
  auto dominant = [](glm::ivec3 c) { return c.r > c.g && c.r > c.b ? 0 : c.g > c.b ? 1 : 2; };
  EXPECT_EQ(dominant(at({-3.f, 1.f, -0.6f})), 0) << "the first copy is red";
  EXPECT_EQ(dominant(at({0.f, 1.f, -0.6f})), 1) << "the other model is green";
  EXPECT_EQ(dominant(at({3.f, 1.f, -0.6f})), 2) << "the blue variant is blue";
  // The sample points lie on the faces turned to the camera: half of 0.8 puts the cap's at z -0.4,
  // and half of 1.2 puts the body's at z -0.6.
  const glm::ivec3 capLeft = at({-3.f, 2.5f, -0.4f}), capRight = at({3.f, 3.5f, -0.4f});
  EXPECT_GT(capLeft.r + capLeft.g, 400) << "the red copy's cap sits at its rest pose";
  EXPECT_GT(capRight.r + capRight.g, 400) << "the blue copy's cap is lifted with its joint";
  EXPECT_LT(capRight.b, 120);
  // The lifted cap covers y 3.1 to 3.9 and the body ends at 1.6, so y 2.5 looks through the space
  // between them.
  const glm::ivec3 gap = at({3.f, 2.5f, -0.4f});
  EXPECT_LT(gap.r + gap.g, 400) << "nothing of the cap is left where the blue copy lifted it from";
  EXPECT_EQ(GlErrors::count(), 0);
}

// The phone's profile: the same shaders under OpenGL ES 3.0.
class RenderWindowGlesTest : public RenderWindowTest {
 protected:
  // Calls Open directly and not the base SetUp, which would first create a window with the desktop
  // profile.
  void SetUp() override { Open(true); }
};

TEST_F(RenderWindowGlesTest, TheSameSceneDrawsUnderTheEsProfile) {
  // The option only states a preference, so the context actually obtained is checked before
  // anything is drawn.
  if (window_->contextName() != "OpenGL ES 3.0")
    GTEST_SKIP() << "the driver offers no ES 3.0 context here";
  BuildScene();
  Marker("magenta", {0.f, 2.f, 0.f}, {1.f, 0.f, 1.f, 1.f});
  auto& fx = Scene::Create("dust");
  ParticleEffects::Add(fx, ParticleEffects::Kind::Dust);
  engine().Step();
  const Bitmap frame = renderer_->ReadLastFrame();
  const glm::ivec2 m = PixelOf({0.f, 2.f, 0.f}, frame);
  EXPECT_TRUE(Near(frame.At(m.x, m.y), {255, 0, 255}));
  EXPECT_FALSE(Near(frame.At(kWidth / 2, kHeight - 3), {140, 181, 219}, 10));
  EXPECT_EQ(GlErrors::count(), 0);
}

TEST_F(RenderWindowTest, AMeshBeyondItsCullDistanceIsNotDrawn) {
  BuildScene();
  MeshRenderer& marker = Marker("far marker", {0.f, 3.f, 8.f}, {1.f, 0.f, 1.f, 1.f});
  engine().Step();
  // The baseline count with the marker in it. The marker has a material of its own, so leaving it
  // out takes away exactly one draw call.
  const int withMarker = renderer_->lastDrawCalls();
  const glm::ivec2 at = PixelOf(marker.transform().position(), renderer_->ReadLastFrame());
  EXPECT_TRUE(Near(renderer_->ReadLastFrame().At(at.x, at.y), {255, 0, 255}));
  // 20 units away: drawn while its cull distance reaches it, left out once it does not.
  marker.cullDistance = 30.f;
  engine().Step();
  EXPECT_EQ(renderer_->lastDrawCalls(), withMarker);
  marker.cullDistance = 10.f;
  engine().Step();
  EXPECT_EQ(renderer_->lastDrawCalls(), withMarker - 1);
  // The camera has not moved, so the pixel found in the first frame is still where the marker
  // would be.
  EXPECT_FALSE(Near(renderer_->ReadLastFrame().At(at.x, at.y), {255, 0, 255}));
}

TEST_F(RenderWindowTest, LowQualityScalesThePictureUpUnderASharpInterfaceAndHighComesBack) {
  BuildScene();
  MeshRenderer& marker = Marker("marker", {0.f, 3.f, 8.f}, {1.f, 0.f, 1.f, 1.f});
  Marker("near marker", {0.f, 2.f, 0.f}, {1.f, 1.f, 0.f, 1.f});
  // The low level shortens this reach through its detail scale: 30 times that scale must come out
  // below the marker's 20 units for the count to drop by one.
  marker.cullDistance = 30.f;  // 20 units away: in reach at full detail only
  // A red block on the interface: 1280 units on 640 pixels, so it covers x 0..100 of the window,
  // an edge that falls inside a pixel of the half-size picture.
  auto& canvasObj = Scene::Create("Canvas");
  canvasObj.Add<Canvas>().referenceResolution = {1280.f, 720.f};
  auto& block = Scene::Create("block", &canvasObj);
  // The offset places the block's centre, so it spans canvas x 0 to 202, window pixels 0 to 100.
  // In a half-size picture, pixel 50 would cover both 100 and 101 and mix the red with what lies
  // beside it.
  block.Add<RectTransform>().Place({0.f, 1.f}, {101.f, -100.f}, {202.f, 200.f});
  block.Add<Image>().color = {1.f, 0.f, 0.f, 1.f};
  engine().Step();
  const int highCalls = renderer_->lastDrawCalls();

  ApplyQuality(engine::Quality::kLow, renderer_->settings);
  engine().Step();
  Bitmap frame = renderer_->ReadLastFrame();
  // The frame read back keeps the window's size even when the scene was drawn smaller, so PixelOf
  // and the fixed positions still hold.
  ASSERT_EQ(frame.width, kWidth);
  ASSERT_EQ(frame.height, kHeight);
  EXPECT_EQ(renderer_->samples(), 1);
  EXPECT_FALSE(renderer_->lastShadowed());
  EXPECT_EQ(renderer_->lastDrawCalls(), highCalls - 1) << "the far marker is past its detail";
  const glm::ivec2 m = PixelOf({0.f, 2.f, 0.f}, frame);
  EXPECT_TRUE(Near(frame.At(m.x, m.y), {255, 255, 0})) << "the scene shows, scaled up";
  // The interface is drawn at the window's pixels: no blur across the block's edge.
  EXPECT_TRUE(Near(frame.At(100, 60), {255, 0, 0}, 0));
  EXPECT_FALSE(Near(frame.At(101, 60), {255, 0, 0}, 100));
  EXPECT_EQ(GlErrors::count(), 0);

  ApplyQuality(engine::Quality::kHigh, renderer_->settings);
  engine().Step();
  EXPECT_GE(renderer_->samples(), 2);
  // The same count as at the start shows that the far marker is back and that nothing from the low
  // level lingers.
  EXPECT_EQ(renderer_->lastDrawCalls(), highCalls);
  EXPECT_EQ(GlErrors::count(), 0);
}

TEST_F(RenderWindowTest, WithoutACameraOnlyTheInterfaceIsDrawnAndNothingFails) {
  engine().Step();
  const Bitmap frame = renderer_->ReadLastFrame();
  ASSERT_FALSE(frame.empty());
  // Exact black in the upper left, where the sky would be if a camera drew the scene.
  EXPECT_TRUE(Near(frame.At(10, 10), {0, 0, 0}, 0));
  EXPECT_EQ(GlErrors::count(), 0);
}

}  // namespace
