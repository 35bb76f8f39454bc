#include "engine/render/GlRenderer.h"

// Index: [shaders]; [state] the backend's GL objects; [init]; [target] the frame's framebuffer
// and the post-processing target; [scene] culling, levels of detail, sorting, vertex placement;
// [ui] the quads into batches of one program and texture; [present] onto the window; [read]
// pixels and screenshots. Only draw data (RenderList) comes in: the scene is never walked here.

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Font.h"
#include "engine/render/GlLiveImageCache.h"
#include "engine/render/GlParticles.h"
#include "engine/render/GlPostProcess.h"
#include "engine/render/GlShader.h"
#include "engine/render/GlSpriteCache.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderListBuilder.h"

namespace engine {

namespace {

constexpr int kShapeCount = int(MeshShape::Plane) + 1;
// The sphere, the cylinder and the cone come coarser too, for instances that cover few pixels:
// their coarser levels take the slots after the shapes' own.
constexpr int kRoundShapes[3] = {int(MeshShape::Sphere), int(MeshShape::Cylinder), int(MeshShape::Cone)};
constexpr int kMeshCount = kShapeCount + 3 * (kMeshLevels - 1);
constexpr int kUiVariants = 4;  // the UI fragment shader's kinds of quad, see kUiFs

// ---- [shaders] ----

// Shapes come already placed in the world: a software GL pays a set-up per instance that costs
// more than moving their few vertices on the CPU, so the frame's shapes are merged into one draw.
// They are lit per vertex (the light is diffuse, so a smooth shape shades the same) and carry
// only their colour and the way to the camera to the pixels: a software rasteriser pays for each
// value it interpolates, at every triangle and every pixel. The fog, which changes along a big
// plane in ways a vertex cannot carry, stays per pixel.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aEmission;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vToCam;
out vec4 vColor;
void main() {
    vec3 lit = aColor.rgb * (uAmbient + uLightColor * max(dot(normalize(aNormal), uToLight), 0.0));
    vColor = vec4(mix(lit, aColor.rgb, aEmission), aColor.a);
    vToCam = uCamPos - aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kMeshFs = R"(
in vec3 vToCam;
in vec4 vColor;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
out vec4 fragColor;
void main() {
    vec3 c = vColor.rgb;
    if (uFog.z > 0.5) {
        float f = clamp((uFog.y - length(vToCam)) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
        c = mix(uFogColor, c, f);
    }
    fragColor = vec4(c, vColor.a);
}
)";

const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec3 aShape;
layout(location = 3) in float aMode;
layout(location = 4) in vec2 aUv;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aFill;
out vec2 vLocal;
out vec3 vShape;
out float vMode;
out vec2 vUv;
out vec4 vColor;
out vec4 vFill;
void main() {
    vLocal = aLocal;
    vShape = aShape;
    vMode = aMode;
    vUv = aUv;
    vColor = aColor;
    vFill = aFill;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

const char* kUiFs = R"(
in vec2 vLocal;
in vec3 vShape;  // half width, half height, corner radius (canvas units)
in float vMode;  // 0 shape, 1 glyph, 2 sprite
in vec2 vUv;
in vec4 vColor;
in vec4 vFill;  // method + 1 (0 = not filled), amount, origin, clockwise
uniform sampler2D uAtlas;
out vec4 fragColor;
const float PI = 3.14159265;

// Angle swept from `start` in the fill's direction, as a fraction of `range`.
float Swept(vec2 p, float start, float range, bool cw) {
    float a = atan(p.y, p.x);
    float rel = cw ? start - a : a - start;
    rel = mod(rel + 4.0 * PI, 2.0 * PI);
    return rel / range;
}

bool InFill(vec2 uv) {
    int method = int(vFill.x + 0.5) - 1;
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);
    bool cw = vFill.w > 0.5;
    if (amount >= 1.0) return true;
    if (amount <= 0.0) return false;
    if (method == 0) return (origin == 1 ? 1.0 - uv.x : uv.x) <= amount;
    if (method == 1) return (origin == 1 ? 1.0 - uv.y : uv.y) <= amount;
    if (method == 2) {
        vec2 pivot = origin == 0 ? vec2(0, 0) : origin == 1 ? vec2(0, 1) : origin == 2 ? vec2(1, 1) : vec2(1, 0);
        float start = origin == 0 ? 0.5 * PI : origin == 1 ? 0.0 : origin == 2 ? -0.5 * PI : PI;
        if (!cw) start -= 0.5 * PI;
        return Swept(uv - pivot, start, 0.5 * PI, cw) <= amount;
    }
    if (method == 3) {
        vec2 pivot = origin == 0 ? vec2(0.5, 0) : origin == 1 ? vec2(0, 0.5) : origin == 2 ? vec2(0.5, 1) : vec2(1, 0.5);
        float start = origin == 0 ? PI : origin == 1 ? 0.5 * PI : origin == 2 ? 0.0 : -0.5 * PI;
        if (!cw) start += PI;
        return Swept(uv - pivot, start, PI, cw) <= amount;
    }
    float start = origin == 0 ? -0.5 * PI : origin == 1 ? 0.0 : origin == 2 ? 0.5 * PI : PI;
    return Swept(uv - vec2(0.5), start, 2.0 * PI, cw) <= amount;
}

// One program per kind of quad (VARIANT: 0 shape, 1 filled shape, 2 textured, 3 filled
// textured): a software rasteriser runs every branch of a shader for every pixel.
void main() {
    float a = vColor.a;
    vec3 rgb = vColor.rgb;
#if VARIANT >= 2
    // Sprite textures are premultiplied so their filtered edges keep their colour. A glyph
    // atlas reads its coverage in all four channels, which leaves the colour as it is and
    // scales the alpha: glyphs and sprites share a program.
    vec4 t = texture(uAtlas, vUv);
    a *= t.a;
    rgb *= t.rgb / max(t.a, 1e-4);
#else
    vec2 q = abs(vLocal) - vShape.xy + vec2(vShape.z);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    a *= clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
#endif
#if VARIANT == 1 || VARIANT == 3
    if (!InFill((vLocal + vShape.xy) / max(2.0 * vShape.xy, vec2(1e-4)))) discard;
#endif
    if (a <= 0.0) discard;
    fragColor = vec4(rgb, a);
}
)";

// The cached UI layer over the frame: premultiplied, one triangle over the whole target
// (gl::kFullScreenVs) per rectangle the layer holds something in, the scissor keeping it there.
const char* kLayerFs = R"(
in vec2 vUv;
uniform sampler2D uLayer;
out vec4 fragColor;
void main() {
    fragColor = texture(uLayer, vUv);
}
)";

// A shape's vertex in world space, streamed or kept in a static cell alike (one vertex layout,
// so the driver builds one vertex program for both): normal and emission as normalised shorts,
// colour in bytes.
struct MeshVertex {
    float pos[3];
    int16_t normal[3];
    int16_t emission;
    uint8_t color[4];
};
static_assert(sizeof(MeshVertex) == 24);

struct UiVertex {
    float pos[2];
    float local[2];
    float shape[3];
    float mode;
    float uv[2];
    float color[4];
    float fill[4];
};

}  // namespace

// ---- [state] ----

// Opaque static instances, gathered by the ground cell they stand in: each cell's shapes
// live in a GPU buffer of their own, placed once and again only when what the cell holds
// changes (a tile moved, a part broke) or the camera crosses to another band of distance
// where the levels of detail it sets differ.
struct GlRenderer::StaticCell {
    std::vector<const MeshInstance*> members;  // this frame's
    uint64_t content = 0;                      // this frame's hash of them
    uint64_t built = ~0ull;                    // the hash of what the buffers hold
    int band = -1;                             // the distance band they were placed for
    uint64_t levels = 0;                       // the hash of the level each member was placed at
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_INT;  // 16-bit while the cell has few enough vertices
    size_t indexSize = sizeof(uint32_t);
    int placed = 0;  // instances in the buffers
    // Each placed instance's bounds and index range, so a cell the view's edge cuts through
    // draws only the runs of its instances in view.
    struct Part {
        Vector3 centre;
        float radius;
        GLsizei first, count;
    };
    std::vector<Part> parts;
    std::vector<GLsizei> runCounts;  // this frame's runs; none draws the whole cell
    std::vector<const void*> runOffsets;
    Vector3 centre{0};
    float radius = 0;
    float key = 0;  // squared distance from the camera, this frame
    // The triangles it draws this frame: all of them, or its runs in view.
    int64_t Triangles() const {
        if (runCounts.empty()) return indexCount / 3;
        int64_t n = 0;
        for (GLsizei c : runCounts)
            n += c / 3;
        return n;
    }
    void Destroy(const gl::Api& g) {
        g.DeleteBuffers(1, &vbo);
        g.DeleteBuffers(1, &ibo);
        g.DeleteVertexArrays(1, &vao);
        vao = vbo = ibo = 0;
    }
};

