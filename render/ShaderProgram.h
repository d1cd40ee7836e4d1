#pragma once

#include <map>
#include <string>
#include <string_view>

#include "render/Gl.h"

namespace gv {

/// A linked vertex + fragment program with its uniform locations looked up once each.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram();

  /// Compiles and links; on failure logs the compiler's message and stays invalid (draws using it
  /// are skipped).
  bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
  bool Valid() const { return program_ != 0; }
  void Use() const { glUseProgram(program_); }
  /// -1 when the program has no such uniform (the GL calls then do nothing).
  GLint Uniform(const char* name);

 private:
  GLuint program_ = 0;
  std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace gv
