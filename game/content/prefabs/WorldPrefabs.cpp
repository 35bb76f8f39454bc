#include "game/content/prefabs/WorldPrefabs.h"

// Index: [palettes] the green and the snowy colours; [thrower] the player model and its
// animations; [ball] the thrown ball's parent; [environment] the tiles: obstacles, props, the
// crowd; [best] the best-distance arch; [register] the effects and every world prefab under its
// path; [zone] the check zone, built outside the catalogue.

#include "game/content/prefabs/FlightPrefabs.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/ball/Ball.h"
#include "game/ball/ParentBall.h"
#include "game/content/prefabs/BallLooks.h"
#include "game/content/prefabs/BlockText.h"
#include "game/content/prefabs/Effects.h"
#include "game/content/prefabs/PrefabParts.h"
#include "game/content/prefabs/Scenery.h"
#include "game/core/GameManager.h"
#include "game/world/FarGround.h"
#include "game/world/Player.h"
#include "game/world/SetBestSprite.h"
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

using T = WorldTuning;

// ---- [palettes] ----

struct Palette {
    bool snowy;
    Color accent, banner, rim;  // the best post's stripes, its banner and the banner's rim
    const scenery::Look& look() const { return snowy ? scenery::SnowLook() : scenery::GreenLook(); }
};
const Palette kGreen{false, {1, 0.78f, 0.1f}, {0.92f, 0.24f, 0.2f}, {1, 0.78f, 0.1f}};
// Over the snow the arch is a candy cane: red and white.
const Palette kSnow{true, {0.86f, 0.1f, 0.14f}, {0.8f, 0.08f, 0.12f}, {1, 1, 1}};

using prefab::Box;
using prefab::Make;
using prefab::Primitive;
using prefab::Shape;

// ---- [thrower] ----

std::shared_ptr<const engine::AnimatorController> ThrowerController() {
    using K = engine::Keyframe<Vector3>;
    // Clip paths run from the model: the right arm carries the hand mount.
    AnimationClip idle("Dravin_Main|Idle", 2.0f, true);
    idle.Rotation("armRight", {K{0, {0, 0, 0}}, K{1, {-8, 0, 0}}, K{2, {0, 0, 0}}})
        .Active("armRight/ballCollector", {{0, true}});
    // The wind-up swings the arm back; its event starts the pass near the end of the swing.
    AnimationClip windUp("Dravin_Main|Transition", 0.45f);
    windUp.Rotation("armRight", {K{0, {0, 0, 0}}, K{0.4f, {60, 0, 0}}})
        .Rotation("body", {K{0, {0, 0, 0}}, K{0.4f, {0, -25, 0}}})
        .Event(0.35f, "AnimThrow");
    // The pass releases at 0.3 s: tap to release takes 0.65 s.
    AnimationClip pass("Dravin_Main|Pass", 0.7f);
    pass.Rotation("armRight", {K{0, {60, 0, 0}}, K{0.3f, {-120, 0, 0}}, K{0.7f, {-40, 0, 0}}})
        .Rotation("body", {K{0, {0, -25, 0}}, K{0.3f, {0, 20, 0}}, K{0.7f, {0, 0, 0}}})
        .Active("armRight/ballCollector", {{0, true}, {0.3f, false}})
        .Event(0.3f, "ThrowBall");
    AnimationClip strong("Strong", 0.8f);
    strong.Rotation("armLeft", {K{0, {0, 0, 0}}, K{0.3f, {0, 0, 150}}, K{0.8f, {0, 0, 0}}})
        .Rotation("armRight", {K{0, {0, 0, 0}}, K{0.3f, {0, 0, -150}}, K{0.8f, {0, 0, 0}}});
    AnimationClip bounce("Bounce", 0.8f);
    bounce.Position("", {K{0, {0, 0, 0}}, K{0.2f, {0, 0.6f, 0}}, K{0.4f, {0, 0, 0}}, K{0.6f, {0, 0.4f, 0}},
                         K{0.8f, {0, 0, 0}}});
    AnimationClip money("Money", 0.8f);
    money.Rotation("", {K{0, {0, 0, 0}}, K{0.8f, {0, 360, 0}}});

    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddState("Dravin_Main|Idle", std::move(idle))
        .AddState("Dravin_Main|Transition", std::move(windUp))
        .AddState("Dravin_Main|Pass", std::move(pass))
        .AddState("Strong", std::move(strong))
        .AddState("Bounce", std::move(bounce))
        .AddState("Money", std::move(money))
        .SetDefault("Dravin_Main|Idle")
        .AutoTransition("Strong", "Dravin_Main|Idle")
        .AutoTransition("Bounce", "Dravin_Main|Idle")
        .AutoTransition("Money", "Dravin_Main|Idle");
    return ctl;
}

