#include "game/content/prefabs/WorldPrefabs.h"

#include "game/content/prefabs/FlightPrefabs.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/ball/Ball.h"
#include "game/content/prefabs/PrefabParts.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/hud/DistanceCall.h"
#include "game/hud/SetBestSprite.h"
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

struct Palette {
    Color ground, prop, obstacle, cloud, accent;
};
const Palette kGreen{
    {0.36f, 0.62f, 0.28f}, {0.20f, 0.45f, 0.18f}, {0.50f, 0.44f, 0.38f}, {1, 1, 1}, {1, 0.8f, 0.1f}};
const Palette kSnow{{0.93f, 0.95f, 0.98f},
                    {0.75f, 0.85f, 0.90f},
                    {0.62f, 0.66f, 0.72f},
                    {0.97f, 0.98f, 1},
                    {0.85f, 0.1f, 0.1f}};

using prefab::Box;
using prefab::Make;
using prefab::Primitive;
using prefab::Shape;

// ---- thrower ----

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

GameObject* BuildPlayer(World& w, Transform* parent) {
    const Color skin{0.96f, 0.78f, 0.62f}, shirt{0.15f, 0.35f, 0.80f}, ballColour{1, 1, 1};
    GameObject* root = Make(w, "Player", parent);
    auto* player = root->AddComponent<Player>();
    GameObject* model = Make(w, "Model", &root->transform());
    const Color trousers{0.20f, 0.22f, 0.30f};
    Shape(Make(w, "legs", &model->transform(), {0, 0.35f, 0}, &trousers), Primitive::Box,
          {0.5f, 0.7f, 0.32f});
    Shape(Make(w, "body", &model->transform(), {0, 1.0f, 0}, &shirt), Primitive::Capsule,
          {0.62f, 0.9f, 0.45f});
    Shape(Make(w, "head", &model->transform(), {0, 1.8f, 0}, &skin), Primitive::Sphere,
          {0.55f, 0.55f, 0.55f});
    Shape(Make(w, "armLeft", &model->transform(), {-0.45f, 1.35f, 0}, &shirt), Primitive::Capsule,
          {0.2f, 0.75f, 0.2f}, {0, -0.3f, 0});
    GameObject* armRight = Make(w, "armRight", &model->transform(), {0.45f, 1.35f, 0}, &shirt);
    Shape(armRight, Primitive::Capsule, {0.2f, 0.75f, 0.2f}, {0, -0.3f, 0});
    GameObject* collector = Make(w, "ballCollector", &armRight->transform(), {0, -0.6f, 0.1f});
    GameObject* held = Make(w, "BallSkin", &collector->transform(), {0, 0, 0}, &ballColour);
    Shape(held, Primitive::Sphere, {0.6f, 0.6f, 0.6f});
    auto* anim = model->AddComponent<engine::Animator>();
    anim->SetController(ThrowerController());
    model->AddComponent<AnimationPlayer>();
    // The release point sits in front of the thrower at hand height, pitched like the ball.
    GameObject* spawn = Make(w, "spawnPoint", &root->transform(), {0, 2.0f, 1.0f});
    spawn->transform().SetLocalEulerAngles({T::launchPitch, 0, 0});
    GameObject* particle = Make(w, "particle", &root->transform(), {0, 1, 0});
    particle->SetActive(false);
    player->anim = anim;
    player->spawnPoint = spawn;
    player->particle = particle;
    player->ballCollector = collector;
    player->currentBall = held;
    return root;
}

// ---- ball ----

