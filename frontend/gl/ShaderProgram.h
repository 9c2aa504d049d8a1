#pragma once
// A linked GLSL program with its uniform locations looked up once.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frontend/gl/GlApi.h"

namespace frontend {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; `error` gets the compiler's log on failure.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
  void Use() const { gl::UseProgram(program_); }
  // -1 for a uniform the program does not have (the driver may optimise unused ones away).
  GLint Uniform(const std::string& name);
  GLuint id() const { return program_; }

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace frontend
