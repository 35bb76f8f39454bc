#include "engine/render/GlRenderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Font.h"
#include "engine/render/GlLiveImageCache.h"
#include "engine/render/GlParticles.h"
#include "engine/render/GlPostProcess.h"
#include "engine/render/GlShader.h"
#include "engine/render/GlSpriteCache.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITree.h"

namespace engine {

namespace {

constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Bare colliders show in a neutral stone grey.
constexpr Color kColliderColour{0.6f, 0.6f, 0.57f, 1};
constexpr int kPrimitiveCount = 6;
// Rounder shapes also come coarser, for instances that cover few pixels: two more levels each of
// the sphere, the cylinder and the cone after the primitives' own slots.
constexpr int kLodLevels = 3;
constexpr int kMeshCount = kPrimitiveCount + 3 * (kLodLevels - 1);
constexpr int kUiVariants = 5;  // the UI fragment shader's kinds of quad, see kUiFs

// Shapes come already placed in the world: a software GL pays a set-up per instance that costs
// more than moving their few vertices on the CPU, so the frame's shapes are merged into one draw.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aEmission;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vEmission;
void main() {
    vWorld = aPos;
    vNormal = aNormal;
    vColor = aColor;
    vEmission = aEmission;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kMeshFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vEmission;
uniform vec3 uCamPos;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toCam = uCamPos - vWorld;
    // Planes and open shapes are lit on the side the camera sees.
    if (dot(n, toCam) < 0.0) n = -n;
    vec3 c = vColor.rgb * (uAmbient + uLightColor * max(dot(n, uToLight), 0.0));
    c = mix(c, vColor.rgb, vEmission);
    if (uFog.z > 0.5) {
        float f = clamp((uFog.y - length(toCam)) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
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

// One program per kind of quad (VARIANT: 0 shape, 1 filled shape, 2 glyph, 3 sprite, 4 filled
// sprite): a software rasteriser runs every branch of a shader for every pixel.
void main() {
    float a = vColor.a;
    vec3 rgb = vColor.rgb;
#if VARIANT >= 3
    // Sprite textures are premultiplied so their filtered edges keep their colour.
    vec4 t = texture(uAtlas, vUv);
    a *= t.a;
    rgb *= t.rgb / max(t.a, 1e-4);
#elif VARIANT == 2
    a *= texture(uAtlas, vUv).r;
#else
    vec2 q = abs(vLocal) - vShape.xy + vec2(vShape.z);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    a *= clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
#endif
#if VARIANT == 1 || VARIANT == 4
    if (!InFill((vLocal + vShape.xy) / max(2.0 * vShape.xy, vec2(1e-4)))) discard;
#endif
    if (a <= 0.0) discard;
    fragColor = vec4(rgb, a);
}
)";

struct MeshData {
    std::vector<float> vertices;  // position, normal
    std::vector<uint32_t> indices;
    void Add(Vector3 p, Vector3 n) { vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z}); }
    uint32_t count() const { return uint32_t(vertices.size() / 6); }
    Vector3 Position(uint32_t i) const { return {vertices[i * 6], vertices[i * 6 + 1], vertices[i * 6 + 2]}; }
    Vector3 Normal(uint32_t i) const {
        return {vertices[i * 6 + 3], vertices[i * 6 + 4], vertices[i * 6 + 5]};
    }
    // Turns every triangle to wind counter-clockwise seen from where its normals point, so back
    // faces can be culled whichever order a builder wrote them in.
    void WindOutward() {
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const Vector3 a = Position(indices[t]), b = Position(indices[t + 1]),
                          c = Position(indices[t + 2]);
            const Vector3 n = Normal(indices[t]) + Normal(indices[t + 1]) + Normal(indices[t + 2]);
            if (glm::dot(glm::cross(b - a, c - a), n) < 0) std::swap(indices[t + 1], indices[t + 2]);
        }
    }
    // Adds every triangle again the other way round: seen from both sides.
    void TwoSided() {
        const size_t n = indices.size();
        for (size_t t = 0; t + 2 < n; t += 3)
            indices.insert(indices.end(), {indices[t], indices[t + 2], indices[t + 1]});
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }
};

constexpr int kSlices = 24;
constexpr int kLodSlices[kLodLevels] = {kSlices, 14, 8};
constexpr int kLodStacks[kLodLevels] = {16, 9, 5};

MeshData MakeBox() {
    MeshData m;
    const std::array<Vector3, 6> normals{Vector3(1, 0, 0),  Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                         Vector3(0, -1, 0), Vector3(0, 0, 1),  Vector3(0, 0, -1)};
    for (const Vector3& n : normals) {
        const Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = glm::cross(n, u);
        const uint32_t base = m.count();
        m.Add(0.5f * (n - u - v), n);
        m.Add(0.5f * (n + u - v), n);
        m.Add(0.5f * (n + u + v), n);
        m.Add(0.5f * (n - u + v), n);
        m.Quad(base, base + 1, base + 2, base + 3);
    }
    return m;
}

MeshData MakeSphere(int stacks = kLodStacks[0], int slices = kLodSlices[0]) {
    MeshData m;
    for (int i = 0; i <= stacks; ++i) {
        const float phi = math::PI * float(i) / stacks;
        for (int j = 0; j <= slices; ++j) {
            const float theta = 2 * math::PI * float(j) / slices;
            const Vector3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            m.Add(0.5f * n, n);
        }
    }
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            const uint32_t a = i * (slices + 1) + j, b = a + slices + 1;
            m.Quad(a, a + 1, b + 1, b);
        }
    return m;
}

