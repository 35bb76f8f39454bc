#pragma once
// The particle pass of the GL renderer: every live particle of the active emitters as a
// camera-facing soft round quad (a streak along its motion when the emitter stretches them),
// instanced, sorted far to near and alpha-blended over the opaque scene, depth-tested but not
// depth-written, fogged like the meshes.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GlApi.h"
#include "engine/render/RenderList.h"
#include "engine/render/ViewParams.h"

namespace engine {

class GlParticles {
  public:
    bool Init(const gl::Api& g, std::string* error);
    void Destroy(const gl::Api& g);
    // Orders the frame's particles far to near for the view; their count.
    int Sort(const std::vector<ParticleInstance>& particles, const ViewParams& view);
    // Draws what Sort ordered into the bound framebuffer.
    void Draw(const gl::Api& g, const Matrix4& viewProj, const ViewParams& view);

  private:
    GLuint program_ = 0, vao_ = 0, quad_ = 0, instances_ = 0;
    GLint uViewProj_ = -1, uCamPos_ = -1, uCamRight_ = -1, uCamUp_ = -1, uFogColor_ = -1, uFog_ = -1;
    std::vector<std::pair<float, int>> order_;  // depth along the view, index into the frame's particles
    std::vector<float> sorted_;                 // per particle: centre, size, velocity, stretch, colour
};

}  // namespace engine