struct GlRenderer::Impl {
    std::unique_ptr<RenderListBuilder> builder;
    // WebGL 2 has no texture swizzle: a glyph atlas there holds its coverage in four channels.
    bool noSwizzle = false;
    bool drawPresent = false;  // the present drawn with presentProgram, not blitted
    GLuint presentProgram = 0;
    RenderList list;  // this frame's, kept so its buffers are reused
    GLuint meshProgram = 0;
    std::array<GLuint, kUiVariants> uiPrograms{};  // 0 until first drawn (UiProgram)
    std::array<bool, kUiVariants> uiProgramFailed{};
    GLint uViewProj = -1, uCamPos = -1, uToLight = -1, uLightColor = -1, uAmbient = -1, uFogColor = -1,
          uFog = -1;
    std::array<MeshData, kMeshCount> meshes;  // unit primitives, position and normal per vertex
    GLuint meshVao = 0, meshVbo = 0, meshIbo = 0;
    std::vector<MeshVertex> meshVertices;  // the frame's shapes in world space
    std::vector<uint32_t> meshIndices;
    // The frame's instances by mesh slot, in the list's order.
    std::array<std::vector<const MeshInstance*>, kMeshCount> batches;
    struct Placed {
        float key;  // squared distance from the camera
        int mesh;
        const MeshInstance* instance;
    };
    std::vector<Placed> opaque, blended;
    std::unordered_map<uint64_t, StaticCell> cells;
    std::vector<StaticCell*> visibleCells;
    // Instances not marked static that have held still: what each looked like, for how many
    // frames, and the frame it was last seen.
    struct Stillness {
        uint64_t look = 0;
        uint32_t frames = 0;
        uint32_t seen = 0;
    };
    std::unordered_map<uint64_t, Stillness> stillness;
    uint32_t frame = 0;
    GLuint uiVao = 0, uiVbo = 0;
    std::vector<UiVertex> uiVertices;
    struct UiBatch {
        GLuint texture;
        GLint first;
        GLsizei count;
        int variant;
    };
    std::vector<UiBatch> uiBatches;
    std::vector<GLuint> atlasTextures;  // font atlases uploaded so far
    // The UI's unchanged draws, drawn once into a layer of their own and composited in one quad
    // while they stay so; the draws that change (and what lies over them) are drawn live on top.
    std::vector<uint64_t> uiHashes;  // per draw
    // Last frame's draws by hash (sorted), with the frames each had been drawn the same in a row.
    std::vector<std::pair<uint64_t, int>> uiAges, nextUiAges;
    std::vector<uint8_t> uiLive, uiSettled;  // per draw, this frame
    bool uiLayered = false;                  // this frame composites the layer
    std::vector<uint64_t> layerHashes;       // the draws the layer holds, sorted
    GLuint layerFbo = 0, layerTex = 0, layerProgram = 0, layerVao = 0;
    int layerWidth = 0, layerHeight = 0;
    uint64_t layerSignature = 0, plannedSignature = 0;
    // Where the layer holds something, as a few rectangles that never overlap (the layer must
    // go over each pixel once): x0, y0, x1, y1 in pixels.
    std::vector<std::array<int, 4>> layerRects, builtRects;  // this frame's; the layer's own
    int64_t layerPixels = 0;                                 // the last frame's composite covered this many
    int layerBuilds = 0;
    int cellPlacements = 0;           // static cells placed into their buffers so far
    bool softwareRasteriser = false;  // the driver shades on the CPU (Mesa's llvmpipe, softpipe)
    GLuint fbo = 0, colorTex = 0, depthRb = 0;
    GlPostProcess post;
    GlParticles particles;
    int sceneWidth = 0, sceneHeight = 0, sceneSamples = 0;  // the last 3D pass
    bool postInPlace = false;
    int fbWidth = 0, fbHeight = 0;
    bool direct = false;                // the last frame went straight to the window
    int lastWidth = 0, lastHeight = 0;  // its size
    GLuint whiteTex = 0;
    std::unique_ptr<GlSpriteCache> sprites;
    std::unique_ptr<GlLiveImageCache> live;
};

GlRenderer::GlRenderer(const gl::Api& api) : api_(api), impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
    if (!impl_) return;
    auto& g = api_;
    g.DeleteBuffers(1, &impl_->meshVbo);
    g.DeleteBuffers(1, &impl_->meshIbo);
    g.DeleteVertexArrays(1, &impl_->meshVao);
    for (auto& [key, cell] : impl_->cells)
        cell.Destroy(g);
    g.DeleteBuffers(1, &impl_->uiVbo);
    g.DeleteVertexArrays(1, &impl_->uiVao);
    g.DeleteTextures(1, &impl_->layerTex);
    g.DeleteFramebuffers(1, &impl_->layerFbo);
    g.DeleteVertexArrays(1, &impl_->layerVao);
    g.DeleteProgram(impl_->layerProgram);
    g.DeleteProgram(impl_->presentProgram);
    for (GLuint& t : impl_->atlasTextures)
        g.DeleteTextures(1, &t);
    g.DeleteTextures(1, &impl_->whiteTex);
    g.DeleteTextures(1, &impl_->colorTex);
    g.DeleteRenderbuffers(1, &impl_->depthRb);
    g.DeleteFramebuffers(1, &impl_->fbo);
    g.DeleteProgram(impl_->meshProgram);
    for (GLuint p : impl_->uiPrograms)
        g.DeleteProgram(p);
    impl_->post.Destroy(g);
    impl_->particles.Destroy(g);
}

std::unique_ptr<GlRenderer> GlRenderer::Create(const gl::Api& api, std::string* error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer(api));
    if (!r->Init(error)) return nullptr;
    return r;
}

// ---- [init] ----

namespace {
// Shared with the other GL passes.
constexpr auto Link = gl::LinkProgram;
constexpr auto Attrib = gl::FloatAttrib;

void MeshAttributes(const gl::Api& g) {
    constexpr auto stride = GLsizei(sizeof(MeshVertex));
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    for (GLuint i = 0; i < 4; ++i)
        g.EnableVertexAttribArray(i);
    g.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, pos)));
    g.VertexAttribPointer(1, 3, GL_SHORT, GL_TRUE, stride, at(offsetof(MeshVertex, normal)));
    g.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(MeshVertex, color)));
    g.VertexAttribPointer(3, 1, GL_SHORT, GL_TRUE, stride, at(offsetof(MeshVertex, emission)));
}

}  // namespace

