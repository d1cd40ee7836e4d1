/*
 * Draws three vertices with no mesh's vertex array bound, and leaves depth test, culling and
 * blending off, so later draws must set what they need.
 */
#include "render/ComposeProgram.h"

#include "render/Shaders.h"

namespace gv {

bool ComposeProgram::Build(std::string_view name) {
  return program_.Build(name, shaders::kComposeVertex, shaders::kComposeFragment);
}

void ComposeProgram::Draw(GLuint texture) {
  program_.Use();
  glUniform1i(program_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glBindVertexArray(0);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // glClear obeys the depth mask, so a later depth clear would do nothing if it stayed off.
  glDepthMask(GL_TRUE);
}

}  // namespace gv
