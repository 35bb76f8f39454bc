#pragma once
// The post-processing of the 3D pass, by profile: the scene is drawn into a target of its own
// (at renderScale of the output, multisampled when the profile asks), resolved, and drawn onto
// the output with colour grading, a vignette and bloom as the profile asks; or, unscaled where
// the driver can, drawn straight into the output and processed there. The UI then goes on top
// of the output untouched.
#include <string>

#include "engine/render/GlApi.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class GlPostProcess {
  public:
    bool Init(const gl::Api& g, std::string* error);
    void Destroy(const gl::Api& g);
    // Whether the profile needs the scene drawn apart from an output of this size.
    static bool Needed(const PostProcessProfile& p);
    // Whether the profile's effects go on the output itself: the scene drawn straight into it and
    // read back, a pixel at a time, by the composite (where the driver can, unscaled and without
    // multisampling). Saves a full-screen target and a texture read per pixel.
    bool InPlace(const PostProcessProfile& p) const;
    bool allowInPlace = true;  // off, the scene is always drawn apart
    // The bloom's copy of the scene drawn rather than blitted (set before Init), where a
    // driver's blits are dear; the same bilinear taps either way.
    bool drawCopies = false;
    // Binds the scene's own target for the profile and an output of width x height, with its
    // viewport; in place, the output. Call only when Needed.
    void Begin(const gl::Api& g, const PostProcessProfile& p, GLuint output, int width, int height);
    // Resolves the scene and draws it, processed, into `output`, left bound with the output's
    // viewport.
    void End(const gl::Api& g, GLuint output, int width, int height);

    // The last scene: its size and its samples (0 without multisampling).
    int sceneWidth() const { return sceneW_; }
    int sceneHeight() const { return sceneH_; }
    int samples() const { return samples_; }
    bool inPlace() const { return inPlace_; }

  private:
    void Allocate(const gl::Api& g, int w, int h, int samples);
    void AllocateBloom(const gl::Api& g, int w, int h);
    void ReleaseScene(const gl::Api& g);
    // The bloom of the scene in framebuffer `scene` (width x height) into bloomTex_.
    void Bloom(const gl::Api& g, GLuint scene, int width, int height);
    // Makes composite_ the build for `key` (which effects), built when it changes.
    bool Composite(const gl::Api& g, int key, std::string* error);
    PostProcessProfile profile_;
    GLuint composite_ = 0, bloom_ = 0, copy_ = 0, vao_ = 0;
    int compositeKey_ = -1;
    bool failureLogged_ = false, canReadOutput_ = false, inPlace_ = false;
    GLint uBloomQuarter_ = -1, uBloomTexel_ = -1;
    // Multisampled colour and depth (with MSAA), resolved into sceneTex_.
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    GLuint sceneFbo_ = 0, sceneTex_ = 0, sceneDepth_ = 0;
    GLuint bloomFbo_ = 0, bloomTex_ = 0;
    GLuint quarterFbo_ = 0, quarterTex_ = 0;  // the scene at a quarter each way, for the bloom
    int sceneW_ = 0, sceneH_ = 0, samples_ = 0, bloomW_ = 0, bloomH_ = 0, quarterW_ = -1, quarterH_ = -1;
    int allocW_ = 0, allocH_ = 0, allocSamples_ = 0;
    int maxSamples_ = 0;
    bool allocated_ = false, bloomAllocated_ = false;
};

}  // namespace engine
