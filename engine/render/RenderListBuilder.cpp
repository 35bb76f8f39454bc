#include "engine/render/RenderListBuilder.h"

// Index: [scene] meshes, collider stand-ins and particles; [ui] images and sprites; [text]
// labels into glyph quads; [build] the frame.

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Font.h"
#include "engine/render/LiveImages.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UITree.h"

namespace engine {

namespace {

constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// ---- [scene] ----

// Bare colliders show in a neutral stone grey.
constexpr Color kColliderColour{0.6f, 0.6f, 0.57f, 1};
// A streak reaches back to where its particle was this long ago.
constexpr float kStreakSeconds = 0.06f;

// What every instance of one component shares.
struct Owner {
    uint64_t id;  // the component's instance id; parts count up from id * 4
    bool isStatic;
    Color color;
    float emission;
};

// Appends the unit primitive under `m`; degenerate (zero-scale) shapes are left out.
void Push(std::vector<MeshInstance>& out, MeshShape shape, const glm::mat4& m, const Owner& o, int part = 0) {
    if (std::abs(glm::determinant(glm::mat3(m))) < 1e-12f) return;
    MeshInstance in;
    in.id = o.id * 4 + uint64_t(part);
    in.shape = shape;
    in.isStatic = o.isStatic;
    in.emission = std::clamp(std::isfinite(o.emission) ? o.emission : 0.0f, 0.0f, 1.0f);
    in.color = o.color;
    in.model = m;
    out.push_back(in);
}

// A capsule along the y of `base`: a cylinder body between two spheres.
void PushCapsule(std::vector<MeshInstance>& out, const glm::mat4& base, float radius, float height,
                 const Owner& o) {
    height = std::max(height, 2 * radius);
    const float body = height - 2 * radius;
    if (body > 1e-4f)
        Push(out, MeshShape::Cylinder, glm::scale(base, Vector3(2 * radius, body, 2 * radius)), o, 0);
    int part = 1;
    for (float end : {-0.5f * body, 0.5f * body})
        Push(out, MeshShape::Sphere,
             glm::scale(glm::translate(base, Vector3(0, end, 0)), Vector3(2 * radius)), o, part++);
}

glm::mat4 Pose(const Vector3& position, const Quaternion& rotation) {
    return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
}

MeshShape ShapeOf(MeshRenderer::Primitive p) {
    switch (p) {
        case MeshRenderer::Primitive::Sphere:
            return MeshShape::Sphere;
        case MeshRenderer::Primitive::Cylinder:
            return MeshShape::Cylinder;
        case MeshRenderer::Primitive::Cone:
            return MeshShape::Cone;
        case MeshRenderer::Primitive::Plane:
            return MeshShape::Plane;
        default:
            return MeshShape::Box;
    }
}

void AddMeshRenderer(const MeshRenderer& mr, const glm::mat4& world, std::vector<MeshInstance>& out) {
    const Owner o{mr.instanceId(), mr.isStatic, mr.color, mr.emission};
    const glm::mat4 base = glm::translate(world, mr.center);
    if (mr.primitive == MeshRenderer::Primitive::Capsule)
        PushCapsule(out, base, 0.5f * std::min(mr.size.x, mr.size.z), mr.size.y, o);
    else
        Push(out, ShapeOf(mr.primitive), glm::scale(base, mr.size), o);
}

void AddColliders(GameObject& go, std::vector<MeshInstance>& out) {
    for (Collider* c : go.GetComponents<Collider>()) {
        if (!c->enabled() || c->isTrigger()) continue;
        const Owner o{c->instanceId(), false, kColliderColour, 0};
        const Transform& t = go.transform();
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            glm::mat4 m = glm::translate(t.localToWorldMatrix(), box->center());
            Push(out, MeshShape::Box, glm::scale(m, box->size()), o);
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
            const Vector3 s = glm::abs(t.lossyScale());
            const float r = sphere->radius() * std::max({s.x, s.y, s.z});
            Push(out, MeshShape::Sphere,
                 glm::scale(Pose(t.TransformPoint(sphere->center()), t.rotation()), Vector3(2 * r)), o);
        } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
            const Vector3 s = glm::abs(t.lossyScale());
            const int axis = std::clamp(cap->direction(), 0, 2);
            const float r = cap->radius() * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float h = cap->height() * s[axis];
            // Turn the capsule's own y onto its axis.
            Quaternion turn{1, 0, 0, 0};
            if (axis == 0) turn = glm::angleAxis(-0.5f * math::PI, Vector3(0, 0, 1));
            if (axis == 2) turn = glm::angleAxis(0.5f * math::PI, Vector3(1, 0, 0));
            PushCapsule(out, Pose(t.TransformPoint(cap->center()), t.rotation() * turn), r, h, o);
        }
    }
}