// The thrower's colours: a red team shirt, blue shorts and cap, white shoes.
struct ThrowerLook {
    Color skin{0.98f, 0.80f, 0.64f}, shirt{0.93f, 0.27f, 0.22f}, trim{1, 1, 1}, shorts{0.16f, 0.32f, 0.78f},
        cap{0.16f, 0.32f, 0.78f}, hair{0.38f, 0.24f, 0.14f}, shoe{0.97f, 0.97f, 0.97f},
        sole{0.25f, 0.25f, 0.3f}, eye{0.1f, 0.1f, 0.14f}, cheek{0.98f, 0.62f, 0.58f};
};

// An arm hangs from its shoulder pivot: sleeve, forearm and hand below it.
GameObject* Arm(World& w, const std::string& name, Transform* model, float x, const ThrowerLook& look) {
    GameObject* arm = Make(w, name, model, {x, 1.5f, 0}, &look.shirt);
    Shape(arm, Primitive::Capsule, {0.22f, 0.36f, 0.22f}, {0, -0.1f, 0});
    prefab::Part(w, "forearm", &arm->transform(), Primitive::Capsule, {0.16f, 0.46f, 0.16f}, {0, -0.42f, 0},
                 look.skin);
    prefab::Part(w, "hand", &arm->transform(), Primitive::Sphere, Vector3(0.2f), {0, -0.68f, 0.02f},
                 look.skin);
    return arm;
}

