/*
 * Turns shader bodies written once into programs for either GL dialect, and sets up textures and
 * vertex attributes. LinkProgram puts the dialect's header on both bodies, compiles each and links
 * them; a failed step frees what was made, fills `error` if given and returns 0.
 */
#include "engine/render/GlShader.h"

namespace engine::gl {

// Vertices 0, 1 and 2 give p = (0,0), (2,0), (0,2), so corners (-1,-1), (3,-1), (-1,3): the
// triangle overshoots the target, and clipping leaves vUv at 0..1.
const char* const kFullScreenVs = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kCopyFs = R"(
in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
void main() {
    fragColor = texture(uSource, vUv);
}
)";

// GLSL wants #version ahead of everything else, so bodies must not carry their own; GLES fragment
// shaders have no default float precision.
std::string WithHeader(bool gles, const char* body) {
    return std::string(gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n") + body;
}

namespace {
GLuint Compile(const Api& g, GLenum type, const std::string& src, std::string* error) {
    GLuint s = g.CreateShader(type);
    const char* text = src.c_str();
    g.ShaderSource(s, 1, &text, nullptr);
    g.CompileShader(s);
    GLint ok = 0;
    g.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        g.GetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string("shader does not compile: ") + log;
        g.DeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GLuint LinkProgram(const Api& g, const char* vs, const char* fs, std::string* error) {
    GLuint v = Compile(g, GL_VERTEX_SHADER, WithHeader(g.gles, vs), error);
    if (!v) return 0;
    GLuint f = Compile(g, GL_FRAGMENT_SHADER, WithHeader(g.gles, fs), error);
    if (!f) {
        g.DeleteShader(v);
        return 0;
    }
    GLuint p = g.CreateProgram();
    g.AttachShader(p, v);
    g.AttachShader(p, f);
    g.LinkProgram(p);
    // Attached shaders are merely flagged here; GL frees them when the program goes.
    g.DeleteShader(v);
    g.DeleteShader(f);
    GLint ok = 0;
    g.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        g.GetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = std::string("shaders do not link: ") + log;
        g.DeleteProgram(p);
        return 0;
    }
    return p;
}

// Leaves `tex` bound on the active unit. There is one level, so a mipmap `filter` would make it
// incomplete.
void ColorTexture(const Api& g, GLuint tex, int w, int h, GLint filter) {
    g.BindTexture(GL_TEXTURE_2D, tex);
    g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Records into the bound vertex array, reading the bound GL_ARRAY_BUFFER; offset 3 becomes byte
// 12.
void FloatAttrib(const Api& g, GLuint index, GLint size, GLsizei stride, size_t offset, bool instanced) {
    g.EnableVertexAttribArray(index);
    g.VertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    g.VertexAttribDivisor(index, instanced ? 1 : 0);
}

}  // namespace engine::gl
