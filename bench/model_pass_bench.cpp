// What the model pass costs the thread that submits it: a street's worth of people, a few cars
// and the robot in view, drawn into a hidden window. On a software rasteriser the vertex work
// runs inside the draw calls, so this is most of a busy level's render submission. Needs a
// display (xvfb-run); the rasterising itself is waited for outside the timing.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelRenderer.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlApi.h"
#include "platform/render/ModelPass.h"
#include "platform/render/Window.h"

namespace {

const std::string kContent = SKYGUARD_CONTENT_DIR;

void Place(const std::string& model, const glm::vec3& at, float yaw) {
  auto& o = engine::Scene::Create(model);
  o.transform().SetPosition(at);
  o.transform().SetEulerAngles(glm::vec3(0.f, yaw, 0.f));
  engine::ModelRenderer::Attach(o, engine::ModelLibrary::Get(model));
}

// Level 1 seen over the robot's shoulder: the robot near, people from 5 to 60 u, cars beside.
void BuildStreet() {
  engine::Engine::Get().ResetForTests();
  engine::ModelLibrary::SetDirectory(kContent + "/models");
  Place("robot_classic", glm::vec3(0.f, 0.f, 4.f), 180.f);
  const char* people[] = {"person", "person_long_hair", "gunman", "police", "brawler", "worker"};
  for (int i = 0; i < 60; ++i) {
    const float z = -2.f - static_cast<float>(i);
    const float x = (i % 2 ? -1.f : 1.f) * (3.f + static_cast<float>(i % 5));
    Place(people[i % 6], glm::vec3(x, 0.f, z), static_cast<float>(i * 37));
  }
  const char* cars[] = {"car", "police_car", "ambulance", "van", "truck"};
  for (int i = 0; i < 10; ++i)
    Place(cars[i % 5], glm::vec3(i % 2 ? -2.f : 2.f, 0.f, -6.f - 9.f * static_cast<float>(i)),
          i % 2 ? 0.f : 180.f);
}

// Just people, all near: how the cost grows with copies of one model in one draw.
void BuildCrowd(int n) {
  engine::Engine::Get().ResetForTests();
  engine::ModelLibrary::SetDirectory(kContent + "/models");
  for (int i = 0; i < n; ++i)
    Place("person", glm::vec3(static_cast<float>(i % 8) - 4.f, 0.f, -static_cast<float>(i / 8)),
          static_cast<float>(i * 37));
}

void RunPass(benchmark::State& state, bool street) {
  engine::WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  auto window = engine::Window::Create(options);
  if (!window) {
    state.SkipWithError("no display");
    return;
  }
  engine::ModelPass pass;
  if (!pass.Create(window->isGles())) {
    state.SkipWithError("model shader did not build");
    return;
  }
  if (street)
    BuildStreet();
  else
    BuildCrowd(static_cast<int>(state.range(0)));
  engine::ModelLighting light;
  light.cameraPosition = glm::vec3(0.f, 4.f, 10.f);
  const glm::mat4 view =
      glm::lookAt(light.cameraPosition, glm::vec3(0.f, 1.f, -10.f), glm::vec3(0.f, 1.f, 0.f));
  light.viewProj = glm::perspective(glm::radians(60.f), 16.f / 9.f, 0.3f, 400.f) * view;
  light.lightDirection = glm::normalize(glm::vec3(-0.4f, -1.f, -0.3f));
  light.fog = glm::vec2(150.f, 400.f);
  const engine::Frustum frustum(light.viewProj);
  engine::gl::Viewport(0, 0, window->drawableWidth(), window->drawableHeight());
  engine::gl::Enable(GL_DEPTH_TEST);
  engine::gl::Enable(GL_CULL_FACE);
  for (auto _ : state) {
    engine::gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass.Draw(light, frustum);
    engine::gl::Flush();
    state.PauseTiming();
    engine::gl::Finish();
    state.ResumeTiming();
  }
  state.counters["draws"] = pass.drawCalls();
  state.counters["copies"] = pass.instances();
  state.counters["triangles"] = static_cast<double>(pass.triangles());
  pass.Release();
  engine::Engine::Get().ResetForTests();
}
void BM_ModelPassStreet(benchmark::State& state) { RunPass(state, true); }
BENCHMARK(BM_ModelPassStreet)->Unit(benchmark::kMillisecond)->MinTime(0.5);
void BM_ModelPassNearCrowd(benchmark::State& state) { RunPass(state, false); }
BENCHMARK(BM_ModelPassNearCrowd)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
