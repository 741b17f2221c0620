/*
 * Drains OpenGL's error flags at places the caller names, counts every error read and logs each
 * pair of code and place once. The counter and the set of pairs already logged are shared by the
 * whole process, and Reset clears both together, so an error that persists is logged again
 * afterwards.
 */
#include "platform/render/GlErrors.h"

#include <cstdio>
#include <set>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/GlApi.h"

namespace engine {

namespace {
int errorCount = 0;
// A function-local static is built on first use, so Check works even when called during static
// initialisation.
std::set<std::pair<unsigned, std::string>>& Seen() {
  static std::set<std::pair<unsigned, std::string>> seen;
  return seen;
}
}  // namespace

std::string GlErrors::Name(unsigned code) {
  switch (code) {
    case GL_INVALID_ENUM:
      return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
      return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
      return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
      return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
      return "GL_OUT_OF_MEMORY";
    default: {
      char buf[32];
      // A code outside the list keeps its number: 0x0507 prints as "0x0507".
      std::snprintf(buf, sizeof buf, "0x%04x", code);
      return buf;
    }
  }
}

bool GlErrors::Check(const char* where) {
  // Before loading, GetError is a null pointer; with no OpenGL in use there is no error to report.
  if (!gl::Loaded()) return true;
  bool clean = true;
  // A lost context can report an error forever; cap the drain.
  for (int i = 0; i < 16; ++i) {
    const GLenum code = gl::GetError();
    if (code == GL_NO_ERROR) break;
    clean = false;
    ++errorCount;
    // The insert succeeds only for a new pair, so the same code at another place still gets its
    // own log line.
    if (Seen().insert({code, where}).second)
      Log::Error("render: GL error " + Name(code) + " at " + where);
  }
  return clean;
}

int GlErrors::count() { return errorCount; }

void GlErrors::Reset() {
  errorCount = 0;
  Seen().clear();
}

}  // namespace engine