GameObject* BuildPlayer(World& w, Transform* parent) {
    const ThrowerLook look;
    GameObject* root = Make(w, "Player", parent);
    auto* player = root->AddComponent<Player>();
    GameObject* model = Make(w, "Model", &root->transform());
    Transform* m = &model->transform();
    // Legs and shoes under the shorts; the thrower faces +z, down the throw.
    GameObject* legs = Make(w, "legs", m, {0, 0, 0}, &look.shorts);
    Shape(legs, Primitive::Cylinder, {0.58f, 0.34f, 0.42f}, {0, 0.86f, 0});
    for (float x : {-0.15f, 0.15f}) {
        prefab::Part(w, "leg", &legs->transform(), Primitive::Capsule, {0.19f, 0.62f, 0.19f}, {x, 0.46f, 0},
                     look.skin);
        prefab::Part(w, "sock", &legs->transform(), Primitive::Cylinder, {0.2f, 0.16f, 0.2f}, {x, 0.2f, 0},
                     look.trim);
        prefab::Part(w, "shoe", &legs->transform(), Primitive::Box, {0.24f, 0.14f, 0.38f}, {x, 0.09f, 0.06f},
                     look.shoe);
        prefab::Part(w, "sole", &legs->transform(), Primitive::Box, {0.25f, 0.04f, 0.39f}, {x, 0.02f, 0.06f},
                     look.sole);
    }
    // A round cartoon torso (a capsule would take its radius from the narrow side).
    GameObject* body = Make(w, "body", m, {0, 1.28f, 0}, &look.shirt);
    Shape(body, Primitive::Sphere, {0.7f, 0.9f, 0.5f});
    prefab::Part(w, "collar", &body->transform(), Primitive::Cylinder, {0.3f, 0.08f, 0.26f}, {0, 0.38f, 0},
                 look.trim);
    // The team number on the back, where the camera sees the thrower from.
    GameObject* number = w.CreateGameObject("number", &body->transform());
    number->transform().SetLocalPosition({0, 0.06f, -0.245f});
    auto* digits = number->AddComponent<BlockText>();
    digits->text = "7";
    digits->cell = 0.045f;
    digits->depth = 0.03f;
    digits->color = look.trim;
    digits->Rebuild();

    GameObject* head = Make(w, "head", m, {0, 1.92f, 0}, &look.skin);
    Shape(head, Primitive::Sphere, {0.5f, 0.52f, 0.5f});
    Transform* h = &head->transform();
    for (float x : {-0.09f, 0.09f}) {
        prefab::Part(w, "eye", h, Primitive::Sphere, {0.07f, 0.09f, 0.05f}, {x, 0.03f, 0.225f}, look.eye);
        prefab::Part(w, "cheek", h, Primitive::Sphere, {0.08f, 0.05f, 0.04f}, {x * 1.7f, -0.07f, 0.2f},
                     look.cheek);
        prefab::Part(w, "ear", h, Primitive::Sphere, {0.08f, 0.12f, 0.08f}, {x > 0 ? 0.25f : -0.25f, 0, 0},
                     look.skin);
    }
    prefab::Part(w, "nose", h, Primitive::Sphere, Vector3(0.07f), {0, -0.02f, 0.25f},
                 prefab::Shade(look.skin, 0.92f));
    prefab::Part(w, "smile", h, Primitive::Sphere, {0.13f, 0.07f, 0.05f}, {0, -0.12f, 0.215f},
                 {0.75f, 0.2f, 0.22f});
    prefab::Part(w, "hair", h, Primitive::Sphere, {0.5f, 0.36f, 0.46f}, {0, 0.02f, -0.06f}, look.hair);
    prefab::Part(w, "cap", h, Primitive::Sphere, {0.53f, 0.34f, 0.53f}, {0, 0.13f, 0}, look.cap);
    prefab::Part(w, "visor", h, Primitive::Cylinder, {0.4f, 0.04f, 0.34f}, {0, 0.1f, 0.25f}, look.cap);
    prefab::Part(w, "button", h, Primitive::Sphere, Vector3(0.07f), {0, 0.3f, 0}, look.trim);

    Arm(w, "armLeft", m, -0.43f, look);
    GameObject* armRight = Arm(w, "armRight", m, 0.43f, look);
    // The ball sits in the palm: the hand on its top.
    GameObject* collector = Make(w, "ballCollector", &armRight->transform(), {0, -0.9f, 0.12f});
    GameObject* held = Make(w, "BallSkin", &collector->transform());
    DressBall(w, held, kHandBallDiameter, BallSkin(0));
    auto* anim = model->AddComponent<engine::Animator>();
    anim->SetController(ThrowerController());
    model->AddComponent<AnimationPlayer>();
    // The release point sits in front of the thrower at hand height, pitched like the ball.
    GameObject* spawn = Make(w, "spawnPoint", &root->transform(), kRelease);
    spawn->transform().SetLocalEulerAngles({T::launchPitch, 0, 0});
    GameObject* particle = Make(w, "particle", &root->transform(), {0, 1, 0});
    fx::AddSparkles(particle, {1.0f, 0.85f, 0.25f}, 1.2f);
    particle->SetActive(false);
    player->anim = anim;
    player->spawnPoint = spawn;
    player->particle = particle;
    player->ballCollector = collector;
    player->currentBall = held;
    return root;
}

// ---- [ball] ----

