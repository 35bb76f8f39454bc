#include "engine/render/GlPostProcess.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/GlShader.h"

namespace engine {

namespace {

// Bloom works on a copy this many times smaller each way: cheap, and the blur reaches further.
constexpr int kBloomDivisor = 8;  // a softer glow for a fraction of the passes' pixels
// By brightness: a clear sky stays below, white highlights and sunlit clouds glow.
constexpr float kBloomThreshold = 0.82f;
constexpr float kBloomStrength = 0.45f;

// Built for the profile's effects (GRADING, VIGNETTE, BLOOM, SCALED defined 0 or 1): a software
// rasteriser pays for every instruction at every pixel, so nothing is decided per pixel.
// IN_PLACE reads the scene from the output itself, the pixel the shader is about to replace
// (EXT_shader_framebuffer_fetch): no target of the scene's own, no texture read per pixel.
const char* kCompositeFs = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
#if IN_PLACE
inout vec4 fragColor;
#else
out vec4 fragColor;
#endif

// Gentle: a little warmth, a soft S-curve for contrast, a touch more saturation.
vec3 Grade(vec3 c) {
    c = clamp(c * vec3(1.035, 1.0, 0.955), 0.0, 1.0);
    // mix(c, smoothstep's cubic of c, 0.22), as one polynomial.
    c *= 0.78 + c * (0.66 - 0.44 * c);
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    return clamp(c * 1.1 - 0.1 * luma, 0.0, 1.0);
}

void main() {
#if IN_PLACE
    vec3 c = fragColor.rgb;
#elif SCALED
    vec3 c = texture(uScene, vUv).rgb;
#else
    // A texel per pixel: fetched, not filtered.
    vec3 c = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
#if BLOOM
    c += texture(uBloom, vUv).rgb * BLOOM_STRENGTH;
#endif
#if GRADING
    c = Grade(c);
#endif
#if VIGNETTE
    // Untouched over the middle of the frame, darker towards the corners.
    float d = length(vUv - 0.5) * 1.41421356;
    c *= 1.0 - 0.4 * smoothstep(0.5, 1.0, d);
#endif
    fragColor = vec4(c, 1.0);
}
)";

// The bloom in one pass, from the scene at a quarter of its size each way: the part of the light
// above the threshold at 5 x 5 places around each bloom texel, each a bilinear tap amid four
// quarter texels, weighed as a Gaussian of nine texels each way (the taps sit where a linear
// filter merges two of its texels). One pass, not one across and one down: a software
// rasteriser waits for every pass whose picture the next one reads.
const char* kBloomFs = R"(
in vec2 vUv;
uniform sampler2D uQuarter;
uniform vec2 uTexel;  // one bloom texel
out vec4 fragColor;
const float kOffset[5] = float[5](0.0, 1.3846154, -1.3846154, 3.2307692, -3.2307692);
const float kWeight[5] = float[5](0.2270270, 0.3162162, 0.3162162, 0.0702703, 0.0702703);
vec3 Bright(vec2 uv) {
    vec3 c = texture(uQuarter, uv).rgb;
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    return c * clamp((luma - THRESHOLD) / (1.0 - THRESHOLD), 0.0, 1.0);
}
void main() {
    vec3 c = vec3(0.0);
    for (int j = 0; j < 5; ++j) {
        vec3 row = vec3(0.0);
        for (int i = 0; i < 5; ++i)
            row += Bright(vUv + vec2(kOffset[i], kOffset[j]) * uTexel) * kWeight[i];
        c += row * kWeight[j];
    }
    fragColor = vec4(c, 1.0);
}
)";

float Scale(const PostProcessProfile& p) {
    return std::isfinite(p.renderScale) ? std::clamp(p.renderScale, 0.1f, 2.0f) : 1.0f;
}

