/*
 * Compiles and links a vertex and a fragment shader into one GL program and sets its uniforms by
 * name. Build comes first, then Use, then Set, because Set writes to whichever program is in use.
 * Uniform locations are looked up once and kept until Release, since they hold for one linked
 * program only.
 */
#include "platform/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/GlApi.h"

namespace engine {

namespace {

// Returns 0 after logging the driver's message. The log buffer has at least one zeroed character,
// so an empty message still ends properly.
GLuint Compile(GLenum type, const std::string& source, const std::string& name) {
  GLuint s = gl::CreateShader(type);
  const char* text = source.c_str();
  gl::ShaderSource(s, 1, &text, nullptr);
  gl::CompileShader(s);
  GLint ok = 0;
  gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    gl::GetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    gl::GetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
    Log::Error("render: shader " + name + " does not compile: " + log.data());
    gl::DeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() { Release(); }

void ShaderProgram::Release() {
  // Without loaded GL functions there is nothing to call, so only the members are reset.
  if (program_ && gl::Loaded()) gl::DeleteProgram(program_);
  program_ = 0;
  locations_.clear();
}

bool ShaderProgram::Build(const std::string& name, const std::string& vertex,
                          const std::string& fragment, bool gles) {
  Release();
  // GLSL wants #version ahead of everything else, and ES has no default float precision in
  // fragment shaders.
  const std::string header =
      gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, name + " (vertex)");
  GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment, name + " (fragment)");
  // Both stages are compiled before this test, so one run reports the errors of both.
  if (!vs || !fs) {
    if (vs) gl::DeleteShader(vs);
    if (fs) gl::DeleteShader(fs);
    return false;
  }
  GLuint p = gl::CreateProgram();
  gl::AttachShader(p, vs);
  gl::AttachShader(p, fs);
  gl::LinkProgram(p);
  // Attached shaders are only marked here; GL keeps them until the program goes.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    gl::GetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    gl::GetProgramInfoLog(p, static_cast<GLsizei>(log.size()), nullptr, log.data());
    Log::Error("render: shader " + name + " does not link: " + log.data());
    gl::DeleteProgram(p);
    return false;
  }
  program_ = p;
  return true;
}

void ShaderProgram::Use() const { gl::UseProgram(program_); }

// A name the program lacks is remembered as -1, which glUniform calls ignore.
int ShaderProgram::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const int loc = gl::GetUniformLocation(program_, name);
  locations_.emplace(name, loc);
  return loc;
}

void ShaderProgram::Set(const char* name, int v) { gl::Uniform1i(Location(name), v); }
void ShaderProgram::Set(const char* name, float v) { gl::Uniform1f(Location(name), v); }
void ShaderProgram::Set(const char* name, const glm::vec2& v) {
  gl::Uniform2f(Location(name), v.x, v.y);
}
void ShaderProgram::Set(const char* name, const glm::vec3& v) {
  gl::Uniform3f(Location(name), v.x, v.y, v.z);
}
void ShaderProgram::Set(const char* name, const glm::vec4& v) {
  gl::Uniform4f(Location(name), v.x, v.y, v.z, v.w);
}
void ShaderProgram::Set(const char* name, const glm::mat3& m) {
  // GL_FALSE means no transposing: glm stores columns first, as GL expects.
  gl::UniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::Set(const char* name, const glm::mat4& m) {
  gl::UniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