GameObject* BuildParentBall(World& w, Transform* parent) {
    auto* gm = GameManager::Instance();
    const Color white{1, 1, 1}, trail{1, 0.9f, 0.3f};
    GameObject* root = Make(w, "ParentBall", parent);
    root->AddComponent<ParentBall>()->Register();
    // The sky scenery belongs to the scene, not the ball: once shown it stays up through the
    // resets, which hide the ball's root.
    GameObject* sky = Make(w, "skyNonInteraction", nullptr, {0, 200, 300});
    sky->SetActive(false);
    GameObject* go = Make(w, "Ball", &root->transform(), kRelease);
    go->transform().SetLocalEulerAngles({T::launchPitch, 0, 0});
    go->SetTag("Ball");
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetMass(T::ballMass);
    rb->SetAngularDrag(T::ballAngularDrag);
    // Swept every step it moves more than half its radius, by a sphere just inside its own, so
    // it meets the ground at any speed a profile can reach and still rolls freely along it.
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    rb->SetCcdMotionThreshold(0.5f * T::ballRadius);
    rb->SetCcdSweptSphereRadius(0.9f * T::ballRadius);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(T::ballRadius);
    if (gm) {
        gm->physicBall->rollingFriction = T::rollingFriction;
        sphere->SetSharedMaterial(gm->physicBall);
    }
    auto* ball = go->AddComponent<Ball>();
    // The skin below draws the ball; an unseen renderer here keeps the collider view from
    // drawing the body's sphere over it.
    Shape(go, Primitive::Sphere, Vector3(2 * T::ballRadius))->visible = false;
    GameObject* collector = Make(w, "ballCollector", &go->transform());
    GameObject* skinModel = Make(w, "BallSkin", &collector->transform());
    DressBall(w, skinModel, 2 * T::ballRadius, BallSkin(0));
    // Both trails stay behind in the world as the ball moves on: a golden one on a perfect
    // throw, a white streak otherwise.
    GameObject* trail0 = Make(w, "trailPerfect", &go->transform(), {0, 0, 0}, &trail);
    fx::AddTrail(trail0, trail, {1.0f, 0.45f, 0.1f, 0}, 0.9f);
    GameObject* trail1 = Make(w, "trail", &go->transform(), {0, 0, 0}, &white);
    fx::AddTrail(trail1, white, {0.8f, 0.9f, 1.0f, 0}, 0.7f);
    trail0->SetActive(false);
    trail1->SetActive(false);
    // The puff trigger reaches a little beyond the ball so it meets the ground first.
    GameObject* cloud = Make(w, "cloud", &go->transform());
    auto* puffTrigger = cloud->AddComponent<engine::SphereCollider>();
    puffTrigger->SetRadius(T::ballRadius * 1.4f);
    puffTrigger->SetIsTrigger(true);
    cloud->AddComponent<ParticleCloud>();
    ball->rb = rb;
    ball->ball = skinModel;
    ball->ballCollector = collector;
    ball->particle = {trail0, trail1};
    ball->skyNonInteraction = sky;
    AddBallFlightParts(w, go, *ball);
    return root;
}

// ---- [environment] ----

// A rock or a fenced hay pen filling the obstacle's 3 x 2 x 3 box.
void ObstacleLook(World& w, GameObject* obstacle, bool fence, const scenery::Look& look) {
    Transform* t = &obstacle->transform();
    if (!fence) {
        prefab::Shape(obstacle, Primitive::Sphere, {3.2f, 2.2f, 3.0f}, {0, -0.1f, 0});
        if (auto* mr = obstacle->GetComponent<engine::MeshRenderer>()) mr->color = look.rock;
        prefab::Part(w, "stone", t, Primitive::Sphere, {1.6f, 1.3f, 1.5f}, {1.2f, -0.4f, -0.9f},
                     prefab::Shade(look.rock, 0.85f));
        if (look.snowy)
            prefab::Part(w, "snow", t, Primitive::Sphere, {2.2f, 0.7f, 2.0f}, {0, 0.8f, 0},
                         {0.97f, 0.98f, 1.0f});
        return;
    }
    const Color hay{0.93f, 0.80f, 0.38f}, post = prefab::Shade(look.wood, 0.8f);
    prefab::Shape(obstacle, Primitive::Cylinder, {1.8f, 1.3f, 1.8f}, {0, -0.35f, 0});
    if (auto* mr = obstacle->GetComponent<engine::MeshRenderer>()) mr->color = hay;
    for (float x : {-1.4f, 1.4f})
        for (float z : {-1.4f, 1.4f})
            prefab::Part(w, "post", t, Primitive::Box, {0.22f, 2.0f, 0.22f}, {x, 0, z}, post);
    for (float y : {-0.3f, 0.5f}) {
        for (float z : {-1.4f, 1.4f})
            prefab::Part(w, "rail", t, Primitive::Box, {2.8f, 0.14f, 0.1f}, {0, y, z}, look.wood);
        for (float x : {-1.4f, 1.4f})
            prefab::Part(w, "rail", t, Primitive::Box, {0.1f, 0.14f, 2.8f}, {x, y, 0}, look.wood);
    }
}

