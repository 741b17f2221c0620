// The floor of the window's first frame: a bare SDL window with the OpenGL context the game asks
// for, cleared and swapped, nothing else. Prints the milliseconds from process start to the
// first swap, counted as the game counts its own (ProcessClock), so bench/goals/20-first-frame.sh
// can set one beside the other; its peak resident memory is the floor of the game's in a window.
//   first_frame_probe [--frames N] [--window WxH]
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/ProcessClock.h"
#include "platform/render/GlContextChoice.h"

namespace {

using ClearColorFn = void (*)(float, float, float, float);
using ClearFn = void (*)(unsigned);
constexpr unsigned kColorAndDepth = 0x00004000u | 0x00000100u;

}  // namespace

int main(int argc, char** argv) {
  engine::ProcessClock::MarkStart();
  int frames = 1, width = 1280, height = 720;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--window") == 0 &&
        std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2)
      return 2;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "first_frame_probe: no display (%s)\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  for (const engine::GlContextChoice& choice : engine::kGlContextChoices) {
    engine::SetGlContextAttributes(choice);
    window = SDL_CreateWindow("probe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, engine::kGlWindowFlags);
    if (!window) continue;
    context = SDL_GL_CreateContext(window);
    if (context && SDL_GL_MakeCurrent(window, context) == 0) break;
    if (context) SDL_GL_DeleteContext(context);
    context = nullptr;
    SDL_DestroyWindow(window);
    window = nullptr;
  }
  if (!context) {
    std::fprintf(stderr, "first_frame_probe: no OpenGL context (%s)\n", SDL_GetError());
    return 1;
  }
  engine::SetGlSwapInterval(true);
  auto clearColor = reinterpret_cast<ClearColorFn>(SDL_GL_GetProcAddress("glClearColor"));
  auto clear = reinterpret_cast<ClearFn>(SDL_GL_GetProcAddress("glClear"));
  if (!clearColor || !clear) return 1;
  for (int frame = 0; frame < frames; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    clearColor(0.1f, 0.2f, 0.3f, 1.f);
    clear(kColorAndDepth);
    SDL_GL_SwapWindow(window);
    if (frame == 0)
      std::printf("first frame shown %.1f ms after start\n", engine::ProcessClock::MsSinceStart());
  }
  std::fflush(stdout);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