GameObject* BuildParentBall(World& w, Transform* parent) {
    auto* gm = GameManager::Instance();
    const Color white{1, 1, 1}, trail{1, 0.9f, 0.3f};
    GameObject* root = Make(w, "ParentBall", parent);
    GameObject* sky = Make(w, "skyNonInteraction", &root->transform(), {0, 200, 300});
    sky->SetActive(false);
    GameObject* go = Make(w, "Ball", &root->transform(), {0, 2.0f, 1.0f});
    go->transform().SetLocalEulerAngles({T::launchPitch, 0, 0});
    go->SetTag("Ball");
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetMass(T::ballMass);
    rb->SetAngularDrag(T::ballAngularDrag);
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(T::ballRadius);
    if (gm) sphere->SetSharedMaterial(gm->physicBall);
    auto* ball = go->AddComponent<Ball>();
    GameObject* collector = Make(w, "ballCollector", &go->transform());
    GameObject* skinModel = Make(w, "BallSkin", &collector->transform(), {0, 0, 0}, &white);
    Shape(skinModel, Primitive::Sphere, Vector3(2 * T::ballRadius));
    GameObject* trail0 = Make(w, "trailPerfect", &go->transform(), {0, 0, 0}, &trail);
    GameObject* trail1 = Make(w, "trail", &go->transform(), {0, 0, 0}, &white);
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

// ---- environment ----

void AddObstacles(World& w, GameObject* tile, ClearZone* zone, const Palette& pal, int k) {
    GameObject* holder = Make(w, "Obstacles", &tile->transform());
    // Off the throw line: the ball meets them only when it strays sideways.
    const float xs[] = {-14.0f, 12.0f, -9.0f};
    const float zs[] = {-30.0f, 5.0f, 35.0f};
    for (int i = 0; i < 3; ++i) {
        GameObject* rock = Make(w, i == 1 ? "Fence" : "Rock", &holder->transform(),
                                {xs[i] + static_cast<float>(k % 2) * 2.0f, 1.0f, zs[i]}, &pal.obstacle);
        auto* box = Box(rock, {3, 2, 3});
        Shape(rock, Primitive::Box, {3, 2, 3});
        if (zone) zone->colliderChecking.push_back(box);
    }
}

GameObject* BuildEnvironment(World& w, Transform* parent, int index, const Palette& pal) {
    auto* gm = GameManager::Instance();
    // Authored at its place in the layout: a tile created on top of the check zone and then
    // moved away would count as passed and leap ahead at once.
    GameObject* root = Make(w, "Environment" + std::to_string(index), parent,
                            {0, 0, T::tileLength * static_cast<float>(index - 1)});
    // The tile's volume, left by the check zone when the ball has passed the tile.
    Box(root, {T::tileWidth, 20, T::tileLength}, {0, 5, 0}, true);
    ClearZone* zone = index > 1 ? root->AddComponent<ClearZone>() : nullptr;

    // 0: ground, 1: props, 2: crowd (start tile) or obstacles.
    GameObject* ground = Make(w, "Ground", &root->transform(), {0, 0, 0}, &pal.ground);
    ground->SetTag("Ground");
    auto* groundBox = Box(ground, {T::tileWidth, T::groundDepth, T::tileLength}, {0, -T::groundDepth / 2, 0});
    Shape(ground, Primitive::Box, {T::tileWidth, T::groundDepth, T::tileLength}, {0, -T::groundDepth / 2, 0});
    if (gm) groundBox->SetSharedMaterial(gm->physicGround);

    GameObject* props = Make(w, "Props", &root->transform());
    for (int i = 0; i < 4; ++i) {
        const float side = (i % 2 == 0) ? -22.0f : 22.0f;
        GameObject* prop = Make(w, i < 2 ? "Tree" : "Bush", &props->transform(),
                                {side, 0, -40.0f + 25.0f * static_cast<float>(i)}, &pal.prop);
        if (i < 2)
            Shape(prop, Primitive::Cone, {3, 7, 3}, {0, 3.5f, 0});
        else
            Shape(prop, Primitive::Sphere, {3, 2.2f, 3}, {0, 1.1f, 0});
    }

    if (index == 1) {
        GameObject* crowd = Make(w, "Supporters", &root->transform(), {0, 0, -6});
        auto* sup = crowd->AddComponent<Supporter>();
        for (int i = 0; i < T::supporters; ++i) {
            const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (4.0f + static_cast<float>((i / 2) % 15) * 1.2f);
            const float z = -static_cast<float>(i / 30) * 1.5f;
            GameObject* s =
                Make(w, "supporter_" + std::to_string(i), &crowd->transform(), {x, 0, z}, &pal.accent);
            // Authored at the size the pop-in grows them to, so boot and upgrade look alike.
            s->transform().SetLocalScale({10, 10, 10});
            Shape(s, Primitive::Capsule, {0.05f, 0.16f, 0.05f}, {0, 0.08f, 0});
            s->SetActive(false);
            sup->supporter.push_back(s);
        }
        // Below the world: catches nothing, marks where the world ends.
        GameObject* del = Make(w, "DeleteZone", &root->transform(), {0, -40, 0});
        Box(del, {200, 10, 200});
        del->AddComponent<DeleteZone>();
    } else {
        AddObstacles(w, root, zone, pal, index);
        AddTileFlightContent(w, root, zone, index, pal.accent, pal.obstacle);
    }

    GameObject* clouds = Make(w, "Clouds", &root->transform(), {0, 40, 0});
    for (int i = 0; i < 3; ++i)
        AddCloudVolume(Make(w, "cloud_" + std::to_string(i), &clouds->transform(),
                            {-20.0f + 20.0f * static_cast<float>(i), static_cast<float>(i % 2) * 6.0f,
                             -30.0f + 30.0f * static_cast<float>(i)},
                            &pal.cloud));
    GameObject* cloudGate = Make(w, "CloudTrigger", &root->transform(), {0, 0, 0});
    Box(cloudGate, {T::tileWidth, 10, 4}, {0, 5, 0}, true);
    auto* cc = cloudGate->AddComponent<ClearCloud>();
    cc->cloudParent = clouds;
    return root;
}

GameObject* BuildBestDistance(World& w, Transform* parent, const Palette& pal) {
    GameObject* root = Make(w, "BestDistance", parent, {0, -2, -999});
    // A tall gate: the ball flies through it at any height.
    Box(root, {T::tileWidth, 600, 2}, {0, 300, 0}, true);
    auto* best = root->AddComponent<SetBestSprite>();
    Make(w, "post", &root->transform(), {-8, 0, 0}, &pal.accent);
    Make(w, "bestText", &root->transform(), {-8, 6, 0}, &pal.accent);
    GameObject* extender = Make(w, "extender", &root->transform(), {0, 0, 0}, &pal.accent);
    GameObject* confetti = Make(w, "confetti", &root->transform(), {0, 0, 0}, &pal.accent);
    confetti->SetActive(false);
    best->extender = extender;
    best->confetti = confetti;
    return root;
}

GameObject* BuildEffect(World& w, Transform* parent, const std::string& name, float lifetime, Color c) {
    GameObject* root = Make(w, name, parent, {0, 0, 0}, &c);
    root->AddComponent<AutoDestroy>()->lifetime = lifetime;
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
    cat.RegisterPrefab("Prefabs/VFX/bounce", [](World& w, Transform* p) {
        return BuildEffect(w, p, "bounce", 1.0f, {1, 1, 1});
    });
    cat.RegisterPrefab("Prefabs/VFX/Explode", [](World& w, Transform* p) {
        return BuildEffect(w, p, "Explode", 2.0f, {1, 0.5f, 0.1f});
    });
    // The effects manager keeps one perfect effect for good: it never times out.
    cat.RegisterPrefab("Prefabs/VFX/Perfect", [](World& w, Transform* p) {
        return BuildEffect(w, p, "Perfect", 0.0f, {1, 0.9f, 0.2f});
    });
    // Lookup ignores case, so this one path serves "Prefabs/Vfx/Cloud" as the puff asks for it.
    cat.RegisterPrefab("Prefabs/Vfx/Cloud", [](World& w, Transform* p) {
        return BuildEffect(w, p, "Cloud", 1.5f, {1, 1, 1});
    });
}

GameObject* BuildDistanceMarker(World& w) {
    w.BeginBuild();
    GameObject* root = w.CreateGameObject("bestDistance");
    // Hidden before the component joins, so its drop runs only when the ball has stopped.
    root->SetActive(false);
    GameObject* label = w.CreateGameObject("distanceText", &root->transform());
    label->transform().SetLocalPosition({0, 1.5f, 0});
    auto* call = root->AddComponent<DistanceCall>();
    call->distanceText = label;
    w.EndBuild();
    return root;
}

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
