#include "game/content/prefabs/FlightPrefabs.h"

#include "game/world/AutoFalse.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ball/Ball.h"
#include "game/ball/BirdSpot.h"
#include "game/content/prefabs/PrefabParts.h"
#include "game/world/DestructFracture.h"
#include "game/world/DestructPlacement.h"
#include "game/world/DestructPool.h"
#include "game/world/DestructableItem.h"
#include "game/world/InteractionObject.h"
#include "game/world/Tint.h"
#include "game/world/Zones.h"

namespace lt {

using engine::AnimationClip;
using engine::BoxCollider;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using engine::World;

namespace {

using K = engine::Keyframe<Vector3>;

using prefab::Make;

BoxCollider* Trigger(GameObject* g, Vector3 size, Vector3 center = {0, 0, 0}) {
    return prefab::Box(g, size, center, true);
}

// A bird of flat parts: body and two wings that flap.
GameObject* BirdModel(World& w, Transform* parent, const Color& body, Vector3 at) {
    const Color wing{body.r * 0.8f, body.g * 0.8f, body.b * 0.8f};
    GameObject* model = Make(w, "Bird", parent, at, &body);
    Make(w, "wingLeft", &model->transform(), {-0.8f, 0, 0}, &wing);
    Make(w, "wingRight", &model->transform(), {0.8f, 0, 0}, &wing);
    Make(w, "head", &model->transform(), {0, 0.2f, 0.7f}, &body);
    return model;
}

std::shared_ptr<const engine::AnimatorController> BirdController() {
    AnimationClip flap("Idle", 0.4f, true);
    flap.Position("", {K{0, {0, 0, 0}}})
        .Rotation("Bird/wingLeft", {K{0, {0, 0, 25}}, K{0.2f, {0, 0, -25}}, K{0.4f, {0, 0, 25}}})
        .Rotation("Bird/wingRight", {K{0, {0, 0, -25}}, K{0.2f, {0, 0, 25}}, K{0.4f, {0, 0, -25}}});
    // Up and away; the two events at its end clear the carry and hide the bird.
    AnimationClip away("BirdFlyingAway", 1.2f);
    away.Position("", {K{0, {0, 0, 0}}, K{1.2f, {0, 12, 10}}})
        .Rotation("Bird/wingLeft", {K{0, {0, 0, 25}}, K{0.3f, {0, 0, -25}}, K{0.6f, {0, 0, 25}},
                                    K{0.9f, {0, 0, -25}}, K{1.2f, {0, 0, 25}}})
        .Rotation("Bird/wingRight", {K{0, {0, 0, -25}}, K{0.3f, {0, 0, 25}}, K{0.6f, {0, 0, -25}},
                                     K{0.9f, {0, 0, 25}}, K{1.2f, {0, 0, -25}}})
        .Event(1.2f, "StopBoosting")
        .Event(1.2f, "SetFalse");
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddState("Idle", std::move(flap)).AddState("BirdFlyingAway", std::move(away)).SetDefault("Idle");
    return ctl;
}

GameObject* BuildBoostingBird(World& w, Transform* parent, const Color& body) {
    GameObject* root = Make(w, "BoostingBirdParents", parent);
    // The bird grips the ball from above.
    BirdModel(w, &root->transform(), body, {0, 1.0f, 0});
    root->AddComponent<engine::Animator>()->SetController(BirdController());
    root->AddComponent<AutoFalse>();  // ends the carry and hides the bird when it has flown off
    return root;
}

std::shared_ptr<const engine::AnimatorController> AppearController() {
    AnimationClip appear(InteractionObject::APPEAR_STATE, 0.3f);
    appear.Scale("", {K{0, {0.2f, 0.2f, 0.2f}}, K{0.3f, {1, 1, 1}}}).Event(0, "CallEnable");
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddState(InteractionObject::APPEAR_STATE, std::move(appear))
        .SetDefault(InteractionObject::APPEAR_STATE);
    return ctl;
}

// A floating smashable: a "DestroyObject" volume holding a fractured model whose pieces fly
// free (bodies without colliders: debris that never knocks the ball off its line).
void AddBalloon(World& w, Transform* tile, int i, const Color& colour) {
    GameObject* spot = Make(w, "BalloonSpot_" + std::to_string(i), tile);
    auto* place = spot->AddComponent<DestructPlacement>();
    place->chance = 0.6f;
    place->areaMin = {-2, 6, -45};
    place->areaMax = {2, 90, 45};
    GameObject* vol = Make(w, "Balloon", &spot->transform());
    vol->SetTag("DestroyObject");
    Trigger(vol, {12, 12, 4});
    auto* fracture = vol->AddComponent<DestructFracture>();
    GameObject* whole = Make(w, "whole", &vol->transform(), {0, 0, 0}, &colour);
    GameObject* pieces = Make(w, "pieces", &vol->transform());
    pieces->SetActive(false);
    fracture->whole = whole;
    fracture->piecesParent = pieces;
    for (int p = 0; p < 4; ++p) {
        GameObject* piece = Make(w, "piece_" + std::to_string(p), &pieces->transform(),
                                 {(p % 2 == 0 ? -0.6f : 0.6f), (p < 2 ? -0.6f : 0.6f), 0}, &colour);
        auto* body = piece->AddComponent<engine::Rigidbody>();
        body->SetMass(0.5f);
        fracture->pieces.push_back(body);
    }
}

// A crate stack on the ground: a whole model and loose crates that tumble on the ground.
// Ground things of a tile sit at a fresh spot of the throw line on each pass, from 300 m
// on: the first throws of a fresh player end before them.
void PlaceOnTheLine(GameObject* slot, float x) {
    auto* place = slot->AddComponent<DestructPlacement>();
    place->chance = 0.5f;
    place->areaMin = {x, 0, -45};
    place->areaMax = {x, 0, 45};
    place->minWorldZ = 150.0f;
}

void AddCrates(World& w, Transform* tile, Vector3 at, const Color& colour) {
    GameObject* slot = Make(w, "CrateSlot", tile, at);
    PlaceOnTheLine(slot, at.x);
    GameObject* itemObj = Make(w, "DestructableItem", &slot->transform());
    // Beside the throw line, reaching across it: the loose crates land clear of a ball
    // rolling on the line.
    Trigger(itemObj, {9, 3, 3}, {3.5f, 1.5f, 0});
    auto* item = itemObj->AddComponent<DestructableItem>();
    item->radius = 4.0f;
    item->power = 30.0f;
    item->upward = 0.5f;
    auto* pool = itemObj->AddComponent<DestructPool>();
    GameObject* whole = Make(w, "wholePiece", &itemObj->transform(), {0, 0, 0}, &colour);
    GameObject* pieces = Make(w, "pieceParent", &itemObj->transform());
    pieces->SetActive(false);
    item->wholePiece = whole;
    item->pieceParent = pieces;
    pool->wholePiece = whole;
    pool->piecesParent = pieces;
    for (int p = 0; p < 3; ++p) {
        GameObject* crate = Make(w, "crate_" + std::to_string(p), &pieces->transform(),
                                 {-1.0f + static_cast<float>(p), 0.5f + (p == 1 ? 1.0f : 0.0f), 0}, &colour);
        crate->AddComponent<engine::Rigidbody>()->SetMass(0.2f);
        auto* box = crate->AddComponent<BoxCollider>();
        box->SetSize({0.9f, 0.9f, 0.9f});
        pool->pieces.push_back(crate);
    }
}

InteractionObject* AddSignboard(World& w, Transform* tile, Vector3 at, const Color& colour) {
    GameObject* slot = Make(w, "BoardSlot", tile, at);
    PlaceOnTheLine(slot, at.x);
    GameObject* obj = Make(w, "InteractionObject", &slot->transform());
    Trigger(obj, {4, 4, 2}, {0, 2, 0});
    GameObject* board = Make(w, "Signboard", &obj->transform(), {0, 2, 0}, &colour);
    auto* io = obj->AddComponent<InteractionObject>();
    io->child = board;
    auto* anim = obj->AddComponent<engine::Animator>();
    anim->SetController(AppearController());
    io->appear = anim;
    return io;
}

}  // namespace

void RegisterFlightPrefabs(engine::ResourceCatalogue& cat) {
    static const Color brown{0.45f, 0.30f, 0.18f}, white{0.92f, 0.94f, 0.98f};
    cat.RegisterPrefab("Prefabs/Environment/BoostingBirdParents",
                       [](World& w, Transform* p) { return BuildBoostingBird(w, p, brown); });
    cat.RegisterPrefab("Prefabs/Environment/Snow/BoostingBirdParents",
                       [](World& w, Transform* p) { return BuildBoostingBird(w, p, white); });
}

void AddBallFlightParts(World& w, GameObject* ballObject, Ball& ball) {
    GameObject* holder = Make(w, "birdBoostingParent", &ballObject->transform());
    ball.birdBoostingParent = holder;
    static const Color puff{1, 1, 1};
    GameObject* cloud = Make(w, "cloudParticle", &ballObject->transform(), {0, 0, 0}, &puff);
    cloud->SetActive(false);
    ball.cloudParticle = cloud;
}

void AddTileFlightContent(World& w, GameObject* tile, ClearZone* zone, int index, const Color& accent,
                          const Color& obstacle) {
    Transform* t = &tile->transform();
    for (int i = 0; i < 3; ++i) {
        GameObject* spotObj = Make(w, "BoostingBird_" + std::to_string(i), t);
        // A wide reach: the bird swoops to the ball rather than waiting for a direct hit.
        Trigger(spotObj, {16, 24, 6});
        auto* spot = spotObj->AddComponent<BirdSpot>();
        spot->model = BirdModel(w, &spotObj->transform(), accent, {0, 0, 0});
    }
    for (int i = 0; i < 3; ++i)
        AddBalloon(w, t, i, accent);
    // On the throw line, where a rolling ball ends up.
    (void)index;
    AddCrates(w, t, {-3.5f, 0, -25.0f}, obstacle);
    InteractionObject* io = AddSignboard(w, t, {0, 0, 20.0f}, accent);
    if (zone) zone->interact.push_back(io);
}

void AddCloudVolume(GameObject* cloud) {
    cloud->SetTag("Cloud");
    Trigger(cloud, {12, 4, 12});
    prefab::Shape(cloud, prefab::Primitive::Sphere, {12, 4, 12});
}

}  // namespace lt
