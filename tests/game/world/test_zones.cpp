// The moving tiles, the obstacle switch of a perfect throw and the cloud layer.
#include "engine/physics/BoxCollider.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using engine::Vector3;
using worldtest::WorldFixture;

class Zones : public WorldFixture {
  protected:
    // Returns null when the catalogue has no such prefab, so a test can stop with a clear failure.
    engine::GameObject* Tile(const std::string& name) {
        auto res = world.resources().Load("Prefabs/Environment/" + name);
        return res ? world.resources().Instantiate(res, nullptr) : nullptr;
    }
    // Moves the check zone along z and plays two frames, so that the physics notices the contacts
    // it enters or leaves before the test reads the result.
    void ZoneAt(float z) {
        checkZone->transform().SetPosition({0, 5, z});
        Frames(2);
    }
};

// Each time the check zone leaves a tile, the tile jumps 383 ahead along z and keeps its x and y:
// 100 becomes 483, then 866. It is moved and stays active, so the same few tiles can serve again
// further on.
TEST_F(Zones, TileLeapsEachTimeTheCheckZoneLeavesIt) {
    engine::GameObject* tile = Tile("Environment2");
    ASSERT_NE(tile, nullptr);
    tile->transform().SetPosition({3, 1, 100});
    auto* zone = tile->GetComponent<lt::ClearZone>();
    ZoneAt(100);
    ZoneAt(160);  // out of 50..150
    EXPECT_EQ(tile->transform().position(), Vector3(3, 1, 483));
    ZoneAt(483);  // the ball rolled back into it
    // The tile now reaches from 433 to 533, so 420 is outside it, this time on the near side.
    // Leaving backwards makes it jump as well.
    ZoneAt(420);
    EXPECT_EQ(tile->transform().position(), Vector3(3, 1, 866));
    EXPECT_EQ(zone->moves, 2);
    EXPECT_TRUE(tile->activeSelf());
}

// A very fast ball carries the check zone over tiles without touching them: each tile it is
// past takes, at once, the leaps it missed, and lands just ahead of it.
TEST_F(Zones, ATileTheZoneJumpedOverTakesTheLeapsItMissed) {
    engine::GameObject* tile = Tile("Environment2");
    ASSERT_NE(tile, nullptr);
    tile->transform().SetPosition({3, 1, 100});
    auto* zone = tile->GetComponent<lt::ClearZone>();
    ZoneAt(40);    // before the tile: nothing happens
    ZoneAt(2100);  // the zone's back (2099) is 1949 past the tile's front (150): 6 leaps
    EXPECT_EQ(tile->transform().position(), Vector3(3, 1, 100 + 6 * 383));
    EXPECT_EQ(zone->moves, 6);
    ZoneAt(2400);  // the zone is inside it now (2348..2448): it waits for the zone to leave
    EXPECT_EQ(zone->moves, 6);
    ZoneAt(2460);  // left it: one leap, not two
    EXPECT_EQ(tile->transform().position(), Vector3(3, 1, 100 + 7 * 383));
    EXPECT_EQ(zone->moves, 7);
}

// The switch works through the obstacles one by one. The call itself changes the first, and each
// physics step after it changes one more, so three obstacles need two further steps.
TEST_F(Zones, CrashSwitchChangesOneObstaclePerPhysicsStep) {
    engine::GameObject* tile = Tile("Environment3");
    auto* zone = tile->GetComponent<lt::ClearZone>();
    ASSERT_EQ(zone->colliderChecking.size(), 3u);
    Frames(1);
    // Reads the trigger flags in list order, so a comparison shows how far the switch has got.
    auto triggers = [&] {
        std::vector<bool> v;
        for (auto& c : zone->colliderChecking)
            v.push_back(c->isTrigger());
        return v;
    };
    zone->SetupCrash(true);
    EXPECT_EQ(triggers(), (std::vector<bool>{true, false, false}));
    world.Step(0.02f);  // exactly one physics step
    EXPECT_EQ(triggers(), (std::vector<bool>{true, true, false}));
    world.Step(0.02f);
    EXPECT_EQ(triggers(), (std::vector<bool>{true, true, true}));
    zone->SetupCrash(false);
    // Three frames are more than enough for the remaining two obstacles; only the end state
    // matters on the way back.
    Frames(3);
    EXPECT_EQ(triggers(), (std::vector<bool>{false, false, false}));
}

// One contact with the cloud gate: whether the ball is past its top, its height, and the height at
// which the cloud holder must end up.
struct CloudCase {
    const char* name;
    bool peaked;
    float ballY;
    float expectedHolderY;
};

class CloudLayer : public WorldFixture, public ::testing::WithParamInterface<CloudCase> {};

// On contact the cloud layer takes its height from the ball. While rising, a ball at 50 puts it at
// 30; past the top, a ball at 150 puts it at 50, but one at 80 leaves it at 40.
TEST_P(CloudLayer, FollowsTheBallHeightOnEachCheckZoneContact) {
    const CloudCase& c = GetParam();
    Boot();
    engine::GameObject* tile = rm->environment[1].get();
    engine::GameObject* holder = tile->Find("Clouds");
    ASSERT_NE(holder, nullptr);
    lt::Ball* b = ball();
    b->transform().SetPosition({0, c.ballY, 130});  // hidden: only its pose counts here
    Frames(2);
    // Set before the ball moves to z 100, because the flag is read when the contact happens.
    b->peaked = c.peaked;
    b->transform().SetPosition({0, c.ballY, 100});  // the check zone enters the tile's cloud gate
    Frames(2);
    EXPECT_EQ(holder->transform().position(), Vector3(0, c.expectedHolderY, 100));
    EXPECT_TRUE(tile->Find("CloudTrigger")->activeSelf());
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Contacts, CloudLayer,
                         ::testing::Values(CloudCase{"rising", false, 50, 30},
                                           CloudCase{"high_after_top", true, 150, 50},
                                           CloudCase{"low_after_top_unchanged", true, 80, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Zones, EffectsTimeOutButThePerfectEffectIsKept) {
    auto& res = world.resources();
    engine::Ref<engine::GameObject> bounce = res.Instantiate(res.Load("Prefabs/VFX/bounce"), nullptr);
    engine::Ref<engine::GameObject> cloud = res.Instantiate(res.Load("Prefabs/Vfx/Cloud"), nullptr);
    engine::Ref<engine::GameObject> perfect = res.Instantiate(res.Load("Prefabs/VFX/Perfect"), nullptr);
    ASSERT_TRUE(bounce && cloud && perfect);
    Seconds(2.2);
    EXPECT_FALSE(bounce);
    EXPECT_FALSE(cloud);
    EXPECT_TRUE(perfect);
}

}  // namespace