void AddObstacles(World& w, GameObject* tile, ClearZone* zone, const Palette& pal, int k) {
    GameObject* holder = Make(w, "Obstacles", &tile->transform());
    // Off the throw line: the ball meets them only when it strays sideways.
    const float xs[] = {-14.0f, 12.0f, -9.0f};
    const float zs[] = {-30.0f, 5.0f, 35.0f};
    for (int i = 0; i < 3; ++i) {
        GameObject* rock = Make(w, i == 1 ? "Fence" : "Rock", &holder->transform(),
                                {xs[i] + static_cast<float>(k % 2) * 2.0f, 1.0f, zs[i]});
        auto* box = Box(rock, {3, 2, 3});
        ObstacleLook(w, rock, i == 1, pal.look());
        if (zone) zone->colliderChecking.push_back(box);
    }
}

// Trees, bushes, rocks and flowers beside the lane, and a fence along each side of the tile;
// placed by a stable hash of the tile, so each tile differs but every boot looks the same.
void AddProps(World& w, GameObject* props, int index, const Palette& pal) {
    const scenery::Look& look = pal.look();
    Transform* t = &props->transform();
    const float halfL = 0.5f * T::tileLength;
    static const Color berries[] = {{0.95f, 0.25f, 0.3f}, {1.0f, 0.85f, 0.2f}, {0.98f, 0.55f, 0.8f}};
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? -1.0f : 1.0f;
        for (int i = 0; i < 7; ++i) {
            const float z =
                -halfL + 7.0f + 14.0f * static_cast<float>(i) + 4.0f * scenery::Hash01(index, i, side);
            const float x = sx * (17.0f + 9.0f * scenery::Hash01(index, i, side + 10));
            scenery::Tree(w, t, {x, 0, z}, 5.5f + 3.5f * scenery::Hash01(index, i, side + 20), look);
        }
        for (int i = 0; i < 5; ++i) {
            const float z =
                -halfL + 12.0f + 19.0f * static_cast<float>(i) + 5.0f * scenery::Hash01(index, i, side + 30);
            const float x = sx * (9.0f + 5.0f * scenery::Hash01(index, i, side + 40));
            scenery::Bush(w, t, {x, 0, z}, 1.4f + 0.8f * scenery::Hash01(index, i, side + 50), look,
                          berries[static_cast<size_t>(i + side) % 3]);
        }
        for (int i = 0; i < 2; ++i) {
            const float z =
                -halfL + 20.0f + 45.0f * static_cast<float>(i) + 10.0f * scenery::Hash01(index, i, side + 60);
            scenery::Rock(w, t, {sx * (22.0f + 5.0f * scenery::Hash01(index, i, side + 70)), 0, z},
                          1.0f + scenery::Hash01(index, i, side + 80), look);
        }
        if (!look.snowy)
            for (int i = 0; i < 4; ++i) {
                const float z = -halfL + 10.0f + 25.0f * static_cast<float>(i) +
                                8.0f * scenery::Hash01(index, i, side + 90);
                scenery::Flowers(w, t, {sx * (4.8f + 1.5f * scenery::Hash01(index, i, side + 95)), 0, z},
                                 index * 100 + side * 10 + i);
            }
        scenery::Fence(w, t, sx * (0.5f * T::tileWidth - 1.0f), -halfL, halfL, 10.0f, look);
    }
}