bool GlRenderer::Init(std::string* error) {
    auto& g = api_;
    Impl& s = *impl_;
    const auto* name = reinterpret_cast<const char*>(g.GetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    s.softwareRasteriser =
        renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
    const auto* version = reinterpret_cast<const char*>(g.GetString(GL_VERSION));
    s.noSwizzle = version && std::string(version).find("WebGL") != std::string::npos;
    // WebGL's blits (ANGLE over Vulkan, SwiftShader's here) cost a fifth of a frame more than
    // drawing the same copies: there the present and the bloom's copy are drawn.
    s.drawPresent = s.noSwizzle;
    s.post.drawCopies = s.noSwizzle;
    s.meshProgram = Link(g, kMeshVs, kMeshFs, error);
    if (!s.meshProgram) return false;
    // The plain shape now, which also proves the UI shader builds here; the other kinds of quad
    // when a frame first draws one (see UiProgram).
    if (!UiProgram(0, error)) return false;
    s.layerProgram = Link(g, gl::kFullScreenVs, kLayerFs, error);
    if (!s.layerProgram) return false;
    g.UseProgram(s.layerProgram);
    g.Uniform1i(g.GetUniformLocation(s.layerProgram, "uLayer"), 0);
    g.UseProgram(0);
    g.GenVertexArrays(1, &s.layerVao);
    if (s.drawPresent) {
        s.presentProgram = Link(g, gl::kFullScreenVs, gl::kCopyFs, error);
        if (!s.presentProgram) return false;
    }
    s.uViewProj = g.GetUniformLocation(s.meshProgram, "uViewProj");
    s.uCamPos = g.GetUniformLocation(s.meshProgram, "uCamPos");
    s.uToLight = g.GetUniformLocation(s.meshProgram, "uToLight");
    s.uLightColor = g.GetUniformLocation(s.meshProgram, "uLightColor");
    s.uAmbient = g.GetUniformLocation(s.meshProgram, "uAmbient");
    s.uFogColor = g.GetUniformLocation(s.meshProgram, "uFogColor");
    s.uFog = g.GetUniformLocation(s.meshProgram, "uFog");

    s.meshes[int(MeshShape::Box)] = MakeBox();
    s.meshes[int(MeshShape::Plane)] = MakePlane();
    for (int level = 0; level < kMeshLevels; ++level) {
        const int at = level == 0 ? 0 : kShapeCount + 3 * (level - 1);
        s.meshes[level == 0 ? int(MeshShape::Sphere) : at] = MakeSphere(level);
        s.meshes[level == 0 ? int(MeshShape::Cylinder) : at + 1] = MakeCylinder(level);
        s.meshes[level == 0 ? int(MeshShape::Cone) : at + 2] = MakeCone(level);
    }
    for (int k = 0; k < kMeshCount; ++k) {
        s.meshes[k].WindOutward();
        if (k == int(MeshShape::Plane)) s.meshes[k].TwoSided();
    }
    g.GenVertexArrays(1, &s.meshVao);
    g.BindVertexArray(s.meshVao);
    g.GenBuffers(1, &s.meshVbo);
    g.BindBuffer(GL_ARRAY_BUFFER, s.meshVbo);
    MeshAttributes(g);
    g.GenBuffers(1, &s.meshIbo);
    g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.meshIbo);

    g.GenVertexArrays(1, &s.uiVao);
    g.BindVertexArray(s.uiVao);
    g.GenBuffers(1, &s.uiVbo);
    g.BindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    const GLsizei uiStride = sizeof(UiVertex);
    Attrib(g, 0, 2, uiStride, 0, false);
    Attrib(g, 1, 2, uiStride, 2, false);
    Attrib(g, 2, 3, uiStride, 4, false);
    Attrib(g, 3, 1, uiStride, 7, false);
    Attrib(g, 4, 2, uiStride, 8, false);
    Attrib(g, 5, 4, uiStride, 10, false);
    Attrib(g, 6, 4, uiStride, 14, false);
    g.BindVertexArray(0);

    // Shapes sample a white texel so the atlas sampler always has something bound.
    const uint8_t white = 255;
    g.GenTextures(1, &s.whiteTex);
    g.BindTexture(GL_TEXTURE_2D, s.whiteTex);
    g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    g.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    s.sprites = std::make_unique<GlSpriteCache>(g, SpriteLibrary::Shared());
    s.builder = std::make_unique<RenderListBuilder>();
    s.live = std::make_unique<GlLiveImageCache>(g, LiveImages::Shared());
    if (!s.particles.Init(g, error) || !s.post.Init(g, error)) return false;
    return true;
}

void GlRenderer::Render(World& world) {
    Impl& s = *impl_;
    s.builder->Build(world, viewSource ? viewSource(world) : ViewParams::Default(world), s.list);
    Draw(s.list);
}

void GlRenderer::Draw(const RenderList& list) {
    Impl& s = *impl_;
    PrepareUi(list);
    const GLuint output = BindTarget(list);
    DrawScene(list);
    // The UI's quads are gathered on the CPU while a software rasteriser shades the scene, before
    // the post-processing waits for it.
    if (s.softwareRasteriser) api_.Flush();
    BatchUi(list, s.uiLayered ? UiPick::Live : UiPick::All);
    PostProcess(list, output);
    DrawUi();
    Present(list);
}

// ---- [target] ----

GLuint GlRenderer::BindTarget(const RenderList& list) {
    auto& g = api_;
    Impl& s = *impl_;
    const int rw = list.renderWidth, rh = list.renderHeight;
    s.direct = directToWindow && rw == list.windowWidth && rh == list.windowHeight && !list.letterboxed();
    if (!s.direct && (rw != s.fbWidth || rh != s.fbHeight || !s.fbo)) {
        if (!s.fbo) {
            g.GenFramebuffers(1, &s.fbo);
            g.GenTextures(1, &s.colorTex);
            g.GenRenderbuffers(1, &s.depthRb);
        }
        gl::ColorTexture(g, s.colorTex, rw, rh);
        g.BindRenderbuffer(GL_RENDERBUFFER, s.depthRb);
        g.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, rw, rh);
        g.BindFramebuffer(GL_FRAMEBUFFER, s.fbo);
        g.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.colorTex, 0);
        g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.depthRb);
        s.fbWidth = rw;
        s.fbHeight = rh;
    }
    const GLuint output = s.direct ? 0 : s.fbo;
    g.BindFramebuffer(GL_FRAMEBUFFER, output);
    g.Viewport(0, 0, rw, rh);
    // The profile may want the scene drawn apart (scaled, multisampled) and processed onto the output.
    s.post.allowInPlace = postInPlace;
    if (GlPostProcess::Needed(list.postProcess)) s.post.Begin(g, list.postProcess, output, rw, rh);
    const Color& bg = list.view.background;
    g.ClearColor(bg.r, bg.g, bg.b, 1);
    g.DepthMask(GL_TRUE);
    // Stencil too, though nothing uses it: a depth buffer cleared apart from its stencil costs
    // a software rasteriser a read and a write of every pixel instead of a fill.
    g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return output;
}

// ---- [scene] ----

namespace {

glm::mat4 Pose(const Vector3& position, const Quaternion& rotation) {
    return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
}

glm::mat4 ViewProjection(const ViewParams& view, int windowWidth, int windowHeight) {
    const float aspect = float(windowWidth) / float(windowHeight);
    const glm::mat4 proj = glm::perspective(glm::radians(std::clamp(view.fieldOfView, 1.0f, 179.0f)), aspect,
                                            std::max(view.nearClip, 1e-3f), std::max(view.farClip, 0.01f));
    // Our camera looks down +z in a left-handed world; GL's looks down -z.
    const glm::mat4 camera = Pose(view.cameraPosition, glm::normalize(view.cameraRotation));
    const glm::mat4 viewMatrix = glm::scale(glm::mat4(1), Vector3(1, 1, -1)) * glm::inverse(camera);
    return proj * viewMatrix;
}

// Appends one instance's vertices in world space, packed, and its triangles.
void PlaceVertices(const MeshData& m, const MeshInstance& in, std::vector<MeshVertex>& vertices,
                   std::vector<uint32_t>& indices) {
    const glm::mat4& M = in.model;
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(in.model));
    auto unit = [](float v, float scale) { return std::lround(std::clamp(v, -1.0f, 1.0f) * scale); };
    MeshVertex proto{};
    const float colour[4] = {in.color.r, in.color.g, in.color.b, in.color.a};
    for (int k = 0; k < 4; ++k)
        proto.color[k] = uint8_t(unit(std::max(colour[k], 0.0f), 255));
    proto.emission = int16_t(unit(in.emission, 32767));
    const uint32_t base = uint32_t(vertices.size());
    // A mirroring transform turns the winding over.
    const bool mirrored = glm::determinant(glm::mat3(in.model)) < 0;
    for (size_t v = 0; v < m.vertices.size(); v += 6) {
        const Vector3 p = Vector3(M * glm::vec4(m.vertices[v], m.vertices[v + 1], m.vertices[v + 2], 1));
        const Vector3 n =
            glm::normalize(normal * Vector3(m.vertices[v + 3], m.vertices[v + 4], m.vertices[v + 5]));
        MeshVertex& out = vertices.emplace_back(proto);
        for (int k = 0; k < 3; ++k) {
            out.pos[k] = p[k];
            out.normal[k] = int16_t(unit(n[k], 32767));
        }
    }
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const uint32_t i0 = base + m.indices[t], i1 = base + m.indices[t + 1], i2 = base + m.indices[t + 2];
        if (mirrored)
            indices.insert(indices.end(), {i0, i2, i1});
        else
            indices.insert(indices.end(), {i0, i1, i2});
    }
}

}  // namespace

