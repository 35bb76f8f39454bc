/*
 * Checks how rigidbodies answer to forces, constraints, sleep, drag and gravity, and how they and
 * their colliders keep up with transforms, parents, scale and components that change at run time.
 * Most tests set up a body, step the world a known number of times and compare the result with a
 * hand calculation; a step is 0.02 s, so 50 make a second. Several read the body back before any
 * step, which requires the change to show at once. The last test drives physics through the frame
 * loop instead of stepping it directly.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

class Bodies : public PhysicsTest {
  protected:
    // A unit cube body of mass 1 floating free of gravity.
    Rigidbody* Cube(const Vector3& pos, const std::string& tag = "Cube") {
        GameObject* g = Object("Cube", pos, tag);
        g->AddComponent<BoxCollider>();
        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        // Angular drag would bleed off spin and spoil comparisons with exact values.
        rb->SetAngularDrag(0);
        return rb;
    }
};

// Compares axis by axis. A tolerance of 0 demands equality, and a NaN component fails at any
// tolerance.
void ExpectVec(const Vector3& got, const Vector3& want, float tol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST_F(Bodies, FrozenPositionAxisStaysPutUnderASidewaysImpulse) {
    Rigidbody* rb = Cube({0, 0, 0});
    rb->SetConstraints(RigidbodyConstraints::FreezePositionX);
    rb->AddForce({3, 0, 2}, ForceMode::Impulse);
    Step(25);
    EXPECT_FLOAT_EQ(rb->transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f);
    EXPECT_NEAR(rb->transform().position().z, 1.0f, 1e-3f);  // 2 m/s for half a second
    // The constraint must also filter a velocity written directly, and before the next step.
    rb->SetVelocity({4, 0, 0});
    EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f);
}

struct SpinCase {
    const char* name;
    RigidbodyConstraints frozen;
    Vector3 torque;
    Vector3 spinsAbout;  // 1 where angular velocity should appear
};

class FrozenRotation : public Bodies, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(FrozenRotation, FrozenAxesDoNotSpin) {
    const SpinCase c = GetParam();
    Rigidbody* rb = Cube({0, 0, 0});
    rb->SetConstraints(c.frozen);
    rb->AddTorque(c.torque, ForceMode::Impulse);
    Step(10);
    const Vector3 w = rb->angularVelocity();
    for (int axis = 0; axis < 3; ++axis) {
        // A unit torque impulse on a cube with inertia 1/6 gives about 6 rad/s, far above 0.1.
        // Axes that should stay still must read exactly 0.
        if (c.spinsAbout[axis] > 0)
            EXPECT_GT(std::abs(w[axis]), 0.1f) << "axis " << axis;
        else
            EXPECT_FLOAT_EQ(w[axis], 0.0f) << "axis " << axis;
    }
    if (c.spinsAbout == Vector3(0)) {
        const Quaternion q = rb->transform().rotation();
        // q and -q are the same rotation, so w may be 1 or -1 when the cube has not turned.
        EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-6f);
    }
}

// The last argument turns the case name into part of the test name, so names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Axes, FrozenRotation,
    ::testing::Values(
        SpinCase{"AllFrozen", RigidbodyConstraints::FreezeRotation, {1, 1, 1}, {0, 0, 0}},
        SpinCase{"YFrozenTurnedAboutY", RigidbodyConstraints::FreezeRotationY, {0, 1, 0}, {0, 0, 0}},
        SpinCase{"YFrozenTurnedAboutX", RigidbodyConstraints::FreezeRotationY, {1, 0, 0}, {1, 0, 0}},
        SpinCase{"XZFrozen",
                 RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ,
                 {1, 1, 1},
                 {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, ExplosionPushesAwayWithLinearFalloffAndNothingBeyondTheRadius) {
    const Vector3 blast(0, 0, 0);
    const float radius = 4;
    struct Target {
        Vector3 at;
        Rigidbody* rb;
    };
    std::vector<Target> targets;
    // Distances 1, 2, 3 and 5 against a radius of 4 give speeds 7.5, 5, 2.5 and 0. No target sits
    // on the blast point, where normalize would have no direction to return.
    for (Vector3 at : {Vector3(1, 0, 0), Vector3(0, 0, -2), Vector3(0, 3, 0), Vector3(-5, 0, 0)})
        targets.push_back({at, Cube(at)});
    for (auto& t : targets)
        t.rb->AddExplosionForce(10, blast, radius, 0, ForceMode::Impulse);
    for (auto& t : targets) {
        // Measured to the cube's centre, not its near face: the closest cube gets 7.5, where its
        // face at 0.5 would give 8.75.
        const float d = glm::length(t.at - blast);
        const float speed = d > radius ? 0.0f : 10 * (1 - d / radius);  // mass 1
        ExpectVec(t.rb->velocity(), glm::normalize(t.at - blast) * speed, 1e-4f);
    }
}

TEST_F(Bodies, ExplosionUpwardsModifierTiltsThePushAndRadiusZeroReachesAnywhere) {
    Rigidbody* near = Cube({2, 0, 0});
    near->AddExplosionForce(5, {0, 0, 0}, 10, 1, ForceMode::VelocityChange);
    // The modifier of 1 acts as if the blast were 1 lower, which turns the push towards (2, 1, 0).
    // The falloff still uses the true distance of 2, so the speed is 5 * 0.8 = 4.
    const float falloff = 1 - 2.0f / 10;
    ExpectVec(near->velocity(), glm::normalize(Vector3(2, 1, 0)) * 5.0f * falloff, 1e-4f);

    Rigidbody* far = Cube({0, 0, 100});
    // Radius 0 switches the falloff off: the full 5 m/s arrives from 100 away.
    far->AddExplosionForce(5, {0, 0, 0}, 0, 0, ForceMode::VelocityChange);
    ExpectVec(far->velocity(), {0, 0, 5}, 1e-4f);
}

TEST_F(Bodies, ImpulseAtAPointSpinsTheBodyAndMovesItsCentre) {
    Rigidbody* rb = Cube({0, 0, 0});
    // Inertia has to follow the mass. If it stayed at the 1/6 of mass 1, the spin below would be 3
    // rad/s instead of 1.5.
    rb->SetMass(2);
    // Push along z on the +x face: the cube turns about -y.
    rb->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
    ExpectVec(rb->velocity(), {0, 0, 0.5f}, 1e-5f);
    // I = m (1 + 1) / 12 for a unit cube; w = (r x J) / I.
    const float inertia = 2.0f * 2 / 12;
    ExpectVec(rb->angularVelocity(), {0, -0.5f / inertia, 0}, 1e-4f);

    Rigidbody* central = Cube({5, 0, 0});
    // The point is in world space, so it coincides with this cube's centre and leaves no lever
    // arm.
    central->AddForceAtPosition({0, 0, 1}, {5, 0, 0}, ForceMode::Impulse);
    ExpectVec(central->angularVelocity(), {0, 0, 0}, 1e-6f);
}

TEST_F(Bodies, ForceModesScaleByMassAndTime) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step, mass 4, push 8
    };
    // Expected speeds are 0.04, 0.16, 2 and 8: Force and Impulse divide by mass, Force and
    // Acceleration multiply by the step time.
    for (Case c : {Case{ForceMode::Force, 8.0f / 4 * kStep}, Case{ForceMode::Acceleration, 8.0f * kStep},
                   Case{ForceMode::Impulse, 8.0f / 4}, Case{ForceMode::VelocityChange, 8.0f}}) {
        Rigidbody* rb = Cube({0, 0, 0});
        rb->SetMass(4);
        rb->SetDrag(0);
        rb->AddForce({8, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        // The next cube appears at the same spot and would collide with this one if it were still
        // there.
        world.DestroyImmediate(&rb->gameObject());
    }
}

TEST_F(Bodies, SettingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
    Rigidbody* ball = Ball({0, 10, 0});
    Step(10);
    const float vy = ball->velocity().y;
    // Without real speed before the teleport, keeping the velocity would prove nothing.
    ASSERT_LT(vy, -1.0f);
    ball->transform().SetPosition({5, 20, -3});
    Step();
    const Vector3 p = ball->transform().position();
    EXPECT_NEAR(p.x, 5, 1e-4f);
    EXPECT_NEAR(p.z, -3, 1e-4f);
    // Gravity changes the velocity first and the new velocity then moves the body. From -1.962 m/s
    // that gives about -2.158 and y = 19.957; moving with the old velocity would miss by 0.004,
    // beyond the tolerance.
    EXPECT_NEAR(p.y, 20 + (vy - 9.81f * kStep) * kStep, 1e-3f);
    EXPECT_NEAR(ball->velocity().y, vy - 9.81f * kStep, 1e-3f);
}

TEST_F(Bodies, TeleportThroughTheParentMovesABodyUnderIt) {
    GameObject* holder = Object("Hand", {0, 0, 0});
    GameObject* ballObj = world.CreateGameObject("Ball", &holder->transform());
    ballObj->transform().SetLocalPosition({1, 0, 0});
    ballObj->AddComponent<SphereCollider>();
    auto* rb = ballObj->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    Step();
    // Only the parent is moved, so the body has to pick up the change through the hierarchy.
    holder->transform().SetPosition({0, 7, 0});
    Step();
    ExpectVec(ballObj->transform().position(), {1, 7, 0}, 1e-4f);
    ExpectVec(rb->position(), {1, 7, 0}, 1e-4f);
}

TEST_F(Bodies, BallHeldKinematicInAHandThenThrownFliesFromTheHand) {
    GameObject* hand = Object("Hand", {0, 1, 0});
    GameObject* ballObj = world.CreateGameObject("Ball", &hand->transform());
    ballObj->transform().SetLocalPosition({0, 0.5f, 0});
    ballObj->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* rb = ballObj->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    for (int i = 1; i <= 10; ++i) {  // the hand winds up
        // Ends at z = -1; the ball's local offset of 0.5 puts it at (0, 1.5, -1), where the throw
        // starts.
        hand->transform().SetPosition({0, 1, -0.1f * i});
        Step();
    }
    ExpectVec(rb->position(), {0, 1.5f, -1}, 1e-4f);
    // Being carried by the hand must not show up as velocity.
    EXPECT_FLOAT_EQ(rb->velocity().z, 0.0f);

    // Release and throw, all before the next step.
    ballObj->transform().SetParent(nullptr);
    // Unparenting, turning dynamic and setting the speed happen with no step between, so together
    // they must start the flight from the ball's world position in the hand.
    rb->SetIsKinematic(false);
    rb->SetVelocity({0, 3, 12});
    Step();
    ExpectVec(rb->velocity(), {0, 3 - 9.81f * kStep, 12}, 1e-3f);
    ExpectVec(ballObj->transform().position(), Vector3(0, 1.5f, -1) + rb->velocity() * kStep, 1e-3f);
    // Still a child, the ball would be dragged along by this. On its own it goes from -1 to -0.76
    // and then -0.52.
    hand->transform().SetPosition({0, 1, 5});
    Step();
    EXPECT_NEAR(ballObj->transform().position().z, -1 + 2 * 12 * kStep, 1e-3f)
        << "no longer follows the hand";
}

TEST_F(Bodies, KinematicBodyMovesOnlyWhereToldAndPushesDynamicOnes) {
    GameObject* pusher = Object("Pusher", {-2, 0, 0});
    pusher->AddComponent<BoxCollider>();
    auto* kin = pusher->AddComponent<Rigidbody>();
    kin->SetIsKinematic(true);
    Rigidbody* cube = Cube({0, 0, 0});
    Step(10);
    EXPECT_FLOAT_EQ(pusher->transform().position().y, 0.0f) << "kinematic bodies do not fall";
    for (int i = 1; i <= 50; ++i) {
        // 0.05 a step is 2.5 m/s. The faces start 1 apart, so contact comes after about 20 of the
        // 50 steps.
        kin->MovePosition({-2 + 0.05f * i, 0, 0});
        Step();
    }
    EXPECT_NEAR(pusher->transform().position().x, 0.5f, 1e-4f);
    // The pusher's front face ends at x = 1, which puts a cube resting against it at 1.5; 1.4
    // leaves room for slight overlap.
    EXPECT_GT(cube->transform().position().x, 1.4f) << "the cube was pushed ahead";
    EXPECT_GT(cube->velocity().x, 0.5f);
}

TEST_F(Bodies, SleepHoldsABodyUntilWokenAndForcesWakeIt) {
    Rigidbody* ball = Ball({0, 5, 0});
    ball->Sleep();
    EXPECT_TRUE(ball->IsSleeping());
    Step(20);
    // Awake, the ball would have dropped about 0.8 in these 20 steps.
    EXPECT_FLOAT_EQ(ball->transform().position().y, 5.0f);
    ball->WakeUp();
    EXPECT_FALSE(ball->IsSleeping());
    Step(20);
    EXPECT_LT(ball->transform().position().y, 4.5f);

    ball->Sleep();
    ball->AddForce({0, 0, 1}, ForceMode::Impulse);
    // The force wakes the body at once, without waiting for a step.
    EXPECT_FALSE(ball->IsSleeping());
}

TEST_F(Bodies, ABallAtRestFallsAsleep) {
    Ground();
    Rigidbody* ball = Ball({0, 0.25f, 0});
    Step(200);  // four seconds
    EXPECT_TRUE(ball->IsSleeping());
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.01f);
}

TEST_F(Bodies, ASleepingBallFallsWhenItsSupportMovesOrGoes) {
    BoxCollider* ground = Ground();
    Box({30, -0.5f, 0}, {2, 1, 2});  // off the ground: its only support
    Rigidbody* a = Ball({0, 0.25f, 0});
    Rigidbody* b = Ball({30, 0.25f, 0});
    Step(200);
    // Both balls must be asleep here, or the rest would only show that awake bodies fall.
    ASSERT_TRUE(a->IsSleeping());
    ASSERT_TRUE(b->IsSleeping());

    // The ground is 1 thick, so its top moves to y = -2 and the ball should come to rest at -1.75.
    // The sleeping ball gets no call of its own; moving the support has to wake it.
    ground->transform().SetPosition({0, -2.5f, 0});
    Step(50);
    EXPECT_NEAR(a->transform().position().y, -1.75f, 0.02f);

    // Deactivating the support must wake the ball just as moving it does. Nothing lies below, so
    // it keeps falling.
    world.Find("Box")->SetActive(false);
    Step(50);
    EXPECT_LT(b->transform().position().y, -1.0f);
}

TEST_F(Bodies, DragSlowsLikeUnity) {
    Rigidbody* rb = Cube({0, 0, 0});
    rb->SetDrag(2);
    rb->SetVelocity({10, 0, 0});
    Step(50);
    // Each step divides the velocity by 1 + drag * step = 1.04, which leaves about 1.407 after 50.
    // Multiplying by 0.96 instead would leave 1.299, and the exact exponential 1.353.
    EXPECT_NEAR(rb->velocity().x, 10 * std::pow(1 / (1 + 2 * kStep), 50.0f), 1e-3f);
}

TEST_F(Bodies, GravityCanBeSwitchedOffPerBodyAndChangedForTheWorld) {
    Rigidbody* floater = Cube({0, 0, 0});
    Rigidbody* faller = Ball({5, 0, 0});
    Step(25);
    EXPECT_FLOAT_EQ(floater->transform().position().y, 0.0f);
    EXPECT_NEAR(faller->velocity().y, -9.81f * 0.5f, 1e-3f);

    Physics::SetGravity({0, 0, 4});
    EXPECT_EQ(Physics::gravity(), Vector3(0, 0, 4));
    Step(25);
    // The new gravity replaces the old one and has no y part, so the fall speed stays at -4.905
    // while z gains 4 * 0.5 = 2.
    EXPECT_NEAR(faller->velocity().y, -9.81f * 0.5f, 1e-3f);
    EXPECT_NEAR(faller->velocity().z, 2.0f, 1e-3f);
}

TEST_F(Bodies, CompoundCentreOfMassIsTheVolumeWeightedCentreOfItsColliders) {
    GameObject* root = Object("Dumbbell", {0, 0, 0});
    GameObject* big = world.CreateGameObject("Big", &root->transform());
    big->transform().SetLocalPosition({2, 0, 0});
    big->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    GameObject* small = world.CreateGameObject("Small", &root->transform());
    small->transform().SetLocalPosition({-1, 0, 0});
    small->AddComponent<BoxCollider>();
    // Added after the children, so the body has to gather colliders that already exist below it.
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // Volumes 8 at x = 2 and 1 at x = -1 give (16 - 1) / 9 = 1.667, and the value must be right
    // before any step.
    ExpectVec(rb->worldCenterOfMass(), {(8 * 2.0f - 1) / 9, 0, 0}, 1e-4f);

    // Spinning about the centre of mass leaves that point where it is.
    rb->SetAngularVelocity({0, 2, 0});
    // A turn of about 0.8 rad, enough to swing the root visibly about a point 1.667 away.
    Step(20);
    ExpectVec(rb->worldCenterOfMass(), {15.0f / 9, 0, 0}, 1e-3f);
    EXPECT_GT(glm::length(root->transform().position()), 0.1f) << "the root swung around it";
    // The big box sits 0.333 from the centre of mass, and that offset has to turn with the body.
    ExpectVec(big->transform().position(),
              rb->worldCenterOfMass() + rb->rotation() * Vector3(2 - 15.0f / 9, 0, 0), 1e-3f);
}

TEST_F(Bodies, WorldScaleAppliesToShapes) {
    Ground();
    GameObject* parent = Object("Scaled", {0, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* ball = world.CreateGameObject("Ball", &parent->transform());
    ball->transform().SetPosition({0, 3, 0});
    ball->transform().SetLocalScale({1.5f, 1, 1});
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    ball->AddComponent<Rigidbody>();
    Step(100);
    // Radius 0.25 under a world scale of 3 on its largest axis.
    EXPECT_NEAR(ball->transform().position().y, 0.75f, 0.02f);

    // The live body must take on the new size: 0.25 * 1.5 = 0.375.
    parent->transform().SetLocalScale({1, 1, 1});
    Step(100);
    EXPECT_NEAR(ball->transform().position().y, 0.375f, 0.02f);
}

TEST_F(Bodies, StaticCollidersFollowTheirTransform) {
    BoxCollider* ground = Ground();
    Rigidbody* ball = Ball({3, 2, 0});
    Step(60);
    ASSERT_NEAR(ball->transform().position().y, 0.25f, 0.02f);
    ground->transform().SetPosition({0, -3.5f, 0});  // top now at y = -3
    Step(60);
    EXPECT_NEAR(ball->transform().position().y, -2.75f, 0.02f);
    ground->transform().SetEulerAngles({0, 0, 90});  // stood on its side: 40 wide becomes 40 tall
    // The slab now covers x = -0.5 to 0.5, so the ball starts inside it. Clear of the side, its
    // centre is at least 0.75 out.
    ball->transform().SetPosition({0, 0, 0});
    ball->SetVelocity({0, 0, 0});
    Step(30);
    EXPECT_GT(std::abs(ball->transform().position().x), 0.7f) << "pushed out of the rotated slab";
}

TEST_F(Bodies, StaticCollidersFollowTheirParentsAcrossReparenting) {
    GameObject* oldParent = Object("Old", {0, 0, 0});
    GameObject* newParent = Object("New", {10, 0, 0});
    GameObject* mid = world.CreateGameObject("Mid", &oldParent->transform());
    GameObject* leaf = world.CreateGameObject("Leaf", &mid->transform());
    leaf->AddComponent<BoxCollider>();
    // The leaf's box is the only collider in this world, so any hit on the small probe sphere is
    // that box.
    auto at = [&](const Vector3& p) { return !Physics::OverlapSphere(p, 0.1f).empty(); };
    Step();
    EXPECT_TRUE(at({0, 0, 0}));

    oldParent->transform().SetPosition({0, 5, 0});
    Step();
    EXPECT_TRUE(at({0, 5, 0}));
    EXPECT_FALSE(at({0, 0, 0}));

    // With false the local transform is kept, so the leaf jumps to the new parent at x = 10
    // instead of staying at (0, 5, 0).
    mid->transform().SetParent(&newParent->transform(), false);
    Step();
    EXPECT_TRUE(at({10, 0, 0}));
    newParent->transform().SetPosition({10, 0, 7});
    Step();
    EXPECT_TRUE(at({10, 0, 7}));
    // Moves the former parent again to catch a link left over from before the reparenting.
    oldParent->transform().SetPosition({0, -5, 0});
    Step();
    EXPECT_TRUE(at({10, 0, 7})) << "the old parent no longer carries it";
    EXPECT_FALSE(at({0, -5, 0}));
}

TEST_F(Bodies, CollidersJoinAndLeaveBodiesAsComponentsComeAndGo) {
    Ground();
    GameObject* crate = Object("Crate", {0, 3, 0});
    auto* box = crate->AddComponent<BoxCollider>();
    Step(10);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_FLOAT_EQ(crate->transform().position().y, 3.0f) << "a static collider stays";

    auto* rb = crate->AddComponent<Rigidbody>();
    // The collider that was there first joins the new body at once, with no step between.
    EXPECT_EQ(box->attachedRigidbody(), rb);
    Step(100);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);

    world.Destroy(rb);
    // Destroy takes effect in the frame loop, so a frame has to run before the checks.
    world.RunFrames(1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    // The ground and the crate's remaining collider are static and do not count as bodies.
    EXPECT_EQ(world.physics().bodyCount(), 0);
    Rigidbody* ball = Ball({0, 3, 0});
    Step(100);
    // The crate's top is at y = 1, plus the ball's radius of 0.25.
    EXPECT_NEAR(ball->transform().position().y, 1.25f, 0.02f) << "the ball lands on the now static crate";
}

TEST_F(Bodies, BadInputIsRefusedWithoutHarm) {
    Rigidbody* rb = Cube({0, 0, 0});
    const float nan = std::nanf("");
    rb->SetVelocity({nan, 0, 0});
    rb->AddForce({0, nan, 0}, ForceMode::Impulse);
    rb->AddExplosionForce(nan, {0, 0, 0}, 1);
    rb->SetMass(-3);
    rb->MovePosition({0, 0, nan});
    // A NaN or negative step time must leave the world as it was; the valid steps after it would
    // spread any NaN that had got in.
    world.physics().Step(nan);
    world.physics().Step(-1);
    Step(5);
    // Tolerance 0: a refused call may not shift the body even slightly.
    ExpectVec(rb->transform().position(), {0, 0, 0}, 0);
    ExpectVec(rb->velocity(), {0, 0, 0}, 0);
    EXPECT_GT(rb->mass(), 0.0f);
}

// Forces in FixedUpdate through the frame loop: one push per physics step.
class Thruster : public Behaviour {
  public:
    // Has to be set before the first FixedUpdate, which uses it directly.
    Rigidbody* rb = nullptr;
    int fixedSteps = 0;
    void FixedUpdate() override {
        ++fixedSteps;
        rb->AddForce({0, 0, 3});
    }
};

TEST_F(Bodies, FrameLoopStepsPhysicsAtTheFixedRate) {
    Rigidbody* rb = Cube({0, 0, 0});
    rb->SetMass(1.5f);
    auto* thruster = rb->gameObject().AddComponent<Thruster>();
    thruster->rb = rb;
    // One second in frames of 1/30 s, each worth 1.67 physics steps. The remainder must carry over
    // between frames to reach 50 steps; one step per frame would give 30.
    world.RunFrames(30, 1.0f / 30);
    EXPECT_EQ(thruster->fixedSteps, 50);
    // 3 / 1.5 is 2 m/s^2, or 0.04 m/s a step. A push that lasted beyond its own step would
    // overshoot the 2 m/s.
    EXPECT_NEAR(rb->velocity().z, 3 / 1.5f * 1.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
