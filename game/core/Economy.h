#pragma once
// The game's economy in one place: plain functions of the profile's levels, with no world and
// no state. Every price is paid in 32-bit coins and every result stays finite and in range.
//
//   prices      PriceTier, Price, PowerPrice, MoneyPrice, BouncePrice
//   throw       Power, MoneyMultiplier, BounceImpulse, LevelGoal, LevelReached
//   coins       DistanceCoins, HitReward, HitRewardShown
//   ad offer    AdCoinFactor, AdCoinsOffered, AdCoinsExtra
//   physics     Bounciness
//   levels      NextLevel, LevelSum
#include <cstdint>

namespace lt::economy {

// The three upgrades, in the order of the upgrade row's buttons.
enum class Upgrade : int { Power = 0, Bounce = 1, Money = 2 };

// Coins per tier step of each upgrade. Bounce costs 300 a step at start-up and 200 once one
// has been bought in the run.
inline constexpr int64_t POWER_UNIT = 250;
inline constexpr int64_t MONEY_UNIT = 750;
inline constexpr int64_t BOUNCE_UNIT = 300;
inline constexpr int64_t BOUNCE_UNIT_BOUGHT = 200;
// The thrower's own strength, added to the power level.
inline constexpr int BASE_POWER = 27;
// Metres of the level goal per player level.
inline constexpr int GOAL_PER_LEVEL = 200;
// Coins of one smash per whole money multiplier.
inline constexpr int HIT_COINS = 750;

// The tier table: a level's price factor (the level itself up to 100, then ×2, ×8, ×16, ×32
// past 100, 150, 175 and 190). Levels outside the profile's range are taken at its ends.
[[nodiscard]] int PriceTier(int level);
// PriceTier(level) × unit in coins, never negative, never past the 32-bit limit.
[[nodiscard]] int Price(int level, int64_t unit);
[[nodiscard]] inline int PowerPrice(int powerLevel) {
    return Price(powerLevel, POWER_UNIT);
}
[[nodiscard]] inline int MoneyPrice(int moneyLevel) {
    return Price(moneyLevel, MONEY_UNIT);
}
[[nodiscard]] inline int BouncePrice(int bounceLevel, bool boughtThisRun) {
    return Price(bounceLevel, boughtThisRun ? BOUNCE_UNIT_BOUGHT : BOUNCE_UNIT);
}

// The throw's power: the power level plus the thrower's base.
[[nodiscard]] int Power(int powerLevel);
// The coin multiplier: 1 + 0.1 per money level.
[[nodiscard]] float MoneyMultiplier(int moneyLevel);
// The bounce upgrade's push at each ground contact: 0.1 per bounce level.
[[nodiscard]] float BounceImpulse(int bounceLevel);
// The distance that raises the player level: 200 m per level, saturating.
[[nodiscard]] int LevelGoal(int playerLevel);
// The player level once a throw has come `distanceMetres` far from `playerLevel`: one up for
// every goal it has passed, as far as the profile's top player level; never down.
[[nodiscard]] int LevelReached(int playerLevel, float distanceMetres);

// Coins of a throw's distance: 2 × the multiplied distance rounded half to even; never below 0
// (a ball at rest behind the line must not take coins away).
[[nodiscard]] int DistanceCoins(float multMoney, int distanceMetres);
// Coins paid for one smash: 750 × the multiplier made whole (halves to even) first.
[[nodiscard]] int HitReward(float multMoney);
// What the hit pop-up reads: 750 × the multiplier, made whole only after the product.
[[nodiscard]] int HitRewardShown(float multMoney);

// The results' rewarded-ad offer multiplies the throw's coins: ×3 when `triple` (the results
// after ones left without an ad), else ×2.
int AdCoinFactor(bool triple);
// What the offer reads: the throw's coins (`gain`, not negative) times the factor, in 64 bits.
int64_t AdCoinsOffered(int gain, bool triple);
// What the watched video pays on top of the throw's coins, already paid: the factor less one.
int64_t AdCoinsExtra(int gain, bool triple);

// The physics materials' bounciness for a bounce level (the ground first, then the ball once
// the ground tops out at 0.85).
struct BouncinessValues {
    float ball;
    float ground;
};
[[nodiscard]] BouncinessValues Bounciness(int bounceLevel);

// One level up, stopping at the top of the profile's range.
[[nodiscard]] int NextLevel(int level);
// The three upgrade levels together (the crowd grows with it), saturating.
[[nodiscard]] int LevelSum(int powerLevel, int moneyLevel, int bounceLevel);

}  // namespace lt::economy