namespace {

constexpr float kCellSize = 20;    // metres per static cell, along each axis
constexpr float kBandStep = 1.5f;  // each band of distance reaches this much farther than the one before

uint64_t Mix(uint64_t h, uint64_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// What a cell's buffers depend on of an instance: which it is, its shape, pose and colour.
uint64_t HashInstance(uint64_t h, const MeshInstance& in) {
    h = Mix(h, in.id * kShapeCount + uint64_t(in.shape));
    const float* m = glm::value_ptr(in.model);
    for (int i = 0; i < 16; i += 2)
        h = Mix(h, uint64_t(Bits(m[i])) << 32 | Bits(m[i + 1]));
    h = Mix(h, uint64_t(Bits(in.color.r)) << 32 | Bits(in.color.g));
    h = Mix(h, uint64_t(Bits(in.color.b)) << 32 | Bits(in.color.a));
    return Mix(h, Bits(in.emission));
}

// A moving instance that has not changed for this many frames is kept on the GPU with the static
// ones until it changes: the flight's set pieces wait still until the ball reaches them.
constexpr uint32_t kSettleFrames = 20;

uint64_t CellKey(const MeshInstance& in) {
    auto cell = [](float v) { return uint64_t(uint32_t(int32_t(std::floor(v / kCellSize))) & 0x1fffff); };
    return cell(in.model[3][0]) << 42 | cell(in.model[3][1]) << 21 | cell(in.model[3][2]);
}

// The bounding sphere of an instance: the unit primitive's (radius sqrt(3)/2) under its model.
float BoundRadius(const Matrix4& model) {
    const float sx = glm::length(Vector3(model[0])), sy = glm::length(Vector3(model[1])),
                sz = glm::length(Vector3(model[2]));
    return 0.8661f * std::max({sx, sy, sz});
}

// Past the fog's end a shape shows the fog's colour alone; where the background has that colour
// too, nobody sees it, so it is left out. Infinite when the fog is off or differs.
float FogCutoff(const ViewParams& v) {
    const float d =
        std::max({std::abs(v.background.r - v.fogColor.r), std::abs(v.background.g - v.fogColor.g),
                  std::abs(v.background.b - v.fogColor.b)});
    return v.fog && d < 1.0f / 512 ? v.fogEnd : std::numeric_limits<float>::infinity();
}

// Render pixels per unit of size at unit distance.
float FocalPixels(const ViewParams& view, int renderHeight) {
    return float(renderHeight) /
           (2 * std::tan(glm::radians(std::clamp(view.fieldOfView, 1.0f, 179.0f)) * 0.5f));
}

// Detail follows the size a shape shows at on the screen, not the screen's pixel count: a
// phone's 1080 x 1920 is no bigger in the hand than 540 x 960, and the driver's work per
// triangle is the same at both. Above this height the levels are picked as if at it.
constexpr int kLodReferenceHeight = 960;

// How much a radius in render pixels counts for the levels.
float LodScale(int renderHeight) {
    return renderHeight > kLodReferenceHeight ? float(kLodReferenceHeight) / float(renderHeight) : 1.0f;
}

// The mesh slot of a shape showing `px` reference pixels of radius: round ones coarser when small.
int SlotFor(int shape, float px) {
    // The radius below which a level drops; under the last, a shape is a speck of a few pixels.
    constexpr float kLodPixels[kMeshLevels - 1] = {80.0f, 25.0f, 14.0f, 5.0f};
    const int round =
        int(std::find(std::begin(kRoundShapes), std::end(kRoundShapes), shape) - std::begin(kRoundShapes));
    if (round >= 3) return shape;
    int level = 0;
    while (level < kMeshLevels - 1 && px < kLodPixels[level])
        ++level;
    return level == 0 ? shape : kShapeCount + 3 * (level - 1) + round;
}

}  // namespace

int GlRenderer::BatchMeshes(const RenderList& list) {
    Impl& s = *impl_;
    for (auto& b : s.batches)
        b.clear();
    for (auto& [key, cell] : s.cells) {
        cell.members.clear();
        cell.content = 0;
    }
    // Scene order keeps a tile's parts together: look the cell up again only when it changes.
    uint64_t lastKey = ~0ull;
    StaticCell* cell = nullptr;
    const uint32_t frame = ++s.frame;
    auto settled = [&](const MeshInstance& in) {
        Impl::Stillness& still = s.stillness[in.id];
        const uint64_t look = HashInstance(0, in);
        if (look == still.look && still.seen + 1 == frame)
            still.frames = std::min(still.frames + 1, kSettleFrames);
        else
            still.frames = 0;
        still.look = look;
        still.seen = frame;
        return still.frames >= kSettleFrames;
    };
    for (const MeshInstance& in : list.meshes) {
        if (in.color.a < 1 || !(in.isStatic || settled(in))) {
            s.batches[int(in.shape)].push_back(&in);
            continue;
        }
        const uint64_t key = CellKey(in);
        if (key != lastKey || !cell) {
            cell = &s.cells[key];
            lastKey = key;
        }
        cell->members.push_back(&in);
        cell->content = HashInstance(cell->content, in);
    }
    if (frame % 128 == 0) std::erase_if(s.stillness, [&](const auto& e) { return e.second.seen != frame; });
    for (auto it = s.cells.begin(); it != s.cells.end();)
        if (it->second.members.empty()) {
            it->second.Destroy(api_);
            it = s.cells.erase(it);
        } else {
            ++it;
        }
    return int(list.meshes.size());
}

int GlRenderer::CullAndPickLevels(const glm::mat4& vp, const ViewParams& view, int renderHeight) {
    Impl& s = *impl_;
    // Shapes wholly outside the view, past the fog's end, or only a speck in it, cost vertex
    // work on the CPU for nothing: drop them, by a bounding sphere against the six planes of
    // the view; small round ones draw coarser.
    const glm::mat4 t = glm::transpose(vp);
    const glm::vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                 t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    const float focal = FocalPixels(view, renderHeight);
    const float lodScale = LodScale(renderHeight);
    const float fogCut = FogCutoff(view);
    const Vector3 eye = view.cameraPosition;
    auto outside = [&](const Vector3& c, float r) {
        for (const glm::vec4& p : planes)
            if (glm::dot(Vector3(p), c) + p.w < -r * glm::length(Vector3(p))) return true;
        return glm::length(c - eye) - r > fogCut;
    };
    auto inside = [&](const Vector3& c, float r) {
        for (const glm::vec4& p : planes)
            if (glm::dot(Vector3(p), c) + p.w < r * glm::length(Vector3(p))) return false;
        return glm::length(c - eye) + r <= fogCut;
    };
    auto pixelRadius = [&](const MeshInstance& in) {
        const Vector3 c(in.model[3]);
        const float r = BoundRadius(in.model);
        if (outside(c, r)) return -1.0f;
        const float d = glm::length(c - eye);
        return d <= r ? 1e6f : r * focal / d;
    };
    for (int k = 0; k < kShapeCount; ++k) {
        auto& batch = s.batches[k];
        size_t kept = 0;
        for (size_t i = 0; i < batch.size(); ++i) {
            const float px = pixelRadius(*batch[i]);
            if (px < 1.0f) continue;  // outside the view, or a speck of a pixel or two
            const int slot = SlotFor(k, px * lodScale);
            if (slot == k)
                batch[kept++] = batch[i];
            else
                s.batches[slot].push_back(batch[i]);
        }
        batch.resize(kept);
    }
    int drawn = 0;
    for (const auto& batch : s.batches)
        drawn += int(batch.size());
    // The static cells: culled whole, placed again only when their content or band changed.
    s.visibleCells.clear();
    for (auto& [key, cell] : s.cells) {
        if (cell.content != cell.built) {
            Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
            for (const MeshInstance* in : cell.members) {
                const Vector3 c(in->model[3]);
                const float r = BoundRadius(in->model);
                lo = glm::min(lo, c - Vector3(r));
                hi = glm::max(hi, c + Vector3(r));
            }
            cell.centre = 0.5f * (lo + hi);
            cell.radius = 0.5f * glm::length(hi - lo);
        }
        if (outside(cell.centre, cell.radius)) continue;
        const float d = std::max(glm::length(cell.centre - eye), 1.0f);
        // The band's near edge: detail as if the whole cell were that close.
        const int band = int(std::floor(std::log(d) / std::log(kBandStep))) * 8192 + renderHeight;
        if (cell.content != cell.built)
            PlaceCell(cell, band, focal, lodScale, eye);
        else if (band != cell.band) {
            // Most cells pick the same levels a band nearer or farther (boxes have one): their
            // buffers stay.
            if (CellLevels(cell, band, focal, lodScale, eye) == cell.levels)
                cell.band = band;
            else
                PlaceCell(cell, band, focal, lodScale, eye);
        }
        cell.key = d * d;
        if (cell.indexCount == 0) continue;
        s.visibleCells.push_back(&cell);
        cell.runCounts.clear();
        cell.runOffsets.clear();
        if (!api_.MultiDrawElements || inside(cell.centre, cell.radius)) {
            drawn += cell.placed;
            continue;
        }
        // Cut by the view's edge: the runs of instances in view, one range each.
        GLsizei runEnd = -1;
        for (const StaticCell::Part& p : cell.parts) {
            if (outside(p.centre, p.radius)) continue;
            ++drawn;
            if (p.first == runEnd) {
                cell.runCounts.back() += p.count;
            } else {
                cell.runCounts.push_back(p.count);
                cell.runOffsets.push_back(reinterpret_cast<const void*>(uintptr_t(p.first) * cell.indexSize));
            }
            runEnd = p.first + p.count;
        }
        if (cell.runCounts.empty()) s.visibleCells.pop_back();
    }
    std::sort(s.visibleCells.begin(), s.visibleCells.end(),
              [](const auto* a, const auto* b) { return a->key < b->key; });
    return drawn;
}

namespace {

// The mesh slot a static cell's member is placed at in a band, as if the cell stood in the
// middle of it (`scale` from BandScale); -1 for a speck left out.
int CellSlot(const MeshInstance& in, float scale, float focal, float lodScale, const Vector3& eye) {
    const float r = BoundRadius(in.model);
    const float d = glm::length(Vector3(in.model[3]) - eye) * scale;
    const float px = d <= r ? 1e6f : r * focal / d;
    return px < 1.0f ? -1 : SlotFor(int(in.shape), px * lodScale);
}

float BandScale(const Vector3& centre, int band, const Vector3& eye) {
    const float mid = std::pow(kBandStep, float(band / 8192) + 0.5f);
    return std::min(1.0f, mid / std::max(glm::length(centre - eye), 1.0f));
}

}  // namespace

uint64_t GlRenderer::CellLevels(const StaticCell& cell, int band, float focal, float lodScale,
                                const Vector3& eye) const {
    const float scale = BandScale(cell.centre, band, eye);
    uint64_t h = 0;
    for (const MeshInstance* in : cell.members)
        h = Mix(h, uint64_t(CellSlot(*in, scale, focal, lodScale, eye) + 1));
    return h;
}

// A static cell's shapes placed into its own buffers, at the levels its band of distance picks.
void GlRenderer::PlaceCell(StaticCell& cell, int band, float focal, float lodScale, const Vector3& eye) {
    auto& g = api_;
    Impl& s = *impl_;
    const float scale = BandScale(cell.centre, band, eye);
    s.meshIndices.clear();
    cell.placed = 0;
    cell.parts.clear();
    cell.levels = CellLevels(cell, band, focal, lodScale, eye);
    ++s.cellPlacements;
    std::vector<MeshVertex> packed;
    for (const MeshInstance* in : cell.members) {
        const int slot = CellSlot(*in, scale, focal, lodScale, eye);
        if (slot < 0) continue;
        const auto first = GLsizei(s.meshIndices.size());
        PlaceVertices(s.meshes[slot], *in, packed, s.meshIndices);
        cell.parts.push_back(
            {Vector3(in->model[3]), BoundRadius(in->model), first, GLsizei(s.meshIndices.size()) - first});
        ++cell.placed;
    }
    if (!cell.vao) {
        g.GenVertexArrays(1, &cell.vao);
        g.BindVertexArray(cell.vao);
        g.GenBuffers(1, &cell.vbo);
        g.BindBuffer(GL_ARRAY_BUFFER, cell.vbo);
        MeshAttributes(g);
        g.GenBuffers(1, &cell.ibo);
        g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, cell.ibo);
    } else {
        g.BindVertexArray(cell.vao);
        g.BindBuffer(GL_ARRAY_BUFFER, cell.vbo);
    }
    g.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed.size() * sizeof(MeshVertex)), packed.data(),
                 GL_STATIC_DRAW);
    // Most cells hold far fewer than 65 536 vertices: their indices take half the room.
    if (packed.size() <= 0xffff) {
        const std::vector<uint16_t> shorts(s.meshIndices.begin(), s.meshIndices.end());
        g.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(shorts.size() * sizeof(uint16_t)), shorts.data(),
                     GL_STATIC_DRAW);
        cell.indexType = GL_UNSIGNED_SHORT;
        cell.indexSize = sizeof(uint16_t);
    } else {
        g.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(s.meshIndices.size() * sizeof(uint32_t)),
                     s.meshIndices.data(), GL_STATIC_DRAW);
        cell.indexType = GL_UNSIGNED_INT;
        cell.indexSize = sizeof(uint32_t);
    }
    g.BindVertexArray(0);
    cell.indexCount = GLsizei(s.meshIndices.size());
    cell.built = cell.content;
    cell.band = band;
}

