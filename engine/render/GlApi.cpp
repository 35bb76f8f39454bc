/*
 * Resolves the GL entry points by name at run time and stores them in the table, stopping at the
 * first required one that is missing.
 */
#include "engine/render/GlApi.h"

namespace engine::gl {

bool Api::Load(void* (*getProc)(const char*), std::string* error) {
#define LT_GL_LOAD(type, name)                               \
    name = reinterpret_cast<type>(getProc("gl" #name));      \
    if (!name) {                                             \
        if (error) *error = "the GL context lacks gl" #name; \
        return false;                                        \
    }
    // Entries ahead of a missing one stay set.
    LT_GL_FUNCTIONS(LT_GL_LOAD)
#undef LT_GL_LOAD
    MultiDrawElements =
        gles ? nullptr : reinterpret_cast<PFNGLMULTIDRAWELEMENTSPROC>(getProc("glMultiDrawElements"));
    return true;
}

}  // namespace engine::gl