void AddParticles(const GameObject& go, const ParticleSystem* ps, std::vector<ParticleInstance>& out) {
    if (!ps->enabled() || ps->particles().empty()) return;
    const bool local = ps->simulationSpace == ParticleSystem::Space::Local;
    const Vector3 origin = local ? go.transform().position() : Vector3(0);
    const Quaternion turn = local ? go.transform().rotation() : Quaternion(1, 0, 0, 0);
    const float stretch = ps->stretchWithVelocity ? kStreakSeconds : 0.0f;
    for (const ParticleSystem::Particle& p : ps->particles()) {
        if (p.size <= 0 || p.color.a <= 0) continue;
        const Vector3 at = local ? origin + turn * p.position : p.position;
        const Vector3 v = local ? turn * p.velocity : p.velocity;
        out.push_back({at, p.size, v, stretch, p.color});
    }
}

// `parentWorld` is the parent's local-to-world map, carried down so that each object's is one
// product rather than a walk up its whole chain.
void Walk(GameObject& go, const glm::mat4& parentWorld, bool colliders, RenderList& out) {
    if (!go.activeSelf()) return;
    const Transform& t = go.transform();
    // The local map written out (rotation columns times the scale, the position last), so the
    // object costs one product rather than three.
    glm::mat4 local = glm::mat4_cast(t.localRotation());
    const Vector3 scale = t.localScale();
    local[0] *= scale.x;
    local[1] *= scale.y;
    local[2] *= scale.z;
    local[3] = glm::vec4(t.localPosition(), 1);
    const glm::mat4 world = parentWorld * local;
    // One look through the components, without the lists GetComponents would allocate: this
    // runs for every object of the scene each frame, UI included. Both classes are final, so
    // comparing the exact type stands in for a dynamic_cast that walks the class tree of every
    // component it fails on.
    const MeshRenderer* mesh = nullptr;
    for (const auto& c : go.components()) {
        if (c->IsPendingDestroy()) continue;
        const Component& component = *c;
        const std::type_info& type = typeid(component);
        if (type == typeid(MeshRenderer)) {
            if (!mesh) mesh = static_cast<const MeshRenderer*>(c.get());
        } else if (type == typeid(ParticleSystem)) {
            AddParticles(go, static_cast<const ParticleSystem*>(c.get()), out.particles);
        }
    }
    if (mesh) {
        if (mesh->visible) AddMeshRenderer(*mesh, world, out.meshes);
    } else if (colliders) {
        AddColliders(go, out.meshes);
    }
    for (int i = 0; i < t.childCount(); ++i)
        Walk(t.GetChild(i)->gameObject(), world, colliders, out);
}

// ---- [ui] ----

// Writes one graphic's quads: corners in its rect's local canvas units become window NDC.
struct QuadWriter {
    const RectFrame& frame;
    Vector2 centre;  // of the graphic's rect: what the quads' local corners are relative to
    float toPixels;  // window pixels per canvas unit
    float ww, wh;    // the window
    RenderList& out;
    UiDraw draw;

