// One physics step with 300 static boxes and one ball bouncing through them:
// the engine's wrapper against bare Bullet stepping the same bodies.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vector3;

// Four benchmarks step the same scene: the wrapper with and without a static Transform touched
// before each step, and bare Bullet in a plain and a tuned setup. Both sides build from Layout()
// and the constants here, so a changed value reaches all four and they stay comparable. The ball
// is thrown again at a fixed interval, so a long run keeps repeating the same flight instead of
// timing a ball at rest.
constexpr float kStep = 0.02f;
// At 0.02 s a step, this is 5 simulated seconds between throws.
constexpr int kResetEvery = 250;  // steps; the ball is thrown again from the start
const Vector3 kBallStart(-12, 2, -20);
const Vector3 kBallVelocity(2.5f, 4, 9);
constexpr float kBallRadius = 0.25f;
constexpr float kBounce = 0.6f;
constexpr float kFriction = 0.6f;

struct BoxSpec {
    Vector3 center;
    Vector3 size;
};

// A floor and 299 crates in a grid on it: 300 static boxes.
std::vector<BoxSpec> Layout() {
    // The floor is 1 high and centred at -0.5, so its top is at y = 0, where the 0.5 crates
    // centred at 0.25 stand.
    std::vector<BoxSpec> boxes{{{0, -0.5f, 0}, {60, 1, 60}}};
    // The size includes the floor, so i runs from 0 to 298, filling 23 rows of 13. The last crate
    // has column 12 and row 22, at x = 11 and z = 21, well inside the floor's 30 each way.
    for (int i = 0; boxes.size() < 300; ++i) {
        const int col = i % 13, row = i / 13;
        boxes.push_back({{-13.0f + 2.0f * col, 0.25f, -23.0f + 2.0f * row}, {0.5f, 0.5f, 0.5f}});
    }
    return boxes;
}

// With `pokeStatic`, game code touches one static box's Transform every step,
// so the wrapper must look at every Transform it follows: its worst case.
void Wrapper(benchmark::State& state, bool pokeStatic) {
    engine::World world;
    auto mat = engine::PhysicMaterial::Make(kFriction, kFriction, kBounce);
    engine::Transform* poked = nullptr;
    for (const BoxSpec& b : Layout()) {
        engine::GameObject* g = world.CreateGameObject("Box");
        // The first entry of the layout is the floor, so that is the box touched.
        if (!poked) poked = &g->transform();
        g->transform().SetPosition(b.center);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->SetSize(b.size);
        box->SetSharedMaterial(mat);
    }
    engine::GameObject* ballObj = world.CreateGameObject("Ball");
    ballObj->transform().SetPosition(kBallStart);
    auto* sphere = ballObj->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(kBallRadius);
    sphere->SetSharedMaterial(mat);
    auto* ball = ballObj->AddComponent<engine::Rigidbody>();
    ball->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    ball->SetVelocity(kBallVelocity);
    engine::PhysicsWorld& physics = world.physics();
    int n = 0;
    for (auto _ : state) {
        // The reset is inside the timed loop, but comes only before every 250th step, and Bare
        // does the same.
        if (++n % kResetEvery == 0) {
            ballObj->transform().SetPosition(kBallStart);
            ball->SetVelocity(kBallVelocity);
            ball->SetAngularVelocity({0, 0, 0});
        }
        // Writing the same position back counts as a touch without moving the floor, so the
        // collisions stay those of the untouched run.
        if (pokeStatic) poked->SetPosition(poked->position());
        physics.Step(kStep);
    }
    benchmark::DoNotOptimize(ballObj->transform().position());
}

// Bullet as one would set it up by hand. With `tuned`, static boxes are plain
// collision objects left asleep and their bounds are not refreshed every step,
// as the wrapper does.
struct BareScene {
    // Declaration order matters here: the dispatcher points at the config and the world at all
    // four objects above it, so they must be built before it and outlive it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    btSphereShape sphere{kBallRadius};
    std::unique_ptr<btRigidBody> ball;

