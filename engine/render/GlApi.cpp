/*
 * Fills the table of GL function pointers from a context's loader and, once that has worked,
 * answers extension queries through the same pointers.
 */
#include "engine/render/GlApi.h"

#include <string_view>

namespace engine::gl {

bool Api::Load(void* (*getProc)(const char*), std::string* error) {
#define LT_GL_LOAD(type, name)                               \
    name = reinterpret_cast<type>(getProc("gl" #name));      \
    if (!name) {                                             \
        if (error) *error = "the GL context lacks gl" #name; \
        return false;                                        \
    }
    // The first entry the loader cannot find returns at once, leaving the later ones as they were.
    LT_GL_FUNCTIONS(LT_GL_LOAD)
#undef LT_GL_LOAD
    MultiDrawElements =
        gles ? nullptr : reinterpret_cast<PFNGLMULTIDRAWELEMENTSPROC>(getProc("glMultiDrawElements"));
    return true;
}

bool Api::HasExtension(const char* name) const {
    GLint n = 0;
    // GetIntegerv and GetStringi are themselves loaded entries, so Load must have succeeded first.
    GetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; ++i)
        if (const GLubyte* e = GetStringi(GL_EXTENSIONS, GLuint(i)))
            if (std::string_view(reinterpret_cast<const char*>(e)) == name) return true;
    return false;
}

}  // namespace engine::gl
