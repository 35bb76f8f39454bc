/*
 * Tests GameManager as the keeper of the player's profile and of the state of one throw. Most
 * tests get the manager from its singleton, call setters or throw steps, then check its getters or
 * the JSON saved under the "_data" key. Levels feed the derived prices, multipliers and physics
 * materials, and a stored profile must be in place before the manager is first asked for. Timed
 * steps such as retry, reset and slow motion need frames to run before their effects show. Smaller
 * groups cover the singleton base, the slow-motion clock, vibration and the best distance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "game/core/GameManager.h"
#include "game/core/VibrateController.h"
#include "game/world/TimeManager.h"
#include "platform/Vibration.h"
#include "tests/support/TestWorld.h"

using namespace lt;
using testsupport::WorldTest;

namespace {

class GameManagerTest : public WorldTest {
  protected:
    // Instance creates the manager on first use and returns the same one later, so calling this
    // again within a test does not reset anything.
    GameManager& Fresh() { return *GameManager::Instance(); }
    // A manager started on a stored profile with the given levels.
    GameManager& WithProfile(int power, int money, int bounce, int level = 1) {
        UserData u;
        u.powerLevel = power;
        u.moneyLevel = money;
        u.bounceLevel = bounce;
        u.levelPlayer = level;
        // The profile has to be stored before Instance is called, because the manager takes its
        // levels from the store as it starts. Calling this after Fresh in the same test would hand
        // back the manager that is already running.
        world.prefs().SetString("_data", u.ToJson());
        return *GameManager::Instance();
    }
};

// The expected numbers all follow from level 1: prices of 250, 750 and 300 at tier 1, a goal of
// 200 metres, a money multiplier of 1.1 and a ground bounciness of 0.1 + 0.0075.
TEST_F(GameManagerTest, FreshProfileDerivesTheStartingEconomy) {
    GameManager& gm = Fresh();
    EXPECT_EQ(gm.powerprice(), 250);
    EXPECT_EQ(gm.moneyprice(), 750);
    EXPECT_EQ(gm.bounceprice(), 300);
    EXPECT_EQ(gm.maxdistance(), 200);
    EXPECT_EQ(gm.power(), 28);
    EXPECT_FLOAT_EQ(gm.multMoney(), 1.1f);
    EXPECT_FLOAT_EQ(gm.bounce(), 0.1f);
    EXPECT_FLOAT_EQ(gm.physicGround->bounciness, 0.1075f);
    EXPECT_FLOAT_EQ(gm.physicBall->bounciness, 0.1f);
    EXPECT_FLOAT_EQ(gm.physicBall->dynamicFriction, 0.4f);
    EXPECT_FLOAT_EQ(gm.physicGround->staticFriction, 0.8f);
    EXPECT_TRUE(gm.isBouncing());
    EXPECT_FALSE(gm.isGameStarted());
    EXPECT_FALSE(gm.isPerfect());
    EXPECT_EQ(gm.Money(), 225);
    // Loading alone never writes.
    EXPECT_FALSE(world.prefs().HasKey("_data"));
}

TEST_F(GameManagerTest, PriceTiers) {
    struct Case {
        int level, tier;
    };
    // The pairs sit on both sides of each tier edge. The level is multiplied by 1 up to 100, by 2
    // up to 150, by 8 up to 175, by 16 up to 190 and by 32 at 191, so 101 gives 202 and 151 gives
    // 1208.
    for (Case c : {Case{100, 100}, Case{101, 202}, Case{150, 300}, Case{151, 1208}, Case{175, 1400},
                   Case{176, 2816}, Case{190, 3040}, Case{191, 6112}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(GameManager::SetPrice(c.level), c.tier);
    }
    // Three different levels are used so that a price computed from the wrong one shows. Power at
    // 101 costs 202 * 250 = 50500.
    GameManager& gm = WithProfile(101, 176, 191);
    EXPECT_EQ(gm.powerprice(), 50500);
    EXPECT_EQ(gm.moneyprice(), 176 * 16 * 750);
    EXPECT_EQ(gm.bounceprice(), 191 * 32 * 300);
}

TEST_F(GameManagerTest, BounceSchedule) {
    struct Case {
        int level;
        float ground, ball;
    };
    GameManager& gm = Fresh();
    // The ground gains 0.0075 per level until it stops at 0.85: level 50 gives 0.1 + 0.375 =
    // 0.475. The ball is still at 0.1 there, has 0.35 at level 100 and stops at 0.85. Level 0
    // gives plain 0.1 and is not raised to level 1.
    for (Case c : {Case{1, 0.1075f, 0.1f}, Case{100, 0.85f, 0.35f}, Case{300, 0.85f, 0.85f},
                   Case{1000, 0.85f, 0.85f}, Case{0, 0.1f, 0.1f}, Case{50, 0.475f, 0.1f}}) {
        SCOPED_TRACE(c.level);
        gm.SetBounceLevel(c.level);
        // The materials are read after ResetBounce, the step that brings them in line with the
        // stored level.
        gm.ResetBounce();
        EXPECT_NEAR(gm.physicGround->bounciness, c.ground, 1e-5);
        EXPECT_NEAR(gm.physicBall->bounciness, c.ball, 1e-5);
    }
}

TEST_F(GameManagerTest, EverySetterWritesTheWholeProfile) {
    GameManager& gm = Fresh();
    gm.SetMoney(gm.Money());  // same value still writes
    ASSERT_TRUE(world.prefs().HasKey("_data"));
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix. It pins the order of the leading keys as well as the starting values.
    EXPECT_EQ(
        world.prefs().GetString("_data").rfind(
            R"({"bestDistance":0,"levelPlayer":1,"powerLevel":1,"moneyLevel":1,"bounceLevel":1,"money":225,)",
            0),
        0u);
    gm.SetThrowCount(gm.ThrowCount() + 1);
    // A number this large does not fit a double exactly: neighbouring doubles are 128 apart here,
    // so the final 1 would vanish if the value passed through floating point on its way to JSON
    // and back.
    gm.SetLastDateLogin(638700000000000001LL);
    // Saving an empty list must give an empty list back, not a missing or default one.
    gm.SetUnlockedDailyQuests({});
    const UserData back = UserData::FromJson(world.prefs().GetString("_data"));
    EXPECT_EQ(back.throwCount, 1);
    EXPECT_EQ(back.lastDateLogin, 638700000000000001LL);
    EXPECT_TRUE(back.unlockedDailyQuests.empty());
}

// Each setter on its own, on a store emptied before it: a setter that forgets to save leaves
// nothing behind, however many others save after it in a game.
TEST_F(GameManagerTest, EachSetterSavesItsFieldOnItsOwn) {
    using Strings = std::vector<std::string>;
    struct Row {
        const char* name;
        std::function<void(GameManager&)> set;
        std::function<bool(const UserData&)> stored;
    };
    // The numbers differ from row to row, so a setter that fills a neighbour's field fails its
    // check. Order matters for the Add rows, which build on the row before: 4101 - 25 = 4076 and
    // 4102 + 8 = 4110.
    const Row rows[] = {
        {"Money", [](GameManager& g) { g.SetMoney(4101); },
         [](const UserData& u) { return u.money == 4101; }},
        {"AddMoney", [](GameManager& g) { g.AddMoney(-25); },
         [](const UserData& u) { return u.money == 4076; }},
        {"Gem", [](GameManager& g) { g.SetGem(4102); }, [](const UserData& u) { return u.gem == 4102; }},
        {"AddGem", [](GameManager& g) { g.AddGem(8); }, [](const UserData& u) { return u.gem == 4110; }},
        {"BestDistance", [](GameManager& g) { g.SetBestDistance(4103); },
         [](const UserData& u) { return u.bestDistance == 4103; }},
        {"HighScore", [](GameManager& g) { g.SetHighScore(4104); },
         [](const UserData& u) { return u.highScore == 4104; }},
        {"LevelPlayer", [](GameManager& g) { g.SetLevelPlayer(41); },
         [](const UserData& u) { return u.levelPlayer == 41; }},
        {"PowerLevel", [](GameManager& g) { g.SetPowerLevel(42); },
         [](const UserData& u) { return u.powerLevel == 42; }},
        {"BounceLevel", [](GameManager& g) { g.SetBounceLevel(43); },
         [](const UserData& u) { return u.bounceLevel == 43; }},
        {"MoneyLevel", [](GameManager& g) { g.SetMoneyLevel(44); },
         [](const UserData& u) { return u.moneyLevel == 44; }},
        {"UnlockedAchievements",
         [](GameManager& g) {
             g.SetUnlockedAchievements({"a1", "a2"});
         },
         [](const UserData& u) {
             return u.unlockedAchievements == Strings{"a1", "a2"};
         }},
        {"UnlockedDailyQuests", [](GameManager& g) { g.SetUnlockedDailyQuests({"q1"}); },
         [](const UserData& u) { return u.unlockedDailyQuests == Strings{"q1"}; }},
        {"UnlockedDailyLogins",
         [](GameManager& g) {
             g.SetUnlockedDailyLogins({"d1", "d2", "d3"});
         },
         [](const UserData& u) {
             return u.unlockedDailyLogins == Strings{"d1", "d2", "d3"};
         }},
        {"LoginCount", [](GameManager& g) { g.SetLoginCount(45); },
         [](const UserData& u) { return u.loginCount == 45; }},
        {"LastLogin", [](GameManager& g) { g.SetLastLogin(46); },
         [](const UserData& u) { return u.lastLogin == 46; }},
        {"SkinUnlocked", [](GameManager& g) { g.SetSkinUnlocked(47); },
         [](const UserData& u) { return u.skinUnlocked == 47; }},
        {"HitCount", [](GameManager& g) { g.SetHitCount(48); },
         [](const UserData& u) { return u.hitCount == 48; }},
        {"EagleRideCount", [](GameManager& g) { g.SetEagleRideCount(49); },
         [](const UserData& u) { return u.eagleRideCount == 49; }},
        {"ThrowCount", [](GameManager& g) { g.SetThrowCount(50); },
         [](const UserData& u) { return u.throwCount == 50; }},
        // A login day is 0 to 7: a stored 51 would read back clamped.
        {"LastDayLogin", [](GameManager& g) { g.SetLastDayLogin(5); },
         [](const UserData& u) { return u.lastDayLogin == 5; }},
        {"LastDateLogin", [](GameManager& g) { g.SetLastDateLogin(638700000000000052LL); },
         [](const UserData& u) { return u.lastDateLogin == 638700000000000052LL; }},
        {"DailyHitCount", [](GameManager& g) { g.SetDailyHitCount(53); },
         [](const UserData& u) { return u.dailyHitCount == 53; }},
        {"DailyEagleRideCount", [](GameManager& g) { g.SetDailyEagleRideCount(54); },
         [](const UserData& u) { return u.dailyEagleRideCount == 54; }},
        {"DailyThrowCount", [](GameManager& g) { g.SetDailyThrowCount(55); },
         [](const UserData& u) { return u.dailyThrowCount == 55; }},
        {"DailyPowerLevel", [](GameManager& g) { g.SetDailyPowerLevel(56); },
         [](const UserData& u) { return u.dailyPowerLevel == 56; }},
        {"DailyBounceLevel", [](GameManager& g) { g.SetDailyBounceLevel(57); },
         [](const UserData& u) { return u.dailyBounceLevel == 57; }},
        {"DailyMoneyLevel", [](GameManager& g) { g.SetDailyMoneyLevel(58); },
         [](const UserData& u) { return u.dailyMoneyLevel == 58; }},
        {"IsFinishTutorial", [](GameManager& g) { g.SetIsFinishTutorial(true); },
         [](const UserData& u) { return u.isFinishTutorial; }},
        {"SupriseBoostingBird", [](GameManager& g) { g.SetSupriseBoostingBird(59); },
         [](const UserData& u) { return u.suprisedBird == 59; }},
        {"IsAlreadyShowRateUs", [](GameManager& g) { g.SetIsAlreadyShowRateUs(true); },
         [](const UserData& u) { return u.IsAlreadyShowRateUs; }},
        {"SavedSkins",
         [](GameManager& g) {
             g.SetSavedSkins({1, 0, 1});
         },
         [](const UserData& u) {
             return u.savedSkin == std::vector<int>{1, 0, 1};
         }},
        {"SavedSkinUsed", [](GameManager& g) { g.SetSavedSkinUsed(2); },
         [](const UserData& u) { return u.savedSkinUsed == 2; }},
    };
    GameManager& gm = Fresh();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Just the store is emptied; the manager keeps its profile in memory. The Save commits the
        // deletion, so that any change still pending after the setter can come only from the
        // setter.
        world.prefs().DeleteAll();
        ASSERT_TRUE(world.prefs().Save());
        row.set(gm);
        EXPECT_FALSE(world.prefs().HasUnsavedChanges());  // committed, not only written
        ASSERT_TRUE(world.prefs().HasKey("_data"));
        // The check reads the stored text and not the manager's getters, which would show the new
        // value even if nothing had been saved.
        EXPECT_TRUE(row.stored(UserData::FromJson(world.prefs().GetString("_data"))));
    }
}

TEST_F(GameManagerTest, CoinArithmeticSaturatesInsteadOfWrapping) {
    GameManager& gm = Fresh();
    // Both ends of the range are tried: 5 below the top plus 100 stops at the top, and 1 above the
    // bottom minus 10 stops at the bottom. Plain int arithmetic would overflow, which is undefined
    // in C++.
    gm.SetMoney(std::numeric_limits<int>::max() - 5);
    gm.AddMoney(100);
    EXPECT_EQ(gm.Money(), std::numeric_limits<int>::max());
    gm.SetGem(std::numeric_limits<int>::min() + 1);
    gm.AddGem(-10);
    EXPECT_EQ(gm.Gem(), std::numeric_limits<int>::min());
    gm.SetMoney(10);
    gm.AddMoney(-3);
    EXPECT_EQ(gm.Money(), 7);
}

// A hit's coins add up and the result screen's ad multiplies the gain, both without wrapping.
TEST_F(GameManagerTest, ThrowEarningsAddUpAndMultiplyWithoutWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    GameManager& gm = Fresh();
    struct Gain {
        float metres;
        int gain, factor, expected;
    };
    // The gains of throws at the fresh profile's multiplier of 1.1; the long ones earn the first
    // gains past half and past a third of the limit (a gain is even, and that far a throw's
    // metres and coins come in steps of 32 and 64).
    for (const Gain& c :
         {Gain{55, 120, 2, 240}, Gain{55, 120, 3, 360}, Gain{0, 0, 3, 0},
          Gain{488064448.0f, kMax / 2 + 1, 2, kMax}, Gain{325376320.0f, 715827904, 3, kMax}}) {
        SCOPED_TRACE(std::to_string(c.gain) + " x" + std::to_string(c.factor));
        gm.SetDistance(c.metres);
        gm.MoneyGain();
        ASSERT_EQ(gm.moneyGain(), c.gain);
        gm.MultiplyGain(c.factor);
        EXPECT_EQ(gm.moneyGain(), c.expected);
    }
    gm.AddHitMoney(15);
    gm.AddHitMoney(15);
    EXPECT_EQ(gm.moneyHit(), 30);
    gm.AddHitMoney(kMax - 35);  // one throw's hits up to 5 short of the limit
    gm.AddHitMoney(15);
    EXPECT_EQ(gm.moneyHit(), kMax);
}

TEST_F(GameManagerTest, MoneyGainRoundsHalfToEvenAndLeavesTheBalance) {
    struct Case {
        int moneyLevel, distance, gain;
    };
    for (Case c : {Case{1, 0, 0}, Case{1, 100, 220}, Case{5, 5, 16}, Case{5, 3, 8}, Case{1, 151, 332}}) {
        SCOPED_TRACE(c.distance);
        GameManager& gm = Fresh();
        gm.SetMoneyLevel(c.moneyLevel);
        gm.ComputeDerivedValues();
        gm.SetDistance(static_cast<float>(c.distance));
        gm.MoneyGain();
        EXPECT_EQ(gm.moneyGain(), c.gain);
        EXPECT_EQ(gm.lastMoney(), gm.Money());
        EXPECT_EQ(gm.Money(), 225);
    }
}

TEST_F(GameManagerTest, SetDistanceRoundsTravelledMetresHalfToEven) {
    GameManager& gm = Fresh();
    gm.SetDistance(150.5f);
    EXPECT_EQ(gm.distance(), 150);
    gm.SetDistance(151.5f);
    EXPECT_EQ(gm.distance(), 152);
}

TEST_F(GameManagerTest, LevelUpFromOneStartsTheSkinTutorialAndSaves) {
    GameManager& gm = Fresh();
    gm.LevelupPlayer();
    EXPECT_TRUE(gm.isSkinTutorial());
    EXPECT_EQ(gm.LevelPlayer(), 2);
    gm.SetSkinTutorial(false);
    gm.LevelupPlayer();
    EXPECT_FALSE(gm.isSkinTutorial());
    EXPECT_EQ(UserData::FromJson(world.prefs().GetString("_data")).levelPlayer, 3);
}

TEST_F(GameManagerTest, RetryKeepsTheGameStartedForTheFadeOnly) {
    GameManager& gm = Fresh();
    gm.Retry();
    EXPECT_TRUE(gm.isGameStarted());
    Seconds(0.15);
    EXPECT_TRUE(gm.isGameStarted());
    Seconds(0.1);
    EXPECT_FALSE(gm.isGameStarted());
}

TEST_F(GameManagerTest, ResetSequenceRearmsTheThrowAndRestoresMaterials) {
    GameManager& gm = Fresh();
    gm.SetIsPerfect(true);
    gm.SetIsBouncing(false);
    gm.SetIsGameStarted(true);
    gm.AddHitMoney(40);
    gm.physicGround->bounciness = 0.9f;
    gm.EndGame();
    EXPECT_TRUE(gm.isResetting());
    Seconds(0.25);
    EXPECT_FALSE(gm.isPerfect());
    EXPECT_TRUE(gm.isBouncing());
    EXPECT_FALSE(gm.isGameStarted());
    EXPECT_EQ(gm.moneyHit(), 0);
    Seconds(1.0);
    EXPECT_FALSE(gm.isResetting());
    EXPECT_EQ(gm.resetCount(), 1);
    EXPECT_FLOAT_EQ(gm.physicGround->bounciness, 0.1075f);
}

TEST_F(GameManagerTest, ScoreAndHighScore) {
    GameManager& gm = Fresh();
    EXPECT_EQ(gm.AddScore(), 10);
    gm.CheckHighScore();
    EXPECT_EQ(gm.HighScore(), 10);
    gm.SetHighScore(15);  // a higher one: today's 10 leaves it
    gm.CheckHighScore();
    EXPECT_EQ(gm.HighScore(), 15);
}

// ---- singleton, slow motion, vibration ----

class Lonely : public SingletonComponent<Lonely> {};

TEST_F(GameManagerTest, SingletonIsCreatedNamedAndGoneAfterDestruction) {
    Lonely* a = Lonely::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().name(), "(SINGLETON) Lonely");
    EXPECT_TRUE(a->gameObject().dontDestroyOnLoad);
    EXPECT_EQ(Lonely::Instance(), a);
    EXPECT_EQ(GameManager::Instance()->gameObject().name(), "(SINGLETON) GameManager");
    world.Destroy(&a->gameObject());
    Frames(1);
    EXPECT_EQ(Lonely::Instance(), nullptr);
}

TEST_F(GameManagerTest, SingletonPlacedInTheSceneIsReturnedAsIs) {
    auto* placed = Object("Placed")->AddComponent<Lonely>();
    EXPECT_EQ(Lonely::Instance(), placed);
    EXPECT_EQ(world.Find("(SINGLETON) Lonely"), nullptr);
}

// A purchase made while no HUD is wired (a scene still loading, a test) still gives what it
// charged for: the coin counter is drawn when there is one, the level is gained either way.
// The properties the rewards count (levels, counters, the best, logins, skins) start the reward
// refresh when they change; the others only save.
TEST_F(GameManagerTest, TheSettersTheRewardsCountStartTheRewardRefresh) {
    GameManager& gm = Fresh();
    struct Row {
        const char* name;
        std::function<void(GameManager&)> set;
        bool refreshes;
    };
    const Row rows[] = {
        {"Money", [](GameManager& g) { g.SetMoney(10); }, false},
        {"Gem", [](GameManager& g) { g.SetGem(10); }, false},
        {"HighScore", [](GameManager& g) { g.SetHighScore(10); }, false},
        {"BestDistance", [](GameManager& g) { g.SetBestDistance(10); }, true},
        {"LevelPlayer", [](GameManager& g) { g.SetLevelPlayer(2); }, true},
        {"PowerLevel", [](GameManager& g) { g.SetPowerLevel(2); }, true},
        {"BounceLevel", [](GameManager& g) { g.SetBounceLevel(2); }, true},
        {"MoneyLevel", [](GameManager& g) { g.SetMoneyLevel(2); }, true},
        {"UnlockedAchievements", [](GameManager& g) { g.SetUnlockedAchievements({"a"}); }, false},
        {"UnlockedDailyQuests", [](GameManager& g) { g.SetUnlockedDailyQuests({"q"}); }, false},
        {"UnlockedDailyLogins", [](GameManager& g) { g.SetUnlockedDailyLogins({"l"}); }, false},
        {"LoginCount", [](GameManager& g) { g.SetLoginCount(3); }, true},
        {"LastLogin", [](GameManager& g) { g.SetLastLogin(3); }, false},
        {"SkinUnlocked", [](GameManager& g) { g.SetSkinUnlocked(3); }, true},
        {"HitCount", [](GameManager& g) { g.SetHitCount(3); }, true},
        {"EagleRideCount", [](GameManager& g) { g.SetEagleRideCount(3); }, true},
        {"ThrowCount", [](GameManager& g) { g.SetThrowCount(3); }, true},
        {"LastDayLogin", [](GameManager& g) { g.SetLastDayLogin(3); }, false},
        {"LastDateLogin", [](GameManager& g) { g.SetLastDateLogin(3); }, false},
        {"DailyHitCount", [](GameManager& g) { g.SetDailyHitCount(3); }, true},
        {"DailyEagleRideCount", [](GameManager& g) { g.SetDailyEagleRideCount(3); }, true},
        {"DailyThrowCount", [](GameManager& g) { g.SetDailyThrowCount(3); }, true},
        {"DailyPowerLevel", [](GameManager& g) { g.SetDailyPowerLevel(3); }, true},
        {"DailyBounceLevel", [](GameManager& g) { g.SetDailyBounceLevel(3); }, true},
        {"DailyMoneyLevel", [](GameManager& g) { g.SetDailyMoneyLevel(3); }, true},
        {"IsFinishTutorial", [](GameManager& g) { g.SetIsFinishTutorial(true); }, false},
        {"SupriseBoostingBird", [](GameManager& g) { g.SetSupriseBoostingBird(3); }, false},
        {"IsAlreadyShowRateUs", [](GameManager& g) { g.SetIsAlreadyShowRateUs(true); }, false},
        {"SavedSkins",
         [](GameManager& g) {
             g.SetSavedSkins({1, 1});
         },
         false},
        {"SavedSkinUsed", [](GameManager& g) { g.SetSavedSkinUsed(1); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int before = gm.rewardRefreshRequests();
        row.set(gm);
        EXPECT_EQ(gm.rewardRefreshRequests() - before, row.refreshes ? 1 : 0);
    }
}

TEST_F(GameManagerTest, APurchaseWithoutAHudStillGivesWhatItCharged) {
    GameManager& gm = WithProfile(1, 1, 1);
    gm.SetMoney(5000);
    struct Row {
        void (GameManager::*buy)();
        int (GameManager::*level)() const;
        int price;
    };
    int money = 5000;
    for (const Row& r : {Row{&GameManager::BuyPower, &GameManager::PowerLevel, 250},
                         Row{&GameManager::BuyMoney, &GameManager::MoneyLevel, 750},
                         Row{&GameManager::BuyBounce, &GameManager::BounceLevel, 300}}) {
        (gm.*r.buy)();
        money -= r.price;
        EXPECT_EQ((gm.*r.level)(), 2);
        EXPECT_EQ(gm.Money(), money);
    }
    const UserData saved = UserData::Load();
    EXPECT_EQ(saved.powerLevel + saved.moneyLevel + saved.bounceLevel, 6);
    EXPECT_EQ(saved.money, money);
}

TEST_F(GameManagerTest, SlowMotionRecoversInOnePointNineSecondsAtAnyFrameRate) {
    Fresh();
    auto* tm = Object("TimeManager")->AddComponent<TimeManager>();
    for (int fps : {10, 30, 60}) {
        SCOPED_TRACE(fps);
        const float dt = 1.0f / static_cast<float>(fps);
        Frames(1, dt);
        tm->DoSlowMotion();
        EXPECT_FLOAT_EQ(world.time.timeScale, 0.05f);
        Seconds(1.8, dt);
        EXPECT_LT(world.time.timeScale, 1.0f);
        EXPECT_GT(world.time.timeScale, 0.9f);
        Seconds(0.1 + 1e-3, dt);
        EXPECT_FLOAT_EQ(world.time.timeScale, 1.0f);
    }
}

TEST_F(GameManagerTest, PhotoModeHoldsTimeAtZero) {
    GameManager& gm = Fresh();
    Object("TimeManager")->AddComponent<TimeManager>();
    gm.SetPhotoMode(true);
    world.time.timeScale = 1;
    Frames(1);
    EXPECT_EQ(world.time.timeScale, 0);
    world.time.timeScale = 0.7f;  // whatever else sets it
    Frames(5);
    EXPECT_EQ(world.time.timeScale, 0);
    gm.SetPhotoMode(false);
    Seconds(2.1);
    EXPECT_FLOAT_EQ(world.time.timeScale, 1.0f);
}

TEST_F(GameManagerTest, VibrationFollowsTheSetting) {
    platform::RecordingVibration rec;
    platform::SetVibration(&rec);
    GameManager& gm = Fresh();
    gm.Vibrator(50);
    gm.vibHandler->DoVibrate(2);
    gm.SetVibrate(false);
    gm.Vibrator(300);
    gm.vibHandler->DoVibrate(2);
    platform::SetVibration(nullptr);
    EXPECT_EQ(rec.requests, (std::vector<int64_t>{50, 2}));
}

}  // namespace

namespace {

using lt::GameManager;

class BestDistanceTest : public testsupport::WorldTest {};

// Strictly greater is a new best; an equal throw is not. (No HUD in this world: the distance is stored as
// is.)
TEST_F(BestDistanceTest, OnlyALongerThrowIsANewBest) {
    struct Case {
        int stored, thrown, expected;
    };
    for (Case c : {Case{0, 0, 0}, Case{100, 100, 100}, Case{100, 99, 100}, Case{100, 101, 101}}) {
        SCOPED_TRACE(c.thrown);
        GameManager& gm = *GameManager::Instance();
        gm.SetBestDistance(c.stored);
        gm.SetDistance(static_cast<float>(c.thrown));
        gm.UpdateBestPosition();
        EXPECT_EQ(gm.BestDistance(), c.expected);
    }
}

}  // namespace
