// The feel of a throw: the scene values turn the impulses of the power bar into distances
// that a fresh player and an upgraded one should see, a toss that rises, and a roll that
// ends soon once the ball is down to walking pace.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/Math.h"
#include "game/ball/BirdSpot.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using worldtest::WorldFixture;

// Walking pace, 5 m/s, in world units (two metres each) per second.
constexpr float kWalkingSpeed = 2.5f;
constexpr double kMaxRollToRest = 1.5;

struct FeelCase {
    const char* name;
    int powerLevel;
    float bar;
    bool perfect;
    float minMetres, maxMetres;
    float minPeakMetres;
};

class ThrowFeel : public WorldFixture, public ::testing::WithParamInterface<FeelCase> {};

TEST_P(ThrowFeel, LandsInRangeAndComesToRestSoonAfterWalkingPace) {
    const FeelCase& c = GetParam();
    gm->SetPowerLevel(c.powerLevel);
    gm->ComputeDerivedValues();
    Boot();
    // The throw's own arc and roll: no bird carries it on (the rides are the flight tests').
    std::vector<lt::BirdSpot*> birds;
    for (auto& tile : rm->environment)
        if (tile) tile->GetComponentsInChildren(birds, true);
    ASSERT_FALSE(birds.empty());
    for (lt::BirdSpot* bird : birds)
        bird->gameObject().SetActive(false);
    const float totalPower = c.bar * static_cast<float>(gm->power()) + (c.perfect ? 10.0f : 5.0f);
    gm->SetThrowPower(totalPower);
    lt::Ball* b = ball();
    b->SetActive(true);
    b->BallThrow();
    // Game time of the last moment the grounded ball went from above walking pace to below it.
    double now = 0, belowSince = -1, rolledFor = 0;
    float peak = 0;
    for (int i = 0; i < 90 * 30 && b->stopSequences == 0; ++i) {
        Frames(1);
        now += 1.0 / 30.0;
        peak = std::max(peak, b->ballHeight);
        const engine::Vector3 v = b->rb->velocity();
        const bool slow = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) < kWalkingSpeed;
        if (b->touchGround && slow && belowSince < 0) belowSince = now;
        if (!slow) belowSince = -1;
    }
    if (belowSince >= 0) rolledFor = now - belowSince;
    std::printf("[ feel ] %s: totalPower %.1f -> %.1f m, peak %.1f m, walking pace to rest %.2f s\n", c.name,
                totalPower, b->distanceTravelled, peak, rolledFor);
    ASSERT_GT(b->stopSequences, 0) << "the throw never ended";
    // Came to rest on the ground, not out of the world, and not stopped in mid-roll.
    EXPECT_GT(b->transform().position().y, -1.0f);
    EXPECT_GE(belowSince, 0) << "the ball stopped without slowing through walking pace";
    EXPECT_LE(rolledFor, kMaxRollToRest);
    EXPECT_GE(b->distanceTravelled, c.minMetres);
    EXPECT_LE(b->distanceTravelled, c.maxMetres);
    EXPECT_GE(peak, c.minPeakMetres);
    EXPECT_EQ(gm->distance(), engine::math::RoundToInt(b->distanceTravelled));
    EXPECT_EQ(b->landingCameraRequests, 1);
    EXPECT_LE(b->boostedContacts, 4);
}

INSTANTIATE_TEST_SUITE_P(Throws, ThrowFeel,
                         ::testing::Values(FeelCase{"fresh_weak_bar", 1, 0.3f, false, 15, 120, 10},
                                           FeelCase{"fresh_half_bar", 1, 0.5f, false, 30, 120, 20},
                                           FeelCase{"fresh_perfect", 1, 0.95f, true, 100, 300, 40},
                                           FeelCase{"power60_perfect", 60, 0.95f, true, 1000, 1e9f, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