void GlRenderer::SortByDistance(const Vector3& eye) {
    Impl& s = *impl_;
    // Opaque shapes near to far with blending off (it costs a read of every covered pixel),
    // so the depth test spares the pixels they hide; see-through ones after them, far to near.
    s.opaque.clear();
    s.blended.clear();
    for (int k = 0; k < kMeshCount; ++k)
        for (const MeshInstance* in : s.batches[k]) {
            const Vector3 d(in->model[3][0] - eye.x, in->model[3][1] - eye.y, in->model[3][2] - eye.z);
            (in->color.a >= 1 ? s.opaque : s.blended).push_back({glm::dot(d, d), k, in});
        }
    std::sort(s.opaque.begin(), s.opaque.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    std::sort(s.blended.begin(), s.blended.end(), [](const auto& a, const auto& b) { return a.key > b.key; });
}

void GlRenderer::SetMeshUniforms(const glm::mat4& vp, const ViewParams& view) {
    auto& g = api_;
    const Impl& s = *impl_;
    const Vector3 toLight =
        glm::length(view.lightDirection) > 1e-6f ? -glm::normalize(view.lightDirection) : Vector3(0, 1, 0);
    const float li = view.lightIntensity;
    g.UseProgram(s.meshProgram);
    g.UniformMatrix4fv(s.uViewProj, 1, GL_FALSE, glm::value_ptr(vp));
    g.Uniform3f(s.uCamPos, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    g.Uniform3f(s.uToLight, toLight.x, toLight.y, toLight.z);
    g.Uniform3f(s.uLightColor, view.lightColor.r * li, view.lightColor.g * li, view.lightColor.b * li);
    g.Uniform3f(s.uAmbient, view.ambient.r, view.ambient.g, view.ambient.b);
    g.Uniform3f(s.uFogColor, view.fogColor.r, view.fogColor.g, view.fogColor.b);
    g.Uniform3f(s.uFog, view.fogStart, view.fogEnd, view.fog ? 1.0f : 0.0f);
}

// The opaque or the see-through shapes, placed on the CPU, as one draw (see kMeshVs).
void GlRenderer::DrawPlaced(bool blend) {
    auto& g = api_;
    Impl& s = *impl_;
    const auto& placed = blend ? s.blended : s.opaque;
    if (placed.empty()) return;
    if (blend)
        g.Enable(GL_BLEND);
    else
        g.Disable(GL_BLEND);
    s.meshVertices.clear();
    s.meshIndices.clear();
    for (const auto& p : placed)
        PlaceVertices(s.meshes[p.mesh], *p.instance, s.meshVertices, s.meshIndices);
    g.BindBuffer(GL_ARRAY_BUFFER, s.meshVbo);
    g.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.meshVertices.size() * sizeof(MeshVertex)),
                 s.meshVertices.data(), GL_STREAM_DRAW);
    g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.meshIbo);
    g.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(s.meshIndices.size() * sizeof(uint32_t)),
                 s.meshIndices.data(), GL_STREAM_DRAW);
    g.DrawElements(GL_TRIANGLES, GLsizei(s.meshIndices.size()), GL_UNSIGNED_INT, nullptr);
    lastTriangles_ += int64_t(s.meshIndices.size() / 3);
}

