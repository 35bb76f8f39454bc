/*
 * Holds the colour tables for ball skins and bounce effects and registers a prefab builder for
 * each row. A builder runs when its prefab is instantiated: it creates a root object, and for a
 * skin DressBall gives that root a coloured sphere and adds small child parts according to the
 * trim. All part sizes and offsets are fractions of the diameter, so the flying ball and the one
 * in the hand share the same code.
 */
#include "game/content/prefabs/BallLooks.h"

#include <cmath>

#include "game/content/prefabs/Effects.h"
#include "game/content/prefabs/PrefabParts.h"
#include "game/content/prefabs/WorldPrefabs.h"
#include "game/world/Zones.h"

namespace lt {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using engine::World;
using Trim = BallSkinColours::Trim;

namespace {

// A row's position is its index in BallSkin and in the prefab paths, so inserting or reordering
// rows changes which look a stored path such as "Prefabs/Skins/Ball4" gives. Row 0 is also the
// answer to an index out of range and the source of the fallback skin's name.
const BallSkinColours kSkins[] = {
    {"Classic", {1, 1, 1}, {0.95f, 0.25f, 0.25f}, {0.20f, 0.45f, 0.95f}, {1.0f, 0.82f, 0.15f}},
    {"Beach", {1.0f, 0.95f, 0.85f}, {1.0f, 0.45f, 0.70f}, {0.20f, 0.80f, 0.85f}, {1.0f, 0.60f, 0.15f}},
    {"Lime", {0.85f, 1.0f, 0.45f}, {0.15f, 0.55f, 0.25f}, {1, 1, 1}, {0.15f, 0.55f, 0.25f}},
    {"Candy", {0.98f, 0.75f, 0.90f}, {0.60f, 0.35f, 0.90f}, {1, 1, 1}, {0.60f, 0.35f, 0.90f}},
    {"Snowball",
     {0.94f, 0.97f, 1.0f},
     {0.80f, 0.90f, 1.0f},
     {1, 1, 1},
     {0.70f, 0.84f, 0.98f},
     Trim::SNOWBALL},
    {"Tiger", {1.0f, 0.58f, 0.12f}, {0.12f, 0.10f, 0.08f}, {0.12f, 0.10f, 0.08f}, {1, 1, 1}},
    {"Bauble", {0.85f, 0.08f, 0.14f}, {1.0f, 0.80f, 0.25f}, {1.0f, 0.80f, 0.25f}, {1, 1, 1}, Trim::BAUBLE},
    {"Ocean", {0.10f, 0.35f, 0.80f}, {0.30f, 0.90f, 0.95f}, {1, 1, 1}, {0.05f, 0.60f, 0.60f}},
    {"Lava", {0.22f, 0.08f, 0.06f}, {1.0f, 0.45f, 0.05f}, {1.0f, 0.80f, 0.15f}, {0.95f, 0.20f, 0.05f}},
    {"Galaxy", {0.22f, 0.10f, 0.42f}, {1.0f, 0.45f, 0.85f}, {0.40f, 0.90f, 1.0f}, {1, 1, 1}},
    {"Pudding",
     {0.42f, 0.22f, 0.10f},
     {0.98f, 0.97f, 0.92f},
     {0.15f, 0.55f, 0.22f},
     {0.90f, 0.10f, 0.12f},
     Trim::PUDDING},
    {"Gold", {1.0f, 0.80f, 0.22f}, {1, 1, 1}, {0.85f, 0.55f, 0.05f}, {1, 1, 1}},
};
constexpr int kSkinCount = static_cast<int>(sizeof(kSkins) / sizeof(kSkins[0]));

// The name becomes the last part of the prefab path, as in "Prefabs/VFX/bounceSnow". The second
// colour has zero alpha in every row, so each effect ends fully transparent.
const BounceEffect kBounces[] = {
    {"bounceSnow", {1, 1, 1, 0.95f}, {0.85f, 0.92f, 1.0f, 0}},
    {"bounceSpark", {1.0f, 0.92f, 0.45f, 1}, {1.0f, 0.60f, 0.10f, 0}},
    {"bounceEmber", {1.0f, 0.55f, 0.10f, 1}, {0.60f, 0.10f, 0.05f, 0}},
    {"bounceStars", {1.0f, 0.55f, 0.90f, 1}, {0.40f, 0.90f, 1.0f, 0}},
};
constexpr int kBounceCount = static_cast<int>(sizeof(kBounces) / sizeof(kBounces[0]));

void Bands(World& w, Transform* t, float d, const BallSkinColours& c, bool all) {
    // A band is a short cylinder just wider than the ball: only its rim shows, as a stripe
    // round the ball. Three of them cross at right angles.
    const Vector3 band{1.025f * d, 0.17f * d, 1.025f * d};
    prefab::Part(w, "bandA", t, prefab::Primitive::Cylinder, band, {0, 0, 0}, c.bandA);
    if (!all) return;
    // Each further band is slightly wider than the first, so their surfaces do not coincide where
    // they cross. For d = 1 the widths are 1.025, about 1.035 and about 1.046.
    prefab::Part(w, "bandB", t, prefab::Primitive::Cylinder, band * Vector3(1.01f, 1, 1.01f), {0, 0, 0},
                 c.bandB, {90, 0, 0});
    prefab::Part(w, "bandC", t, prefab::Primitive::Cylinder, band * Vector3(1.02f, 1, 1.02f), {0, 0, 0},
                 c.bandC, {0, 0, 90});
}

void Trimmings(World& w, Transform* t, float d, const BallSkinColours& c) {
    using prefab::Primitive;
    const float r = 0.5f * d;
    // There is no default case: a new trim value without a branch here gives a plain sphere.
    switch (c.trim) {
        case Trim::BANDS:
            Bands(w, t, d, c, true);
            break;
        case Trim::SNOWBALL:
            // Packed lumps of snow standing out of the ball, a few icy ones among them.
            for (int i = 0; i < 8; ++i) {
                // Spreads the lumps without random numbers, so the ball looks the same every time.
                // Angle a turns round the vertical axis, y is the height on a unit sphere and s
                // the ring radius at that height. Lump 0 has y = 1 and s = 0 and sits on top.
                const float a = static_cast<float>(i) * 2.4f, y = std::cos(static_cast<float>(i) * 1.3f);
                // Rounding could push the difference just below zero, and the square root would
                // then be NaN.
                const float s = std::sqrt(std::max(0.0f, 1 - y * y));
                const Vector3 at{r * 0.82f * s * std::cos(a), r * 0.82f * y, r * 0.82f * s * std::sin(a)};
                // The centre lies 0.41 d out and the lump's radius is 0.21 d, so it reaches 0.62
                // d, past the ball's 0.5 d. Lumps 0, 3 and 6 take the bandA colour.
                prefab::Part(w, "lump", t, Primitive::Sphere, Vector3(0.42f * d), at,
                             i % 3 == 0 ? c.bandA : c.bandB);
            }
            break;
        case Trim::BAUBLE:
            // A tree ornament: one gold band, a gold cap and its hanging loop.
            Bands(w, t, d, c, false);
            prefab::Part(w, "cap", t, Primitive::Cylinder, {0.32f * d, 0.16f * d, 0.32f * d},
                         {0, 0.98f * r, 0}, c.bandB);
            prefab::Part(w, "loop", t, Primitive::Cylinder, {0.16f * d, 0.04f * d, 0.05f * d},
                         {0, 1.16f * r, 0}, c.bandB, {90, 0, 0});
            break;
        case Trim::PUDDING:
            // Icing poured over the top, a sprig of holly with two berries on it.
            prefab::Part(w, "icing", t, Primitive::Sphere, {1.02f * d, 0.55f * d, 1.02f * d},
                         {0, 0.3f * r, 0}, c.bandA);
            // Here x is a sign that mirrors the offset and both tilts, giving one leaf on each
            // side.
            for (float x : {-1.0f, 1.0f})
                prefab::Part(w, "leaf", t, Primitive::Box, {0.32f * d, 0.05f * d, 0.14f * d},
                             {x * 0.16f * d, 1.02f * r, 0}, c.bandB, {0, x * 25.0f, x * 12.0f});
            // Here x is a fraction of the diameter. The centres are 0.12 d apart, exactly one
            // berry's width, so the two berries just touch.
            for (float x : {-0.06f, 0.06f})
                prefab::Part(w, "berry", t, Primitive::Sphere, Vector3(0.12f * d),
                             {x * d, 1.08f * r, 0.04f * d}, c.bandC);
            break;
    }
}

}  // namespace

int BallSkinCount() {
    return kSkinCount;
}

// The table has 12 rows: index 11 gives Gold, while 12 or -1 gives Classic.
const BallSkinColours& BallSkin(int index) {
    return index >= 0 && index < kSkinCount ? kSkins[index] : kSkins[0];
}

int BounceEffectCount() {
    return kBounceCount;
}

const BounceEffect& BounceEffectAt(int index) {
    return kBounces[index >= 0 && index < kBounceCount ? index : 0];
}

// An existing renderer is reused and overwritten, but the trim parts are added on every call, so
// dressing the same object twice would leave two sets of parts.
void DressBall(World& w, GameObject* skin, float d, const BallSkinColours& c) {
    auto* mr = skin->GetComponent<engine::MeshRenderer>();
    if (!mr) mr = skin->AddComponent<engine::MeshRenderer>();
    mr->primitive = prefab::Primitive::Sphere;
    mr->size = Vector3(d);
    mr->center = {0, 0, 0};
    mr->color = c.base;
    Trimmings(w, &skin->transform(), d, c);
}

std::string BallSkinPath(int index) {
    return "Prefabs/Skins/Ball" + std::to_string(index);
}

std::string HandBallSkinPath(int index) {
    return "Prefabs/Skins/HandBall" + std::to_string(index);
}

void RegisterBallSkins(engine::ResourceCatalogue& cat) {
    for (int k = 0; k < kSkinCount; ++k) {
        auto build = [k](float diameter) {
            // k and diameter are captured by value because the builder runs after this loop has
            // ended.
            return [k, diameter](World& w, Transform* parent) {
                GameObject* skin = w.CreateGameObject("BallSkin", parent);
                DressBall(w, skin, diameter, BallSkin(k));
                return skin;
            };
        };
        cat.RegisterPrefab(BallSkinPath(k), build(2 * WorldTuning::ballRadius));
        cat.RegisterPrefab(HandBallSkinPath(k), build(kHandBallDiameter));
    }
    for (const BounceEffect& e : kBounces) {
        // Points into the static table, so the pointer stays valid for as long as the catalogue
        // may call the builder.
        const BounceEffect* fx = &e;
        cat.RegisterPrefab(std::string("Prefabs/VFX/") + e.name, [fx](World& w, Transform* parent) {
            GameObject* root = w.CreateGameObject(fx->name, parent);
            root->AddComponent<AutoDestroy>();
            // Before "::" the name fx means the namespace, even though a local variable has the
            // same name; the arguments use the variable.
            fx::BounceLook(w, root, fx->start, fx->end);
            return root;
        });
    }
}

}  // namespace lt
