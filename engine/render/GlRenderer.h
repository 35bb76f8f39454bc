#pragma once
// The OpenGL backend (3.3 core or GLES 3.0). A frame is a RenderList the engine builds from the
// scene (RenderListBuilder); the backend only draws it, in four passes: the target (its own
// framebuffer at the render resolution, or the window's back buffer with directToWindow and no
// scaling), the scene (meshes lit by one directional light with fog, particles,
// post-processing), the UI quads on top, and the present (scaled onto the window).
// Needs a current GL context for its whole life.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/render/ViewParams.h"

namespace engine {

class GlRenderer : public Renderer {
  public:
    // Null with a message when the shaders do not build on this context.
    [[nodiscard]] static std::unique_ptr<GlRenderer> Create(const gl::Api& api, std::string* error = nullptr);
    ~GlRenderer() override;

    // Builds the world's draw data and draws it.
    void Render(World& world) override;
    // Draws a frame's draw data, however it was made.
    void Draw(const RenderList& list);
    [[nodiscard]] bool Screenshot(const std::string& path) override;
    [[nodiscard]] PixelImage Capture(World& world, int width, int height) override;
    const char* name() const override { return api_.gles ? "gles3" : "gl33"; }

    // Where the frame's camera and light come from; unset, ViewParams::Default.
    std::function<ViewParams(World&)> viewSource;
    // Skips the own framebuffer when the render size is the window's. Only for windows whose
    // surface follows their size (not SDL's offscreen pbuffers); screenshots must then be
    // taken before the buffers are swapped.
    bool directToWindow = false;
    // Applies the profile's effects on the output itself where the driver can read it back in a
    // shader (no target of the scene's own); off, the scene is always drawn apart first.
    bool postInPlace = true;
    // The last frame at render resolution; empty before the first frame.
    PixelImage ReadPixels() const;
    // Waits for the GPU (benchmarks).
    void Finish() const { api_.Finish(); }
    // Instances drawn by the last frame's 3D pass (meshes and collider shapes).
    int lastInstanceCount() const { return lastInstances_; }
    // Triangles the last frame's 3D pass handed the driver (before back faces are culled).
    int64_t lastTriangleCount() const { return lastTriangles_; }
    // Instances the last frame placed on the CPU; the others came from buffers kept on the GPU
    // (static ones, and moving ones that have held still).
    int lastPlacedCount() const { return lastPlaced_; }
    // Times a cell of static shapes has been placed into its GPU buffers so far (when what it
    // holds changed, or the camera's distance changed the levels of detail it shows).
    int cellPlacements() const;
    // Particles drawn by the last frame.
    int lastParticleCount() const { return lastParticles_; }
    // A UI draw goes into the cached layer once it has been drawn the same this many frames in a
    // row; the layer is drawn again when what it holds changes, or when enough more has settled.
    static constexpr int kUiSettleFrames = 8;
    // Pixels the last frame composited the cached UI layer over (0 without it).
    int64_t lastUiLayerPixels() const;
    // Times the cached UI layer has been drawn so far.
    int uiLayerBuilds() const;
    // The size the last frame's 3D scene was drawn at (below the frame's for a scaled profile)
    // and its multisamples (0 without).
    int lastSceneWidth() const;
    int lastSceneHeight() const;
    int lastSceneSamples() const;
    // Whether the last frame's post-processing went on the output itself.
    bool lastPostInPlace() const;

  private:
    explicit GlRenderer(const gl::Api& api);
    struct Impl;
    bool Init(std::string* error);
    // The passes of Draw and their steps.
    GLuint BindTarget(const RenderList& list);
    void DrawScene(const RenderList& list);
    void PostProcess(const RenderList& list, GLuint output);
    int BatchMeshes(const RenderList& list);
    void SetMeshUniforms(const Matrix4& viewProj, const ViewParams& view);
    int CullAndPickLevels(const Matrix4& viewProj, const ViewParams& view, int renderHeight);
    struct StaticCell;
    void PlaceCell(StaticCell& cell, int band, float focal, float lodScale, const Vector3& eye);
    // The hash of the levels a cell's members are placed at in `band` (PlaceCell keeps it).
    uint64_t CellLevels(const StaticCell& cell, int band, float focal, float lodScale,
                        const Vector3& eye) const;
    void SortByDistance(const Vector3& eye);
    void DrawPlaced(bool blended);
    void PrepareUi(const RenderList& list);
    // The cached layer and this frame's batches (BatchUi) over the scene.
    void DrawUi();
    bool PlanUiLayer(const RenderList& list);
    void RenderUiLayer(const RenderList& list);
    void CompositeUiLayer();
    // Which draws to batch: all of them, or only those drawn live (or cached) this frame.
    enum class UiPick { All, Live, Cached };
    void BatchUi(const RenderList& list, UiPick pick);
    void DrawUiBatches();
    std::optional<GLuint> TextureFor(const UiDraw& draw);
    GLuint UiProgram(int variant, std::string* error = nullptr);
    void Present(const RenderList& list);
    gl::Api api_;
    std::unique_ptr<Impl> impl_;
    int lastInstances_ = 0;
    int64_t lastTriangles_ = 0;
    int lastPlaced_ = 0;
    int lastParticles_ = 0;
};

}  // namespace engine
