/*
 * Checks in simulation how two touching surfaces share their bounce and friction, and how fast
 * balls meet thin ground. Each test builds a ground and one moving body, gives it height or speed,
 * steps the world and compares the measured rebound, distance or speed with a value worked out
 * from both materials. Several tests change a material object after the collider has taken it and
 * measure again, so they depend on the simulation picking up such edits without a new call on the
 * collider.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

struct BounceCase {
    float ball;
    float ground;
};

// Serves both TEST_P and TEST_F cases; GetParam() has a value only in the TEST_P ones, so the
// others write their numbers out.
class MaterialBounce : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(MaterialBounce, ReboundFollowsTheAverageOfBothBouncinesses) {
    const BounceCase c = GetParam();
    Ground(PhysicMaterial::Make(0.6f, 0.6f, c.ground));
    Rigidbody* ball = Ball({0, 5, 0}, 0.25f, PhysicMaterial::Make(0.6f, 0.6f, c.ball));
    EXPECT_NEAR(ReboundRatio(ball), (c.ball + c.ground) / 2, 0.03f);
}

// Unequal pairs tell the average from other rules: 0.1 with 0.8 must give 0.45, where the larger
// would give 0.8, the smaller 0.1 and the product 0.08.
INSTANTIATE_TEST_SUITE_P(Pairs, MaterialBounce,
                         ::testing::Values(BounceCase{0.1f, 0.8f}, BounceCase{0.6f, 0.6f},
                                           BounceCase{0.0f, 0.0f}, BounceCase{1.0f, 0.5f},
                                           BounceCase{0.9f, 0.1f}));

TEST_F(MaterialBounce, ColliderWithoutMaterialBringsNoBounce) {
    Ground(PhysicMaterial::Make(0.6f, 0.6f, 0.8f));
    // With no material the ball counts as bounciness 0, so (0 + 0.8) / 2 = 0.4; the ground's 0.8
    // does not apply alone.
    Rigidbody* ball = Ball({0, 5, 0});
    EXPECT_NEAR(ReboundRatio(ball), 0.4f, 0.03f);
}

TEST_F(MaterialBounce, ChangingASharedMaterialBetweenDropsChangesTheRebound) {
    Ground(PhysicMaterial::Make(0.6f, 0.6f, 0.8f));
    auto ballMat = PhysicMaterial::Make(0.6f, 0.6f, 0.1f);
    Rigidbody* ball = Ball({0, 5, 0}, 0.25f, ballMat);
    EXPECT_NEAR(ReboundRatio(ball), 0.45f, 0.03f);

    // Between throws the game puts the ball back and swaps the bounciness.
    ball->transform().SetPosition({0, 5, 0});
    // Moving the ball is not enough: speed left from the last rebound would add to the next drop
    // and spoil the ratio.
    ball->SetVelocity({0, 0, 0});
    ballMat->bounciness = 0.9f;
    EXPECT_NEAR(ReboundRatio(ball), 0.85f, 0.03f);

    ball->transform().SetPosition({0, 5, 0});
    ball->SetVelocity({0, 0, 0});
    ballMat->bounciness = 0.0f;
    EXPECT_NEAR(ReboundRatio(ball), 0.4f, 0.03f);
}

TEST_F(MaterialBounce, SlidingFrictionIsTheAverageOfBothSurfaces) {
    Ground(PhysicMaterial::Make(0.2f, 0.2f, 0));
    GameObject* g = Object("Crate", {0, 0.5f, 0});
    g->AddComponent<BoxCollider>()->SetSharedMaterial(PhysicMaterial::Make(0.4f, 0.4f, 0));
    auto* rb = g->AddComponent<Rigidbody>();
    // Without this the crate could tip or roll, and the stopping distance would no longer measure
    // sliding friction alone.
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Step(5);  // settle
    rb->SetVelocity({5, 0, 0});
    Step(200);
    // Coulomb friction with mu = 0.3 stops it after v^2 / (2 mu g).
    const float expected = 25.0f / (2 * 0.3f * 9.81f);
    // Expected is about 4.25; friction of 0.2 or 0.4 alone would give about 6.4 or 3.2, both
    // outside the 10% margin.
    EXPECT_NEAR(g->transform().position().x, expected, 0.1f * expected);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-3f);
}

TEST_F(MaterialBounce, FrictionChangeReachesContactsThatAlreadyExist) {
    auto groundMat = PhysicMaterial::Make(0.4f, 0.4f, 0);
    Ground(groundMat);
    GameObject* g = Object("Crate", {0, 0.5f, 0});
    g->AddComponent<BoxCollider>()->SetSharedMaterial(PhysicMaterial::Make(0, 0, 0));
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Step(5);
    rb->SetVelocity({6, 0, 0});
    Step(10);
    // Average friction 0.2 slows it by about 2 m/s^2.
    const float before = rb->velocity().x;
    EXPECT_NEAR(before, 6 - 0.2f * 9.81f * 10 * kStep, 0.1f);
    groundMat->dynamicFriction = 0;  // ice, mid-slide
    // These steps let the new friction reach the resting contact before the reference speed is
    // taken.
    Step(2);
    const float after = rb->velocity().x;
    Step(20);
    // Friction still at the old 0.2 would take off about 0.8 over these 20 steps.
    EXPECT_NEAR(rb->velocity().x, after, 1e-3f);
}

struct FastDropCase {
    // Becomes the test name's suffix, so it must be unique and made of letters and digits.
    const char* name;
    CollisionDetectionMode mode;
    float speed;                    // straight down
    float z;                        // where along the throw axis: far out, positions carry fewer digits
    float ccdThreshold, ccdRadius;  // 0: from the collider
    bool staysAbove;
};

class FastBall : public PhysicsTest, public ::testing::WithParamInterface<FastDropCase> {};

TEST_P(FastBall, ContinuousModeKeepsAFastBallOutOfThinGround) {
    const FastDropCase& c = GetParam();
    // Centring the 0.05 thick slab at -0.025 puts its top at y = 0, and it follows the ball out to
    // c.z.
    Ground(PhysicMaterial::Make(0.6f, 0.6f, 0.5f), 0.05f)->transform().SetPosition({0, -0.025f, c.z});
    // The half step makes the fastest ball straddle the slab: 7000 covers 140 a step, so from 353
    // it would go to about 213, 73 and then -67 without touching it.
    Rigidbody* ball =
        Ball({0, 3 + c.speed * kStep * 2.5f, c.z}, 0.2f, PhysicMaterial::Make(0.6f, 0.6f, 0.5f));
    ball->SetCollisionDetectionMode(c.mode);
    ball->SetCcdMotionThreshold(c.ccdThreshold);
    ball->SetCcdSweptSphereRadius(c.ccdRadius);
    ball->SetVelocity({0, -c.speed, 0});
    float lowest = 1e9f;
    for (int i = 0; i < 50; ++i) {
        Step();
        // Tracked every step, since a ball that sank in and came back out would look fine at the
        // end.
        lowest = std::min(lowest, ball->transform().position().y);
    }
    if (c.staysAbove) {
        // A resting centre sits at the radius, 0.2; it may sink by at most the slab's thickness.
        EXPECT_GT(lowest, 0.2f - 0.05f);
        EXPECT_GT(ball->transform().position().y, 0.0f);
    } else {
        // The setup is hard enough that a discrete ball tunnels: the check above means something.
        EXPECT_LT(ball->transform().position().y, -1.0f);
    }
}

// The strongest stored profile lands at about 7,000 units a second, 7.6 million units out.
INSTANTIATE_TEST_SUITE_P(
    Modes, FastBall,
    ::testing::Values(
        FastDropCase{"Continuous", CollisionDetectionMode::Continuous, 60, 0, 0, 0, true},
        FastDropCase{"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic, 60, 0, 0, 0, true},
        FastDropCase{"Discrete", CollisionDetectionMode::Discrete, 60, 0, 0, 0, false},
        FastDropCase{"StrongestThrowSwept", CollisionDetectionMode::ContinuousDynamic, 7000, 7.6e6f, 0.1f,
                     0.18f, true},
        FastDropCase{"StrongestThrowDiscrete", CollisionDetectionMode::Discrete, 7000, 7.6e6f, 0, 0, false},
        // A threshold past the step's travel leaves the step unswept.
        FastDropCase{"ThresholdAboveTheStep", CollisionDetectionMode::ContinuousDynamic, 7000, 0, 1000.0f,
                     0.18f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaterialBounce, ContinuousBallStillBouncesWithTheAveragedBounciness) {
    Ground(PhysicMaterial::Make(0.6f, 0.6f, 0.8f), 0.05f);
    // From 60 up the ball lands at about 34 a second, near 0.7 a step, more than its diameter and
    // the slab together, so a swept impact must still give (0.1 + 0.8) / 2.
    Rigidbody* ball = Ball({0, 60, 0}, 0.2f, PhysicMaterial::Make(0.6f, 0.6f, 0.1f));
    ball->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    EXPECT_NEAR(ReboundRatio(ball), 0.45f, 0.03f);
}

}  // namespace
}  // namespace engine::test