// The start tile's crowd: 90 supporters in rows, hidden until the upgrades bring them.
void AddSupporters(World& w, GameObject* tile) {
    GameObject* crowd = Make(w, "Supporters", &tile->transform(), {0, 0, -6});
    auto* sup = crowd->AddComponent<Supporter>();
    for (int i = 0; i < T::supporters; ++i) {
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (4.0f + static_cast<float>((i / 2) % 15) * 1.2f);
        const float z = -static_cast<float>(i / 30) * 1.5f;
        GameObject* s = Make(w, "supporter_" + std::to_string(i), &crowd->transform(), {x, 0, z});
        // Authored at the size the pop-in gives them: the root at 10, and each part at the
        // 10 the pop-in grows a supporter's parts to, so boot and upgrade look alike.
        s->transform().SetLocalScale({10, 10, 10});
        scenery::SupporterParts(w, s, i, 10.0f, 10.0f);
        s->SetActive(false);
        sup->supporter.push_back(s);
    }
}

GameObject* BuildEnvironment(World& w, Transform* parent, int index, const Palette& pal) {
    auto* gm = GameManager::Instance();
    const scenery::Look& look = pal.look();
    // Authored at its place in the layout: a tile created on top of the check zone and then
    // moved away would count as passed and leap ahead at once.
    GameObject* root = Make(w, "Environment" + std::to_string(index), parent,
                            {0, 0, T::tileLength * static_cast<float>(index - 1)});
    // The tile's volume, left by the check zone when the ball has passed the tile.
    Box(root, {T::tileWidth, 20, T::tileLength}, {0, 5, 0}, true);
    ClearZone* zone = index > 1 ? root->AddComponent<ClearZone>() : nullptr;

    // 0: ground, 1: props, 2: crowd (start tile) or obstacles.
    GameObject* ground = Make(w, "Ground", &root->transform(), {0, 0, 0}, &look.ground);
    ground->SetTag("Ground");
    auto* groundBox = Box(ground, {T::tileWidth, T::groundDepth, T::tileLength}, {0, -T::groundDepth / 2, 0});
    Shape(ground, Primitive::Box, {T::tileWidth, T::groundDepth, T::tileLength}, {0, -T::groundDepth / 2, 0});
    if (gm) {
        gm->physicGround->rollingFriction = T::rollingFriction;
        groundBox->SetSharedMaterial(gm->physicGround);
    }
    scenery::GroundMarkings(w, &ground->transform(), T::tileWidth, T::tileLength, kRelease.z, look);

    GameObject* props = Make(w, "Props", &root->transform());
    AddProps(w, props, index, pal);

    if (index == 1) {
        AddSupporters(w, root);
        // The land around and beyond the tiles, out to the horizon.
        // A shade darker than the turf, so the field still reads as a field from high up.
        const Color land = prefab::Shade(look.ground, 0.9f);
        GameObject* far = Make(w, "FarGround", &root->transform(), {0, FarGround::TOP, 0}, &land);
        Shape(far, Primitive::Box, {2 * FarGround::HALF_SIZE, 1, 2 * FarGround::HALF_SIZE}, {0, -0.5f, 0});
        far->AddComponent<FarGround>();
        // Below the world: catches nothing, marks where the world ends.
        GameObject* del = Make(w, "DeleteZone", &root->transform(), {0, -40, 0});
        Box(del, {200, 10, 200});
        del->AddComponent<DeleteZone>();
    } else {
        AddObstacles(w, root, zone, pal, index);
    }
    AddTileFlightContent(w, root, zone, index, FlightLookFor(pal.snowy));

    GameObject* clouds = Make(w, "Clouds", &root->transform(), {0, 40, 0});
    for (int i = 0; i < 3; ++i) {
        GameObject* cloud = Make(w, "cloud_" + std::to_string(i), &clouds->transform(),
                                 {-20.0f + 20.0f * static_cast<float>(i), static_cast<float>(i % 2) * 6.0f,
                                  -30.0f + 30.0f * static_cast<float>(i)},
                                 &look.cloud);
        AddCloudVolume(cloud);
        scenery::CloudPuffs(w, cloud, {8, 4, 7}, look.cloud, index * 10 + i);
    }
    // The ground, its dressing, the obstacles and the clouds move only with their tile: the
    // renderer keeps them on the GPU (a part that breaks or hides is only placed again).
    for (const char* still : {"Ground", "Props", "Obstacles", "Clouds"})
        if (Transform* part = root->transform().Find(still))
            for (auto* m : part->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
                m->isStatic = true;
    GameObject* cloudGate = Make(w, "CloudTrigger", &root->transform(), {0, 0, 0});
    Box(cloudGate, {T::tileWidth, 10, 4}, {0, 5, 0}, true);
    auto* cc = cloudGate->AddComponent<ClearCloud>();
    cc->cloudParent = clouds;
    return root;
}

// ---- [best] ----

// The best post is an arch over the lane: two striped pillars and a banner reading "BEST"
// and the best distance in block letters. Root-local y = 2 is the ground.
GameObject* BuildBestDistance(World& w, Transform* parent, const Palette& pal) {
    const Color white{1, 1, 1}, stripe = pal.accent, banner = pal.banner, rim = pal.rim;
    GameObject* root = Make(w, "BestDistance", parent, {0, -2, -999});
    // A tall gate: the ball flies through it at any height.
    Box(root, {T::tileWidth, 600, 2}, {0, 300, 0}, true);
    auto* best = root->AddComponent<SetBestSprite>();
    Transform* t = &root->transform();
    for (float x : {-kBestPostHalfSpan, kBestPostHalfSpan}) {
        GameObject* post = Make(w, x < 0 ? "post" : "postRight", t, {x, 0, 0});
        Shape(post, Primitive::Cylinder, {0.8f, kBestPostHeight, 0.8f}, {0, 0.5f * kBestPostHeight, 0});
        if (auto* mr = post->GetComponent<engine::MeshRenderer>()) mr->color = white;
        for (int i = 0; i < 4; ++i)
            prefab::Part(w, "stripe", &post->transform(), Primitive::Cylinder, {0.84f, 0.9f, 0.84f},
                         {0, 2.8f + 1.9f * static_cast<float>(i), 0}, stripe);
        prefab::Part(w, "cap", &post->transform(), Primitive::Sphere, Vector3(1.2f), {0, kBestPostHeight, 0},
                     banner);
    }
    GameObject* board = prefab::Part(w, "banner", t, Primitive::Box, {2 * kBestPostHalfSpan, 5.6f, 0.5f},
                                     {0, kBestBannerY, 0}, banner);
    prefab::Part(w, "rim", &board->transform(), Primitive::Box, {2 * kBestPostHalfSpan + 0.6f, 6.2f, 0.3f},
                 {0, 0, 0.15f}, rim);
    // The lettering follows the post's text ("BEST\n151m"); with no best yet it reads "BEST".
    GameObject* text = Make(w, "bestText", t, {0, kBestBannerY, -0.3f});
    auto* letters = text->AddComponent<BlockText>();
    letters->cell = 0.3f;
    letters->depth = 0.2f;
    letters->maxWidth = 2 * kBestPostHalfSpan - 1.0f;
    letters->color = white;
    letters->fallback = "BEST";
    letters->text = "BEST";
    engine::Ref<SetBestSprite> source = best;
    letters->follow = [source] {
        const SetBestSprite* s = source.get();
        return s ? s->bestText : std::string();
    };
    letters->Rebuild();
    // Rides at the ball's height on the post's line: two rings round the pillars' line, so the
    // best still shows when the ball flies above the arch.
    GameObject* extender = Make(w, "extender", t);
    for (float x : {-kBestPostHalfSpan, kBestPostHalfSpan}) {
        prefab::Part(w, "ring", &extender->transform(), Primitive::Cylinder, {1.8f, 0.35f, 1.8f}, {x, 0, 0},
                     banner);
        prefab::Part(w, "flag", &extender->transform(), Primitive::Box, {1.4f, 0.8f, 0.08f},
                     {x - (x < 0 ? -1.0f : 1.0f) * 1.2f, 0, 0}, white);
    }
    GameObject* confetti = Make(w, "confetti", t);
    fx::AddConfetti(confetti);
    confetti->SetActive(false);
    best->extender = extender;
    best->confetti = confetti;
    return root;
}

// ---- [register] ----

// One-shot effects remove themselves; one the effects manager keeps (removesItself false) stays.
GameObject* BuildEffect(World& w, Transform* parent, const std::string& name, bool removesItself,
                        const std::function<void(World&, GameObject*)>& look) {
    GameObject* root = Make(w, name, parent);
    if (removesItself) root->AddComponent<AutoDestroy>();
    look(w, root);
    return root;
}

void RegisterFolder(engine::ResourceCatalogue& cat, const std::string& folder, const Palette* pal) {
    for (int k = 1; k <= 5; ++k)
        cat.RegisterPrefab(folder + "Environment" + std::to_string(k),
                           [k, pal](World& w, Transform* p) { return BuildEnvironment(w, p, k, *pal); });
    cat.RegisterPrefab(folder + "BestDistance",
                       [pal](World& w, Transform* p) { return BuildBestDistance(w, p, *pal); });
}

}  // namespace

