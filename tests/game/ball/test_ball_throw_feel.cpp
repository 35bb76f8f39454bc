// The feel of a throw: the scene values turn the impulses of the power bar into distances
// that a fresh player and an upgraded one should see.
#include <cstdio>

#include "tests/game/world/WorldFixture.h"

namespace {

using worldtest::WorldFixture;

struct FeelCase {
    const char* name;
    int powerLevel;
    float bar;
    bool perfect;
    float minMetres, maxMetres;
};

class ThrowFeel : public WorldFixture, public ::testing::WithParamInterface<FeelCase> {};

TEST_P(ThrowFeel, LandsInRangeAndComesToRest) {
    const FeelCase& c = GetParam();
    gm->SetPowerLevel(c.powerLevel);
    gm->ComputeDerivedValues();
    Boot();
    const float totalPower = c.bar * static_cast<float>(gm->power) + (c.perfect ? 10.0f : 5.0f);
    ThrowAndWait(totalPower);
    lt::Ball* b = ball();
    std::printf("[ feel ] %s: totalPower %.1f -> %.1f m\n", c.name, totalPower, b->distanceTravelled);
    ASSERT_GT(b->stopSequences, 0) << "the throw never ended";
    // Came to rest on the ground, not out of the world.
    EXPECT_GT(b->transform().position().y, -1.0f);
    EXPECT_GE(b->distanceTravelled, c.minMetres);
    EXPECT_LE(b->distanceTravelled, c.maxMetres);
    EXPECT_EQ(gm->distance, engine::math::RoundToInt(b->distanceTravelled));
    EXPECT_EQ(b->landingCameraRequests, 1);
    EXPECT_LE(b->boostedContacts, 4);
}

INSTANTIATE_TEST_SUITE_P(Throws, ThrowFeel,
                         ::testing::Values(FeelCase{"fresh_half_bar", 1, 0.5f, false, 30, 120},
                                           FeelCase{"fresh_perfect", 1, 0.95f, true, 100, 300},
                                           FeelCase{"power60_perfect", 60, 0.95f, true, 1000, 1e9f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