void AddCap(MeshData& m, float y, Vector3 n, int slices) {
    const uint32_t centre = m.count();
    m.Add({0, y, 0}, n);
    for (int j = 0; j <= slices; ++j) {
        const float t = 2 * math::PI * float(j) / slices;
        m.Add({0.5f * std::cos(t), y, 0.5f * std::sin(t)}, n);
    }
    for (int j = 0; j < slices; ++j)
        m.indices.insert(m.indices.end(), {centre, centre + 1 + j, centre + 2 + j});
}

MeshData MakeCylinder(int slices = kSlices) {
    MeshData m;
    for (int j = 0; j <= slices; ++j) {
        const float t = 2 * math::PI * float(j) / slices;
        const Vector3 n(std::cos(t), 0, std::sin(t));
        m.Add({0.5f * n.x, -0.5f, 0.5f * n.z}, n);
        m.Add({0.5f * n.x, 0.5f, 0.5f * n.z}, n);
    }
    for (uint32_t j = 0; j < uint32_t(slices); ++j)
        m.Quad(2 * j, 2 * j + 2, 2 * j + 3, 2 * j + 1);
    AddCap(m, 0.5f, {0, 1, 0}, slices);
    AddCap(m, -0.5f, {0, -1, 0}, slices);
    return m;
}

MeshData MakeCone(int slices = kSlices) {
    MeshData m;
    for (int j = 0; j < slices; ++j) {
        const float t0 = 2 * math::PI * float(j) / slices, t1 = 2 * math::PI * float(j + 1) / slices;
        const float tm = 0.5f * (t0 + t1);
        // Height 1 over radius 0.5: the side leans by atan(0.5).
        auto normal = [](float t) { return glm::normalize(Vector3(std::cos(t), 0.5f, std::sin(t))); };
        const uint32_t base = m.count();
        m.Add({0.5f * std::cos(t0), -0.5f, 0.5f * std::sin(t0)}, normal(t0));
        m.Add({0.5f * std::cos(t1), -0.5f, 0.5f * std::sin(t1)}, normal(t1));
        m.Add({0, 0.5f, 0}, normal(tm));
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    }
    AddCap(m, -0.5f, {0, -1, 0}, slices);
    return m;
}

MeshData MakePlane() {
    MeshData m;
    const Vector3 n(0, 1, 0);
    m.Add({-0.5f, 0, -0.5f}, n);
    m.Add({0.5f, 0, -0.5f}, n);
    m.Add({0.5f, 0, 0.5f}, n);
    m.Add({-0.5f, 0, 0.5f}, n);
    m.Quad(0, 1, 2, 3);
    return m;
}

constexpr int kMeshVertexFloats = 11;  // position, normal, colour, emission

// One shape: model matrix, normal matrix, colour, its own light.
struct Instance {
    float model[16];
    float normal[9];
    float color[4];
    float emission;
};

struct UiVertex {
    float pos[2];
    float local[2];
    float shape[3];
    float mode;
    float uv[2];
    float color[4];
    float fill[4];
};

// Drops the rich-text tags Unity labels may carry; the look of the tags is not drawn.
std::string StripTags(const std::string& s) {
    static const char* kTags[] = {"b", "/b", "i", "/i", "color", "/color", "size", "/size"};
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            const size_t close = s.find('>', i);
            if (close != std::string::npos) {
                std::string name = s.substr(i + 1, close - i - 1);
                name = name.substr(0, name.find('='));
                if (std::find(std::begin(kTags), std::end(kTags), name) != std::end(kTags)) {
                    i = close;
                    continue;
                }
            }
        }
        out += s[i];
    }
    return out;
}

struct Line {
    std::vector<uint32_t> cps;
    float width = 0;
};

std::vector<Line> LayoutLines(const Font& font, const std::vector<uint32_t>& cps, float size, float maxWidth,
                              bool wrap) {
    std::vector<Line> lines(1);
    const float space = font.Advance(' ') * size;
    auto flushWord = [&](std::vector<uint32_t>& word, float wordWidth) {
        Line& line = lines.back();
        if (wrap && !line.cps.empty() && line.width + space + wordWidth > maxWidth + 0.01f) {
            lines.push_back({});
        } else if (!line.cps.empty()) {
            line.cps.push_back(' ');
            line.width += space;
        }
        lines.back().cps.insert(lines.back().cps.end(), word.begin(), word.end());
        lines.back().width += wordWidth;
        word.clear();
    };
    std::vector<uint32_t> word;
    float wordWidth = 0;
    bool pendingSpace = false;
    for (uint32_t cp : cps) {
        if (cp == '\r') continue;
        if (cp == '\n') {
            if (!word.empty() || pendingSpace) flushWord(word, wordWidth);
            wordWidth = 0;
            pendingSpace = false;
            lines.push_back({});
        } else if (cp == ' ') {
            if (!word.empty()) flushWord(word, wordWidth);
            wordWidth = 0;
            pendingSpace = true;
        } else {
            word.push_back(cp);
            wordWidth += font.Advance(cp) * size;
        }
    }
    if (!word.empty()) flushWord(word, wordWidth);
    return lines;
}

}  // namespace

