#pragma once

// The one place the renderer takes its GL declarations from: OpenGL ES 3.0, which is also what
// WebGL2 offers, so the web build compiles the same renderer.
#include <GLES3/gl3.h>
