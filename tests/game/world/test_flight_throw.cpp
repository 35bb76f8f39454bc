// Whole throws over the tiles: what a strong throw meets, and what the profile keeps of it.
#include <cstdio>
#include <vector>

#include "game/world/DestructableItem.h"
#include "game/world/InteractionObject.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using worldtest::WorldFixture;

class FlightThrow : public WorldFixture {
  protected:
    // Adds up one int field, chosen by pointer to member, over each T on the tiles, as in
    // Sum(&lt::DestructableItem::contacts).
    template <class T>
    int Sum(int T::*field) {
        std::vector<T*> all;
        // One vector is handed to tile after tile, so the total relies on the call appending to
        // it. Inactive objects are included, and empty tile slots are skipped.
        for (auto& tile : rm->environment)
            if (tile) tile->GetComponentsInChildren(all, true);
        int n = 0;
        for (T* t : all)
            n += t->*field;
        return n;
    }
};

TEST_F(FlightThrow, AStrongPerfectThrowRidesABirdAndSmashesAndTheProfileKeepsIt) {
    gm->SetPowerLevel(60);
    gm->SetMoneyLevel(1);  // a multiplier of 1.1: 750 a smash
    // Has to follow both level changes: the throw below reads power(), and the payments use the
    // multiplier.
    gm->ComputeDerivedValues();
    Boot();
    ball()->Init();
    const lt::UserData before = lt::UserData::Load();
    gm->SetIsPerfect(true);
    // The bar at 95 percent of the power, plus the 10 that a perfect throw adds.
    ThrowAndWait(0.95f * static_cast<float>(gm->power()) + 10.0f);
    lt::Ball* b = ball();
    ASSERT_GT(b->stopSequences, 0) << "the throw never ended";
    const int items = Sum(&lt::DestructableItem::contacts);
    const int boards = Sum(&lt::InteractionObject::contacts);
    std::printf(
        "[ flight ] power 60 perfect: %.0f m, %d bird rides, %d smashed volumes, %d items, %d boards, "
        "%d coins from hits\n",
        b->distanceTravelled, b->carries, b->smashes, items, boards, gm->moneyHit());
    EXPECT_GE(b->carries, 1);
    EXPECT_GE(b->smashes + items + boards, 1);
    EXPECT_FALSE(b->isBoosting);
    // Every smash paid 750, and the profile on disk holds the counters of the throw.
    EXPECT_EQ(gm->moneyHit(), 750 * (b->smashes + items + boards));
    const lt::UserData after = lt::UserData::Load();
    EXPECT_EQ(after.eagleRideCount - before.eagleRideCount, b->carries);
    EXPECT_EQ(after.dailyEagleRideCount - before.dailyEagleRideCount, b->carries);
    // Boards are left out here because they pay without counting as hits.
    EXPECT_EQ(after.hitCount - before.hitCount, b->smashes + items);
    EXPECT_EQ(after.dailyHitCount - before.dailyHitCount, b->smashes + items);
    EXPECT_EQ(after.money - before.money, gm->moneyHit());
}

}  // namespace