struct GlRenderer::Impl {
    GLuint meshProgram = 0;
    std::array<GLuint, kUiVariants> uiPrograms{};
    GLint uViewProj = -1, uCamPos = -1, uToLight = -1, uLightColor = -1, uAmbient = -1, uFogColor = -1,
          uFog = -1;
    std::array<MeshData, kMeshCount> meshes;  // unit primitives, position and normal per vertex
    GLuint meshVao = 0, meshVbo = 0, meshIbo = 0;
    std::vector<float> meshVertices;  // the frame's shapes in world space: position, normal, colour
    std::vector<uint32_t> meshIndices;
    struct Placed {
        float key;  // squared distance from the camera
        int mesh;
        const Instance* instance;
    };
    std::vector<Placed> opaque, blended;
    std::array<std::vector<Instance>, kMeshCount> batches;
    GLuint uiVao = 0, uiVbo = 0;
    std::vector<UiVertex> uiVertices;
    struct UiBatch {
        GLuint texture;
        GLint first;
        GLsizei count;
        int variant;
    };
    std::vector<UiBatch> uiBatches;
    GLuint fbo = 0, colorTex = 0, depthRb = 0;
    GlPostProcess post;
    GlParticles particles;
    int sceneWidth = 0, sceneHeight = 0, sceneSamples = 0;  // the last 3D pass
    int fbWidth = 0, fbHeight = 0;
    bool direct = false;                // the last frame went straight to the window
    int lastWidth = 0, lastHeight = 0;  // its size
    GLuint whiteTex = 0;
    std::unique_ptr<Font> regular, bold;
    bool fontWarned = false;
    std::unique_ptr<GlSpriteCache> sprites;
    std::unique_ptr<GlLiveImageCache> live;
};

GlRenderer::GlRenderer(const gl::Api& api) : api_(api), impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
    if (!impl_) return;
    auto& g = api_;
    {
        g.DeleteBuffers(1, &impl_->meshVbo);
        g.DeleteBuffers(1, &impl_->meshIbo);
        g.DeleteVertexArrays(1, &impl_->meshVao);
    }
    g.DeleteBuffers(1, &impl_->uiVbo);
    g.DeleteVertexArrays(1, &impl_->uiVao);
    for (Font* f : {impl_->regular.get(), impl_->bold.get()})
        if (f)
            for (auto& [size, atlas] : f->atlases())
                g.DeleteTextures(1, &atlas.texture);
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

namespace {
// Shared with the other GL passes.
constexpr auto Link = gl::LinkProgram;
constexpr auto Attrib = gl::FloatAttrib;

void ToArray(const glm::mat4& m, float* out) {
    const float* p = glm::value_ptr(m);
    std::copy(p, p + 16, out);
}
}  // namespace

bool GlRenderer::Init(std::string* error) {
    auto& g = api_;
    Impl& s = *impl_;
    s.meshProgram = Link(g, kMeshVs, kMeshFs, error);
    if (!s.meshProgram) return false;
    for (int v = 0; v < kUiVariants; ++v) {
        const std::string fs = "#define VARIANT " + std::to_string(v) + "\n" + kUiFs;
        s.uiPrograms[v] = Link(g, kUiVs, fs.c_str(), error);
        if (!s.uiPrograms[v]) return false;
        g.UseProgram(s.uiPrograms[v]);
        g.Uniform1i(g.GetUniformLocation(s.uiPrograms[v], "uAtlas"), 0);
    }
    g.UseProgram(0);
    s.uViewProj = g.GetUniformLocation(s.meshProgram, "uViewProj");
    s.uCamPos = g.GetUniformLocation(s.meshProgram, "uCamPos");
    s.uToLight = g.GetUniformLocation(s.meshProgram, "uToLight");
    s.uLightColor = g.GetUniformLocation(s.meshProgram, "uLightColor");
    s.uAmbient = g.GetUniformLocation(s.meshProgram, "uAmbient");
    s.uFogColor = g.GetUniformLocation(s.meshProgram, "uFogColor");
    s.uFog = g.GetUniformLocation(s.meshProgram, "uFog");

    s.meshes = {
        MakeBox(),
        MakeSphere(),
        MakeCylinder(),
        MakeCone(),
        MeshData{},  // capsules are drawn as a cylinder between two spheres
        MakePlane(),
        MakeSphere(kLodStacks[1], kLodSlices[1]),
        MakeCylinder(kLodSlices[1]),
        MakeCone(kLodSlices[1]),
        MakeSphere(kLodStacks[2], kLodSlices[2]),
        MakeCylinder(kLodSlices[2]),
        MakeCone(kLodSlices[2]),
    };
    for (int k = 0; k < kMeshCount; ++k)
        if (k == int(MeshRenderer::Primitive::Plane))
            s.meshes[k].TwoSided();
        else
            s.meshes[k].WindOutward();
    g.GenVertexArrays(1, &s.meshVao);
    g.BindVertexArray(s.meshVao);
    g.GenBuffers(1, &s.meshVbo);
    g.BindBuffer(GL_ARRAY_BUFFER, s.meshVbo);
    Attrib(g, 0, 3, kMeshVertexFloats * sizeof(float), 0, false);
    Attrib(g, 1, 3, kMeshVertexFloats * sizeof(float), 3, false);
    Attrib(g, 2, 4, kMeshVertexFloats * sizeof(float), 6, false);
    Attrib(g, 3, 1, kMeshVertexFloats * sizeof(float), 10, false);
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
    s.live = std::make_unique<GlLiveImageCache>(g, LiveImages::Shared());
    std::string fontError;
    s.regular = Font::Load(kFontRegular, &fontError);
    s.bold = Font::Load(kFontBold, &fontError);
    if (!s.bold) s.bold = Font::Load(kFontRegular, nullptr);
    if (!s.regular) Log::Warning("text will not be drawn: " + fontError);
    if (!s.particles.Init(g, error) || !s.post.Init(g, error)) return false;
    return true;
}

