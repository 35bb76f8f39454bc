/*
 * Turns recipes of signed-distance shapes into RGBA images. The sdf functions return closures that
 * give a distance for a design-unit point; SpritePainter samples them at pixel centres, turns
 * distance into coverage and composites in premultiplied floats, which FinishInto converts to
 * straight-alpha bytes. The library keeps the recipes by name under a mutex. Rasterise runs a
 * recipe once per band of rows, so a recipe has to paint the same picture on every call.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace sdf {

Shape Circle(Vector2 centre, float radius) {
    return [=](Vector2 p) { return glm::length(p - centre) - radius; };
}

// Corners may come in either order, and the radius is held to half the shorter side. A box from
// (0,0) to (10,4) with radius 9 gets radius 2; at (12,2) q is (4,0), so the distance is 4 - 2 = 2.
Shape RoundBox(Vector2 min, Vector2 max, float radius) {
    const Vector2 c = 0.5f * (min + max), half = glm::abs(0.5f * (max - min));
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    return [=](Vector2 p) {
        const Vector2 q = glm::abs(p - c) - half + Vector2(radius);
        return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Shape Polygon(std::vector<Vector2> v) {
    // A huge distance reads as outside everywhere, so filling it paints nothing and subtracting it
    // changes nothing.
    if (v.size() < 3) return [](Vector2) { return 1e9f; };
    return [v = std::move(v)](Vector2 p) {
        // Distance to the nearest edge, signed by the even-odd crossing count.
        float d = glm::dot(p - v[0], p - v[0]);
        bool inside = false;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const Vector2 e = v[j] - v[i], w = p - v[i];
            // The floor keeps repeated points, whose edge has no length, from dividing by zero.
            const float len2 = std::max(glm::dot(e, e), 1e-12f);
            const Vector2 b = w - e * std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f);
            // Distances stay squared until the return, which saves a root per edge.
            d = std::min(d, glm::dot(b, b));
            // The half-open test counts a vertex level with p for just one of two edges passing
            // through it, and skips horizontal edges, so the division below has a non-zero
            // divisor.
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        return (inside ? -1.0f : 1.0f) * std::sqrt(d);
    };
}

Shape Star(Vector2 centre, float outer, float inner, int points, float angleDeg) {
    points = std::max(points, 2);
    std::vector<Vector2> v;
    for (int i = 0; i < 2 * points; ++i) {
        // Tips and notches alternate 180/points degrees apart: five points from 90 put a tip at
        // 90, a notch at 126 and the next tip at 162.
        const float a = (angleDeg + 180.0f * float(i) / float(points)) * math::Deg2Rad;
        const float r = i % 2 ? inner : outer;
        v.push_back(centre + r * Vector2(std::cos(a), std::sin(a)));
    }
    return Polygon(std::move(v));
}

Shape Ring(Vector2 centre, float radius, float width) {
    return [=](Vector2 p) { return std::abs(glm::length(p - centre) - radius) - 0.5f * width; };
}

Shape Segment(Vector2 a, Vector2 b, float width) {
    return [=](Vector2 p) {
        const Vector2 e = b - a, w = p - a;
        const float t = std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
        return glm::length(w - e * t) - 0.5f * width;
    };
}

Shape Arc(Vector2 centre, float radius, float width, float fromDeg, float toDeg) {
    const float from = fromDeg * math::Deg2Rad;
    // An end angle below the start collapses to a dot at the start; more than a full turn is a
    // whole ring.
    const float span = std::clamp((toDeg - fromDeg) * math::Deg2Rad, 0.0f, 2 * math::PI);
    const Vector2 endA = centre + radius * Vector2(std::cos(from), std::sin(from));
    const Vector2 endB = centre + radius * Vector2(std::cos(from + span), std::sin(from + span));
    return [=](Vector2 p) {
        const Vector2 d = p - centre;
        float rel = std::atan2(d.y, d.x) - from;
        // Two added turns keep fmod's argument positive for ordinary start angles. For an arc from
        // 350 to 370, a point at 5 degrees gives -345 + 720 = 375, wrapped to 15, within the span
        // of 20.
        rel = std::fmod(rel + 4 * math::PI, 2 * math::PI);
        if (rel <= span) return std::abs(glm::length(d) - radius) - 0.5f * width;
        return std::min(glm::length(p - endA), glm::length(p - endB)) - 0.5f * width;
    };
}

Shape Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}
// Max bounds the distance instead of measuring it near the corners it creates, so growing the
// result keeps those corners sharp.
Shape Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); };
}
Shape Subtract(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), -b(p)); };
}
Shape Grow(Shape s, float r) {
    return [s = std::move(s), r](Vector2 p) { return s(p) - r; };
}
Shape Move(Shape s, Vector2 by) {
    return [s = std::move(s), by](Vector2 p) { return s(p - by); };
}

}  // namespace sdf

Color Paint::At(Vector2 p) const {
    switch (kind) {
        case Kind::Solid:
            return a;
        case Kind::Linear: {
            const Vector2 e = to - from;
            // With both ends equal the dot product is zero, so the whole fill takes colour a.
            const float t = glm::dot(p - from, e) / std::max(glm::dot(e, e), 1e-12f);
            return Color::Lerp(a, b, math::Clamp01(t));
        }
        case Kind::Radial: {
            const float r = std::max(glm::length(to - from), 1e-6f);
            return Color::Lerp(a, b, math::Clamp01(glm::length(p - from) / r));
        }
    }
    return a;
}

namespace {
constexpr int kMaxSide = 4096;
}

SpritePainter::SpritePainter(Vector2 designSize, Vector2 scale, int rowBegin, int rowEnd)
    : size_(glm::max(designSize, Vector2(1e-3f))), scale_(glm::max(scale, Vector2(1e-4f))) {
    // Each side is rounded and clamped separately, so later code derives its pixels per unit from
    // width_ and height_ rather than scale_.
    width_ = std::clamp(int(std::lround(size_.x * scale_.x)), 1, kMaxSide);
    height_ = std::clamp(int(std::lround(size_.y * scale_.y)), 1, kMaxSide);
    rowBegin_ = std::clamp(rowBegin, 0, height_);
    rowEnd_ = std::clamp(rowEnd, rowBegin_, height_);
    premul_.assign(size_t(width_) * size_t(rowEnd_ - rowBegin_) * 4, 0.0f);
}

void SpritePainter::Cover(const std::function<float(Vector2)>& coverage, const Paint& paint) {
    const float sx = size_.x / float(width_), sy = size_.y / float(height_);
    for (int y = rowBegin_; y < rowEnd_; ++y)
        for (int x = 0; x < width_; ++x) {
            // The full-image row is used here and the band's row only for storage, so neighbouring
            // bands join without a seam.
            const Vector2 p((float(x) + 0.5f) * sx, (float(y) + 0.5f) * sy);
            const float cov = coverage(p);
            if (cov <= 0) continue;
            const Color c = paint.At(p);
            const float a = math::Clamp01(c.a * cov);
            float* px = &premul_[(size_t(y - rowBegin_) * width_ + x) * 4];
            // Source-over on premultiplied colour: half-covered opaque paint laid twice gives
            // alpha 0.5, then 0.75.
            px[0] = c.r * a + px[0] * (1 - a);
            px[1] = c.g * a + px[1] * (1 - a);
            px[2] = c.b * a + px[2] * (1 - a);
            px[3] = a + px[3] * (1 - a);
        }
}

void SpritePainter::Fill(const Shape& shape, const Paint& paint) {
    if (!shape) return;
    // One pixel of soft edge, whatever the scale.
    const float k = 0.5f * (float(width_) / size_.x + float(height_) / size_.y);
    // k averages the pixels per unit of both axes. At 2 pixels per unit, coverage is 0.5 on the
    // edge and reaches 0 a quarter unit outside.
    Cover([&](Vector2 p) { return math::Clamp01(0.5f - shape(p) * k); }, paint);
}

void SpritePainter::Stroke(const Shape& shape, float width, const Paint& paint) {
    if (!shape) return;
    Fill([&](Vector2 p) { return std::abs(shape(p)) - 0.5f * width; }, paint);
}

void SpritePainter::Shadow(const Shape& shape, Vector2 offset, float blur, Color color) {
    if (!shape) return;
    const float pixel = 2.0f / (float(width_) / size_.x + float(height_) / size_.y);
    // Blur is at least one pixel, so zero blur gives the same edge as Fill; a blur of 8 fades from
    // 4 units inside to 4 outside.
    const float b = std::max(blur, pixel);
    Cover([&](Vector2 p) { return math::Clamp01(0.5f - shape(p - offset) / b); }, Paint::Solid(color));
}

SpriteImage SpritePainter::Finish() const {
    SpriteImage img;
    img.width = width_;
    img.height = height_;
    img.rgba.assign(size_t(width_) * height_ * 4, 0);
    FinishInto(img);
    return img;
}

void SpritePainter::FinishInto(SpriteImage& img) const {
    // A mismatched image is left untouched, since the row offset below relies on its size.
    if (img.width != width_ || img.height != height_ || img.rgba.size() != size_t(width_) * height_ * 4)
        return;
    auto byte = [](float v) { return uint8_t(std::lround(math::Clamp01(v) * 255.0f)); };
    uint8_t* out = img.rgba.data() + size_t(rowBegin_) * width_ * 4;
    for (size_t i = 0; i < premul_.size(); i += 4) {
        const float a = premul_[i + 3];
        // Undoes the premultiplication; nearly clear pixels become black instead of dividing by
        // zero.
        const float inv = a > 1e-6f ? 1.0f / a : 0.0f;
        out[i] = byte(premul_[i] * inv);
        out[i + 1] = byte(premul_[i + 1] * inv);
        out[i + 2] = byte(premul_[i + 2] * inv);
        out[i + 3] = byte(a);
    }
}

SpriteLibrary& SpriteLibrary::Shared() {
    static SpriteLibrary library;
    return library;
}

void SpriteLibrary::Register(const std::string& name, SpriteDef def) {
    std::lock_guard lock(mutex_);
    sprites_[name] = std::move(def);
    ++revision_;
}

bool SpriteLibrary::Has(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return sprites_.count(name) > 0;
}

// The lock covers the lookup alone; the pointer outlasts it because map nodes stay put when other
// names are added.
const SpriteDef* SpriteLibrary::Find(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, def] : sprites_)
        names.push_back(name);
    return names;
}

SpriteImage SpriteLibrary::Rasterise(const SpriteDef& def, Vector2 scale) {
    // Written as !(x > 0) so that NaN is refused too.
    if (!def.paint || !(scale.x > 0) || !(scale.y > 0) || !std::isfinite(scale.x) || !std::isfinite(scale.y))
        return {};
    // Painted in bands of rows: the float buffer of a whole large sprite would be several times
    // the size of the finished image, and freed memory is not always handed back to the system.
    constexpr int kBandRows = 64;
    SpriteImage img;
    for (int y = 0;; y += kBandRows) {
        SpritePainter band(def.size, scale, y, y + kBandRows);
        if (img.rgba.empty()) {
            img.width = band.width();
            img.height = band.height();
            img.rgba.assign(size_t(img.width) * img.height * 4, 0);
        }
        def.paint(band);
        band.FinishInto(img);
        // Tested after painting because the height is known only from the first band. A height of
        // 150 takes three bands, the last holding rows 128 to 149.
        if (y + kBandRows >= img.height) break;
    }
    return img;
}

SpriteImage SpriteLibrary::Rasterise(const std::string& name, float scale) const {
    SpriteDef def;
    {
        std::lock_guard lock(mutex_);
        auto it = sprites_.find(name);
        if (it == sprites_.end()) return {};
        // Copied so that painting runs unlocked: a slow recipe holds up no other caller, and one
        // that uses the library cannot deadlock.
        def = it->second;
    }
    return Rasterise(def, scale);
}

}  // namespace engine