    QuadWriter(const RectFrame& f, float scaleFactor, RenderList& o)
        : frame(f),
          centre(f.rect.center()),
          toPixels(scaleFactor),
          ww(float(o.windowWidth)),
          wh(float(o.windowHeight)),
          out(o) {
        draw.firstQuad = uint32_t(out.uiQuads.size());
    }
    // a lower-left, b upper-right; ca the bottom colour, cb the top.
    void Quad(Vector2 a, Vector2 b, Vector2 uva, Vector2 uvb, UiQuad::Kind kind, const float* shape,
              const Color& ca, const Color& cb, const float* fill) {
        UiQuad q;
        q.kind = kind;
        const Vector2 corners[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
        for (int i = 0; i < 4; ++i) {
            const Vector2 px = frame.ToCanvas(corners[i]) * toPixels;
            q.position[i] = {px.x / ww * 2 - 1, px.y / wh * 2 - 1};
        }
        q.localMin = {a.x - centre.x, a.y - centre.y};
        q.localMax = {b.x - centre.x, b.y - centre.y};
        q.uvMin = uva;
        q.uvMax = uvb;
        std::copy(shape, shape + 3, q.shape);
        std::copy(fill, fill + 4, q.fill);
        q.bottom = ca;
        q.top = cb;
        out.uiQuads.push_back(q);
    }
    void Finish() {
        draw.quadCount = uint32_t(out.uiQuads.size()) - draw.firstQuad;
        if (draw.quadCount) out.ui.push_back(std::move(draw));
    }
};

// An image naming a library sprite: stretched over its rect (fitted when it keeps its aspect),
// or nine-sliced with the borders at one canvas unit per design unit. `pixels` is render pixels
// per canvas unit; fills mask the whole rect.
void AddSprite(const Image& image, const SpriteDef& def, Rect r, float pixels, const Color& c,
               const float* fill, QuadWriter& w) {
    const Vector2 size(std::abs(r.width), std::abs(r.height));
    const bool sliced = image.type == Image::Type::Sliced && def.sliced();
    if (!sliced && image.preserveAspect && def.size.x > 0 && def.size.y > 0) {
        const float k = std::min(size.x / def.size.x, size.y / def.size.y);
        const Vector2 fitted = def.size * k, c0 = r.center() - 0.5f * fitted;
        r = Rect(c0.x, c0.y, fitted.x, fitted.y);
    }
    const Vector2 half(0.5f * std::abs(r.width), 0.5f * std::abs(r.height));
    const float shape[3] = {half.x, half.y, 0};
    w.draw.texture = UiDraw::Texture::Sprite;
    w.draw.sprite = image.sprite;
    w.draw.spriteDef = &def;
    if (!sliced) {
        w.draw.spriteScale = pixels * Vector2(2 * half.x / std::max(def.size.x, 1e-3f),
                                              2 * half.y / std::max(def.size.y, 1e-3f));
        w.Quad(r.min(), r.max(), {0, 0}, {1, 1}, UiQuad::Kind::Sprite, shape, c, c, fill);
        return;
    }
    // Borders shrink together when the rect is too small to hold them.
    const Vector4 b = def.border;
    const float k =
        std::min({1.0f, size.x / std::max(b.x + b.z, 1e-3f), size.y / std::max(b.y + b.w, 1e-3f)});
    w.draw.spriteScale = Vector2(pixels * k);
    const float xs[4] = {r.xMin(), r.xMin() + b.x * k, r.xMax() - b.z * k, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y * k, r.yMax() - b.w * k, r.yMax()};
    const float us[4] = {0, b.x / def.size.x, 1 - b.z / def.size.x, 1};
    const float vs[4] = {0, b.y / def.size.y, 1 - b.w / def.size.y, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            w.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                   UiQuad::Kind::Sprite, shape, c, c, fill);
        }
}

void AddImage(const Image& image, float groupAlpha, float pixels, QuadWriter& w) {
    Color c = image.color;
    c.a *= groupAlpha;
    if (c.a <= 0) return;
    float fill[4] = {0, 1, 0, 0};
    if (image.type == Image::Type::Filled) {
        fill[0] = float(int(image.fillMethod) + 1);
        fill[1] = image.fillAmount();
        fill[2] = float(image.fillOrigin);
        fill[3] = image.fillClockwise ? 1.0f : 0.0f;
        if (image.fillAmount() <= 0) return;
    }
    const Rect r = w.frame.rect;
    // A live image (a video's frame) is stretched over the rect, before the sprite library.
    if (!image.sprite.empty() && LiveImages::Shared().Find(image.sprite)) {
        const Vector2 half(0.5f * std::abs(r.width), 0.5f * std::abs(r.height));
        const float shape[3] = {half.x, half.y, 0};
        w.draw.texture = UiDraw::Texture::Live;
        w.draw.sprite = image.sprite;
        w.Quad(r.min(), r.max(), {0, 0}, {1, 1}, UiQuad::Kind::Sprite, shape, c, c, fill);
        return;
    }
    if (const SpriteDef* def = image.sprite.empty() ? nullptr : SpriteLibrary::Shared().Find(image.sprite)) {
        AddSprite(image, *def, r, pixels, c, fill, w);
        return;
    }
    // A sprite nobody drew stands in as a rounded card; a bare colour is a plain rectangle.
    const Vector2 half(0.5f * std::abs(r.width), 0.5f * std::abs(r.height));
    const float radius = image.sprite.empty() ? 0 : std::min(24.0f, 0.3f * std::min(half.x, half.y) * 2);
    const float shape[3] = {half.x, half.y, radius};
    w.Quad(r.min(), r.max(), {0, 0}, {0, 0}, UiQuad::Kind::Shape, shape, c, c, fill);
}

// ---- [text] ----