void GlRenderer::DrawScene(const RenderList& list) {
    auto& g = api_;
    Impl& s = *impl_;
    const ViewParams& view = list.view;
    lastInstances_ = BatchMeshes(list);
    lastTriangles_ = 0;
    lastPlaced_ = 0;
    lastParticles_ = s.particles.Sort(list.particles, view);
    if (lastInstances_ > 0 || lastParticles_ > 0) {
        const glm::mat4 vp = ViewProjection(view, list.windowWidth, list.windowHeight);
        g.Enable(GL_DEPTH_TEST);
        g.DepthFunc(GL_LEQUAL);
        g.Disable(GL_CULL_FACE);
        g.Enable(GL_BLEND);
        g.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        SetMeshUniforms(vp, view);
        lastInstances_ = CullAndPickLevels(vp, view, list.renderHeight);
        SortByDistance(view.cameraPosition);
        lastPlaced_ = int(s.opaque.size() + s.blended.size());
        g.BindVertexArray(s.meshVao);
        // Back faces are never seen on the closed shapes (planes carry both sides). The view's
        // flip of z mirrors the picture, so outward faces arrive clockwise.
        g.Enable(GL_CULL_FACE);
        g.CullFace(GL_BACK);
        g.FrontFace(GL_CW);
        DrawPlaced(false);
        // A software rasteriser starts on a frame's triangles only when they are flushed: once a
        // third of the opaque ones are in, it shades them while the rest are set up. (A tiling
        // GPU would store and reload its tiles for it: there the frame goes in whole.)
        int64_t opaque = lastTriangles_;
        for (const StaticCell* cell : s.visibleCells)
            opaque += cell->Triangles();
        bool flushed = !s.softwareRasteriser;
        for (const StaticCell* cell : s.visibleCells) {
            if (!flushed && 3 * lastTriangles_ >= opaque) {
                g.Flush();
                flushed = true;
            }
            g.BindVertexArray(cell->vao);
            if (cell->runCounts.empty())
                g.DrawElements(GL_TRIANGLES, cell->indexCount, cell->indexType, nullptr);
            else
                g.MultiDrawElements(GL_TRIANGLES, cell->runCounts.data(), cell->indexType,
                                    cell->runOffsets.data(), GLsizei(cell->runCounts.size()));
            lastTriangles_ += cell->Triangles();
        }
        g.BindVertexArray(s.meshVao);
        DrawPlaced(true);
        g.BindVertexArray(0);
        g.Disable(GL_CULL_FACE);
        // After the opaque shapes: blended, tested against their depth but not writing it.
        s.particles.Draw(g, vp, view);
        g.Disable(GL_DEPTH_TEST);
    }
}

void GlRenderer::PostProcess(const RenderList& list, GLuint output) {
    auto& g = api_;
    Impl& s = *impl_;
    const bool post = GlPostProcess::Needed(list.postProcess);
    if (post) s.post.End(g, output, list.renderWidth, list.renderHeight);
    s.sceneWidth = post ? s.post.sceneWidth() : list.renderWidth;
    s.sceneHeight = post ? s.post.sceneHeight() : list.renderHeight;
    s.sceneSamples = post ? s.post.samples() : 0;
    s.postInPlace = post && s.post.inPlace();
}

// ---- [ui] ----

namespace {

// The shader variant of a quad (see kUiFs).
int VariantOf(const UiQuad& q) {
    const bool filled = q.fill[0] > 0.5f && q.fill[1] < 1.0f;
    switch (q.kind) {
        case UiQuad::Kind::Sprite:
            return filled ? 3 : 2;
        case UiQuad::Kind::Glyph:
            return 2;
        default:
            return filled ? 1 : 0;
    }
}

// Two triangles of a quad: lower-left, lower-right, upper-right, then lower-left, upper-right,
// upper-left.
void AppendQuad(const UiQuad& q, std::vector<UiVertex>& out) {
    const float mode = q.kind == UiQuad::Kind::Sprite ? 2.0f : q.kind == UiQuad::Kind::Glyph ? 1.0f : 0.0f;
    auto emit = [&](int corner) {
        const bool right = corner == 1 || corner == 2, up = corner >= 2;
        const Color& c = up ? q.top : q.bottom;
        UiVertex v{};
        v.pos[0] = q.position[corner].x;
        v.pos[1] = q.position[corner].y;
        v.local[0] = right ? q.localMax.x : q.localMin.x;
        v.local[1] = up ? q.localMax.y : q.localMin.y;
        std::copy(q.shape, q.shape + 3, v.shape);
        v.mode = mode;
        v.uv[0] = right ? q.uvMax.x : q.uvMin.x;
        v.uv[1] = up ? q.uvMax.y : q.uvMin.y;
        v.color[0] = c.r;
        v.color[1] = c.g;
        v.color[2] = c.b;
        v.color[3] = c.a;
        std::copy(q.fill, q.fill + 4, v.fill);
        out.push_back(v);
    };
    for (int corner : {0, 1, 2, 0, 2, 3})
        emit(corner);
}

}  // namespace

// The program of a kind of quad, linked the first time one is drawn: each linked program costs
// a software driver compiled code and memory for the whole run, and a session may never show a
// filled sprite or shape. 0 when it does not build (told once; its quads are then left out).
GLuint GlRenderer::UiProgram(int variant, std::string* error) {
    auto& g = api_;
    Impl& s = *impl_;
    GLuint& program = s.uiPrograms[variant];
    if (program || s.uiProgramFailed[variant]) return program;
    const std::string fs = "#define VARIANT " + std::to_string(variant) + "\n" + kUiFs;
    std::string why;
    program = Link(g, kUiVs, fs.c_str(), &why);
    if (!program) {
        s.uiProgramFailed[variant] = true;
        if (error)
            *error = why;
        else
            Log::Error("UI shader variant " + std::to_string(variant) + ": " + why);
        return 0;
    }
    GLint current = 0;
    g.GetIntegerv(GL_CURRENT_PROGRAM, &current);
    g.UseProgram(program);
    g.Uniform1i(g.GetUniformLocation(program, "uAtlas"), 0);
    g.UseProgram(GLuint(current));
    return program;
}

// The texture a draw samples, uploading a font atlas the first time: 0 for shapes, none for a
// sprite the cache cannot make (the draw is then left out).
std::optional<GLuint> GlRenderer::TextureFor(const UiDraw& draw) {
    auto& g = api_;
    Impl& s = *impl_;
    if (draw.texture == UiDraw::Texture::Sprite) {
        const GlSpriteCache::Entry* e = s.sprites->Get(draw.sprite, *draw.spriteDef, draw.spriteScale);
        if (!e) return std::nullopt;
        return e->texture;
    }
    if (draw.texture == UiDraw::Texture::Live) {
        const GLuint live = s.live->Get(draw.sprite);
        if (!live) return std::nullopt;
        return live;
    }
    if (draw.texture != UiDraw::Texture::Glyphs) return 0;
    Font::Atlas& atlas = draw.font->AtlasFor(draw.atlasSize);
    if (!atlas.texture) {
        g.GenTextures(1, &atlas.texture);
        g.BindTexture(GL_TEXTURE_2D, atlas.texture);
        g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (s.noSwizzle) {
            std::vector<uint8_t> rgba(atlas.pixels.size() * 4);
            for (size_t i = 0; i < atlas.pixels.size(); ++i)
                std::fill_n(rgba.begin() + std::ptrdiff_t(i * 4), 4, atlas.pixels[i]);
            g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.width, atlas.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         rgba.data());
        } else {
            g.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                         atlas.pixels.data());
        }
        // The GPU holds the sheet now; a CPU copy per size would only cost memory.
        std::vector<uint8_t>().swap(atlas.pixels);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Coverage in every channel: the textured UI program draws it as a premultiplied sprite.
        if (!s.noSwizzle)
            for (GLenum channel :
                 {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
                g.TexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        s.atlasTextures.push_back(atlas.texture);
    }
    return atlas.texture;
}

// Runs of quads that share a program and a texture become one draw each.
void GlRenderer::BatchUi(const RenderList& list, UiPick pick) {
    Impl& s = *impl_;
    s.uiVertices.clear();
    s.uiBatches.clear();
    for (size_t d = 0; d < list.ui.size(); ++d) {
        if (pick != UiPick::All && (s.uiLive[d] != 0) != (pick == UiPick::Live)) continue;
        const UiDraw& draw = list.ui[d];
        const std::optional<GLuint> texture = TextureFor(draw);
        if (!texture) continue;
        const GLuint tex = *texture;
        const GLint first = GLint(s.uiVertices.size());
        // Shapes sample nothing, so they join whatever texture the batch has.
        if (s.uiBatches.empty() || (tex && s.uiBatches.back().texture && s.uiBatches.back().texture != tex))
            s.uiBatches.push_back({tex, first, 0, 0});
        else if (tex)
            s.uiBatches.back().texture = tex;
        for (uint32_t i = draw.firstQuad; i < draw.firstQuad + draw.quadCount; ++i) {
            const UiQuad& q = list.uiQuads[i];
            const int variant = VariantOf(q);
            Impl::UiBatch& batch = s.uiBatches.back();
            if (batch.variant != variant) {
                if (batch.count > 0)
                    s.uiBatches.push_back({batch.texture, GLint(s.uiVertices.size()), 0, variant});
                else
                    batch.variant = variant;
            }
            AppendQuad(q, s.uiVertices);
            s.uiBatches.back().count += 6;
        }
    }
}

