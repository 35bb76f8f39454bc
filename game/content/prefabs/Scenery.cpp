/*
 * Builds the visible dressing of the world (ground bands and distance lines, plants, rocks,
 * fences, cloud puffs and small cheering figures) from coloured primitive parts hung under a
 * parent the caller passes. The colours mostly come from a Look, one green and one snowy, whose
 * snowy flag also switches some shapes. Variation comes from Hash01 over a seed, an index or a
 * position instead of a random generator, so the same arguments rebuild the same scenery. The
 * builders keep no state between calls; only the distance signs go on working afterwards, through
 * a text callback that follows their tile.
 */
#include "game/content/prefabs/Scenery.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/content/prefabs/BlockText.h"
#include "game/content/prefabs/PrefabParts.h"

namespace lt::scenery {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using engine::World;
using prefab::Part;
using prefab::Primitive;
using prefab::Shade;

// The values are matched to Look's fields by position, so a field added or moved there must be
// added or moved in both tables. The static is built on the first call, and callers share it by
// reference.
const Look& GreenLook() {
    static const Look look{{0.40f, 0.70f, 0.30f}, {0.46f, 0.76f, 0.34f}, {0.60f, 0.84f, 0.44f},
                           {0.97f, 0.98f, 0.92f}, {0.22f, 0.58f, 0.22f}, {0.14f, 0.44f, 0.18f},
                           {0.52f, 0.34f, 0.20f}, {0.30f, 0.64f, 0.24f}, {0.62f, 0.60f, 0.58f},
                           {0.72f, 0.50f, 0.30f}, {1.0f, 1.0f, 1.0f},    false};
    return look;
}

const Look& SnowLook() {
    static const Look look{{0.93f, 0.95f, 0.98f}, {0.88f, 0.92f, 0.97f}, {0.80f, 0.88f, 0.97f},
                           {0.45f, 0.62f, 0.90f}, {0.16f, 0.42f, 0.32f}, {0.10f, 0.32f, 0.26f},
                           {0.45f, 0.30f, 0.20f}, {0.20f, 0.46f, 0.36f}, {0.56f, 0.60f, 0.66f},
                           {0.60f, 0.40f, 0.26f}, {0.98f, 0.99f, 1.0f},  true};
    return look;
}

// Mixes three integers into a repeatable value from 0 up to, but not including, 1: the low 16 bits
// are divided by 65536, so the largest result is 65535/65536. The casts to unsigned make negative
// inputs and overflow wrap in a defined way. Callers use the last argument to draw unrelated
// values from one seed.
float Hash01(int a, int b, int c) {
    uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u ^
                 static_cast<uint32_t>(c) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65536.0f;
}

// One world unit counts as two metres, rounded to the nearest metre: 25 units past the start gives
// "50m". Within a quarter unit of the start it reads "START", and further behind it the text is
// empty.
std::string DistanceLabel(float worldZ, float startZ) {
    const int metres = static_cast<int>(std::lround(2.0f * (worldZ - startZ)));
    if (metres == 0) return "START";
    return metres > 0 ? std::to_string(metres) + "m" : std::string();
}

namespace {

constexpr float kSignWidth = 2.4f;

// A small board on a post at the lane's side, facing back down the line.
void DistanceSign(World& w, Transform* ground, Vector3 at, float startZ, const Look& look) {
    const Color board = look.snowy ? Color{0.85f, 0.2f, 0.22f} : Color{0.2f, 0.45f, 0.9f};
    GameObject* sign = w.CreateGameObject("distanceSign", ground);
    sign->transform().SetLocalPosition(at);
    Transform* t = &sign->transform();
    Part(w, "post", t, Primitive::Box, {0.14f, 1.5f, 0.14f}, {0, 0.75f, 0.06f}, look.wood);
    Part(w, "board", t, Primitive::Box, {kSignWidth, 1.0f, 0.1f}, {0, 1.75f, 0}, board);
    GameObject* label = w.CreateGameObject("label", t);
    // The board is 0.1 deep, so its near face lies at z -0.05; the label's origin goes 0.02 in
    // front of that, or the board would hide it.
    label->transform().SetLocalPosition({0, 1.75f, -0.07f});
    auto* text = label->AddComponent<BlockText>();
    text->cell = 0.1f;
    text->depth = 0.04f;
    text->maxWidth = kSignWidth - 0.2f;
    text->color = Color::White();
    engine::Ref<GameObject> self = label;
    // Read every frame, but the sign moves only with its tile: its place is worked out, and the
    // label written, only when a transform up its chain changed.
    text->follow = [self, startZ, seen = ~uint64_t(0), label = std::string()]() mutable {
        const GameObject* g = self.get();
        if (!g) return std::string();
        // The starting value of seen is the largest 64-bit number, which a real stamp is not
        // expected to equal, so the first call always writes the label. Later calls return the
        // stored string until the stamp differs.
        if (const uint64_t stamp = g->transform().hierarchyStamp(); stamp != seen) {
            label = DistanceLabel(g->transform().position().z, startZ);
            seen = stamp;
        }
        return label;
    };
}

}  // namespace

void GroundMarkings(World& w, Transform* ground, float width, float length, float startZ, const Look& look) {
    // Layers lift a little each so they never fight for the same depth.
    const float stripe = 10.0f;
    // Paints every second 10-unit band, measured from the tile's near edge. With length 100 the
    // centres are -45, -25, -5, 15 and 35, so the pattern carries on unbroken onto a next tile of
    // the same length.
    for (int i = 0; i * stripe < length; i += 2) {
        const float z = -0.5f * length + (static_cast<float>(i) + 0.5f) * stripe;
        Part(w, "stripe_" + std::to_string(i / 2), ground, Primitive::Plane, {width, 1, stripe},
             {0, 0.02f, z}, look.groundStripe);
    }
    Part(w, "lane", ground, Primitive::Plane, {7, 1, length}, {0, 0.04f, 0}, look.lane);
    // Tiles sit 100 apart from 0, so lines every 5 units from the start fall on every 10 m
    // of the throw on every tile.
    const float first = -0.5f * length + std::fmod(startZ + 0.5f * length, 5.0f);
    // fmod finds the first line at or after the near edge that is a whole number of 5-unit steps
    // from startZ: with length 100 and startZ 3 it is -47, and the tenth step after it lands on 3.
    // This needs startZ + length / 2 not to be negative, or fmod turns negative and the line falls
    // before the edge. The strict comparison leaves a line on the far edge to the next tile.
    for (int i = 0; first + 5.0f * static_cast<float>(i) < 0.5f * length; ++i) {
        const float z = first + 5.0f * static_cast<float>(i);
        // 25 units are 50 m. Rounding comes first because z is a float sum; the remainder test
        // also holds for lines behind the start. Moving a tile by 100 units keeps these lines on
        // multiples of 50 m, so the signs stay at the right lines and only their text changes.
        const bool fifty = std::lround(z - startZ) % 25 == 0;
        Part(w, "line_" + std::to_string(i), ground, Primitive::Plane,
             fifty ? Vector3(13, 1, 0.35f) : Vector3(7, 1, 0.14f), {0, 0.06f, z}, look.line);
        if (fifty) DistanceSign(w, ground, {-5.5f, 0, z}, startZ, look);
    }
}

void Tree(World& w, Transform* parent, Vector3 at, float h, const Look& look) {
    GameObject* tree = w.CreateGameObject("Tree", parent);
    tree->transform().SetLocalPosition(at);
    Transform* t = &tree->transform();
    Part(w, "trunk", t, Primitive::Cylinder, {0.28f * h / 4, 0.35f * h, 0.28f * h / 4}, {0, 0.175f * h, 0},
         look.trunk);
    // The choice hangs on the position in tenths of a unit, so a tree rebuilt at the same place
    // keeps its shape. Roughly three in ten are round on green ground, none on snow.
    const bool round =
        !look.snowy && Hash01(static_cast<int>(at.x * 10), static_cast<int>(at.z * 10), 7) < 0.3f;
    if (round) {
        // A leafy round tree: two overlapping crowns.
        Part(w, "crown", t, Primitive::Sphere, Vector3(0.5f * h), {0, 0.62f * h, 0}, look.leaves);
        Part(w, "crown", t, Primitive::Sphere, Vector3(0.36f * h), {0.18f * h, 0.5f * h, -0.08f * h},
             look.leavesDark);
        return;
    }
    // A pine: three cones, each narrower and higher; snow caps on a snowy tile.
    const float widths[] = {0.62f, 0.48f, 0.34f};
    const float heights[] = {0.42f, 0.36f, 0.32f};
    const float bases[] = {0.22f, 0.44f, 0.64f};
    // Each cone starts below the tip of the one under it, so no gap shows: in parts of h they span
    // 0.22 to 0.64, 0.44 to 0.80 and 0.64 to 0.96. The trunk ends at 0.35, inside the lowest.
    for (int i = 0; i < 3; ++i) {
        const float cw = widths[i] * h, ch = heights[i] * h, base = bases[i] * h;
        Part(w, "leaves", t, Primitive::Cone, {cw, ch, cw}, {0, base + 0.5f * ch, 0},
             i % 2 == 0 ? look.leaves : look.leavesDark);
        // The cap's centre is set down from the cone's tip by half the cap's height. For h 10 the
        // lowest cone ends at 6.4 and its cap is 1.89 high, so the centre is 5.475 and the cap's
        // tip 6.42, just above the cone's.
        if (look.snowy) {
            const float k = 0.45f;  // the cap shares the apex and slope, a touch wider to cover
            Part(w, "snow", t, Primitive::Cone, {cw * k * 1.08f, ch * k, cw * k * 1.08f},
                 {0, base + ch - 0.5f * ch * k + 0.02f, 0}, {0.97f, 0.98f, 1.0f});
        }
    }
}

void Bush(World& w, Transform* parent, Vector3 at, float s, const Look& look, const Color& berries) {
    GameObject* bush = w.CreateGameObject("Bush", parent);
    bush->transform().SetLocalPosition(at);
    Transform* t = &bush->transform();
    Part(w, "leaves", t, Primitive::Sphere, {1.4f * s, 0.9f * s, 1.1f * s}, {-0.15f * s, 0.4f * s, 0},
         look.bush);
    Part(w, "leaves", t, Primitive::Sphere, {0.8f * s, 0.7f * s, 0.8f * s}, {0.55f * s, 0.3f * s, 0.1f * s},
         look.leavesDark);
    // On a snowy look the berries argument is ignored and a snow cap takes their place.
    const Color top = look.snowy ? Color{0.97f, 0.98f, 1.0f} : berries;
    if (look.snowy) {
        Part(w, "snow", t, Primitive::Sphere, {0.9f * s, 0.35f * s, 0.85f * s}, {0, 0.78f * s, 0}, top);
        return;
    }
    // Berries are small turned cubes: at tile distance they read as dots, at a fraction of
    // a sphere's cost.
    for (int i = 0; i < 3; ++i) {
        // The angles are 0.4, 2.5 and 4.6 radians. Taking the sine's absolute value and negating
        // it keeps all three berries on the negative z side, the side the distance signs face.
        const float a = 2.1f * static_cast<float>(i) + 0.4f;
        Part(w, "berry", t, Primitive::Box, Vector3(0.13f * s),
             {0.5f * s * std::cos(a), 0.62f * s, -0.42f * s * std::abs(std::sin(a)) - 0.1f * s}, top,
             {45, 45, 0});
    }
}

void Rock(World& w, Transform* parent, Vector3 at, float s, const Look& look) {
    GameObject* rock = w.CreateGameObject("Rock", parent);
    rock->transform().SetLocalPosition(at);
    Transform* t = &rock->transform();
    // The centre is lower than half the height, so the boulder sinks 0.15 s into the ground
    // instead of touching it at a point.
    Part(w, "stone", t, Primitive::Sphere, {1.3f * s, 0.8f * s, 1.0f * s}, {0, 0.25f * s, 0}, look.rock);
    // A broken-off chunk beside the boulder.
    Part(w, "stone", t, Primitive::Box, {0.55f * s, 0.4f * s, 0.5f * s}, {0.75f * s, 0.12f * s, -0.2f * s},
         Shade(look.rock, 0.85f), {10, 30, 15});
    if (look.snowy)
        Part(w, "snow", t, Primitive::Sphere, {0.9f * s, 0.3f * s, 0.7f * s}, {0, 0.58f * s, 0},
             {0.97f, 0.98f, 1.0f});
}

void Flowers(World& w, Transform* parent, Vector3 at, int seed) {
    static const Color petals[] = {{0.98f, 0.30f, 0.35f}, {1.0f, 0.85f, 0.20f},  {0.98f, 0.55f, 0.80f},
                                   {1.0f, 1.0f, 1.0f},    {0.65f, 0.45f, 0.95f}, {1.0f, 0.60f, 0.15f}};
    GameObject* patch = w.CreateGameObject("Flowers", parent);
    patch->transform().SetLocalPosition(at);
    const Color stem{0.25f, 0.55f, 0.2f};
    for (int i = 0; i < 5; ++i) {
        const float x = (Hash01(seed, i, 1) - 0.5f) * 1.6f, z = (Hash01(seed, i, 2) - 0.5f) * 1.6f;
        const float h = 0.3f + 0.2f * Hash01(seed, i, 3);
        // Hash01 stays below 1, so the product truncates to 0..5; the remainder keeps the index
        // inside the table in any case.
        const Color& c = petals[static_cast<size_t>(Hash01(seed, i, 4) * 6) % 6];
        // Cheap shapes: a flower patch is many small things.
        Part(w, "stem", &patch->transform(), Primitive::Box, {0.05f, h, 0.05f}, {x, 0.5f * h, z}, stem);
        Part(w, "bloom", &patch->transform(), Primitive::Box, {0.22f, 0.08f, 0.22f}, {x, h, z}, c,
             {0, 45, 0});
    }
}

// The fence object carries only x, so z0 and z1 are read directly in the parent's space. Expects
// z0 <= z1 and a step above zero, since the post loop advances by step alone.
void Fence(World& w, Transform* parent, float x, float z0, float z1, float step, const Look& look) {
    GameObject* fence = w.CreateGameObject("Fence", parent);
    fence->transform().SetLocalPosition({x, 0, 0});
    Transform* t = &fence->transform();
    const float len = z1 - z0, mid = 0.5f * (z0 + z1);
    for (float y : {0.55f, 1.0f})
        Part(w, "rail", t, Primitive::Box, {0.12f, 0.14f, len}, {0, y, mid}, look.wood);
    // The small tolerance keeps the post at z1 when repeated adding overshoots slightly. From 0 to
    // 10 by 2.5 gives five posts; if step does not divide the length, the last post stands short
    // of the rail's end.
    for (float z = z0; z <= z1 + 1e-3f; z += step)
        Part(w, "post", t, Primitive::Box, {0.22f, 1.3f, 0.22f}, {0, 0.65f, z}, Shade(look.wood, 0.8f));
}

// Clouds glow a little of their own: lit only by the sun, their undersides turn a heavy grey.
static void Glow(GameObject* puff) {
    if (auto* m = puff ? puff->GetComponent<engine::MeshRenderer>() : nullptr) m->emission = 0.8f;
}

void CloudPuffs(World& w, GameObject* cloud, Vector3 s, const Color& colour, int seed) {
    // Around the middle puff: a ring of smaller ones, some higher, so the cloud reads as a
    // heap rather than a saucer.
    for (int i = 0; i < 4; ++i) {
        // Each puff owns a quarter turn and is shifted by at most 0.3 of it, 27 degrees, so
        // neighbours stay at least 63 degrees apart and the ring never bunches up on one side.
        const float a = 6.2832f * (static_cast<float>(i) + 0.3f * Hash01(seed, i, 1)) / 4.0f;
        const float r = 0.5f + 0.25f * Hash01(seed, i, 2);
        const float k = 0.45f + 0.2f * Hash01(seed, i, 3);
        const Vector3 at{0.5f * s.x * r * std::cos(a), s.y * (0.1f + 0.3f * Hash01(seed, i, 4)),
                         0.5f * s.z * r * std::sin(a)};
        Glow(Part(w, "puff", &cloud->transform(), Primitive::Sphere, {s.x * k, s.y * (0.9f + k), s.z * k}, at,
                  colour));
    }
    Glow(Part(w, "puff", &cloud->transform(), Primitive::Sphere, {0.5f * s.x, 1.3f * s.y, 0.5f * s.z},
              {0.05f * s.x, 0.45f * s.y, 0}, colour));
}

void SupporterParts(World& w, GameObject* root, int index, float rootScale, float partScale) {
    static const Color shirts[] = {{0.95f, 0.30f, 0.25f}, {0.20f, 0.50f, 0.95f}, {1.0f, 0.80f, 0.15f},
                                   {0.30f, 0.80f, 0.40f}, {0.85f, 0.40f, 0.90f}, {1.0f, 0.55f, 0.15f},
                                   {0.20f, 0.80f, 0.85f}};
    static const Color skins[] = {{0.98f, 0.80f, 0.65f}, {0.85f, 0.62f, 0.45f}, {0.55f, 0.38f, 0.26f}};
    const Color& shirt = shirts[static_cast<size_t>(index) % 7];
    // The factor 5/3 keeps skins from stepping along with shirts: indices 0 to 5 pick skins 0, 1,
    // 0, 2, 0, 2. Skins repeat every 9 and shirts every 7, so a pairing pattern returns after 63
    // figures.
    const Color& skin = skins[static_cast<size_t>(index * 5 / 3) % 3];
    const Color trousers{0.22f, 0.25f, 0.38f};
    // Parts are laid out in world units; the root's and the parts' scales are divided out.
    const float pos = 1.0f / rootScale, size = 1.0f / (rootScale * partScale);
    // Sizes shrink by both scales, but positions by the root's alone, because a part's own scale
    // does not move it. With rootScale 2 and partScale 0.25, legs 0.7 high become 1.4 in the mesh
    // and 0.7 again once scaled; their centre 0.35 is stored as 0.175. Neither scale may be zero.
    auto part = [&](const char* name, Primitive p, Vector3 s, Vector3 at, const Color& c,
                    Vector3 euler = {}) {
        GameObject* g = Part(w, name, &root->transform(), p, s * size, at * pos, c, euler);
        g->transform().SetLocalScale(Vector3(partScale));
    };
    part("legs", Primitive::Box, {0.42f, 0.7f, 0.28f}, {0, 0.35f, 0}, trousers);
    part("body", Primitive::Capsule, {0.55f, 0.75f, 0.4f}, {0, 1.0f, 0}, shirt);
    part("head", Primitive::Sphere, Vector3(0.42f), {0, 1.6f, 0}, skin);
    part("hair", Primitive::Sphere, {0.44f, 0.22f, 0.44f}, {0, 1.75f, -0.03f}, Shade(skin, 0.35f));
    // Arms up, cheering, one a little wider than the other.
    const float lift = 20.0f + 20.0f * Hash01(index, 0, 9);
    // Both arms share one lift of 20 to 40 degrees, fixed by index; the opposite signs mirror them
    // so each leans outward.
    part("armLeft", Primitive::Capsule, {0.15f, 0.6f, 0.15f}, {-0.36f, 1.45f, 0}, shirt, {0, 0, lift});
    part("armRight", Primitive::Capsule, {0.15f, 0.6f, 0.15f}, {0.36f, 1.45f, 0}, shirt, {0, 0, -lift});
}

}  // namespace lt::scenery