// Which of the composite's effects a pass needs, and where it reads the scene, as the bits of its build.
constexpr int kInPlaceBit = 16;
int CompositeKey(const PostProcessProfile& p, bool bloom, bool scaled, bool inPlace) {
    return (p.colorGrading ? 1 : 0) | (p.vignette ? 2 : 0) | (bloom ? 4 : 0) | (scaled ? 8 : 0) |
           (inPlace ? kInPlaceBit : 0);
}

}  // namespace

bool GlPostProcess::Composite(const gl::Api& g, int key, std::string* error) {
    if (composite_ && key == compositeKey_) return true;
    auto flag = [key](const char* name, int bit) {
        return std::string("#define ") + name + ((key & bit) ? " 1\n" : " 0\n");
    };
    const std::string fs =
        flag("GRADING", 1) + flag("VIGNETTE", 2) + flag("BLOOM", 4) + flag("SCALED", 8) +
        flag("IN_PLACE", kInPlaceBit) +
        ((key & kInPlaceBit) ? "#extension GL_EXT_shader_framebuffer_fetch : require\n" : "") +
        "#define BLOOM_STRENGTH " + std::to_string(kBloomStrength) + "\n" + kCompositeFs;
    const GLuint program = gl::LinkProgram(g, gl::kFullScreenVs, fs.c_str(), error);
    if (!program) return false;
    // One build at a time: each costs a software driver memory for its compiled code.
    g.DeleteProgram(composite_);
    composite_ = program;
    compositeKey_ = key;
    g.UseProgram(composite_);
    g.Uniform1i(g.GetUniformLocation(composite_, "uScene"), 0);
    g.Uniform1i(g.GetUniformLocation(composite_, "uBloom"), 1);
    return true;
}

bool GlPostProcess::Init(const gl::Api& g, std::string* error) {
    // HIGH's build, which shows at start whether the source builds on this context, in place where
    // the driver reads the output back in a shader (the extension named and its build working).
    const PostProcessProfile high = PostProcessProfile::Preset(2);
    std::string ignored;
    canReadOutput_ = g.HasExtension("GL_EXT_shader_framebuffer_fetch") &&
                     Composite(g, CompositeKey(high, true, false, true), &ignored);
    if (!canReadOutput_ && !Composite(g, CompositeKey(high, true, false, false), error)) return false;
    const std::string bloom = "#define THRESHOLD " + std::to_string(kBloomThreshold) + "\n" + kBloomFs;
    bloom_ = gl::LinkProgram(g, gl::kFullScreenVs, bloom.c_str(), error);
    if (!bloom_) return false;
    uBloomQuarter_ = g.GetUniformLocation(bloom_, "uQuarter");
    uBloomTexel_ = g.GetUniformLocation(bloom_, "uTexel");
    if (drawCopies) {
        copy_ = gl::LinkProgram(g, gl::kFullScreenVs, gl::kCopyFs, error);
        if (!copy_) return false;
    }
    // Core profiles draw nothing without a vertex array bound, even an empty one.
    g.GenVertexArrays(1, &vao_);
    g.GetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    return true;
}

void GlPostProcess::Destroy(const gl::Api& g) {
    ReleaseScene(g);
    for (GLuint* fb : {&bloomFbo_, &quarterFbo_})
        g.DeleteFramebuffers(1, fb);
    for (GLuint* t : {&bloomTex_, &quarterTex_})
        g.DeleteTextures(1, t);
    g.DeleteVertexArrays(1, &vao_);
    for (GLuint p : {composite_, bloom_, copy_})
        g.DeleteProgram(p);
    const bool draw = drawCopies;
    *this = GlPostProcess{};
    drawCopies = draw;
}

bool GlPostProcess::Needed(const PostProcessProfile& p) {
    return std::abs(Scale(p) - 1.0f) > 1e-3f || p.antiAliasing > 1 || p.colorGrading || p.vignette || p.bloom;
}

