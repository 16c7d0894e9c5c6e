// The OpenGL entry points the backend draws with: GL 3.3 core through libepoxy on the desktop, the
// OpenGL ES 3.0 headers where it is built for WebGL2. The backend uses only what both have.
#pragma once

#if defined(PELMORA_GLES)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