void RegisterWorldPrefabs(engine::ResourceCatalogue& cat) {
    cat.RegisterPrefab("Prefabs/Player/Player", BuildPlayer);
    cat.RegisterPrefab("Prefabs/Player/ParentBall", BuildParentBall);
    RegisterFolder(cat, "Prefabs/Environment/", &kGreen);
    RegisterFolder(cat, "Prefabs/Environment/Snow/", &kSnow);
    RegisterFlightPrefabs(cat);
    RegisterBallSkins(cat);
    cat.RegisterPrefab("Prefabs/VFX/bounce", [](World& w, Transform* p) {
        return BuildEffect(w, p, "bounce", true, fx::DustLook);
    });
    cat.RegisterPrefab("Prefabs/VFX/Explode", [](World& w, Transform* p) {
        return BuildEffect(w, p, "Explode", true, fx::ExplodeLook);
    });
    // The effects manager keeps one perfect effect for good: it never times out.
    cat.RegisterPrefab("Prefabs/VFX/Perfect", [](World& w, Transform* p) {
        return BuildEffect(w, p, "Perfect", false, [](World&, GameObject* g) {
            fx::AddSparkles(g, {1.0f, 0.88f, 0.3f}, 0.8f);
        });
    });
    // Lookup ignores case, so this one path serves "Prefabs/Vfx/Cloud" as the puff asks for it.
    cat.RegisterPrefab("Prefabs/Vfx/Cloud", [](World& w, Transform* p) {
        return BuildEffect(w, p, "Cloud", true, [](World&, GameObject* g) { fx::AddPuff(g, 18, 0, 1.0f); });
    });
}

// ---- [zone] ----

GameObject* BuildCheckZone(World& w) {
    w.BeginBuild();
    GameObject* root = w.CreateGameObject("CheckZone");
    root->SetTag("CheckZone");
    root->transform().SetPosition({0, 5, 0});
    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetIsTrigger(true);
    root->AddComponent<FollowZone>();
    w.EndBuild();
    return root;
}

}  // namespace lt