bool GlPostProcess::InPlace(const PostProcessProfile& p) const {
    return canReadOutput_ && allowInPlace && std::abs(Scale(p) - 1.0f) <= 1e-3f && p.antiAliasing < 2;
}

void GlPostProcess::ReleaseScene(const gl::Api& g) {
    if (!allocated_) return;
    for (GLuint* fb : {&msFbo_, &sceneFbo_})
        g.DeleteFramebuffers(1, fb);
    for (GLuint* rb : {&msColor_, &msDepth_, &sceneDepth_})
        g.DeleteRenderbuffers(1, rb);
    g.DeleteTextures(1, &sceneTex_);
    allocated_ = false;
    allocW_ = allocH_ = allocSamples_ = 0;
}

void GlPostProcess::Allocate(const gl::Api& g, int w, int h, int samples) {
    if (!allocated_) {
        g.GenFramebuffers(1, &sceneFbo_);
        g.GenTextures(1, &sceneTex_);
        g.GenRenderbuffers(1, &sceneDepth_);
        g.GenFramebuffers(1, &msFbo_);
        g.GenRenderbuffers(1, &msColor_);
        g.GenRenderbuffers(1, &msDepth_);
        allocated_ = true;
    }
    if (w == allocW_ && h == allocH_ && samples == allocSamples_) return;
    gl::ColorTexture(g, sceneTex_, w, h);
    g.BindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    g.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    g.BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    g.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTex_, 0);
    g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    if (samples > 0) {
        g.BindRenderbuffer(GL_RENDERBUFFER, msColor_);
        g.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        g.BindRenderbuffer(GL_RENDERBUFFER, msDepth_);
        g.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
        g.BindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
        g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    }
    allocW_ = w;
    allocH_ = h;
    allocSamples_ = samples;
}

void GlPostProcess::AllocateBloom(const gl::Api& g, int w, int h) {
    const int bw = std::max(1, w / kBloomDivisor), bh = std::max(1, h / kBloomDivisor);
    // The bloom starts from the scene's copy at twice its size (a quarter of the scene's).
    const int qw = 2 * bw, qh = 2 * bh;
    if (!bloomAllocated_) {
        g.GenFramebuffers(1, &bloomFbo_);
        g.GenTextures(1, &bloomTex_);
        bloomAllocated_ = true;
    }
    if (bw != bloomW_ || bh != bloomH_) {
        bloomW_ = bw;
        bloomH_ = bh;
        gl::ColorTexture(g, bloomTex_, bloomW_, bloomH_);
        g.BindFramebuffer(GL_FRAMEBUFFER, bloomFbo_);
        g.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, bloomTex_, 0);
    }
    if (qw != quarterW_ || qh != quarterH_) {
        if (!quarterFbo_) {
            g.GenFramebuffers(1, &quarterFbo_);
            g.GenTextures(1, &quarterTex_);
        }
        gl::ColorTexture(g, quarterTex_, qw, qh);
        g.BindFramebuffer(GL_FRAMEBUFFER, quarterFbo_);
        g.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, quarterTex_, 0);
        quarterW_ = qw;
        quarterH_ = qh;
    }
}

void GlPostProcess::Begin(const gl::Api& g, const PostProcessProfile& p, GLuint output, int width,
                          int height) {
    profile_ = p;
    inPlace_ = InPlace(p);
    if (inPlace_) {
        // The scene goes straight into the output: a target of its own would only hold memory.
        ReleaseScene(g);
        sceneW_ = width;
        sceneH_ = height;
        samples_ = 0;
        if (p.bloom) AllocateBloom(g, width, height);
        g.BindFramebuffer(GL_FRAMEBUFFER, output);
        g.Viewport(0, 0, width, height);
        return;
    }
    const float scale = Scale(p);
    const int w = std::clamp(int(std::lround(float(width) * scale)), 1, 8192);
    const int h = std::clamp(int(std::lround(float(height) * scale)), 1, 8192);
    int samples = std::min(p.antiAliasing, maxSamples_);
    if (samples < 2) samples = 0;
    Allocate(g, w, h, samples);
    if (p.bloom) AllocateBloom(g, w, h);
    sceneW_ = w;
    sceneH_ = h;
    samples_ = samples;
    g.BindFramebuffer(GL_FRAMEBUFFER, samples_ ? msFbo_ : sceneFbo_);
    g.Viewport(0, 0, w, h);
}

