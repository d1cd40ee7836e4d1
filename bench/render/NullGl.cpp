// A GL ES 3.0 that does nothing: every entry point the renderer calls, defined in the benchmark
// executable itself so the linker binds the renderer's calls here instead of to the driver.
// Timing Render() against it gives the renderer's own CPU time per frame (planning, state
// changes, uploads as the calls that would make them) with none of the driver's work in it.
// Names are handed out so objects look made; every compile, link and framebuffer succeeds.
#include "render/Gl.h"

namespace {

// Shaders, programs, generated objects and uniform locations all draw on this one counter. It
// starts at 1 because GL keeps 0 for "no object", and a 0 from glCreateShader or glCreateProgram
// means failure. It is a plain integer without locking, so the GL calls have to come from one
// thread.
GLuint gNextName = 1;

// Hands out consecutive names: with the counter at 5 and n = 3 it writes 5, 6, 7 and leaves the
// counter at 8. With n = 0 nothing is written and no name is used up.
void MakeNames(GLsizei n, GLuint* names) {
  for (GLsizei i = 0; i < n; ++i) names[i] = gNextName++;
}

}  // namespace

extern "C" {

// The same text answers every query. It is a string literal, so the caller may keep the pointer
// for the life of the program.
const GLubyte* GL_APIENTRY glGetString(GLenum) { return reinterpret_cast<const GLubyte*>("no-op GL ES 3.0"); }
GLuint GL_APIENTRY glCreateShader(GLenum) { return gNextName++; }
GLuint GL_APIENTRY glCreateProgram() { return gNextName++; }
// GL_TRUE is 1 and is written whichever parameter is asked for. A compile status therefore reads
// as success, and a log length reads as 1, which just fits the empty log's terminator.
void GL_APIENTRY glGetShaderiv(GLuint, GLenum, GLint* params) { *params = GL_TRUE; }
void GL_APIENTRY glGetProgramiv(GLuint, GLenum, GLint* params) { *params = GL_TRUE; }
// Only the terminator is written: the buffer needs room for at least one character, and the length
// output stays as the caller left it.
void GL_APIENTRY glGetShaderInfoLog(GLuint, GLsizei, GLsizei*, GLchar* infoLog) { infoLog[0] = '\0'; }
void GL_APIENTRY glGetProgramInfoLog(GLuint, GLsizei, GLsizei*, GLchar* infoLog) { infoLog[0] = '\0'; }
// GL reports a missing uniform as -1. A fresh positive number makes every uniform look present, so
// code that skips missing ones still makes its glUniform calls. Asking twice for the same name
// gives two different locations.
GLint GL_APIENTRY glGetUniformLocation(GLuint, const GLchar*) { return static_cast<GLint>(gNextName++); }
// Writes one integer whatever is queried. A query with several results, such as GL_VIEWPORT with
// its four, would get only the first one filled in.
void GL_APIENTRY glGetIntegerv(GLenum, GLint* data) { *data = 4; }
GLenum GL_APIENTRY glCheckFramebufferStatus(GLenum) { return GL_FRAMEBUFFER_COMPLETE; }
void GL_APIENTRY glGenBuffers(GLsizei n, GLuint* names) { MakeNames(n, names); }
void GL_APIENTRY glGenFramebuffers(GLsizei n, GLuint* names) { MakeNames(n, names); }
void GL_APIENTRY glGenRenderbuffers(GLsizei n, GLuint* names) { MakeNames(n, names); }
void GL_APIENTRY glGenTextures(GLsizei n, GLuint* names) { MakeNames(n, names); }
void GL_APIENTRY glGenVertexArrays(GLsizei n, GLuint* names) { MakeNames(n, names); }

// From here on the calls return nothing, so empty bodies are enough. A GL function the renderer
// newly calls needs a definition here too, or the linker has to find it elsewhere or fails.
void GL_APIENTRY glActiveTexture(GLenum) {}
void GL_APIENTRY glAttachShader(GLuint, GLuint) {}
void GL_APIENTRY glBindBuffer(GLenum, GLuint) {}
void GL_APIENTRY glBindFramebuffer(GLenum, GLuint) {}
void GL_APIENTRY glBindRenderbuffer(GLenum, GLuint) {}
void GL_APIENTRY glBindTexture(GLenum, GLuint) {}
void GL_APIENTRY glBindVertexArray(GLuint) {}
void GL_APIENTRY glBlendFunc(GLenum, GLenum) {}
void GL_APIENTRY glBlitFramebuffer(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum) {}
// The data pointer is never read, so the cost of copying an upload is left out while the caller's
// work of preparing the data still counts.
void GL_APIENTRY glBufferData(GLenum, GLsizeiptr, const void*, GLenum) {}
void GL_APIENTRY glBufferSubData(GLenum, GLintptr, GLsizeiptr, const void*) {}
void GL_APIENTRY glClear(GLbitfield) {}
void GL_APIENTRY glClearColor(GLfloat, GLfloat, GLfloat, GLfloat) {}
void GL_APIENTRY glCompileShader(GLuint) {}
void GL_APIENTRY glCullFace(GLenum) {}
// Deleted names do not go back to the counter, so a later object never gets the name of an earlier
// one.
void GL_APIENTRY glDeleteBuffers(GLsizei, const GLuint*) {}
void GL_APIENTRY glDeleteFramebuffers(GLsizei, const GLuint*) {}
void GL_APIENTRY glDeleteProgram(GLuint) {}
void GL_APIENTRY glDeleteRenderbuffers(GLsizei, const GLuint*) {}
void GL_APIENTRY glDeleteShader(GLuint) {}
void GL_APIENTRY glDeleteTextures(GLsizei, const GLuint*) {}
void GL_APIENTRY glDeleteVertexArrays(GLsizei, const GLuint*) {}
void GL_APIENTRY glDepthFunc(GLenum) {}
void GL_APIENTRY glDepthMask(GLboolean) {}
void GL_APIENTRY glDisable(GLenum) {}
void GL_APIENTRY glDrawArrays(GLenum, GLint, GLsizei) {}
// Nothing is counted here, so draw call and instance figures have to come from the renderer's own
// statistics.
void GL_APIENTRY glDrawElementsInstanced(GLenum, GLsizei, GLenum, const void*, GLsizei) {}
void GL_APIENTRY glEnable(GLenum) {}
void GL_APIENTRY glEnableVertexAttribArray(GLuint) {}
void GL_APIENTRY glFinish() {}
void GL_APIENTRY glFramebufferRenderbuffer(GLenum, GLenum, GLenum, GLuint) {}
void GL_APIENTRY glFramebufferTexture2D(GLenum, GLenum, GLenum, GLuint, GLint) {}
void GL_APIENTRY glFrontFace(GLenum) {}
void GL_APIENTRY glGenerateMipmap(GLenum) {}
void GL_APIENTRY glInvalidateFramebuffer(GLenum, GLsizei, const GLenum*) {}
void GL_APIENTRY glLinkProgram(GLuint) {}
void GL_APIENTRY glPixelStorei(GLenum, GLint) {}
void GL_APIENTRY glPolygonOffset(GLfloat, GLfloat) {}
// The destination is left untouched: after this call it still holds whatever the caller had in it.
void GL_APIENTRY glReadPixels(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) {}
void GL_APIENTRY glRenderbufferStorage(GLenum, GLenum, GLsizei, GLsizei) {}
void GL_APIENTRY glRenderbufferStorageMultisample(GLenum, GLsizei, GLenum, GLsizei, GLsizei) {}
void GL_APIENTRY glShaderSource(GLuint, GLsizei, const GLchar *const*, const GLint*) {}
void GL_APIENTRY glTexImage2D(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) {}
void GL_APIENTRY glTexParameteri(GLenum, GLenum, GLint) {}
void GL_APIENTRY glTexSubImage2D(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) {}
void GL_APIENTRY glUniform1f(GLint, GLfloat) {}
void GL_APIENTRY glUniform1i(GLint, GLint) {}
void GL_APIENTRY glUniform2f(GLint, GLfloat, GLfloat) {}
void GL_APIENTRY glUniform3f(GLint, GLfloat, GLfloat, GLfloat) {}
void GL_APIENTRY glUniform4f(GLint, GLfloat, GLfloat, GLfloat, GLfloat) {}
void GL_APIENTRY glUniformMatrix4fv(GLint, GLsizei, GLboolean, const GLfloat*) {}
void GL_APIENTRY glUseProgram(GLuint) {}
void GL_APIENTRY glVertexAttribDivisor(GLuint, GLuint) {}
void GL_APIENTRY glVertexAttribPointer(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*) {}
void GL_APIENTRY glViewport(GLint, GLint, GLsizei, GLsizei) {}

}  // extern "C"