// A label's glyphs: its shadow and outline first, then the glyphs in the label's colour (or
// gradient). The canvas's scale factor times `pixelScale` is render pixels per canvas unit.
void AddText(const Text& text, Font& font, float groupAlpha, float scaleFactor, float pixelScale,
             QuadWriter& w) {
    const float baseAlpha = text.color.a * groupAlpha;
    if (baseAlpha <= 0) return;
    const Rect r = w.frame.rect;
    const TextLayout layout = LayoutText(text, r, font);
    const float size = layout.size;
    // Large sizes share atlases in steps of 4 px so best-fit labels do not bake dozens.
    int atlasPixels = int(std::lround(size * scaleFactor * pixelScale));
    if (atlasPixels > 32) atlasPixels = (atlasPixels + 2) / 4 * 4;
    const Font::Atlas& atlas = font.AtlasFor(atlasPixels);
    w.draw.texture = UiDraw::Texture::Glyphs;
    w.draw.font = &font;
    w.draw.atlasSize = atlas.pixelSize;
    const float k = size / float(atlas.pixelSize);  // atlas pixels to canvas units
    const float shape[3] = {0, 0, 0};
    const float fill[4] = {0, 1, 0, 0};
    auto colourAt = [&](float y) {
        if (!text.gradient) return Color(text.color.r, text.color.g, text.color.b, baseAlpha);
        const float t = math::Clamp01((y - r.yMin()) / std::max(std::abs(r.height), 1e-3f));
        Color c = Color::Lerp(text.gradient->bottom, text.gradient->top, t);
        c.a *= baseAlpha;
        return c;
    };
    // Every glyph once, moved by `offset`; a set `flat` colour replaces the label's own.
    auto glyphs = [&](Vector2 offset, const Color* flat) {
        for (const TextLine& line : layout.lines) {
            const float baseline = line.baseline + offset.y;
            float pen = line.x + offset.x;
            for (uint32_t cp : line.cps) {
                const Font::Glyph gl = font.GlyphFor(atlas, cp);
                if (gl.x1 > gl.x0 && gl.y1 > gl.y0) {
                    const Vector2 a(pen + gl.x0 * k, baseline + gl.y0 * k),
                        b(pen + gl.x1 * k, baseline + gl.y1 * k);
                    w.Quad(a, b, {gl.u0, gl.v0}, {gl.u1, gl.v1}, UiQuad::Kind::Glyph, shape,
                           flat ? *flat : colourAt(a.y), flat ? *flat : colourAt(b.y), fill);
                }
                pen += font.Advance(cp) * size;
            }
        }
    };
    if (text.shadow) {
        const Color sc(text.shadow->color.r, text.shadow->color.g, text.shadow->color.b,
                       text.shadow->color.a * baseAlpha);
        if (sc.a > 0) glyphs(text.shadow->offset, &sc);
    }
    if (text.outline && text.outline->width > 0) {
        // Copies around a circle: the overlap of their soft edges makes one even rim.
        const Color oc(text.outline->color.r, text.outline->color.g, text.outline->color.b,
                       text.outline->color.a * baseAlpha);
        const int copies = 8;
        for (int j = 0; j < copies && oc.a > 0; ++j) {
            const float t = 2 * math::PI * float(j) / copies;
            glyphs(text.outline->width * Vector2(std::cos(t), std::sin(t)), &oc);
        }
    }
    glyphs({0, 0}, nullptr);
}

}  // namespace

// ---- [build] ----

RenderListBuilder::RenderListBuilder() {
    std::string fontError;
    regular_ = Font::Load(kFontRegular, &fontError);
    bold_ = Font::Load(kFontBold, &fontError);
    if (!bold_) bold_ = Font::Load(kFontRegular, nullptr);
    if (!regular_) Log::Warning("text will not be drawn: " + fontError);
}

RenderListBuilder::~RenderListBuilder() = default;

void RenderListBuilder::Build(World& world, const ViewParams& view, RenderList& out) {
    out.Clear();
    const Screen& screen = world.screen();
    out.windowWidth = std::max(1, screen.width);
    out.windowHeight = std::max(1, screen.height);
    out.frameX = screen.frameX;
    out.frameY = screen.frameY;
    out.drawableWidth = screen.drawableWidth;
    out.drawableHeight = screen.drawableHeight;
    out.renderWidth = std::clamp(screen.renderWidth, 1, 8192);
    out.renderHeight = std::clamp(screen.renderHeight, 1, 8192);
    out.view = view;
    out.postProcess = RenderSettings::postProcess();
    AddScene(world, out);
    AddUi(world, out);
}

void RenderListBuilder::AddScene(World& world, RenderList& out) const {
    for (auto& root : world.roots())
        Walk(*root, glm::mat4(1), out.view.drawColliders, out);
}

void RenderListBuilder::AddUi(World& world, RenderList& out) {
    const float pixelScale = float(out.renderHeight) / float(out.windowHeight);  // render per window pixel
    for (const UI::DrawItem& item : UI::CollectDrawList(world)) {
        if (!item.graphic || !item.canvas) continue;
        const float sf = item.canvas->scaleFactor();
        QuadWriter w(item.frame, sf, out);
        if (auto* image = dynamic_cast<Image*>(item.graphic)) {
            AddImage(*image, item.group.alpha, sf * pixelScale, w);
        } else if (auto* text = dynamic_cast<Text*>(item.graphic)) {
            Font* font = text->bold() ? bold_.get() : regular_.get();
            if (!font || text->text.empty()) continue;
            AddText(*text, *font, item.group.alpha, sf, pixelScale, w);
        }
        w.Finish();
    }
}

}  // namespace engine
