/*
 * Turns profile levels and throw results into prices, coins, goals and physics values, using only
 * its arguments and constants. Several sums and products that could leave the int range are done
 * in 64 bits and pass through Saturate, which holds them between 0 and the int maximum. Levels are
 * clamped first where an out-of-range one would pick a wrong tier or overflow.
 */
#include "game/core/Economy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Math.h"
#include "game/core/UserData.h"

namespace lt::economy {

namespace {
constexpr int64_t kIntMax = std::numeric_limits<int>::max();
int Saturate(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, 0, kIntMax));
}
}  // namespace

int PriceTier(int level) {
    // Out of range, a level would wrap the tiers below (or pay out when negative).
    level = std::clamp(level, UserData::MIN_LEVEL, UserData::MAX_LEVEL);
    // The limits are exclusive: level 100 gives a factor of 100, level 101 gives 2 * 101 = 202.
    if (level > 190) return 32 * level;
    if (level > 175) return 16 * level;
    if (level > 150) return 8 * level;
    if (level > 100) return 2 * level;
    return level;
}

int Price(int level, int64_t unit) {
    int64_t p = 0;
    // Whatever the unit, the product saturates instead of wrapping.
    if (__builtin_mul_overflow(static_cast<int64_t>(PriceTier(level)), unit, &p))
        return unit < 0 ? 0 : static_cast<int>(kIntMax);
    return Saturate(p);
}

int Power(int powerLevel) {
    return Saturate(int64_t{powerLevel} + BASE_POWER);
}

float MoneyMultiplier(int moneyLevel) {
    return static_cast<float>(moneyLevel) * 0.1f + 1.0f;
}

float BounceImpulse(int bounceLevel) {
    return static_cast<float>(bounceLevel) * 0.1f;
}

int LevelGoal(int playerLevel) {
    return Saturate(int64_t{playerLevel} * GOAL_PER_LEVEL);
}

int LevelReached(int playerLevel, float distanceMetres) {
    const int level = std::clamp(playerLevel, UserData::MIN_LEVEL, UserData::MAX_PLAYER_LEVEL);
    if (!(distanceMetres >= static_cast<float>(LevelGoal(level)))) return level;  // NaN too
    // Goal L is L × 200 m: past the goal of level n means at least level n + 1.
    const double passed = std::floor(static_cast<double>(distanceMetres) / GOAL_PER_LEVEL);
    // From level 3 at 1000 m, the goal of 600 is passed and floor(1000 / 200) = 5, so the level
    // becomes 6. The minimum is taken before the cast because converting a double too large for
    // int is undefined.
    return static_cast<int>(std::min<double>(passed + 1, UserData::MAX_PLAYER_LEVEL));
}

int DistanceCoins(float multMoney, int distanceMetres) {
    // At 1.5 and 101 m, 151.5 rounds to 152, paid as 304.
    const int64_t multiplied = engine::math::RoundToInt(multMoney * static_cast<float>(distanceMetres));
    return Saturate(2 * multiplied);
}

int HitReward(float multMoney) {
    return HIT_COINS * engine::math::RoundToInt(multMoney);
}

int HitRewardShown(float multMoney) {
    return engine::math::RoundToInt(multMoney * static_cast<float>(HIT_COINS));
}

int AdCoinFactor(bool triple) {
    return triple ? 3 : 2;
}

int64_t AdCoinsOffered(int gain, bool triple) {
    return int64_t{AdCoinFactor(triple)} * gain;
}

int64_t AdCoinsExtra(int gain, bool triple) {
    return int64_t{AdCoinFactor(triple) - 1} * gain;
}

BouncinessValues Bounciness(int bounceLevel) {
    const float b = static_cast<float>(bounceLevel);
    BouncinessValues v{0.1f, std::min(b / 100.0f * 0.75f + 0.1f, 1.0f)};
    // Level 60 gives ground 0.55 and ball 0.1. At 120 the ground's 1.0 is held at 0.85 and the
    // ball rises to 120 / 300 * 0.75 + 0.1 = 0.4.
    if (v.ground >= 0.85f) {
        v.ground = 0.85f;
        v.ball = b / 300.0f * 0.75f + 0.1f;
    }
    v.ball = std::min(v.ball, 0.85f);
    v.ground = std::min(v.ground, 0.85f);
    return v;
}

int NextLevel(int level) {
    // Clamped before the + 1, so the top level returns itself and the int maximum cannot overflow.
    return std::clamp(level, UserData::MIN_LEVEL - 1, UserData::MAX_LEVEL - 1) + 1;
}

int LevelSum(int powerLevel, int moneyLevel, int bounceLevel) {
    return Saturate(int64_t{powerLevel} + moneyLevel + bounceLevel);
}

}  // namespace lt::economy
