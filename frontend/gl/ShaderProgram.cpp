/*
 * Compiles two GLSL sources, links them into one program and remembers its uniform locations.
 * Build must succeed before uniforms are asked for; a failed compile or link frees the objects it
 * made and leaves the log in the caller's error string.
 */
#include "frontend/gl/ShaderProgram.h"

namespace frontend {
namespace {

// Returns 0 on failure, which GL never uses as a shader name.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint s = gl::CreateShader(kind);
  gl::ShaderSource(s, 1, &source, nullptr);
  gl::CompileShader(s);
  GLint ok = 0;
  gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    gl::DeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) gl::DeleteProgram(program_);
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    gl::DeleteShader(vs);
    return false;
  }
  program_ = gl::CreateProgram();
  gl::AttachShader(program_, vs);
  gl::AttachShader(program_, fs);
  gl::LinkProgram(program_);
  // Attached shaders are only marked here and vanish with the program.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl::GetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    gl::DeleteProgram(program_);
    program_ = 0;
    return false;
  }
  // Locations belong to one linked program.
  uniforms_.clear();
  return true;
}

GLint ShaderProgram::Uniform(const std::string& name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint loc = gl::GetUniformLocation(program_, name.c_str());
  // A -1 is stored too, so an absent uniform costs one lookup.
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace frontend
