#pragma once
// Sprites drawn in code: each name maps to a recipe of anti-aliased signed-distance shapes
// (circles, rounded boxes, polygons, stars, rings, strokes) with flat, linear or radial paints
// and soft shadows. A recipe is rasterised to RGBA at whatever size the renderer needs, so one
// recipe stays sharp on every screen. Sprites with a border can be drawn nine-sliced.
//
//   SpriteLibrary::Shared().Register("UI/Coin", {{64, 64}, {}, [](SpritePainter& p) {
//       p.Fill(sdf::Circle({32, 32}, 30), Paint::Solid({1, 0.8f, 0.1f}));
//   }});
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A signed distance in design units: negative inside, positive outside.
using Shape = std::function<float(Vector2)>;

namespace sdf {
Shape Circle(Vector2 centre, float radius);
// An axis-aligned box from min to max with rounded corners.
Shape RoundBox(Vector2 min, Vector2 max, float radius);
// A closed polygon (either winding); fewer than three points is empty.
Shape Polygon(std::vector<Vector2> points);
// A star of `points` tips between an outer and an inner radius; the first tip points at
// `angleDeg` (90 = up).
Shape Star(Vector2 centre, float outer, float inner, int points, float angleDeg = 90);
// The band of `width` centred on a circle of `radius`.
Shape Ring(Vector2 centre, float radius, float width);
// A thick line from a to b with round ends.
Shape Segment(Vector2 a, Vector2 b, float width);
// Part of a ring between two angles (degrees, counter-clockwise from +x), round ends.
Shape Arc(Vector2 centre, float radius, float width, float fromDeg, float toDeg);

Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
// a with b cut out.
Shape Subtract(Shape a, Shape b);
// Grown outwards by r (negative shrinks).
Shape Grow(Shape s, float r);
Shape Move(Shape s, Vector2 by);
}  // namespace sdf

// What a shape is filled with: one colour, or a blend along a line or out from a centre.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color a = Color::White(), b = Color::White();
    Vector2 from{0, 0}, to{0, 1};  // linear: a at from, b at to; radial: a at from, b at |to - from|

    static Paint Solid(Color c) { return {Kind::Solid, c, c, {0, 0}, {0, 1}}; }
    static Paint Linear(Vector2 from, Color a, Vector2 to, Color b) { return {Kind::Linear, a, b, from, to}; }
    static Paint Radial(Vector2 centre, float radius, Color inner, Color outer) {
        return {Kind::Radial, inner, outer, centre, centre + Vector2(radius, 0)};
    }
    Color At(Vector2 p) const;
};

// RGBA with straight alpha, rows bottom first (as GL textures and PixelImage).
struct SpriteImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
    bool empty() const { return rgba.empty(); }
};

// Paints shapes over each other into a pixel grid. Coordinates are design units, origin at the
// bottom left, y up; `scale` pixels per unit.
class SpritePainter {
  public:
    // Paints only the pixel rows [rowBegin, rowEnd) of the whole image (a band), so a large
    // sprite can be painted a band at a time in little memory.
    SpritePainter(Vector2 designSize, float scale, int rowBegin = 0, int rowEnd = 1 << 30)
        : SpritePainter(designSize, Vector2(scale), rowBegin, rowEnd) {}
    // Pixels per unit along x and y apart: a sprite stretched over a wide rect is painted
    // stretched, at the pixels it covers, instead of at its wider side's scale on both axes.
    SpritePainter(Vector2 designSize, Vector2 scale, int rowBegin = 0, int rowEnd = 1 << 30);

    Vector2 size() const { return size_; }
    void Fill(const Shape& shape, const Paint& paint);
    // The band of `width` centred on the shape's edge.
    void Stroke(const Shape& shape, float width, const Paint& paint);
    // The shape moved by offset with its edge blurred over `blur` units.
    void Shadow(const Shape& shape, Vector2 offset, float blur, Color color);

    SpriteImage Finish() const;
    // Writes the painted band into its rows of an image of the whole size.
    void FinishInto(SpriteImage& img) const;
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    // Composites coverage(p) * paint over every pixel.
    void Cover(const std::function<float(Vector2)>& coverage, const Paint& paint);
    Vector2 size_;
    Vector2 scale_;
    int width_, height_;
    int rowBegin_, rowEnd_;
    std::vector<float> premul_;  // premultiplied RGBA of the band's rows
};

struct SpriteDef {
    // The design box: its aspect is the sprite's, and borders and shapes are in its units.
    Vector2 size{64, 64};
    // Left, bottom, right, top edges kept unstretched when drawn Sliced. Drawn at one canvas
    // unit per design unit (smaller when the rect cannot hold both borders).
    Vector4 border{0, 0, 0, 0};
    std::function<void(SpritePainter&)> paint;

    bool sliced() const { return border.x + border.y + border.z + border.w > 0; }
};

class SpriteLibrary {
  public:
    // The library the GL renderer draws from; the game registers its sprites here at start-up.
    static SpriteLibrary& Shared();

    // Adds or replaces a sprite; a replaced one is rasterised again on its next use.
    void Register(const std::string& name, SpriteDef def);
    bool Has(const std::string& name) const;
    // Null for unknown names. The pointer stays valid until the name is registered again.
    const SpriteDef* Find(const std::string& name) const;
    // Grows with every Register, so renderers know when their cached textures are stale.
    uint64_t revision() const { return revision_; }
    std::vector<std::string> Names() const;

    // The sprite at `scale` pixels per design unit (the image is at least 1 x 1 and at most
    // 4096 on a side); empty for unknown names or a recipe without paint.
    static SpriteImage Rasterise(const SpriteDef& def, float scale) { return Rasterise(def, Vector2(scale)); }
    // The sprite stretched: `scale.x` pixels per unit across, `scale.y` up.
    static SpriteImage Rasterise(const SpriteDef& def, Vector2 scale);
    SpriteImage Rasterise(const std::string& name, float scale) const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, SpriteDef> sprites_;
    uint64_t revision_ = 0;
};

}  // namespace engine