namespace {

constexpr uint32_t kMinLayerQuads = 16;  // fewer unchanged quads are drawn live: a layer would not pay
// While the layer stays valid, it is drawn again to take in settled draws only when they hold at
// least this many more quads.
constexpr uint32_t kMaxSettledLiveQuads = 48;

uint64_t HashUiDraw(const RenderList& list, const UiDraw& d) {
    uint64_t h = Mix(uint64_t(d.texture), std::hash<std::string>{}(d.sprite));
    // A live image (a video's frame) changes under the same name: its version is part of it.
    if (d.texture == UiDraw::Texture::Live)
        if (const LiveImages::Entry* e = LiveImages::Shared().Find(d.sprite)) h = Mix(h, e->version);
    h = Mix(h, uint64_t(reinterpret_cast<uintptr_t>(d.spriteDef)));
    h = Mix(h, uint64_t(reinterpret_cast<uintptr_t>(d.font)) ^ uint64_t(d.atlasSize) << 48);
    h = Mix(h, uint64_t(Bits(d.spriteScale.x)) << 32 | Bits(d.spriteScale.y));
    h = Mix(h, d.quadCount);
    for (uint32_t i = d.firstQuad; i < d.firstQuad + d.quadCount && i < list.uiQuads.size(); ++i) {
        const UiQuad& q = list.uiQuads[i];
        const float f[] = {q.position[0].x, q.position[0].y, q.position[1].x, q.position[1].y,
                           q.position[2].x, q.position[2].y, q.position[3].x, q.position[3].y,
                           q.localMin.x,    q.localMin.y,    q.localMax.x,    q.localMax.y,
                           q.uvMin.x,       q.uvMin.y,       q.uvMax.x,       q.uvMax.y,
                           q.shape[0],      q.shape[1],      q.shape[2],      q.fill[0],
                           q.fill[1],       q.fill[2],       q.fill[3],       q.bottom.r,
                           q.bottom.g,      q.bottom.b,      q.bottom.a,      q.top.r,
                           q.top.g,         q.top.b,         q.top.a,         float(q.kind)};
        for (size_t k = 0; k + 1 < std::size(f); k += 2)
            h = Mix(h, uint64_t(Bits(f[k])) << 32 | Bits(f[k + 1]));
    }
    return h;
}

struct NdcBox {
    float x0 = 2, y0 = 2, x1 = -2, y1 = -2;
    bool Overlaps(const NdcBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    void Add(const NdcBox& o) {
        x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0), x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
    }
};

NdcBox BoxOf(const RenderList& list, const UiDraw& d) {
    NdcBox b;
    for (uint32_t i = d.firstQuad; i < d.firstQuad + d.quadCount && i < list.uiQuads.size(); ++i)
        for (const Vector2& p : list.uiQuads[i].position)
            b.Add({p.x, p.y, p.x, p.y});
    return b;
}

// In pixels, a pixel wider each way for the edges' smoothing.
std::array<int, 4> PixelRect(const NdcBox& b, const RenderList& list) {
    const float w = float(list.renderWidth), h = float(list.renderHeight);
    return {std::max(0, int(std::floor((b.x0 + 1) * 0.5f * w)) - 1),
            std::max(0, int(std::floor((b.y0 + 1) * 0.5f * h)) - 1),
            std::min(list.renderWidth, int(std::ceil((b.x1 + 1) * 0.5f * w)) + 1),
            std::min(list.renderHeight, int(std::ceil((b.y1 + 1) * 0.5f * h)) + 1)};
}

int64_t Area(const std::array<int, 4>& r) {
    return int64_t(std::max(0, r[2] - r[0])) * std::max(0, r[3] - r[1]);
}

std::array<int, 4> Union(const std::array<int, 4>& a, const std::array<int, 4>& b) {
    return {std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[2], b[2]), std::max(a[3], b[3])};
}

// A draw of its own costs about as much as this many pixels: closer rectangles go as one.
constexpr int64_t kRectSlack = 48 * 48;
constexpr size_t kMaxLayerRects = 12;

// Joins the rectangles until none overlaps another, neighbours whose union adds little area go
// together, and there are at most kMaxLayerRects (the pair whose union adds least goes first).
void MergeRects(std::vector<std::array<int, 4>>& rects) {
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size();) {
                const std::array<int, 4> u = Union(rects[i], rects[j]);
                const bool overlap = rects[i][0] < rects[j][2] && rects[j][0] < rects[i][2] &&
                                     rects[i][1] < rects[j][3] && rects[j][1] < rects[i][3];
                if (overlap || Area(u) <= Area(rects[i]) + Area(rects[j]) + kRectSlack) {
                    rects[i] = u;
                    rects.erase(rects.begin() + std::ptrdiff_t(j));
                    merged = true;
                    j = i + 1;  // the grown one may now reach those passed over
                } else {
                    ++j;
                }
            }
        if (!merged && rects.size() > kMaxLayerRects) {
            size_t bi = 0, bj = 1;
            int64_t best = std::numeric_limits<int64_t>::max();
            for (size_t i = 0; i < rects.size(); ++i)
                for (size_t j = i + 1; j < rects.size(); ++j) {
                    const int64_t added = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                    if (added < best) best = added, bi = i, bj = j;
                }
            rects[bi] = Union(rects[bi], rects[bj]);
            rects.erase(rects.begin() + std::ptrdiff_t(bj));
            merged = true;
        }
    }
}

}  // namespace

// Splits the UI into the draws unchanged since the last frame, which go to the cached layer,
// and those drawn live: the changed ones and any unchanged one over a live one drawn before it
// (the layer goes under every live draw). False when too little stays the same to pay.
bool GlRenderer::PlanUiLayer(const RenderList& list) {
    Impl& s = *impl_;
    const size_t n = list.ui.size();
    s.uiHashes.resize(n);
    s.uiSettled.resize(n);
    std::vector<NdcBox> boxes(n);
    for (size_t d = 0; d < n; ++d) {
        const uint64_t h = HashUiDraw(list, list.ui[d]);
        s.uiHashes[d] = h;
        boxes[d] = BoxOf(list, list.ui[d]);
        const auto seen = std::lower_bound(s.uiAges.begin(), s.uiAges.end(), std::pair{h, 0});
        const int age = seen != s.uiAges.end() && seen->first == h ? seen->second + 1 : 1;
        s.nextUiAges.emplace_back(h, std::min(age, kUiSettleFrames));
        // Settled: what changes every few frames (a counter, a moving marker) stays live rather
        // than have the layer drawn again each time it holds still for a frame.
        s.uiSettled[d] = age >= kUiSettleFrames;
    }
    std::sort(s.nextUiAges.begin(), s.nextUiAges.end());
    s.uiAges.swap(s.nextUiAges);
    s.nextUiAges.clear();
    // A sprite registered again is rasterised again: the layer too.
    const uint64_t tail = Mix(SpriteLibrary::Shared().revision(),
                              uint64_t(list.renderWidth) << 32 | uint32_t(list.renderHeight));
    // The draws `candidate` allows into the layer, but for those over a live one drawn before them
    // (the layer goes under every live draw); their signature and quads.
    struct Plan {
        uint64_t signature = 0;
        uint32_t cachedQuads = 0;
    };
    auto plan = [&](auto&& candidate) {
        Plan p;
        s.uiLive.assign(n, 1);
        s.layerRects.clear();
        std::vector<NdcBox> live;
        for (size_t d = 0; d < n; ++d) {
            const NdcBox& box = boxes[d];
            if (candidate(d) &&
                std::none_of(live.begin(), live.end(), [&](const NdcBox& b) { return b.Overlaps(box); })) {
                s.uiLive[d] = 0;
                p.signature = Mix(p.signature, s.uiHashes[d]);
                p.cachedQuads += list.ui[d].quadCount;
                if (const std::array<int, 4> r = PixelRect(box, list); Area(r) > 0) s.layerRects.push_back(r);
            } else {
                live.push_back(box);
            }
        }
        p.signature = Mix(p.signature, tail);
        return p;
    };
    const auto settled = [&](size_t d) { return s.uiSettled[d] != 0; };
    const Plan fresh = plan(settled);
    // The layer as it is, while all it holds stays the same, though more may have settled since:
    // a few settled draws drawn live cost less than drawing the layer again.
    if (s.layerSignature != 0) {
        const Plan keep = plan([&](size_t d) {
            return std::binary_search(s.layerHashes.begin(), s.layerHashes.end(), s.uiHashes[d]);
        });
        if (keep.signature == s.layerSignature &&
            fresh.cachedQuads < keep.cachedQuads + kMaxSettledLiveQuads) {
            s.plannedSignature = keep.signature;
            s.layerRects = s.builtRects;  // the same draws: the rectangles they were joined into
            return true;
        }
        plan(settled);
    }
    if (fresh.cachedQuads < kMinLayerQuads) {
        s.uiLive.assign(n, 1);
        s.layerRects.clear();
        return false;
    }
    s.plannedSignature = fresh.signature;
    if (s.plannedSignature == s.layerSignature)
        s.layerRects = s.builtRects;
    else
        MergeRects(s.layerRects);
    return true;
}

