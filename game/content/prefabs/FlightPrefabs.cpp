#include "game/content/prefabs/FlightPrefabs.h"

#include "game/world/AutoFalse.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ball/Ball.h"
#include "game/ball/BirdSpot.h"
#include "game/content/prefabs/BlockText.h"
#include "game/content/prefabs/Effects.h"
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
using prefab::Part;
using prefab::Primitive;

BoxCollider* Trigger(GameObject* g, Vector3 size, Vector3 center = {0, 0, 0}) {
    return prefab::Box(g, size, center, true);
}

// Big enough to read against the sky from the chase camera.
constexpr float kBirdScale = 1.7f;

// A round bird flying along +z: body with a lighter belly, head with eyes and beak, a tail,
// and two wings hinged at the body's sides that flap (their shape reaches out from the hinge).
// The carrying bird is seen up close and gets a face and feet; the waiting ones are far off.
// A winter bird wears a striped scarf round its neck, one end flying behind, and a red cap with
// a white bobble.
void WinterClothes(World& w, Transform* m, Transform* h, bool closeUp) {
    const Color wool{0.12f, 0.55f, 0.28f}, stripe{1, 1, 1}, capRed{0.86f, 0.1f, 0.14f};
    Part(w, "scarf", m, Primitive::Cylinder, {0.7f, 0.16f, 0.7f}, {0, 0.3f, 0.42f}, wool, {-20, 0, 0});
    Part(w, "scarfEnd", m, Primitive::Box, {0.16f, 0.07f, 0.6f}, {0.18f, 0.28f, 0.02f}, wool, {10, 12, 0});
    if (closeUp) {
        Part(w, "scarfStripe", m, Primitive::Cylinder, {0.72f, 0.05f, 0.72f}, {0, 0.3f, 0.42f}, stripe,
             {-20, 0, 0});
        Part(w, "cap", h, Primitive::Cone, {0.5f, 0.42f, 0.5f}, {0, 0.38f, -0.04f}, capRed, {-15, 0, 0});
        Part(w, "capBrim", h, Primitive::Cylinder, {0.56f, 0.08f, 0.56f}, {0, 0.22f, -0.02f}, stripe);
        Part(w, "bobble", h, Primitive::Sphere, Vector3(0.14f), {0, 0.6f, -0.12f}, stripe);
    }
}

