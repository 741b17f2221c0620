#pragma once
// The OpenGL contexts the game's window asks for, in order, and the attributes set for each:
// the window and the first-frame probe in bench/ ask alike, so the probe's figure is the floor of
// exactly what the game does.
#include <SDL.h>

namespace engine {

struct GlContextChoice {
  const char* name;
  int profile;
  int major, minor;
};

// Desktop first; the same shaders run on the ES profile that phones and some drivers offer.
inline constexpr GlContextChoice kGlContextChoices[] = {
    {"OpenGL 3.3 core", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
    {"OpenGL ES 3.0", SDL_GL_CONTEXT_PROFILE_ES, 3, 0},
};

// The window's flags besides hidden and full screen.
inline constexpr Uint32 kGlWindowFlags =
    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

// Before SDL_CreateWindow: the attributes the next window's context is made with.
inline void SetGlContextAttributes(const GlContextChoice& c) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, c.profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, c.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, c.minor);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// Adaptive sync first, then plain; a driver without either just runs unsynchronised.
inline void SetGlSwapInterval(bool vsync) {
  if (vsync && SDL_GL_SetSwapInterval(-1) == 0) return;
  SDL_GL_SetSwapInterval(vsync ? 1 : 0);
}

}  // namespace engine