namespace {

// Appends the unit primitive under `m` to a batch; degenerate (zero-scale) shapes are skipped.
void Push(std::vector<Instance>& batch, const glm::mat4& m, const Color& c, float emission = 0) {
    const glm::mat3 m3(m);
    if (std::abs(glm::determinant(m3)) < 1e-12f) return;
    Instance in;
    ToArray(m, in.model);
    const glm::mat3 n = glm::inverseTranspose(m3);
    const float* p = glm::value_ptr(n);
    std::copy(p, p + 9, in.normal);
    in.color[0] = c.r;
    in.color[1] = c.g;
    in.color[2] = c.b;
    in.color[3] = c.a;
    in.emission = std::clamp(std::isfinite(emission) ? emission : 0.0f, 0.0f, 1.0f);
    batch.push_back(in);
}

using Batches = std::array<std::vector<Instance>, kMeshCount>;
constexpr int kBox = int(MeshRenderer::Primitive::Box), kSphere = int(MeshRenderer::Primitive::Sphere),
              kCylinder = int(MeshRenderer::Primitive::Cylinder);

// A capsule along the y of `base`: a cylinder body between two spheres.
void PushCapsule(Batches& b, const glm::mat4& base, float radius, float height, const Color& c,
                 float emission = 0) {
    height = std::max(height, 2 * radius);
    const float body = height - 2 * radius;
    if (body > 1e-4f)
        Push(b[kCylinder], glm::scale(base, Vector3(2 * radius, body, 2 * radius)), c, emission);
    for (float end : {-0.5f * body, 0.5f * body})
        Push(b[kSphere], glm::scale(glm::translate(base, Vector3(0, end, 0)), Vector3(2 * radius)), c,
             emission);
}

glm::mat4 Pose(const Vector3& position, const Quaternion& rotation) {
    return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
}

void CollectColliders(GameObject& go, Batches& b) {
    for (Collider* c : go.GetComponents<Collider>()) {
        if (!c->enabled() || c->isTrigger()) continue;
        const Transform& t = go.transform();
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            glm::mat4 m = glm::translate(t.localToWorldMatrix(), box->center());
            Push(b[kBox], glm::scale(m, box->size()), kColliderColour);
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
            const Vector3 s = glm::abs(t.lossyScale());
            const float r = sphere->radius() * std::max({s.x, s.y, s.z});
            Push(b[kSphere],
                 glm::scale(Pose(t.TransformPoint(sphere->center()), t.rotation()), Vector3(2 * r)),
                 kColliderColour);
        } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
            const Vector3 s = glm::abs(t.lossyScale());
            const int axis = std::clamp(cap->direction(), 0, 2);
            const float r = cap->radius() * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float h = cap->height() * s[axis];
            // Turn the capsule's own y onto its axis.
            Quaternion turn{1, 0, 0, 0};
            if (axis == 0) turn = glm::angleAxis(-0.5f * math::PI, Vector3(0, 0, 1));
            if (axis == 2) turn = glm::angleAxis(0.5f * math::PI, Vector3(1, 0, 0));
            PushCapsule(b, Pose(t.TransformPoint(cap->center()), t.rotation() * turn), r, h, kColliderColour);
        }
    }
}

// `parentWorld` is the parent's local-to-world map, carried down so that each object's is one
// product rather than a walk up its whole chain.
void CollectScene(GameObject& go, const glm::mat4& parentWorld, Batches& b, bool colliders) {
    if (!go.activeSelf()) return;
    const Transform& t = go.transform();
    const glm::mat4 world = parentWorld * glm::translate(glm::mat4(1), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1), t.localScale());
    if (auto* mr = go.GetComponent<MeshRenderer>()) {
        if (mr->visible) {
            const glm::mat4 base = glm::translate(world, mr->center);
            if (mr->primitive == MeshRenderer::Primitive::Capsule)
                PushCapsule(b, base, 0.5f * std::min(mr->size.x, mr->size.z), mr->size.y, mr->color,
                            mr->emission);
            else
                Push(b[int(mr->primitive)], glm::scale(base, mr->size), mr->color, mr->emission);
        }
    } else if (colliders) {
        CollectColliders(go, b);
    }
    for (int i = 0; i < t.childCount(); ++i)
        CollectScene(t.GetChild(i)->gameObject(), world, b, colliders);
}

// An image naming a library sprite: stretched over its rect (fitted when it keeps its aspect),
// or nine-sliced with the borders at one canvas unit per design unit. `pixels` is render pixels
// per canvas unit; fills mask the whole rect.
template <class UseTexture, class Quad>
void DrawSprite(GlSpriteCache& cache, const Image& image, const SpriteDef& def, Rect r, float pixels,
                const Color& c, const float* fill, UseTexture& useTexture, Quad& quad) {
    const Vector2 size(std::abs(r.width), std::abs(r.height));
    const bool sliced = image.type == Image::Type::Sliced && def.sliced();
    if (!sliced && image.preserveAspect && def.size.x > 0 && def.size.y > 0) {
        const float k = std::min(size.x / def.size.x, size.y / def.size.y);
        const Vector2 fitted = def.size * k, c0 = r.center() - 0.5f * fitted;
        r = Rect(c0.x, c0.y, fitted.x, fitted.y);
    }
    const Vector2 half(0.5f * std::abs(r.width), 0.5f * std::abs(r.height));
    const float shape[3] = {half.x, half.y, 0};
    if (!sliced) {
        const float scale = pixels * std::max(2 * half.x / std::max(def.size.x, 1e-3f),
                                              2 * half.y / std::max(def.size.y, 1e-3f));
        const GlSpriteCache::Entry* e = cache.Get(image.sprite, def, scale);
        if (!e) return;
        useTexture(e->texture);
        quad(r.min(), r.max(), {0, 0}, {1, 1}, 2, shape, c, c, fill);
        return;
    }
    // Borders shrink together when the rect is too small to hold them.
    const Vector4 b = def.border;
    const float k =
        std::min({1.0f, size.x / std::max(b.x + b.z, 1e-3f), size.y / std::max(b.y + b.w, 1e-3f)});
    const GlSpriteCache::Entry* e = cache.Get(image.sprite, def, pixels * k);
    if (!e) return;
    useTexture(e->texture);
    const float xs[4] = {r.xMin(), r.xMin() + b.x * k, r.xMax() - b.z * k, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y * k, r.yMax() - b.w * k, r.yMax()};
    const float us[4] = {0, b.x / def.size.x, 1 - b.z / def.size.x, 1};
    const float vs[4] = {0, b.y / def.size.y, 1 - b.w / def.size.y, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, 2, shape, c,
                 c, fill);
        }
}

}  // namespace