GameObject* BirdModel(World& w, Transform* parent, const Color& body, Vector3 at, bool closeUp,
                      bool winter = false) {
    const Color wing = prefab::Shade(body, 0.78f), belly = prefab::Shade(body, 1.45f);
    const Color beak{1.0f, 0.62f, 0.12f}, eyeWhite{1, 1, 1}, pupil{0.08f, 0.08f, 0.1f};
    GameObject* model = Make(w, "Bird", parent, at, &body);
    model->transform().SetLocalScale(Vector3(kBirdScale));
    prefab::Shape(model, Primitive::Sphere, {0.9f, 0.8f, 1.3f});
    Transform* m = &model->transform();
    // Far birds get flat boxes for tail and wings: a sphere costs many times a box to draw.
    const Primitive flat = closeUp ? Primitive::Sphere : Primitive::Box;
    Part(w, "tail", m, flat, {0.6f, 0.1f, 0.7f}, {0, 0.16f, -0.72f}, wing, {-25, 0, 0});
    GameObject* head = Make(w, "head", m, {0, 0.32f, 0.62f}, &body);
    prefab::Shape(head, Primitive::Sphere, Vector3(0.62f));
    Transform* h = &head->transform();
    Part(w, "beak", h, Primitive::Cone, {0.22f, 0.34f, 0.18f}, {0, -0.04f, 0.42f}, beak, {90, 0, 0});
    if (closeUp) {
        for (float x : {-0.2f, 0.2f}) {
            Part(w, "eye", h, Primitive::Sphere, Vector3(0.2f), {x, 0.08f, 0.2f}, eyeWhite);
            Part(w, "pupil", h, Primitive::Sphere, Vector3(0.1f), {x * 1.12f, 0.09f, 0.28f}, pupil);
            Part(w, "foot", m, Primitive::Cylinder, {0.07f, 0.3f, 0.07f}, {x * 0.7f, -0.45f, 0.1f}, beak);
        }
        Part(w, "belly", m, Primitive::Sphere, {0.7f, 0.55f, 1.0f}, {0, -0.14f, 0.06f}, belly);
    }
    if (winter) WinterClothes(w, m, h, closeUp);
    GameObject* left = Make(w, "wingLeft", m, {-0.38f, 0.1f, 0}, &wing);
    prefab::Shape(left, flat, {1.5f, 0.12f, 0.75f}, {-0.7f, 0, -0.05f});
    GameObject* right = Make(w, "wingRight", m, {0.38f, 0.1f, 0}, &wing);
    prefab::Shape(right, flat, {1.5f, 0.12f, 0.75f}, {0.7f, 0, -0.05f});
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

GameObject* BuildBoostingBird(World& w, Transform* parent, const FlightLook& look) {
    GameObject* root = Make(w, "BoostingBirdParents", parent);
    // The bird grips the ball from above: its feet, 0.6 below its middle, on the ball.
    BirdModel(w, &root->transform(), look.bird, {0, 0.5f + 0.6f * kBirdScale, 0}, true, look.winter);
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

// Three balloons tied together; `k` picks the colours.
const Color& BalloonColour(int k) {
    static const Color colours[] = {{0.96f, 0.22f, 0.28f}, {1.0f, 0.80f, 0.12f},  {0.22f, 0.55f, 0.98f},
                                    {0.35f, 0.85f, 0.40f}, {0.95f, 0.45f, 0.85f}, {1.0f, 0.55f, 0.12f}};
    return colours[static_cast<size_t>(k) % 6];
}

void BalloonLook(World& w, Transform* whole, int i) {
    const Color string{0.95f, 0.95f, 0.95f}, shine{1, 1, 1};
    const Vector3 spots[] = {{0, 1.2f, 0}, {-1.9f, 0.5f, 0.3f}, {1.9f, 0.6f, -0.3f}};
    for (int b = 0; b < 3; ++b) {
        const Color& c = BalloonColour(i + 2 * b);
        GameObject* balloon = Part(w, "balloon", whole, Primitive::Sphere, {2.3f, 2.7f, 2.3f}, spots[b], c);
        Transform* t = &balloon->transform();
        // The glint: a flat disc turned to face back down the line.
        Part(w, "shine", t, Primitive::Cylinder, {0.45f, 0.05f, 0.6f}, {-0.5f, 0.5f, -1.0f}, shine,
             {-70, 0, 0});
        Part(w, "knot", t, Primitive::Cone, {0.35f, 0.3f, 0.35f}, {0, -1.42f, 0}, prefab::Shade(c, 0.8f),
             {180, 0, 0});
        // The strings meet under the middle balloon.
        const Vector3 tie{0, -3.6f, 0};
        const Vector3 from = spots[b] + Vector3(0, -1.55f, 0);
        const Vector3 d = tie - from;
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const float lean = std::atan2(d.x, -d.y) * 57.2958f;
        Part(w, "string", t, Primitive::Cylinder, {0.04f, len, 0.04f}, Vector3(0, -1.55f, 0) + 0.5f * d,
             string, {0, 0, lean});
    }
}

// A floating smashable: a "DestroyObject" volume holding a fractured model whose pieces fly
// free (bodies without colliders: debris that never knocks the ball off its line).
DestructPlacement* AddBalloon(World& w, Transform* tile, int i, const std::string& name) {
    GameObject* spot = Make(w, name, tile);
    auto* place = spot->AddComponent<DestructPlacement>();
    place->chance = 0.6f;
    place->chancePerKm = 0.1f;
    place->maxChance = 0.9f;
    place->areaMin = {-2, 6, -45};
    place->areaMax = {2, 90, 45};
    GameObject* vol = Make(w, "Balloon", &spot->transform());
    vol->SetTag("DestroyObject");
    Trigger(vol, {12, 12, 4});
    auto* fracture = vol->AddComponent<DestructFracture>();
    GameObject* whole = Make(w, "whole", &vol->transform());
    BalloonLook(w, &whole->transform(), i);
    GameObject* pieces = Make(w, "pieces", &vol->transform());
    pieces->SetActive(false);
    fracture->whole = whole;
    fracture->piecesParent = pieces;
    for (int p = 0; p < 4; ++p) {
        const Color& c = BalloonColour(i + 2 * (p % 3));
        GameObject* piece = Make(w, "piece_" + std::to_string(p), &pieces->transform(),
                                 {(p % 2 == 0 ? -0.6f : 0.6f), (p < 2 ? -0.6f : 0.6f), 0}, &c);
        // A torn scrap of rubber, curled.
        prefab::Shape(piece, Primitive::Sphere, {1.0f, 0.75f, 0.25f});
        Part(w, "scrap", &piece->transform(), Primitive::Sphere, {0.5f, 0.4f, 0.2f}, {0.35f, -0.3f, 0.05f}, c,
             {0, 0, 35});
        auto* body = piece->AddComponent<engine::Rigidbody>();
        body->SetMass(0.5f);
        fracture->pieces.push_back(body);
    }
    return place;
}

// A crate stack on the ground: a whole model and loose crates that tumble on the ground.
// Ground things of a tile sit at a fresh spot of the throw line on each pass, from 300 m
// on: the first throws of a fresh player end before them.
DestructPlacement* PlaceOnTheLine(GameObject* slot, float x) {
    auto* place = slot->AddComponent<DestructPlacement>();
    place->chance = 0.5f;
    place->chancePerKm = 0.1f;
    place->maxChance = 0.8f;
    place->areaMin = {x, 0, -45};
    place->areaMax = {x, 0, 45};
    place->minWorldZ = 150.0f;
    return place;
}

// A wooden crate of side `side`: a dark frame with lighter planks set into each face.
void CrateLook(World& w, GameObject* crate, float side, const Color& wood) {
    const Color frame = prefab::Shade(wood, 0.62f);
    auto* core = crate->GetComponent<engine::MeshRenderer>();
    if (!core) core = crate->AddComponent<engine::MeshRenderer>();
    core->primitive = Primitive::Box;
    core->size = Vector3(side);
    core->color = frame;
    const float in = 0.78f * side, out = 1.02f * side;
    Part(w, "planksZ", &crate->transform(), Primitive::Box, {in, in, out}, {0, 0, 0}, wood);
    Part(w, "planksX", &crate->transform(), Primitive::Box, {out, in, in}, {0, 0, 0},
         prefab::Shade(wood, 0.93f));
    Part(w, "planksY", &crate->transform(), Primitive::Box, {in, out, in}, {0, 0, 0},
         prefab::Shade(wood, 1.08f));
    Part(w, "brace", &crate->transform(), Primitive::Box, {0.12f * side, 1.0f * side, 1.04f * side},
         {0, 0, 0}, frame, {0, 0, 45});
}

DestructPlacement* AddCrates(World& w, Transform* tile, Vector3 at, const Color& colour,
                             const std::string& name = "CrateSlot") {
    GameObject* slot = Make(w, name, tile, at);
    DestructPlacement* place = PlaceOnTheLine(slot, at.x);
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
    // The stack as it stands: two crates side by side, one on top.
    const Vector3 stack[] = {{-0.5f, 0.45f, 0}, {0.5f, 0.45f, 0}, {0, 1.35f, 0}};
    for (const Vector3& p : stack)
        CrateLook(w, Make(w, "crate", &whole->transform(), p), 0.9f, colour);
    GameObject* pieces = Make(w, "pieceParent", &itemObj->transform());
    pieces->SetActive(false);
    item->wholePiece = whole;
    item->pieceParent = pieces;
    pool->wholePiece = whole;
    pool->piecesParent = pieces;
    for (int p = 0; p < 3; ++p) {
        GameObject* crate = Make(w, "crate_" + std::to_string(p), &pieces->transform(),
                                 {-1.0f + static_cast<float>(p), 0.5f + (p == 1 ? 1.0f : 0.0f), 0}, &colour);
        CrateLook(w, crate, 0.9f, colour);
        crate->AddComponent<engine::Rigidbody>()->SetMass(0.2f);
        auto* box = crate->AddComponent<BoxCollider>();
        box->SetSize({0.9f, 0.9f, 0.9f});
        pool->pieces.push_back(crate);
    }
    return place;
}

// A board (in its part colour) on two posts facing back down the throw line, with "BONUS"
// in block letters.
void SignboardLook(World& w, GameObject* board) {
    const Color wood{0.62f, 0.42f, 0.25f}, white{1, 1, 1};
    prefab::Shape(board, Primitive::Box, {3.4f, 1.5f, 0.2f}, {0, 0.6f, 0});
    Transform* t = &board->transform();
    Part(w, "rim", t, Primitive::Box, {3.6f, 1.7f, 0.14f}, {0, 0.6f, 0.05f}, white);
    for (float x : {-1.3f, 1.3f})
        Part(w, "post", t, Primitive::Box, {0.2f, 2.2f, 0.2f}, {x, -0.9f, 0.15f}, wood);
    GameObject* label = w.CreateGameObject("label", t);
    label->transform().SetLocalPosition({0, 0.6f, -0.12f});
    auto* text = label->AddComponent<BlockText>();
    text->text = "BONUS";
    text->cell = 0.1f;
    text->depth = 0.06f;
    text->color = white;
    text->Rebuild();
}

InteractionObject* AddSignboard(World& w, Transform* tile, Vector3 at, const Color& colour,
                                const std::string& name = "BoardSlot",
                                DestructPlacement** placement = nullptr) {
    GameObject* slot = Make(w, name, tile, at);
    DestructPlacement* place = PlaceOnTheLine(slot, at.x);
    if (placement) *placement = place;
    GameObject* obj = Make(w, "InteractionObject", &slot->transform());
    Trigger(obj, {4, 4, 2}, {0, 2, 0});
    GameObject* board = Make(w, "Signboard", &obj->transform(), {0, 2, 0}, &colour);
    SignboardLook(w, board);
    auto* io = obj->AddComponent<InteractionObject>();
    io->child = board;
    auto* anim = obj->AddComponent<engine::Animator>();
    anim->SetController(AppearController());
    io->appear = anim;
    return io;
}

}  // namespace

const FlightLook& FlightLookFor(bool snowy) {
    // Birds warm against the blue sky: orange over the meadow, a red cardinal in a scarf and cap
    // over the snow.
    static const FlightLook green{{1.0f, 0.55f, 0.15f}, {0.20f, 0.55f, 0.95f}, {0.80f, 0.58f, 0.32f}};
    static const FlightLook snow{{0.88f, 0.18f, 0.20f}, {0.90f, 0.22f, 0.25f}, {0.74f, 0.52f, 0.30f}, true};
    return snowy ? snow : green;
}

void RegisterFlightPrefabs(engine::ResourceCatalogue& cat) {
    cat.RegisterPrefab("Prefabs/Environment/BoostingBirdParents",
                       [](World& w, Transform* p) { return BuildBoostingBird(w, p, FlightLookFor(false)); });
    cat.RegisterPrefab("Prefabs/Environment/Snow/BoostingBirdParents",
                       [](World& w, Transform* p) { return BuildBoostingBird(w, p, FlightLookFor(true)); });
}

void AddBallFlightParts(World& w, GameObject* ballObject, Ball& ball) {
    GameObject* holder = Make(w, "birdBoostingParent", &ballObject->transform());
    ball.birdBoostingParent = holder;
    static const Color puff{1, 1, 1};
    GameObject* cloud = Make(w, "cloudParticle", &ballObject->transform(), {0, 0, 0}, &puff);
    fx::AddPuff(cloud, 12, 25, 0.9f);
    cloud->SetActive(false);
    ball.cloudParticle = cloud;
}

namespace {

BirdSpot* AddBird(World& w, Transform* tile, const std::string& name, const FlightLook& look) {
    GameObject* spotObj = Make(w, name, tile);
    // A wide reach: the bird swoops to the ball rather than waiting for a direct hit.
    Trigger(spotObj, {16, 24, 6});
    auto* spot = spotObj->AddComponent<BirdSpot>();
    spot->chancePerKm = 0.05f;
    spot->maxChance = 0.7f;
    spot->model = BirdModel(w, &spotObj->transform(), look.bird, {0, 0, 0}, false, look.winter);
    return spot;
}

// The set pieces of one tile at home (see FirstKilometre in the header): fixed, always there.
void AddSetPieces(World& w, GameObject* tile, ClearZone* zone, int index, const FlightLook& look) {
    Transform* t = &tile->transform();
    const float tileZ = t->position().z;
    int n = 0;
    for (const FlightSetPiece& p : FirstKilometre()) {
        if (p.tile != index) continue;
        const std::string name = "SetPiece_" + std::to_string(n++);
        const Vector3 local{0, p.y, p.z - tileZ};
        switch (p.kind) {
            case FlightSetPiece::BIRD: {
                BirdSpot* spot = AddBird(w, t, name, look);
                spot->placedAtHome = true;
                spot->homeLocal = local;
                spot->homeTileZ = tileZ;
                spot->minWorldZ = std::min(spot->minWorldZ, p.z);
                spot->areaMin.y = std::min(spot->areaMin.y, p.y);
                break;
            }
            case FlightSetPiece::BALLOON: {
                DestructPlacement* place = AddBalloon(w, t, index + n, name);
                place->placedAtHome = true;
                place->homeLocal = local;
                place->homeTileZ = tileZ;
                place->minWorldZ = std::min(place->minWorldZ, p.z);
                place->areaMin.y = std::min(place->areaMin.y, p.y);
                break;
            }
            case FlightSetPiece::CRATES: {
                // The stack stands left of the line; its volume reaches across it.
                DestructPlacement* place = AddCrates(w, t, {-3.5f, 0, local.z}, look.wood, name);
                place->placedAtHome = true;
                place->homeLocal = {-3.5f, 0, local.z};
                place->homeTileZ = tileZ;
                place->minWorldZ = std::min(place->minWorldZ, p.z);
                break;
            }
            case FlightSetPiece::BOARD: {
                DestructPlacement* place = nullptr;
                InteractionObject* io = AddSignboard(w, t, {0, 0, local.z}, look.board, name, &place);
                place->placedAtHome = true;
                place->homeLocal = {0, 0, local.z};
                place->homeTileZ = tileZ;
                place->minWorldZ = std::min(place->minWorldZ, p.z);
                if (zone) zone->interact.push_back(io);
                break;
            }
        }
    }
}

}  // namespace

const std::vector<FlightSetPiece>& FirstKilometre() {
    using P = FlightSetPiece;
    // World units: z along the throw line from the thrower (two metres each), y above the
    // ground. A fresh player's throws land at z 19..70 (0.35..0.89 of the bar) and a perfect one
    // near 104, peaking at y 35 over z 50; each bird ride carries the ball about 58 further at
    // the height it was taken.
    static const std::vector<FlightSetPiece> table = {
        // Tile 1, the start (z -50..50): the landing ground of the first throws is lined with
        // smashables, one for each stretch a fresh throw lands in; a bird waits on the line of a
        // perfect throw (and of the strongest others) as it comes down from the top.
        {1, P::BALLOON, 24, 4},
        {1, P::CRATES, 40, 0},
        {1, P::BIRD, 42, 32},
        {1, P::BALLOON, 53, 5},
        // Tile 2 (50..150): where perfect fresh throws and the stronger ones land, and a
        // balloon on the way down of a perfect throw; a second bird for a ball released by the
        // first one, out of reach until the throws grow faster and fall less on the way.
        {2, P::BALLOON, 66, 4},
        {2, P::BALLOON, 82, 26},
        {2, P::CRATES, 100, 0},
        {2, P::BOARD, 112, 0},
        {2, P::BIRD, 140, 30},
        // Tile 3 (150..250): the end of one ride, the road to the next.
        {3, P::BALLOON, 160, 6},
        {3, P::BALLOON, 185, 24},
        {3, P::CRATES, 205, 0},
        {3, P::BIRD, 232, 28},
        // Tile 4 (250..350).
        {4, P::BALLOON, 262, 8},
        {4, P::BALLOON, 290, 30},
        {4, P::CRATES, 310, 0},
        {4, P::BIRD, 330, 26},
        // Tile 5 (350..450), the end of the first kilometre.
        {5, P::BALLOON, 372, 10},
        {5, P::BALLOON, 400, 28},
        {5, P::CRATES, 415, 0},
        {5, P::BIRD, 430, 24},
    };
    return table;
}

void AddTileFlightContent(World& w, GameObject* tile, ClearZone* zone, int index, const FlightLook& look) {
    Transform* t = &tile->transform();
    AddSetPieces(w, tile, zone, index, look);
    // Drawn afresh at every pass, at home too where minWorldZ allows: the luck of the longer
    // throws.
    // Farther tiles reach higher, where the long throws fly.
    const float higher = 45.0f * static_cast<float>(index - 1);
    for (int i = 0; i < 3; ++i)
        AddBird(w, t, "BoostingBird_" + std::to_string(i), look)->areaMax.y += higher;
    // Each tile's balloons start from other colours.
    for (int i = 0; i < 3; ++i)
        AddBalloon(w, t, i + index, "BalloonSpot_" + std::to_string(i))->areaMax.y += higher;
    // On the throw line, where a rolling ball ends up.
    AddCrates(w, t, {-3.5f, 0, -25.0f}, look.wood);
    InteractionObject* io = AddSignboard(w, t, {0, 0, 20.0f}, look.board);
    if (zone) zone->interact.push_back(io);
}

void AddCloudVolume(GameObject* cloud) {
    cloud->SetTag("Cloud");
    Trigger(cloud, {12, 4, 12});
    // The middle puff; the cloud's dressing heaps more around it.
    prefab::Shape(cloud, Primitive::Sphere, {8, 4, 7})->emission = 0.8f;  // as its puffs
}

}  // namespace lt
