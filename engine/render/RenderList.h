#pragma once
// One frame's draw data: what a backend draws, built from the scene by RenderListBuilder. A
// backend reads only this, never the scene (as Dear ImGui's draw lists or Godot's rendering
// server): meshes placed in the world, particles, and the UI as quads in drawing order, text
// already laid out into glyph quads. Its pointers (sprite definitions, fonts) hold for the frame
// it was built for.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ViewParams.h"

namespace engine {

struct SpriteDef;
class Font;

// The unit primitives a mesh instance places (centred, size 1). Capsules arrive as their parts.
enum class MeshShape : uint8_t { Box, Sphere, Cylinder, Cone, Plane };

struct MeshInstance {
    // Stable while the component that shows it lives, never reused: its instance id times four
    // plus the part (a capsule's body and two ends). Lets a backend keep what it built for an
    // instance from one frame to the next.
    uint64_t id = 0;
    MeshShape shape = MeshShape::Box;
    // The scene's hint that the instance seldom if ever moves (MeshRenderer::isStatic).
    bool isStatic = false;
    float emission = 0;  // 0..1
    Color color;
    Matrix4 model{1.0f};  // never degenerate: shapes of zero scale are left out
};

struct ParticleInstance {
    Vector3 centre;
    float size = 0;
    Vector3 velocity;
    float stretch = 0;  // seconds of motion the streak reaches back; 0 is a round particle
    Color color;
};

// A rectangle of the UI in window space. Corners run lower-left, lower-right, upper-right,
// upper-left; `position` in normalised device coordinates (-1..1), `localMin/Max` the rect's
// corners relative to its centre in canvas units, which the rounded-shape distance reads.
struct UiQuad {
    enum class Kind : uint8_t { Shape, Glyph, Sprite };
    Kind kind = Kind::Shape;
    Vector2 position[4];
    Vector2 localMin, localMax;
    Vector2 uvMin, uvMax;
    float shape[3] = {0, 0, 0};    // half width, half height, corner radius (canvas units)
    float fill[4] = {0, 1, 0, 0};  // Image fill: method + 1 (0 none), amount, origin, clockwise
    Color bottom, top;             // colours of the lower and upper edge
};

// One graphic's quads and the texture they sample: none (shapes), a library sprite rasterised
// at `spriteScale` render pixels per design unit (across, up), a font atlas, or a live image (a video's
// frame) named by `sprite`.
struct UiDraw {
    enum class Texture : uint8_t { None, Sprite, Glyphs, Live };
    Texture texture = Texture::None;
    std::string sprite;
    const SpriteDef* spriteDef = nullptr;
    Vector2 spriteScale{1, 1};
    Font* font = nullptr;  // with `atlasSize`, the atlas a text run samples
    int atlasSize = 0;
    uint32_t firstQuad = 0, quadCount = 0;
};

struct RenderList {
    int windowWidth = 1, windowHeight = 1;  // where the frame is shown
    // The frame's place in a letterboxed window (Screen::SetLetterbox); drawable 0: no bars.
    int frameX = 0, frameY = 0, drawableWidth = 0, drawableHeight = 0;
    bool letterboxed() const { return drawableWidth > 0 && drawableHeight > 0; }
    int renderWidth = 1, renderHeight = 1;  // where it is drawn
    ViewParams view;
    PostProcessProfile postProcess;
    std::vector<MeshInstance> meshes;  // in scene order
    std::vector<ParticleInstance> particles;
    std::vector<UiDraw> ui;  // back to front
    std::vector<UiQuad> uiQuads;

    void Clear() {
        meshes.clear();
        particles.clear();
        ui.clear();
        uiQuads.clear();
    }
};

}  // namespace engine
