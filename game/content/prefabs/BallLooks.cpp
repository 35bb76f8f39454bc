#include "game/content/prefabs/BallLooks.h"

#include "game/content/prefabs/PrefabParts.h"
#include "game/content/prefabs/WorldPrefabs.h"

namespace lt {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using engine::World;

namespace {

const BallSkinColours kSkins[] = {
    {"Classic", {1, 1, 1}, {0.95f, 0.25f, 0.25f}, {0.20f, 0.45f, 0.95f}, {1.0f, 0.82f, 0.15f}},
    {"Beach", {1.0f, 0.95f, 0.85f}, {1.0f, 0.45f, 0.70f}, {0.20f, 0.80f, 0.85f}, {1.0f, 0.60f, 0.15f}},
    {"Lime", {0.85f, 1.0f, 0.45f}, {0.15f, 0.55f, 0.25f}, {1, 1, 1}, {0.15f, 0.55f, 0.25f}},
    {"Candy", {0.98f, 0.75f, 0.90f}, {0.60f, 0.35f, 0.90f}, {1, 1, 1}, {0.60f, 0.35f, 0.90f}},
};
constexpr int kSkinCount = static_cast<int>(sizeof(kSkins) / sizeof(kSkins[0]));

}  // namespace

int BallSkinCount() {
    return kSkinCount;
}

const BallSkinColours& BallSkin(int index) {
    return index >= 0 && index < kSkinCount ? kSkins[index] : kSkins[0];
}

void DressBall(World& w, GameObject* skin, float d, const BallSkinColours& c) {
    auto* mr = skin->GetComponent<engine::MeshRenderer>();
    if (!mr) mr = skin->AddComponent<engine::MeshRenderer>();
    mr->primitive = prefab::Primitive::Sphere;
    mr->size = Vector3(d);
    mr->center = {0, 0, 0};
    mr->color = c.base;
    // A band is a short cylinder just wider than the ball: only its rim shows, as a stripe
    // round the ball. Three of them cross at right angles.
    const Vector3 band{1.025f * d, 0.17f * d, 1.025f * d};
    prefab::Part(w, "bandA", &skin->transform(), prefab::Primitive::Cylinder, band, {0, 0, 0}, c.bandA);
    prefab::Part(w, "bandB", &skin->transform(), prefab::Primitive::Cylinder, band * Vector3(1.01f, 1, 1.01f),
                 {0, 0, 0}, c.bandB, {90, 0, 0});
    prefab::Part(w, "bandC", &skin->transform(), prefab::Primitive::Cylinder, band * Vector3(1.02f, 1, 1.02f),
                 {0, 0, 0}, c.bandC, {0, 0, 90});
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
            return [k, diameter](World& w, Transform* parent) {
                GameObject* skin = w.CreateGameObject("BallSkin", parent);
                DressBall(w, skin, diameter, BallSkin(k));
                return skin;
            };
        };
        cat.RegisterPrefab(BallSkinPath(k), build(2 * WorldTuning::ballRadius));
        cat.RegisterPrefab(HandBallSkinPath(k), build(kHandBallDiameter));
    }
}

}  // namespace lt