void GlRenderer::Render(World& world) {
    auto& g = api_;
    Impl& s = *impl_;
    const Screen& screen = world.screen();
    const int ww = std::max(1, screen.width), wh = std::max(1, screen.height);
    const int rw = std::clamp(screen.renderWidth, 1, 8192), rh = std::clamp(screen.renderHeight, 1, 8192);
    const ViewParams view = viewSource ? viewSource(world) : ViewParams::Default(world);

    s.direct = directToWindow && rw == ww && rh == wh;
    if (!s.direct && (rw != s.fbWidth || rh != s.fbHeight || !s.fbo)) {
        if (!s.fbo) {
            g.GenFramebuffers(1, &s.fbo);
            g.GenTextures(1, &s.colorTex);
            g.GenRenderbuffers(1, &s.depthRb);
        }
        g.BindTexture(GL_TEXTURE_2D, s.colorTex);
        g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rw, rh, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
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
    const PostProcessProfile& profile = RenderSettings::postProcess();
    const bool post = GlPostProcess::Needed(profile);
    if (post) s.post.Begin(g, profile, rw, rh);
    g.ClearColor(view.background.r, view.background.g, view.background.b, 1);
    g.DepthMask(GL_TRUE);
    g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // ---- 3D ----
    for (auto& b : s.batches)
        b.clear();
    for (auto& root : world.roots())
        CollectScene(*root, glm::mat4(1), s.batches, view.drawColliders);
    lastInstances_ = 0;
    for (auto& b : s.batches)
        lastInstances_ += int(b.size());
    lastParticles_ = s.particles.Collect(world, view);
    if (lastInstances_ > 0 || lastParticles_ > 0) {
        const float aspect = float(ww) / float(wh);
        const glm::mat4 proj =
            glm::perspective(glm::radians(std::clamp(view.fieldOfView, 1.0f, 179.0f)), aspect,
                             std::max(view.nearClip, 1e-3f), std::max(view.farClip, 0.01f));
        // Our camera looks down +z in a left-handed world; GL's looks down -z.
        const glm::mat4 camera = Pose(view.cameraPosition, glm::normalize(view.cameraRotation));
        const glm::mat4 viewMatrix = glm::scale(glm::mat4(1), Vector3(1, 1, -1)) * glm::inverse(camera);
        const glm::mat4 vp = proj * viewMatrix;
        const Vector3 toLight = glm::length(view.lightDirection) > 1e-6f
                                    ? -glm::normalize(view.lightDirection)
                                    : Vector3(0, 1, 0);
        const float li = view.lightIntensity;
        g.Enable(GL_DEPTH_TEST);
        g.DepthFunc(GL_LEQUAL);
        g.Disable(GL_CULL_FACE);
        g.Enable(GL_BLEND);
        g.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        g.UseProgram(s.meshProgram);
        g.UniformMatrix4fv(s.uViewProj, 1, GL_FALSE, glm::value_ptr(vp));
        g.Uniform3f(s.uCamPos, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
        g.Uniform3f(s.uToLight, toLight.x, toLight.y, toLight.z);
        g.Uniform3f(s.uLightColor, view.lightColor.r * li, view.lightColor.g * li, view.lightColor.b * li);
        g.Uniform3f(s.uAmbient, view.ambient.r, view.ambient.g, view.ambient.b);
        g.Uniform3f(s.uFogColor, view.fogColor.r, view.fogColor.g, view.fogColor.b);
        g.Uniform3f(s.uFog, view.fogStart, view.fogEnd, view.fog ? 1.0f : 0.0f);
        // Shapes wholly outside the view, or only a speck in it, cost vertex work on the CPU for
        // nothing: drop them, by a bounding sphere of the unit primitive (radius sqrt(3)/2 in its
        // own units) against the six planes of the view; small round ones draw coarser.
        {
            const glm::mat4 t = glm::transpose(vp);
            const glm::vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                         t[3] - t[1], t[3] + t[2], t[3] - t[2]};
            // Render pixels per unit of size at unit distance, for the size a shape shows at.
            const float focal =
                float(rh) / (2 * std::tan(glm::radians(std::clamp(view.fieldOfView, 1.0f, 179.0f)) * 0.5f));
            const Vector3 eye = view.cameraPosition;
            auto pixelRadius = [&](const Instance& in) {
                const Vector3 c(in.model[12], in.model[13], in.model[14]);
                const float sx = glm::length(Vector3(in.model[0], in.model[1], in.model[2]));
                const float sy = glm::length(Vector3(in.model[4], in.model[5], in.model[6]));
                const float sz = glm::length(Vector3(in.model[8], in.model[9], in.model[10]));
                const float r = 0.8661f * std::max({sx, sy, sz});
                for (const glm::vec4& p : planes)
                    if (glm::dot(Vector3(p), c) + p.w < -r * glm::length(Vector3(p))) return -1.0f;
                const float d = glm::length(c - eye);
                return d <= r ? 1e6f : r * focal / d;
            };
            constexpr int kRound[3] = {int(MeshRenderer::Primitive::Sphere),
                                       int(MeshRenderer::Primitive::Cylinder),
                                       int(MeshRenderer::Primitive::Cone)};
            constexpr float kLodPixels[kLodLevels - 1] = {80.0f, 25.0f};  // radius below which a level drops
            lastInstances_ = 0;
            for (int k = 0; k < kPrimitiveCount; ++k) {
                auto& batch = s.batches[k];
                const int round =
                    int(std::find(std::begin(kRound), std::end(kRound), k) - std::begin(kRound));
                size_t kept = 0;
                for (size_t i = 0; i < batch.size(); ++i) {
                    const float px = pixelRadius(batch[i]);
                    if (px < 1.0f) continue;  // outside the view, or a speck of a pixel or two
                    int level = 0;
                    if (round < 3)
                        while (level < kLodLevels - 1 && px < kLodPixels[level])
                            ++level;
                    if (level == 0)
                        batch[kept++] = batch[i];
                    else
                        s.batches[kPrimitiveCount + 3 * (level - 1) + round].push_back(batch[i]);
                }
                batch.resize(kept);
            }
            for (const auto& batch : s.batches)
                lastInstances_ += int(batch.size());
        }
        // Opaque shapes near to far with blending off (it costs a read of every covered pixel),
        // so the depth test spares the pixels they hide; see-through ones after them, far to near.
        const Vector3 eye = view.cameraPosition;
        s.opaque.clear();
        s.blended.clear();
        for (int k = 0; k < kMeshCount; ++k)
            for (const Instance& in : s.batches[k]) {
                const Vector3 d(in.model[12] - eye.x, in.model[13] - eye.y, in.model[14] - eye.z);
                (in.color[3] >= 1 ? s.opaque : s.blended).push_back({glm::dot(d, d), k, &in});
            }
        std::sort(s.opaque.begin(), s.opaque.end(),
                  [](const auto& a, const auto& b) { return a.key < b.key; });
        std::sort(s.blended.begin(), s.blended.end(),
                  [](const auto& a, const auto& b) { return a.key > b.key; });
        g.BindVertexArray(s.meshVao);
        // Back faces are never seen on the closed shapes (planes carry both sides). The view's
        // flip of z mirrors the picture, so outward faces arrive clockwise.
        g.Enable(GL_CULL_FACE);
        g.CullFace(GL_BACK);
        g.FrontFace(GL_CW);
        for (const bool blend : {false, true}) {
            const auto& placed = blend ? s.blended : s.opaque;
            if (placed.empty()) continue;
            if (blend)
                g.Enable(GL_BLEND);
            else
                g.Disable(GL_BLEND);
            s.meshVertices.clear();
            s.meshIndices.clear();
            for (const auto& p : placed) {
                const MeshData& m = s.meshes[p.mesh];
                const float* M = p.instance->model;  // column-major
                const float* N = p.instance->normal;
                const float* c = p.instance->color;
                const uint32_t base = uint32_t(s.meshVertices.size() / kMeshVertexFloats);
                const float e = p.instance->emission;
                // A mirroring transform turns the winding over.
                const bool mirrored = glm::determinant(glm::mat3(glm::make_mat4(M))) < 0;
                for (size_t v = 0; v < m.vertices.size(); v += 6) {
                    const float x = m.vertices[v], y = m.vertices[v + 1], z = m.vertices[v + 2];
                    const float nx = m.vertices[v + 3], ny = m.vertices[v + 4], nz = m.vertices[v + 5];
                    s.meshVertices.insert(
                        s.meshVertices.end(),
                        {M[0] * x + M[4] * y + M[8] * z + M[12], M[1] * x + M[5] * y + M[9] * z + M[13],
                         M[2] * x + M[6] * y + M[10] * z + M[14], N[0] * nx + N[3] * ny + N[6] * nz,
                         N[1] * nx + N[4] * ny + N[7] * nz, N[2] * nx + N[5] * ny + N[8] * nz, c[0], c[1],
                         c[2], c[3], e});
                }
                for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                    const uint32_t i0 = base + m.indices[t], i1 = base + m.indices[t + 1],
                                   i2 = base + m.indices[t + 2];
                    if (mirrored)
                        s.meshIndices.insert(s.meshIndices.end(), {i0, i2, i1});
                    else
                        s.meshIndices.insert(s.meshIndices.end(), {i0, i1, i2});
                }
            }
            g.BindBuffer(GL_ARRAY_BUFFER, s.meshVbo);
            g.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.meshVertices.size() * sizeof(float)),
                         s.meshVertices.data(), GL_STREAM_DRAW);
            g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.meshIbo);
            g.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(s.meshIndices.size() * sizeof(uint32_t)),
                         s.meshIndices.data(), GL_STREAM_DRAW);
            g.DrawElements(GL_TRIANGLES, GLsizei(s.meshIndices.size()), GL_UNSIGNED_INT, nullptr);
        }
        g.BindVertexArray(0);
        g.Disable(GL_CULL_FACE);
        // After the opaque shapes: blended, tested against their depth but not writing it.
        s.particles.Draw(g, vp, view);
        g.Disable(GL_DEPTH_TEST);
    }
    if (post) s.post.End(g, output, rw, rh);
    s.sceneWidth = post ? s.post.sceneWidth() : rw;
    s.sceneHeight = post ? s.post.sceneHeight() : rh;
    s.sceneSamples = post ? s.post.samples() : 0;

    // ---- UI ----
    s.uiVertices.clear();
    s.uiBatches.clear();
    const float pixelScale = float(rh) / float(wh);  // render pixels per window pixel
    const std::vector<UI::DrawItem> items = UI::CollectDrawList(world);
    auto useTexture = [&](GLuint tex) {
        const GLint first = GLint(s.uiVertices.size());
        if (s.uiBatches.empty() || (tex && s.uiBatches.back().texture && s.uiBatches.back().texture != tex))
            s.uiBatches.push_back({tex, first, 0, 0});
        else if (tex)
            s.uiBatches.back().texture = tex;
    };
    for (const UI::DrawItem& item : items) {
        if (!item.graphic || !item.canvas) continue;
        const float sf = item.canvas->scaleFactor();
        const Rect r = item.frame.rect;
        const Vector2 centre = r.center();
        const Vector2 half(0.5f * std::abs(r.width), 0.5f * std::abs(r.height));
        const float groupAlpha = item.group.alpha;
        auto emit = [&](Vector2 local, Vector2 uv, float mode, const float* shape, const Color& c,
                        const float* fill) {
            const Vector2 px = item.frame.ToCanvas(local) * sf;
            UiVertex v{};
            v.pos[0] = px.x / float(ww) * 2 - 1;
            v.pos[1] = px.y / float(wh) * 2 - 1;
            v.local[0] = local.x - centre.x;
            v.local[1] = local.y - centre.y;
            std::copy(shape, shape + 3, v.shape);
            v.mode = mode;
            v.uv[0] = uv.x;
            v.uv[1] = uv.y;
            v.color[0] = c.r;
            v.color[1] = c.g;
            v.color[2] = c.b;
            v.color[3] = c.a;
            std::copy(fill, fill + 4, v.fill);
            s.uiVertices.push_back(v);
        };
        auto quad = [&](Vector2 a, Vector2 b, Vector2 uva, Vector2 uvb, float mode, const float* shape,
                        const Color& ca, const Color& cb, const float* fill) {
            // a lower-left, b upper-right; ca the bottom colour, cb the top.
            const bool filled = fill[0] > 0.5f && fill[1] < 1.0f;
            const int variant = mode > 1.5f ? (filled ? 4 : 3) : mode > 0.5f ? 2 : (filled ? 1 : 0);
            if (s.uiBatches.back().variant != variant) {
                if (s.uiBatches.back().count > 0)
                    s.uiBatches.push_back(
                        {s.uiBatches.back().texture, GLint(s.uiVertices.size()), 0, variant});
                else
                    s.uiBatches.back().variant = variant;
            }
            emit(a, uva, mode, shape, ca, fill);
            emit({b.x, a.y}, {uvb.x, uva.y}, mode, shape, ca, fill);
            emit(b, uvb, mode, shape, cb, fill);
            emit(a, uva, mode, shape, ca, fill);
            emit(b, uvb, mode, shape, cb, fill);
            emit({a.x, b.y}, {uva.x, uvb.y}, mode, shape, cb, fill);
            s.uiBatches.back().count += 6;
        };

        if (auto* image = dynamic_cast<Image*>(item.graphic)) {
            Color c = image->color;
            c.a *= groupAlpha;
            if (c.a <= 0) continue;
            float fill[4] = {0, 1, 0, 0};
            if (image->type == Image::Type::Filled) {
                fill[0] = float(int(image->fillMethod) + 1);
                fill[1] = image->fillAmount();
                fill[2] = float(image->fillOrigin);
                fill[3] = image->fillClockwise ? 1.0f : 0.0f;
                if (image->fillAmount() <= 0) continue;
            }
            // A live image (a video's frame) stretched over the rect.
            if (const GLuint live = image->sprite.empty() ? 0 : s.live->Get(image->sprite)) {
                const float shape[3] = {half.x, half.y, 0};
                useTexture(live);
                quad(r.min(), r.max(), {0, 0}, {1, 1}, 2, shape, c, c, fill);
                continue;
            }
            const SpriteDef* def =
                image->sprite.empty() ? nullptr : SpriteLibrary::Shared().Find(image->sprite);
            if (def) {
                DrawSprite(*s.sprites, *image, *def, r, sf * pixelScale, c, fill, useTexture, quad);
                continue;
            }
            // A sprite nobody drew stands in as a rounded card; a bare colour is a plain rectangle.
            const float radius =
                image->sprite.empty() ? 0 : std::min(24.0f, 0.3f * std::min(half.x, half.y) * 2);
            const float shape[3] = {half.x, half.y, radius};
            useTexture(0);
            quad(r.min(), r.max(), {0, 0}, {0, 0}, 0, shape, c, c, fill);
        } else if (auto* text = dynamic_cast<Text*>(item.graphic)) {
            Font* font = text->bold() ? s.bold.get() : s.regular.get();
            if (!font || text->text.empty()) continue;
            const float baseAlpha = text->color.a * groupAlpha;
            if (baseAlpha <= 0) continue;
            const std::vector<uint32_t> cps = DecodeUtf8(StripTags(text->text));
            const bool wrap = text->horizontalOverflow == Text::HorizontalOverflow::Wrap;
            const float lineSpacing = text->lineSpacing > 0 ? text->lineSpacing : 1;
            auto lineHeight = [&](float size) {
                return (font->ascent() + font->descent() + font->lineGap()) * size * lineSpacing;
            };
            auto fits = [&](float size) {
                const auto lines = LayoutLines(*font, cps, size, half.x * 2, wrap);
                if (float(lines.size()) * lineHeight(size) > half.y * 2 + 0.5f) return false;
                for (const Line& l : lines)
                    if (l.width > half.x * 2 + 0.5f) return false;
                return true;
            };
            float size = float(std::max(1, text->fontSize));
            if (text->bestFit) {
                int lo = std::max(1, text->minSize), hi = std::max(lo, text->maxSize);
                while (lo < hi) {
                    const int mid = (lo + hi + 1) / 2;
                    if (fits(float(mid)))
                        lo = mid;
                    else
                        hi = mid - 1;
                }
                size = float(lo);
            }
            std::vector<Line> lines = LayoutLines(*font, cps, size, half.x * 2, wrap);
            const float lh = lineHeight(size);
            // Lines that do not fit the rect are dropped, but the first always shows.
            if (text->verticalOverflow == Text::VerticalOverflow::Truncate) {
                const size_t room = std::max<size_t>(1, size_t((half.y * 2 + 0.5f) / std::max(lh, 1e-3f)));
                if (lines.size() > room) lines.resize(room);
            }
            const int col = int(text->alignment) % 3, row = int(text->alignment) / 3;
            const float blockH = float(lines.size()) * lh;
            const float top = row == 0 ? r.yMax() : row == 1 ? centre.y + 0.5f * blockH : r.yMin() + blockH;
            // Large sizes share atlases in steps of 4 px so best-fit labels do not bake dozens.
            int pixels = int(std::lround(size * sf * pixelScale));
            if (pixels > 32) pixels = (pixels + 2) / 4 * 4;
            Font::Atlas& atlas = font->AtlasFor(pixels);
            if (!atlas.texture) {
                g.GenTextures(1, &atlas.texture);
                g.BindTexture(GL_TEXTURE_2D, atlas.texture);
                g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
                g.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                             atlas.pixels.data());
                // The GPU holds the sheet now; a CPU copy per size would only cost memory.
                std::vector<uint8_t>().swap(atlas.pixels);
                g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            }
            useTexture(atlas.texture);
            const float k = size / float(atlas.pixelSize);  // atlas pixels to canvas units
            const float shape[3] = {0, 0, 0};
            const float fill[4] = {0, 1, 0, 0};
            auto colourAt = [&](float y) {
                if (!text->gradient) return Color(text->color.r, text->color.g, text->color.b, baseAlpha);
                const float t = math::Clamp01((y - r.yMin()) / std::max(std::abs(r.height), 1e-3f));
                Color c = Color::Lerp(text->gradient->bottom, text->gradient->top, t);
                c.a *= baseAlpha;
                return c;
            };
            // Every glyph once, moved by `offset`; a set `flat` colour replaces the label's own.
            auto glyphs = [&](Vector2 offset, const Color* flat) {
                for (size_t i = 0; i < lines.size(); ++i) {
                    const Line& line = lines[i];
                    const float baseline = top - font->ascent() * size - float(i) * lh + offset.y;
                    float pen = (col == 0   ? r.xMin()
                                 : col == 1 ? centre.x - 0.5f * line.width
                                            : r.xMax() - line.width) +
                                offset.x;
                    for (uint32_t cp : line.cps) {
                        const Font::Glyph gl = font->GlyphFor(atlas, cp);
                        if (gl.x1 > gl.x0 && gl.y1 > gl.y0) {
                            const Vector2 a(pen + gl.x0 * k, baseline + gl.y0 * k),
                                b(pen + gl.x1 * k, baseline + gl.y1 * k);
                            quad(a, b, {gl.u0, gl.v0}, {gl.u1, gl.v1}, 1, shape, flat ? *flat : colourAt(a.y),
                                 flat ? *flat : colourAt(b.y), fill);
                        }
                        pen += font->Advance(cp) * size;
                    }
                }
            };
            if (text->shadow) {
                const Color sc(text->shadow->color.r, text->shadow->color.g, text->shadow->color.b,
                               text->shadow->color.a * baseAlpha);
                if (sc.a > 0) glyphs(text->shadow->offset, &sc);
            }
            if (text->outline && text->outline->width > 0) {
                // Copies around a circle: the overlap of their soft edges makes one even rim.
                const Color oc(text->outline->color.r, text->outline->color.g, text->outline->color.b,
                               text->outline->color.a * baseAlpha);
                const int copies = 8;
                for (int j = 0; j < copies && oc.a > 0; ++j) {
                    const float t = 2 * math::PI * float(j) / copies;
                    glyphs(text->outline->width * Vector2(std::cos(t), std::sin(t)), &oc);
                }
            }
            glyphs({0, 0}, nullptr);
        }
    }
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
            if (b.variant != bound) g.UseProgram(s.uiPrograms[b.variant]);
            bound = b.variant;
            g.BindTexture(GL_TEXTURE_2D, b.texture ? b.texture : s.whiteTex);
            g.DrawArrays(GL_TRIANGLES, b.first, b.count);
        }
    }
    g.BindVertexArray(0);

    s.lastWidth = rw;
    s.lastHeight = rh;
    if (s.direct) return;
    // Onto the window, scaled when the render resolution differs.
    g.BindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    g.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    g.BlitFramebuffer(0, 0, rw, rh, 0, 0, ww, wh, GL_COLOR_BUFFER_BIT,
                      rw == ww && rh == wh ? GL_NEAREST : GL_LINEAR);
    g.BindFramebuffer(GL_FRAMEBUFFER, 0);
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