    explicit BareScene(bool tuned) {
        world.setGravity(btVector3(0, -9.81f, 0));
        if (tuned) world.setForceUpdateAllAabbs(false);
        for (const BoxSpec& b : Layout()) {
            // btBoxShape takes half extents, so the 60 by 1 by 60 floor becomes 30, 0.5, 30.
            const Vector3 h = b.size * 0.5f;
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z)));
            const btTransform t(btQuaternion::getIdentity(), btVector3(b.center.x, b.center.y, b.center.z));
            std::unique_ptr<btCollisionObject> o;
            if (tuned) {
                o = std::make_unique<btCollisionObject>();
                o->setCollisionShape(shapes.back().get());
                o->setWorldTransform(t);
                o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
                o->forceActivationState(ISLAND_SLEEPING);
            } else {
                // Mass 0 makes the body static in Bullet, and with no motion state its place comes
                // from the start transform set next.
                btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
                info.m_startWorldTransform = t;
                o = std::make_unique<btRigidBody>(info);
            }
            // Bullet multiplies: 1 on the boxes leaves the ball's values.
            o->setRestitution(1);
            o->setFriction(1);
            if (tuned)
                world.addCollisionObject(o.get());
            else
                world.addRigidBody(static_cast<btRigidBody*>(o.get()));
            statics.push_back(std::move(o));
        }
        btVector3 inertia;
        // For mass 1 and radius 0.25 this gives 0.4 * 0.0625 = 0.025 on each axis; with zero
        // inertia the ball would not spin.
        sphere.calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &sphere, inertia);
        ball = std::make_unique<btRigidBody>(info);
        ball->setRestitution(kBounce);
        ball->setFriction(kFriction);
        ball->setDamping(0, 0.05f);
        // The swept test starts once a step moves the ball more than 0.125. The throw's speed is
        // about 10.2, or 0.2 a step, so it applies from the start.
        ball->setCcdMotionThreshold(0.5f * kBallRadius);
        ball->setCcdSweptSphereRadius(0.9f * kBallRadius);
        Throw();
        world.addRigidBody(ball.get());
    }
    // The bodies are declared after the world and so are destroyed before it; removing them here
    // keeps it from holding pointers to freed objects.
    ~BareScene() {
        world.removeRigidBody(ball.get());
        for (auto& o : statics)
            world.removeCollisionObject(o.get());
    }
    void Throw() {
        const btTransform t(btQuaternion::getIdentity(), btVector3(kBallStart.x, kBallStart.y, kBallStart.z));
        ball->setWorldTransform(t);
        // Bullet keeps this transform apart from the world one, so without this line it would
        // still hold the place before the reset.
        ball->setInterpolationWorldTransform(t);
        ball->setLinearVelocity(btVector3(kBallVelocity.x, kBallVelocity.y, kBallVelocity.z));
        ball->setAngularVelocity(btVector3(0, 0, 0));
        // Bullet may have put a resting ball to sleep, and setting velocities alone does not wake
        // it.
        ball->activate(true);
    }
};

void Bare(benchmark::State& state, bool tuned) {
    BareScene scene(tuned);
    int n = 0;
    for (auto _ : state) {
        if (++n % kResetEvery == 0) scene.Throw();
        // With the time step equal to the fixed step, each call runs exactly one internal step,
        // matching the single physics.Step in Wrapper.
        scene.world.stepSimulation(kStep, 1, kStep);
    }
    benchmark::DoNotOptimize(scene.ball->getWorldTransform().getOrigin());
}

void BM_WrapperStep(benchmark::State& state) {
    Wrapper(state, false);
}
void BM_WrapperStepStaticMoved(benchmark::State& state) {
    Wrapper(state, true);
}
void BM_BareBulletStep(benchmark::State& state) {
    Bare(state, false);
}
void BM_BareBulletTunedStep(benchmark::State& state) {
    Bare(state, true);
}

BENCHMARK(BM_WrapperStep);
BENCHMARK(BM_WrapperStepStaticMoved);
BENCHMARK(BM_BareBulletStep);
BENCHMARK(BM_BareBulletTunedStep);

}  // namespace

BENCHMARK_MAIN();
