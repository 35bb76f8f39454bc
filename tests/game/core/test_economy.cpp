// The economy's rules as plain functions: a table of levels against the prices, power,
// multipliers, goals and bounciness they give, at the tier edges and the ends of the range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/Economy.h"
#include "game/core/UserData.h"

namespace {

using namespace lt::economy;

TEST(Economy, PricesFollowTheTierTableAndStayInThirtyTwoBits) {
    struct Row {
        int level, tier;
    };
    for (const Row& r : {Row{1, 1}, Row{100, 100}, Row{101, 202}, Row{150, 300}, Row{151, 1208},
                         Row{175, 1400}, Row{176, 2816}, Row{190, 3040}, Row{191, 6112}}) {
        SCOPED_TRACE(r.level);
        EXPECT_EQ(PriceTier(r.level), r.tier);
        EXPECT_EQ(PowerPrice(r.level), r.tier * 250);
        EXPECT_EQ(MoneyPrice(r.level), r.tier * 750);
        EXPECT_EQ(BouncePrice(r.level, false), r.tier * 300);
        EXPECT_EQ(BouncePrice(r.level, true), r.tier * 200);
    }
    // Out of the profile's range a level is taken at its ends: no negative or wrapped price.
    EXPECT_EQ(PriceTier(0), 1);
    EXPECT_EQ(PriceTier(-5), 1);
    EXPECT_EQ(PriceTier(std::numeric_limits<int>::max()), 32 * lt::UserData::MAX_LEVEL);
    EXPECT_EQ(Price(lt::UserData::MAX_LEVEL, std::numeric_limits<int64_t>::max() / 1024),
              std::numeric_limits<int>::max());
    EXPECT_GT(MoneyPrice(lt::UserData::MAX_LEVEL), 0);
}

TEST(Economy, ThrowValuesOfALevel) {
    EXPECT_EQ(Power(1), 28);
    EXPECT_EQ(Power(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ(MoneyMultiplier(1), 1.1f);
    EXPECT_FLOAT_EQ(MoneyMultiplier(10), 2.0f);
    EXPECT_FLOAT_EQ(BounceImpulse(1), 0.1f);
    EXPECT_FLOAT_EQ(BounceImpulse(25), 2.5f);
    EXPECT_EQ(LevelGoal(1), 200);
    EXPECT_EQ(LevelGoal(3), 600);
    EXPECT_EQ(LevelGoal(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
}

TEST(Economy, LevelReachedPassesEveryGoalOfTheDistance) {
    const struct {
        int level;
        float metres;
        int reached;
    } cases[] = {
        {1, 199.9f, 1},
        {1, 200, 2},
        {1, 450, 3},  // 200 and 400 passed
        {3, 450, 3},
        {5, 450, 5},  // never down
        {1, -50, 1},
        {1, NAN, 1},
        {1, INFINITY, lt::UserData::MAX_PLAYER_LEVEL},
        {1, 15.19e6f, 75951},  // the strongest profile's throw
        {lt::UserData::MAX_PLAYER_LEVEL, 3e9f, lt::UserData::MAX_PLAYER_LEVEL},
        {0, 10, 1},  // out of range below: the lowest level
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelReached(c.level, c.metres), c.reached) << c.level << " at " << c.metres << " m";
}

TEST(Economy, CoinsOfADistanceAndOfASmash) {
    EXPECT_EQ(DistanceCoins(1.1f, 0), 0);
    EXPECT_EQ(DistanceCoins(1.1f, 100), 220);
    EXPECT_EQ(DistanceCoins(1.5f, 5), 16) << "7.5 rounds half to even: 8";
    EXPECT_EQ(DistanceCoins(1.1f, -50), 0) << "never below 0";
    EXPECT_EQ(DistanceCoins(2.0f, std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    // The pop-up reads the product made whole; the pay makes the multiplier whole first.
    EXPECT_EQ(HitReward(1.1f), 750);
    EXPECT_EQ(HitRewardShown(1.1f), 825);
    EXPECT_EQ(HitReward(2.5f), 1500) << "2.5 rounds half to even: 2";
    EXPECT_EQ(HitReward(3.5f), 3000);
}

TEST(Economy, TheAdOfferDoublesOrTriplesTheThrowsCoins) {
    // The extra is what the video pays on top of the coins the throw has already paid: the
    // throw's coins plus the extra is what the offer reads.
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Row {
        int gain;
        bool triple;
        int factor;
        int64_t offered, extra;
    };
    for (const Row& r : {Row{0, false, 2, 0, 0}, Row{0, true, 3, 0, 0}, Row{120, false, 2, 240, 120},
                         Row{120, true, 3, 360, 240}, Row{kMax, false, 2, 2 * int64_t{kMax}, kMax},
                         Row{kMax, true, 3, 3 * int64_t{kMax}, 2 * int64_t{kMax}}}) {
        SCOPED_TRACE(testing::Message() << r.gain << (r.triple ? " triple" : " double"));
        EXPECT_EQ(AdCoinFactor(r.triple), r.factor);
        EXPECT_EQ(AdCoinsOffered(r.gain, r.triple), r.offered);
        EXPECT_EQ(AdCoinsExtra(r.gain, r.triple), r.extra);
        EXPECT_EQ(r.gain + AdCoinsExtra(r.gain, r.triple), AdCoinsOffered(r.gain, r.triple));
    }
}

TEST(Economy, BouncinessGrowsOnTheGroundFirstThenOnTheBall) {
    struct Row {
        int level;
        float ball, ground;
    };
    for (const Row& r : {Row{1, 0.1f, 0.1075f}, Row{60, 0.1f, 0.55f}, Row{99, 0.1f, 0.8425f},
                         Row{100, 0.35f, 0.85f}, Row{300, 0.85f, 0.85f}, Row{10000, 0.85f, 0.85f}}) {
        SCOPED_TRACE(r.level);
        const BouncinessValues b = Bounciness(r.level);
        EXPECT_NEAR(b.ball, r.ball, 1e-5);
        EXPECT_NEAR(b.ground, r.ground, 1e-5);
    }
}

TEST(Economy, LevelsStopAtTheTopOfTheirRange) {
    EXPECT_EQ(NextLevel(1), 2);
    EXPECT_EQ(NextLevel(lt::UserData::MAX_LEVEL - 1), lt::UserData::MAX_LEVEL);
    EXPECT_EQ(NextLevel(lt::UserData::MAX_LEVEL), lt::UserData::MAX_LEVEL);
    EXPECT_EQ(NextLevel(-7), lt::UserData::MIN_LEVEL);
    EXPECT_EQ(LevelSum(1, 2, 3), 6);
    EXPECT_EQ(LevelSum(std::numeric_limits<int>::max(), 1, 1), std::numeric_limits<int>::max());
}

}  // namespace
