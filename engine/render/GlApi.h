/*
 * Keeps one list of GL functions and expands it twice: here into the pointer members of a struct,
 * and in Load into the lookups that fill them, so the two cannot drift apart. A caller sets the
 * flag for GLES, calls Load with the context current, and only then calls GL through the members
 * or asks for an extension. Nearly everything is required, and one missing function fails the
 * whole load. The exception stands outside the list and may stay null after a successful load.
 */
#pragma once
// The GL entry points the renderer uses, loaded from the current context at run time. Loading
// through the context (rather than linking libGL) serves desktop GL, GLES and EGL alike and
// keeps headless programs free of any GL library at start-up.
#include <GL/glcorearb.h>

#include <string>

namespace engine::gl {

// Each row gives X a pointer type from glcorearb.h and the function's name without its gl prefix,
// which Load puts back for the lookup: the row for Clear becomes a member called Clear, filled
// from "glClear". A new function needs only a new row, with a backslash ending every row but the
// last. A row makes the function mandatory on desktop GL and GLES alike, so one that either may
// lack belongs outside the list, as MultiDrawElements does. The order of rows decides which
// missing function an error names.
#define LT_GL_FUNCTIONS(X)                                                     \
    X(PFNGLGETSTRINGPROC, GetString)                                           \
    X(PFNGLGETSTRINGIPROC, GetStringi)                                         \
    X(PFNGLGETERRORPROC, GetError)                                             \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                       \
    X(PFNGLVIEWPORTPROC, Viewport)                                             \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                         \
    X(PFNGLCLEARPROC, Clear)                                                   \
    X(PFNGLENABLEPROC, Enable)                                                 \
    X(PFNGLDISABLEPROC, Disable)                                               \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                           \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                           \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                           \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                       \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                         \
    X(PFNGLFINISHPROC, Finish)                                                 \
    X(PFNGLFLUSHPROC, Flush)                                                   \
    X(PFNGLCREATESHADERPROC, CreateShader)                                     \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                     \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                   \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                       \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                             \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                     \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                   \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                     \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                         \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                       \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                           \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                   \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                         \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                           \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                           \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                           \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                           \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                             \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                         \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                         \
    X(PFNGLBUFFERDATAPROC, BufferData)                                         \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                   \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                               \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                               \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                         \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)               \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                       \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                       \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                         \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                   \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                       \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                       \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                   \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                         \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                   \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                 \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                               \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                               \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                     \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)               \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                 \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                         \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                             \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                             \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                       \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                       \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                               \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                           \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced)                       \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample) \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                     \
    X(PFNGLCULLFACEPROC, CullFace)                                             \
    X(PFNGLFRONTFACEPROC, FrontFace)                                           \
    X(PFNGLSCISSORPROC, Scissor)

// A plain table of pointers that owns no GL object, so destroying it releases nothing in the
// context. Load reads gles but does not set it, so the flag must be right beforehand: when true,
// MultiDrawElements is set to null without asking the loader. When false the loader is asked, yet
// a null answer there still counts as success, so code must test that pointer before calling it.
// After a failed Load some entries may be filled and others null, so the table should not be used
// for drawing.
struct Api {
// The semicolon is part of the macro because the rows of the list have no separator between them.
// Starting at null means an entry that Load never reached is recognisably unset rather than an
// indeterminate pointer.
#define LT_GL_MEMBER(type, name) type name = nullptr;
    // The row for Viewport, for example, turns into "PFNGLVIEWPORTPROC Viewport = nullptr;", which
    // lets a call read as g.Viewport(0, 0, w, h). The helper macro is dropped straight afterwards
    // so that it does not leak into the files that include this header, while the list itself
    // stays defined for Load.
    LT_GL_FUNCTIONS(LT_GL_MEMBER)
#undef LT_GL_MEMBER
    bool gles = false;
    // Desktop GL only (GLES 3.0 has none): null where the context lacks it.
    PFNGLMULTIDRAWELEMENTSPROC MultiDrawElements = nullptr;

    // Fills every entry through the loader; false (naming the first missing one) when any is absent.
    [[nodiscard]] bool Load(void* (*getProc)(const char*), std::string* error);
    // Whether the current context lists the extension.
    [[nodiscard]] bool HasExtension(const char* name) const;
};

}  // namespace engine::gl