// The cached draws into the layer, premultiplied: the UI's blending onto a clear target yields
// exactly what compositing with (one, one minus alpha) needs.
void GlRenderer::RenderUiLayer(const RenderList& list) {
    auto& g = api_;
    Impl& s = *impl_;
    const int w = list.renderWidth, h = list.renderHeight;
    if (!s.layerFbo || s.layerWidth != w || s.layerHeight != h) {
        if (!s.layerFbo) {
            g.GenFramebuffers(1, &s.layerFbo);
            g.GenTextures(1, &s.layerTex);
        }
        gl::ColorTexture(g, s.layerTex, w, h, GL_NEAREST);
        g.BindFramebuffer(GL_FRAMEBUFFER, s.layerFbo);
        g.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.layerTex, 0);
        s.layerWidth = w;
        s.layerHeight = h;
    }
    g.BindFramebuffer(GL_FRAMEBUFFER, s.layerFbo);
    g.Viewport(0, 0, w, h);
    g.ClearColor(0, 0, 0, 0);
    g.Clear(GL_COLOR_BUFFER_BIT);
    BatchUi(list, UiPick::Cached);
    DrawUiBatches();
    s.layerSignature = s.plannedSignature;
    s.builtRects = s.layerRects;
    ++s.layerBuilds;
    s.layerHashes.clear();
    for (size_t d = 0; d < list.ui.size(); ++d)
        if (!s.uiLive[d]) s.layerHashes.push_back(s.uiHashes[d]);
    std::sort(s.layerHashes.begin(), s.layerHashes.end());
}

void GlRenderer::CompositeUiLayer() {
    auto& g = api_;
    Impl& s = *impl_;
    g.Disable(GL_DEPTH_TEST);
    g.Enable(GL_BLEND);
    g.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    g.Enable(GL_SCISSOR_TEST);
    g.UseProgram(s.layerProgram);
    g.ActiveTexture(GL_TEXTURE0);
    g.BindTexture(GL_TEXTURE_2D, s.layerTex);
    g.BindVertexArray(s.layerVao);
    // Only where the layer holds something: most of a frame in play is the scene alone.
    for (const std::array<int, 4>& r : s.layerRects) {
        g.Scissor(r[0], r[1], r[2] - r[0], r[3] - r[1]);
        g.DrawArrays(GL_TRIANGLES, 0, 3);
        s.layerPixels += Area(r);
    }
    g.BindVertexArray(0);
    g.Disable(GL_SCISSOR_TEST);
}

// Before the frame's target is bound: a software driver finishes what it has drawn into one
// target whenever another is bound, so the layer drawn amid the frame would cost a switch more.
void GlRenderer::PrepareUi(const RenderList& list) {
    Impl& s = *impl_;
    s.layerPixels = 0;
    s.uiLayered = PlanUiLayer(list);
    if (s.uiLayered && s.layerSignature != s.plannedSignature) RenderUiLayer(list);
}

void GlRenderer::DrawUi() {
    if (impl_->uiLayered) CompositeUiLayer();
    DrawUiBatches();
}

void GlRenderer::DrawUiBatches() {
    auto& g = api_;
    Impl& s = *impl_;
    if (!s.uiVertices.empty()) {
        g.Disable(GL_DEPTH_TEST);
        g.Enable(GL_BLEND);
        g.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        g.ActiveTexture(GL_TEXTURE0);
        g.BindVertexArray(s.uiVao);
        g.BindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
        g.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.uiVertices.size() * sizeof(UiVertex)), s.uiVertices.data(),
                     GL_STREAM_DRAW);
        int bound = -1;
        for (const auto& b : s.uiBatches) {
            if (!b.count) continue;
            const GLuint program = UiProgram(b.variant);
            if (!program) continue;
            if (b.variant != bound) g.UseProgram(program);
            bound = b.variant;
            g.BindTexture(GL_TEXTURE_2D, b.texture ? b.texture : s.whiteTex);
            g.DrawArrays(GL_TRIANGLES, b.first, b.count);
        }
    }
    g.BindVertexArray(0);
}

// ---- [present] ----

void GlRenderer::Present(const RenderList& list) {
    auto& g = api_;
    Impl& s = *impl_;
    const int rw = list.renderWidth, rh = list.renderHeight;
    s.lastWidth = rw;
    s.lastHeight = rh;
    if (s.direct) return;
    // Onto the window, scaled when the render resolution differs; letterboxed, between black bars.
    const int ww = list.windowWidth, wh = list.windowHeight;
    const int x = list.letterboxed() ? list.frameX : 0, y = list.letterboxed() ? list.frameY : 0;
    g.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (list.letterboxed()) {
        g.Disable(GL_SCISSOR_TEST);
        g.Viewport(0, 0, list.drawableWidth, list.drawableHeight);
        g.ClearColor(0, 0, 0, 1);
        g.Clear(GL_COLOR_BUFFER_BIT);
    }
    if (s.drawPresent) {
        // The frame's texture over its band, bilinear where scaled as the blit filters it; at
        // the same size each pixel reads its own texel.
        g.BindFramebuffer(GL_FRAMEBUFFER, 0);
        g.Viewport(x, y, ww, wh);
        g.Disable(GL_SCISSOR_TEST);
        g.Disable(GL_DEPTH_TEST);
        g.Disable(GL_BLEND);
        g.UseProgram(s.presentProgram);
        g.ActiveTexture(GL_TEXTURE0);
        g.BindTexture(GL_TEXTURE_2D, s.colorTex);
        g.BindVertexArray(s.layerVao);
        g.DrawArrays(GL_TRIANGLES, 0, 3);
        g.BindVertexArray(0);
        return;
    }
    g.BindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    g.BlitFramebuffer(0, 0, rw, rh, x, y, x + ww, y + wh, GL_COLOR_BUFFER_BIT,
                      rw == ww && rh == wh ? GL_NEAREST : GL_LINEAR);
    g.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// ---- [read] ----

int64_t GlRenderer::lastUiLayerPixels() const {
    return impl_->layerPixels;
}
int GlRenderer::uiLayerBuilds() const {
    return impl_->layerBuilds;
}
int GlRenderer::cellPlacements() const {
    return impl_->cellPlacements;
}
int GlRenderer::lastSceneWidth() const {
    return impl_->sceneWidth;
}
int GlRenderer::lastSceneHeight() const {
    return impl_->sceneHeight;
}
int GlRenderer::lastSceneSamples() const {
    return impl_->sceneSamples;
}
bool GlRenderer::lastPostInPlace() const {
    return impl_->postInPlace;
}

PixelImage GlRenderer::ReadPixels() const {
    PixelImage img;
    if (!impl_->lastWidth) return img;
    img.width = impl_->lastWidth;
    img.height = impl_->lastHeight;
    img.rgba.resize(size_t(img.width) * img.height * 4);
    api_.BindFramebuffer(GL_READ_FRAMEBUFFER, impl_->direct ? 0 : impl_->fbo);
    api_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    api_.ReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    api_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return img;
}

PixelImage GlRenderer::Capture(World& world, int width, int height) {
    // The screen of the clip for one draw: the view's shape and the UI's scale follow it.
    Screen& screen = world.screen();
    const Screen saved = screen;
    screen.width = screen.renderWidth = width;
    screen.height = screen.renderHeight = height;
    const bool direct = directToWindow;
    directToWindow = false;
    // The scene alone: what the screen lays over it belongs to the game, not to the clip.
    Impl& s = *impl_;
    s.builder->Build(world, viewSource ? viewSource(world) : ViewParams::Default(world), s.list);
    s.list.ui.clear();
    Draw(s.list);
    PixelImage img = ReadPixels();
    directToWindow = direct;
    screen.width = saved.width;
    screen.height = saved.height;
    screen.renderWidth = saved.renderWidth;
    screen.renderHeight = saved.renderHeight;
    return img;
}

bool GlRenderer::Screenshot(const std::string& path) {
    const PixelImage img = ReadPixels();
    if (img.rgba.empty()) return false;
    // PNG rows run top first.
    std::vector<uint8_t> flipped(img.rgba.size());
    const size_t row = size_t(img.width) * 4;
    for (int y = 0; y < img.height; ++y)
        std::copy_n(&img.rgba[size_t(img.height - 1 - y) * row], row, &flipped[size_t(y) * row]);
    return stbi_write_png(path.c_str(), img.width, img.height, 4, flipped.data(), int(row)) != 0;
}

}  // namespace engine
