/*
 * Sorts particles on the CPU and draws them as instanced quads in one call. Init builds the
 * program and the vertex layout, then each frame Sort packs the particles into a float array and
 * Draw uploads that array. Draw takes its count from the array, so Sort must run first, with the
 * same view, or the previous frame's particles appear again. The shader turns each packed record
 * into a billboard or a streak.
 */
#include "engine/render/GlParticles.h"

#include <algorithm>

#include "engine/render/GlShader.h"

namespace engine {

namespace {

// Three vec4 attributes per particle; the shader inputs, the attribute loop in Init and the
// packing in Sort all depend on this layout.
constexpr int kFloats = 12;

// With size 0.2, speed 5 and stretch 0.1, r is 0.1 and len is 0.35. The centre moves back 0.25, so
// the streak runs from 0.6 behind the particle to 0.1 ahead. A very slow particle, or one moving
// straight at or away from the camera, has no usable direction across and stays a plain billboard.
const char* kParticleVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreSize;
layout(location = 2) in vec4 iVelocityStretch;
layout(location = 3) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vCorner;
out vec4 vColor;
out float vDistance;
void main() {
    float r = 0.5 * iCentreSize.w;
    vec3 centre = iCentreSize.xyz;
    vec3 side = uCamRight * r;
    vec3 along = uCamUp * r;
    vec3 v = iVelocityStretch.xyz;
    float speed = length(v);
    if (iVelocityStretch.w > 0.0 && speed > 1e-4) {
        // Long along the motion, as wide as the particle across it, facing the camera.
        vec3 dir = v / speed;
        vec3 across = cross(dir, uCamPos - centre);
        float l = length(across);
        if (l > 1e-5) {
            float len = r + 0.5 * speed * iVelocityStretch.w;
            side = across / l * r;
            along = dir * len;
            centre -= dir * (len - r);  // the head at the particle, the tail behind it
        }
    }
    vec3 w = centre + side * aCorner.x + along * aCorner.y;
    vCorner = aCorner;
    vColor = iColor;
    vDistance = length(uCamPos - w);
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// The alpha has faded by half at 0.7 of the radius, and the quad's corners lie beyond 1, so they
// are discarded. Fog running from 10 to 50 leaves half the particle's colour at distance 30.
const char* kParticleFs = R"(
in vec2 vCorner;
in vec4 vColor;
in float vDistance;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
out vec4 fragColor;
void main() {
    // A solid core that softens to nothing at the rim.
    float a = vColor.a * (1.0 - smoothstep(0.4, 1.0, length(vCorner)));
    if (a <= 0.004) discard;
    vec3 c = vColor.rgb;
    if (uFog.z > 0.5) {
        float f = clamp((uFog.y - vDistance) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
        c = mix(uFogColor, c, f);
    }
    fragColor = vec4(c, a);
}
)";

}  // namespace

bool GlParticles::Init(const gl::Api& g, std::string* error) {
    program_ = gl::LinkProgram(g, kParticleVs, kParticleFs, error);
    if (!program_) return false;
    uViewProj_ = g.GetUniformLocation(program_, "uViewProj");
    uCamPos_ = g.GetUniformLocation(program_, "uCamPos");
    uCamRight_ = g.GetUniformLocation(program_, "uCamRight");
    uCamUp_ = g.GetUniformLocation(program_, "uCamUp");
    uFogColor_ = g.GetUniformLocation(program_, "uFogColor");
    uFog_ = g.GetUniformLocation(program_, "uFog");

    g.GenVertexArrays(1, &vao_);
    g.BindVertexArray(vao_);
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};  // a strip
    g.GenBuffers(1, &quad_);
    g.BindBuffer(GL_ARRAY_BUFFER, quad_);
    g.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    gl::FloatAttrib(g, 0, 2, 2 * sizeof(float), 0, false);
    g.GenBuffers(1, &instances_);
    g.BindBuffer(GL_ARRAY_BUFFER, instances_);
    const GLsizei stride = kFloats * sizeof(float);
    // The vertex array remembers which buffer each attribute reads, so instances_ must be bound
    // here; Draw can then refill that buffer without setting the attributes again.
    for (int k = 0; k < 3; ++k)
        gl::FloatAttrib(g, GLuint(1 + k), 4, stride, size_t(4 * k), true);
    g.BindVertexArray(0);
    return true;
}

void GlParticles::Destroy(const gl::Api& g) {
    g.DeleteBuffers(1, &quad_);
    g.DeleteBuffers(1, &instances_);
    g.DeleteVertexArrays(1, &vao_);
    g.DeleteProgram(program_);
    // GL ignores zero names, so a repeated call deletes nothing.
    program_ = vao_ = quad_ = instances_ = 0;
}

int GlParticles::Sort(const std::vector<ParticleInstance>& particles, const ViewParams& view) {
    const int n = int(particles.size());
    // Far to near, so the blending reads right without depth writes.
    const Vector3 forward = math::Forward(glm::normalize(view.cameraRotation));
    order_.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        order_[size_t(i)] = {glm::dot(particles[size_t(i)].centre - view.cameraPosition, forward), i};
    // The pairs carry the index, so the sort moves small keys, not whole particles.
    std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    sorted_.resize(size_t(n) * kFloats);
    for (int i = 0; i < n; ++i) {
        const ParticleInstance& p = particles[size_t(order_[size_t(i)].second)];
        const float values[kFloats] = {p.centre.x,   p.centre.y,   p.centre.z,   p.size,
                                       p.velocity.x, p.velocity.y, p.velocity.z, p.stretch,
                                       p.color.r,    p.color.g,    p.color.b,    p.color.a};
        std::copy_n(values, kFloats, &sorted_[size_t(i) * kFloats]);
    }
    return n;
}

void GlParticles::Draw(const gl::Api& g, const Matrix4& viewProj, const ViewParams& view) {
    const GLsizei n = GLsizei(sorted_.size() / kFloats);
    // With no particles, leave before any GL state changes.
    if (!n) return;
    const Quaternion rot = glm::normalize(view.cameraRotation);
    const Vector3 right = rot * Vector3(1, 0, 0), up = rot * Vector3(0, 1, 0);
    g.Enable(GL_DEPTH_TEST);
    g.DepthFunc(GL_LEQUAL);
    g.DepthMask(GL_FALSE);
    g.Enable(GL_BLEND);
    // Alpha adds up as coverage: 0.5 over 0.5 gives 0.75.
    g.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    g.UseProgram(program_);
    g.UniformMatrix4fv(uViewProj_, 1, GL_FALSE, &viewProj[0][0]);
    g.Uniform3f(uCamPos_, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    g.Uniform3f(uCamRight_, right.x, right.y, right.z);
    g.Uniform3f(uCamUp_, up.x, up.y, up.z);
    g.Uniform3f(uFogColor_, view.fogColor.r, view.fogColor.g, view.fogColor.b);
    g.Uniform3f(uFog_, view.fogStart, view.fogEnd, view.fog ? 1.0f : 0.0f);
    g.BindVertexArray(vao_);
    g.BindBuffer(GL_ARRAY_BUFFER, instances_);
    g.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(sorted_.size() * sizeof(float)), sorted_.data(), GL_STREAM_DRAW);
    g.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, n);
    g.BindVertexArray(0);
    // Depth writes go back on, since a later depth clear obeys this mask too.
    g.DepthMask(GL_TRUE);
}

}  // namespace engine
