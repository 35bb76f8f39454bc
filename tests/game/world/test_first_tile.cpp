// The start tile of a fresh profile: what a new player's throws meet before anything is bought,
// and the set pieces of the first kilometre. A seeded world; the throws are the power bar's
// impulses at power level 1.
#include <cstdio>
#include <vector>

#include "game/ball/BirdSpot.h"
#include "game/world/DestructFracture.h"
#include "game/world/DestructPlacement.h"
#include "game/world/DestructableItem.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using worldtest::WorldFixture;

class FirstTile : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ASSERT_EQ(gm->PowerLevel(), 1);
        Boot();
        tile = rm->environment[0].get();
        ASSERT_NE(tile, nullptr);
    }

    // The tile's smashables that are there on this pass: volumes and crate stacks.
    int SmashedOnTile() {
        std::vector<lt::DestructFracture*> volumes;
        std::vector<lt::DestructableItem*> items;
        tile->GetComponentsInChildren(volumes, false);
        tile->GetComponentsInChildren(items, false);
        int n = 0;
        for (auto* v : volumes)
            n += v->exploded ? 1 : 0;
        for (auto* i : items)
            n += i->contacts;
        return n;
    }

    float Bar(float bar, bool perfect) const {
        return bar * static_cast<float>(gm->power()) + (perfect ? 10.0f : 5.0f);
    }

    engine::GameObject* tile = nullptr;
};

TEST_F(FirstTile, HoldsSmashablesInTheLaneWithinTheFirstHundredMetres) {
    std::vector<lt::DestructPlacement*> places;
    tile->GetComponentsInChildren(places, true);
    float nearest = 1e9f;
    for (auto* p : places) {
        if (!p->present) continue;
        const engine::Vector3 at = p->transform().position();
        // A crate stack stands beside the line and reaches across it; a balloon hangs over it.
        const bool overTheLine = std::abs(at.x) <= 4.0f;
        if (overTheLine && at.y < 12.0f) nearest = std::min(nearest, at.z);
    }
    // World units are two metres: within 100 m of the release is z < 50.
    EXPECT_LT(nearest, 50.0f) << "no smashable low over the throw line on the start tile";
}

// The set pieces of the first kilometre stand at their places whenever the tiles are where a
// reset puts them, and are drawn like the rest once their tile has leapt on.
TEST_F(FirstTile, SetPiecesStandAtHomeAndAreDrawnOnceTheirTileLeaps) {
    engine::GameObject* second = rm->environment[1].get();
    ASSERT_NE(second, nullptr);
    std::vector<lt::BirdSpot*> birds;
    std::vector<lt::DestructPlacement*> things;
    second->GetComponentsInChildren(birds, true);
    second->GetComponentsInChildren(things, true);
    auto atHome = [&](bool expectHome) {
        int set = 0, home = 0;
        for (auto* b : birds)
            if (b->placedAtHome) {
                ++set;
                home += (b->present && b->transform().localPosition() == b->homeLocal) ? 1 : 0;
            }
        for (auto* t : things)
            if (t->placedAtHome) {
                ++set;
                home += (t->present && t->transform().localPosition() == t->homeLocal) ? 1 : 0;
            }
        EXPECT_GT(set, 0);
        if (expectHome)
            EXPECT_EQ(home, set);
        else
            EXPECT_LT(home, set);
    };
    atHome(true);
    // The leap a tile makes when the check zone leaves it.
    second->SetActive(false);
    second->transform().SetPosition(second->transform().position() + engine::Vector3(0, 0, 383));
    second->SetActive(true);
    atHome(false);
    rm->ResetEnvi();
    atHome(true);
}

struct FreshThrow {
    const char* name;
    float bar;
    bool perfect;
    bool smashes;  // meets a smashable of the start tile
    bool carried;  // a bird of the start tile takes it up
};

class FreshThrows : public FirstTile, public ::testing::WithParamInterface<FreshThrow> {};

TEST_P(FreshThrows, MeetWhatTheStartTileHoldsForThem) {
    const FreshThrow& c = GetParam();
    std::vector<lt::BirdSpot*> birds;
    tile->GetComponentsInChildren(birds, true);
    gm->SetIsPerfect(c.perfect);
    ThrowAndWait(Bar(c.bar, c.perfect));
    lt::Ball* b = ball();
    ASSERT_GT(b->stopSequences, 0) << "the throw never ended";
    int pickUps = 0;
    for (auto* s : birds)
        pickUps += s->pickUps;
    const int smashed = SmashedOnTile();
    std::printf("[ first tile ] %s: %.0f m, %d smashed on the start tile, %d rides from it, %d coins\n",
                c.name, b->distanceTravelled, smashed, pickUps, gm->moneyHit());
    if (c.smashes) {
        EXPECT_GE(smashed, 1);
        EXPECT_GE(gm->moneyHit(), 750);
    }
    if (c.carried) {
        EXPECT_EQ(pickUps, 1);
        EXPECT_GE(b->carries, 1);
        // The ride carries a fresh throw past the first level's goal of 200 m.
        EXPECT_GT(b->distanceTravelled, 200.0f);
    } else {
        EXPECT_EQ(pickUps, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Fresh, FreshThrows,
                         ::testing::Values(FreshThrow{"weak", 0.35f, false, true, false},
                                           FreshThrow{"half", 0.5f, false, true, false},
                                           FreshThrow{"strong", 0.75f, false, true, false},
                                           FreshThrow{"perfect", 0.95f, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
