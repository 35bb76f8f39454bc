#pragma once
// Shader programs from one source for both dialects: desktop GL 3.3 core and GLES 3.0 differ
// only in the header put in front.
#include <string>

#include "engine/render/GlApi.h"

namespace engine::gl {

std::string WithHeader(bool gles, const char* body);
// The vertex shader of a pass over the whole target: one triangle from gl_VertexID, no vertex
// buffer, `vUv` 0..1 over the target.
extern const char* const kFullScreenVs;
// With kFullScreenVs, the texture at unit 0 (`uSource`) over the viewport through its own
// filter: a blit drawn, where a driver's blits are dear.
extern const char* const kCopyFs;
// Compiles and links a vertex and a fragment shader; 0 with a message when either fails.
GLuint LinkProgram(const Api& g, const char* vs, const char* fs, std::string* error);
// A float vertex attribute `size` wide at `offset` floats into a `stride`-byte record; instanced
// attributes advance once per instance.
void FloatAttrib(const Api& g, GLuint index, GLint size, GLsizei stride, size_t offset, bool instanced);
// Gives `tex` RGBA8 storage of w x h to draw into, clamped at its edges, filtered by `filter`.
void ColorTexture(const Api& g, GLuint tex, int w, int h, GLint filter = GL_LINEAR);

}  // namespace engine::gl
