// The upgrade purchases and the supporters of GameManager.
#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Math.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/Analytics.h"
#include "game/core/AudioManager.h"
#include "game/core/Economy.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"

namespace lt {

namespace {

// Upper limit of the opening crowd in SetTuyulBeginning. SetTuyuls reaches the same number: its
// highest accepted value, 360, gives index 89, the ninetieth supporter.
constexpr int kSupporters = 90;

// Leaves coins and levels untouched. It returns void, so the Buy methods can refuse and leave in
// one return statement.
void Refuse(GameManager& gm) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayNegativeSound();
    gm.Vibrator(50);
}

// The panel shows the purchase, then its sound and events; without a panel none of them.
void Bought(economy::Upgrade upgrade, const char* event, const char* parameter, int level) {
    if (!links::ShowUpgradeBought(upgrade)) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUpgradeSound();
    analytics::DesignEvent(event, static_cast<float>(level));
    analytics::SocialEvent(event, parameter, level);
}

}  // namespace

// Raises the level without charging; BuyPower takes the coins. The setters run first because the
// price, the power and the supporter sum are all read from the stored level, so computing them
// earlier would keep the old level's figures.
void GameManager::LevelupPower() {
    engine::PlayerPrefs::Batch batch;
    SetPowerLevel(economy::NextLevel(userData.powerLevel));
    SetDailyPowerLevel(economy::NextLevel(userData.dailyPowerLevel));
    powerprice_ = economy::PowerPrice(userData.powerLevel);
    power_ = economy::Power(userData.powerLevel);
    links::ThrowerCheers(economy::Upgrade::Power);
    SetTuyuls(economy::LevelSum(userData.powerLevel, userData.moneyLevel, userData.bounceLevel));
}

void GameManager::LevelupMoney() {
    engine::PlayerPrefs::Batch batch;
    SetMoneyLevel(economy::NextLevel(userData.moneyLevel));
    SetDailyMoneyLevel(economy::NextLevel(userData.dailyMoneyLevel));
    moneyprice_ = economy::MoneyPrice(userData.moneyLevel);
    multMoney_ = economy::MoneyMultiplier(userData.moneyLevel);
    links::ThrowerCheers(economy::Upgrade::Money);
    SetTuyuls(economy::LevelSum(userData.powerLevel, userData.moneyLevel, userData.bounceLevel));
}

void GameManager::LevelupBounce() {
    engine::PlayerPrefs::Batch batch;
    SetBounceLevel(economy::NextLevel(userData.bounceLevel));
    SetDailyBounceLevel(economy::NextLevel(userData.dailyBounceLevel));
    bounceprice_ = economy::BouncePrice(userData.bounceLevel, true);
    bounce_ = economy::BounceImpulse(userData.bounceLevel);
    engine::PlayerPrefs::SetInt("bouncelevel", userData.bounceLevel);  // joins the batch's commit
    links::ThrowerCheers(economy::Upgrade::Bounce);
    SetTuyuls(economy::LevelSum(userData.powerLevel, userData.moneyLevel, userData.bounceLevel));
}

void GameManager::BuyPower() {
    // Coins, level, daily level: one commit.
    engine::PlayerPrefs::Batch batch;
    // The free purchase skips both the price and the maximum-level check. If the panel cannot end
    // its tutorial, nothing is levelled or reported.
    if (upgradeTutorial_) {
        // The tutorial's free purchase.
        if (!links::EndUpgradeTutorial()) return;
        LevelupPower();
        Bought(economy::Upgrade::Power, "Upgrade Power", "Power Level", PowerLevel());
        return;
    }
    // Having exactly the price is enough: 100 coins against a price of 100 leaves 0. At the
    // maximum level the purchase is refused however many coins there are.
    if (Money() < powerprice_ || userData.powerLevel >= UserData::MAX_LEVEL) return Refuse(*this);
    // The coins must go before LevelupPower, which overwrites powerprice_ with the price of the
    // next level; charging afterwards would take the wrong amount.
    SetMoney(Money() - powerprice_);
    LevelupPower();
    Bought(economy::Upgrade::Power, "Upgrade Power", "Power Level", PowerLevel());
}

void GameManager::BuyMoney() {
    engine::PlayerPrefs::Batch batch;
    if (Money() < moneyprice_ || userData.moneyLevel >= UserData::MAX_LEVEL) return Refuse(*this);
    // Charged before LevelupMoney replaces moneyprice_ with the next level's price.
    SetMoney(Money() - moneyprice_);
    LevelupMoney();
    Bought(economy::Upgrade::Money, "Upgrade Money Gain", "Money Gain Level", MoneyLevel());
}

void GameManager::BuyBounce() {
    // Coins, level, daily level and the "bouncelevel" preference: one commit.
    engine::PlayerPrefs::Batch batch;
    if (Money() < bounceprice_ || userData.bounceLevel >= UserData::MAX_LEVEL) return Refuse(*this);
    // Charged before LevelupBounce replaces bounceprice_, for the same reason as in the other two
    // purchases.
    SetMoney(Money() - bounceprice_);
    LevelupBounce();
    Bought(economy::Upgrade::Bounce, "Upgrade Bounce", "Bounce Level", BounceLevel());
}

void GameManager::SetTuyuls(int value) {
    // Only multiples of 4 from 4 to 360 bring a supporter: 8 gives index 1, while 10 does nothing.
    // The lower bound also keeps the index from going below zero.
    if (value % 4 != 0 || value < 4 || value > 363) return;
    if (!links::GrowSupporter(static_cast<size_t>(value / 4 - 1))) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayWohooSound();
}

void GameManager::SetTuyulBeginning() {
    // The first term is widened so that the whole sum is made in 64 bits and cannot overflow an
    // int.
    const int64_t sum = int64_t{userData.powerLevel} + userData.moneyLevel + userData.levelPlayer;
    // Clamped before the cast, since a negative count would turn into a huge size_t. A sum of 10
    // shows 2 supporters; 400 would give 100 and is held at 90.
    links::ShowSupporters(static_cast<size_t>(std::clamp<int64_t>(sum / 4, 0, kSupporters)));
}

void GameManager::AddHitMoney(int coins) {
    moneyHit_ = engine::math::SaturatingAdd(moneyHit_, static_cast<int64_t>(coins));
    onHitPaid.Invoke(coins);
}

void GameManager::MultiplyGain(int factor) {
    // Adds the missing factor - 1 shares to the gain already there: a gain of 50 with factor 3
    // adds 100 and becomes 150. The product is made in 64 bits, so SaturatingAdd sees the true
    // amount.
    moneyGain_ = engine::math::SaturatingAdd(moneyGain_, static_cast<int64_t>(factor - 1) * moneyGain_);
}

}  // namespace lt