void GlPostProcess::Bloom(const gl::Api& g, GLuint scene, int width, int height) {
    // The scene filtered down to a quarter each way, then its bright part blurred into the bloom.
    g.BindVertexArray(vao_);
    g.ActiveTexture(GL_TEXTURE0);
    if (copy_ && scene == sceneFbo_) {
        // Each quarter texel the scene's bilinear tap at its centre, as the linear blit takes it.
        g.BindFramebuffer(GL_FRAMEBUFFER, quarterFbo_);
        g.Viewport(0, 0, quarterW_, quarterH_);
        g.UseProgram(copy_);
        g.BindTexture(GL_TEXTURE_2D, sceneTex_);
        g.DrawArrays(GL_TRIANGLES, 0, 3);
    } else {
        g.BindFramebuffer(GL_READ_FRAMEBUFFER, scene);
        g.BindFramebuffer(GL_DRAW_FRAMEBUFFER, quarterFbo_);
        g.BlitFramebuffer(0, 0, width, height, 0, 0, quarterW_, quarterH_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    g.BindFramebuffer(GL_FRAMEBUFFER, bloomFbo_);
    g.Viewport(0, 0, bloomW_, bloomH_);
    g.UseProgram(bloom_);
    g.Uniform1i(uBloomQuarter_, 0);
    g.Uniform2f(uBloomTexel_, 1.0f / float(bloomW_), 1.0f / float(bloomH_));
    g.BindTexture(GL_TEXTURE_2D, quarterTex_);
    g.DrawArrays(GL_TRIANGLES, 0, 3);
}

void GlPostProcess::End(const gl::Api& g, GLuint output, int width, int height) {
    if (samples_) {
        g.BindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        g.BindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_);
        g.BlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, sceneW_, sceneH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    g.Disable(GL_DEPTH_TEST);
    g.Disable(GL_BLEND);
    const bool bloom = profile_.bloom && bloomW_ > 0;
    if (bloom) Bloom(g, inPlace_ ? output : sceneFbo_, sceneW_, sceneH_);
    g.BindFramebuffer(GL_FRAMEBUFFER, output);
    g.Viewport(0, 0, width, height);
    const bool scaled = !inPlace_ && (sceneW_ != width || sceneH_ != height);
    std::string error;
    if (!Composite(g, CompositeKey(profile_, bloom, scaled, inPlace_), &error)) {
        // The same source built at start, so hardly ever: the scene goes out unprocessed (in
        // place it is there already), and the next frames draw it apart.
        if (!failureLogged_) Log::Error("post-processing: " + error);
        failureLogged_ = true;
        if (inPlace_) {
            canReadOutput_ = false;
            return;
        }
        g.BindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        g.BindFramebuffer(GL_DRAW_FRAMEBUFFER, output);
        g.BlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        g.BindFramebuffer(GL_FRAMEBUFFER, output);
        return;
    }
    g.UseProgram(composite_);
    g.ActiveTexture(GL_TEXTURE1);
    g.BindTexture(GL_TEXTURE_2D, bloom ? bloomTex_ : 0);
    g.ActiveTexture(GL_TEXTURE0);
    g.BindTexture(GL_TEXTURE_2D, inPlace_ ? 0 : sceneTex_);
    g.BindVertexArray(vao_);
    g.DrawArrays(GL_TRIANGLES, 0, 3);
    g.BindVertexArray(0);
}

}  // namespace engine
