/*
 * Turns a pair of GLSL sources into a linked GL program and remembers where its uniforms are.
 * Build() stores the program only once the link has succeeded, so a failure at either stage leaves
 * program_ untouched; Uniform() then asks the GL once per name and answers from the map
 * afterwards.
 */
#include "render/ShaderProgram.h"

#include <vector>

#include "core/log/DevLog.h"

namespace gv {

namespace {
GLuint Compile(std::string_view name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating zero and is 0 when there is no log; at least one
  // byte keeps data() a readable, empty string.
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  DevLog::Error("shader " + std::string(name), std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                                   " stage does not compile: " + log.data());
  glDeleteShader(shader);
  return 0;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_ != 0) glDeleteProgram(program_);
}

bool ShaderProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (vs == 0 || fs == 0) {
    // One stage may have compiled while the other failed, and no program will own it.
    if (vs != 0) glDeleteShader(vs);
    if (fs != 0) glDeleteShader(fs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only flagged here; the GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    DevLog::Error("shader " + std::string(name), std::string("does not link: ") + log);
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  return true;
}

GLint ShaderProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint location = glGetUniformLocation(program_, name);
  // A missing uniform's -1 is stored too, so it is not looked up again.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace gv
