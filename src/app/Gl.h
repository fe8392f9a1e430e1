#pragma once
// OpenGL declarations for the front end: core functions resolve directly (no loader), and the
// shaders are written once for desktop GL 3.3 core and OpenGL ES 3.0.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
