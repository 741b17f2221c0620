/*
 * Turns the shared entry-point list into global function pointers and fills them by name through a
 * lookup the caller supplies. The pointers start out null, so Load has to succeed before anything
 * calls through them, and Loaded reports whether the last attempt did.
 */
#include "platform/render/GlApi.h"

#include <string>

#include "platform/core/Log.h"

namespace engine::gl {

#define SKYGUARD_GL_DEFINE(type, name) type name = nullptr;
SKYGUARD_GL_FUNCTIONS(SKYGUARD_GL_DEFINE)
#undef SKYGUARD_GL_DEFINE

namespace {
bool loaded = false;
}

bool Load(void* (*getProcAddress)(const char*)) {
  // Cleared first, so a repeated Load that fails partway leaves Loaded false, although the
  // pointers before the missing one are already set.
  loaded = false;
  if (!getProcAddress) return false;
#define SKYGUARD_GL_LOAD(type, name)                                       \
  name = reinterpret_cast<type>(getProcAddress("gl" #name));               \
  if (!name) {                                                             \
    Log::Error(std::string("window: the OpenGL driver lacks gl") + #name); \
    return false;                                                          \
  }
  SKYGUARD_GL_FUNCTIONS(SKYGUARD_GL_LOAD)
#undef SKYGUARD_GL_LOAD
  loaded = true;
  return true;
}

bool Loaded() { return loaded; }

}  // namespace engine::gl
