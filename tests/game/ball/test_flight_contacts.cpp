// The ball's smashes of "DestroyObject" volumes, the hit reward and the cloud puff.
#include <climits>

#include "game/core/Economy.h"
#include "game/world/DestructFracture.h"
#include "game/world/DestructReward.h"
#include "tests/game/ball/FlightFixture.h"

namespace {

using flighttest::FlightFixture;

// One table row: the level to set, the multiplier it must give and the coins a single smash must
// pay.
struct RewardCase {
    int moneyLevel;
    float mult;
    int coins;
};

class HitRewardTable : public FlightFixture, public ::testing::WithParamInterface<RewardCase> {};

// The money level's multiplier is made whole (halves to even) before it multiplies 750.
TEST_P(HitRewardTable, OneSmashPaysTheRoundedMultiplier) {
    const RewardCase c = GetParam();
    MoneyLevel(c.moneyLevel);
    // The multiplier and the pure formula are checked before the flight, so a wrong row fails here
    // and not only as a wrong balance.
    EXPECT_FLOAT_EQ(gm->multMoney(), c.mult);
    EXPECT_EQ(lt::economy::HitReward(gm->multMoney()), c.coins);
    const int before = gm->Money();
    Volume("DestroyObject", 10);
    lt::Ball* b = Fly(0, 20);
    Frames(30);
    EXPECT_EQ(b->smashes, 1);
    EXPECT_EQ(gm->moneyHit(), c.coins);
    EXPECT_EQ(gm->Money(), before + c.coins);
    EXPECT_EQ(lt::UserData::Load().money, before + c.coins);  // saved at once
}

// 1.1 becomes 1 and pays 750; 1.5 becomes 2 and pays 1500; 2.5 also becomes 2, the even neighbour,
// and pays 1500; 2.6 becomes 3 and pays 2250.
INSTANTIATE_TEST_SUITE_P(Multipliers, HitRewardTable,
                         ::testing::Values(RewardCase{1, 1.1f, 750}, RewardCase{5, 1.5f, 1500},
                                           RewardCase{15, 2.5f, 1500}, RewardCase{16, 2.6f, 2250}));

TEST_F(FlightFixture, TwoSmashesInOneThrowPayTwiceAndCountTwoHits) {
    MoneyLevel(5);  // a multiplier of 1.5: 1500 a smash
    // The starting values are read rather than taken as zero, so the checks below measure only
    // what this throw adds.
    const int money = gm->Money();
    const int hits = gm->HitCount(), daily = gm->DailyHitCount();
    Volume("DestroyObject", 10);
    Volume("DestroyObject", 25);
    lt::Ball* b = Fly(0, 20);
    Frames(60);
    // Stops the test if the ball has not yet passed both volumes, as the counts would then mean
    // nothing.
    ASSERT_GT(b->transform().position().z, 30.0f);
    // The ball's own sphere and its wider puff sphere both touch each volume: one smash each.
    EXPECT_EQ(b->smashes, 2);
    EXPECT_EQ(gm->moneyHit(), 3000);
    EXPECT_EQ(gm->Money(), money + 3000);
    EXPECT_EQ(gm->HitCount(), hits + 2);
    EXPECT_EQ(gm->DailyHitCount(), daily + 2);
    // Loaded afresh from storage, which shows that the counters were saved and not just raised in
    // memory.
    const lt::UserData saved = lt::UserData::Load();
    EXPECT_EQ(saved.hitCount, hits + 2);
    EXPECT_EQ(saved.dailyHitCount, daily + 2);
}

// Tags match exactly: a different case or a trailing space makes another tag.
TEST_F(FlightFixture, ATagThatOnlyLooksAlikeIsNoSmash) {
    Volume("destroyObject", 10);
    Volume("DestroyObject ", 20);
    lt::Ball* b = Fly(0, 20);
    Frames(45);
    EXPECT_EQ(b->smashes, 0);
    EXPECT_EQ(gm->moneyHit(), 0);
}

TEST_F(FlightFixture, TheBalanceSaturatesInsteadOfWrapping) {
    // Only 100 coins of room are left, less than the 750 of the smallest reward in the table
    // above, so a plain addition would overflow.
    gm->SetMoney(INT_MAX - 100);
    Volume("DestroyObject", 10);
    Fly(0, 20);
    Frames(30);
    EXPECT_EQ(gm->Money(), INT_MAX);
}

TEST_F(FlightFixture, AFracturedModelFliesApartAndComesBackWhole) {
    engine::GameObject* v = Volume("DestroyObject", 10);
    engine::GameObject* whole = Object("whole", &v->transform());
    engine::GameObject* pieces = Object("pieces", &v->transform());
    engine::GameObject* piece = Object("piece", &pieces->transform());
    piece->transform().SetLocalPosition({0, 0, 1});
    auto* body = piece->AddComponent<engine::Rigidbody>();
    // With gravity off, the speed measured later comes from the burst alone.
    body->SetUseGravity(false);
    pieces->SetActive(false);
    auto* f = v->AddComponent<lt::DestructFracture>();
    f->whole = whole;
    f->piecesParent = pieces;
    f->pieces.push_back(body);
    // The component gets a frame to start before the ball arrives.
    Frames(1);
    Fly(0, 20);
    Frames(30);
    ASSERT_TRUE(f->exploded);
    EXPECT_FALSE(whole->activeSelf());
    EXPECT_TRUE(pieces->activeSelf());
    // Pushed away from the world origin, i.e. along the throw here.
    EXPECT_GT(body->velocity().z, 1.0f);
    EXPECT_GT(piece->transform().localPosition().z, 1.0f);
    // Switching the volume off and on is enough to restore it: no frame runs before the checks,
    // and the piece must be back at its local z of 1.
    v->SetActive(false);
    v->SetActive(true);
    EXPECT_TRUE(whole->activeSelf());
    EXPECT_FALSE(pieces->activeSelf());
    EXPECT_FLOAT_EQ(piece->transform().localPosition().z, 1.0f);
}

TEST_F(FlightFixture, ACloudPuffsOnceAndClearsAfterTwoSeconds) {
    Volume("Cloud", 10);
    lt::Ball* b = Fly(0, 20);
    // Without the particle object the checks below would dereference nothing, so the test stops
    // here.
    ASSERT_TRUE(b->cloudParticle);
    Frames(20);  // through the cloud by now
    EXPECT_EQ(b->cloudPuffs, 1);
    EXPECT_TRUE(b->cloudParticle->activeSelf());
    Seconds(2.0);
    EXPECT_FALSE(b->cloudParticle->activeSelf());
}

}  // namespace
