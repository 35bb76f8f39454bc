// The upgrade purchases and the supporters of GameManager.
#include <algorithm>
#include <limits>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/AudioManager.h"
#include "game/content/ResourceManager.h"
#include "game/core/Analytics.h"
#include "game/core/Economy.h"
#include "game/core/GameManager.h"
#include "game/world/Player.h"
#include "game/core/SceneLinks.h"
#include "game/hud/Upgraders.h"
#include "game/world/AnimationObjectManager.h"

namespace lt {

namespace {

constexpr int kSupporters = 90;
constexpr float kGrowthTime = 1.5f;
const engine::Vector3 kSupporterSize{10, 10, 10};

Supporter* Crowd() {
    ResourceManager* rm = ResourceManager::Instance;
    return rm ? rm->supporter.get() : nullptr;
}

// The pop-in of the crowd: the two-stage grow of the effects (overshoot, then settle, each
// stage kGrowthTime); a supporter without parts grows itself the same way.
void GrowIn(engine::GameObject* go) {
    go->SetActive(true);
    bool hasParts = false;
    for (int i = 0; i < go->transform().childCount(); ++i)
        hasParts = hasParts || go->transform().GetChild(i)->gameObject().activeSelf();
    if (hasParts) {
        AnimationObjectManager::Growth(go->transform(), kSupporterSize, kGrowthTime);
        return;
    }
    const engine::Vector3 overshoot = kSupporterSize + engine::Vector3(AnimationObjectManager::OVERSHOOT);
    go->transform().SetLocalScale({0, 0, 0});
    engine::Tween::Scale(go, overshoot, kGrowthTime)
        .SetOnComplete([ref = engine::Ref<engine::GameObject>(go)] {
            if (engine::GameObject* g = ref.get()) engine::Tween::Scale(g, kSupporterSize, kGrowthTime);
        });
}

void Refuse(GameManager& gm) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayNegativeSound();
    gm.Vibrator(50);
}

void Bought(Upgraders& panel, int index, const char* event, const char* parameter, int level) {
    panel.SetUpgrades(index);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUpgradeSound();
    analytics::DesignEvent(event, static_cast<float>(level));
    analytics::SocialEvent(event, parameter, level);
}

}  // namespace

void GameManager::LevelupPower() {
    engine::PlayerPrefs::Batch batch;
    SetPowerLevel(economy::NextLevel(userData.powerLevel));
    SetDailyPowerLevel(economy::NextLevel(userData.dailyPowerLevel));
    powerprice = economy::PowerPrice(userData.powerLevel);
    power = economy::Power(userData.powerLevel);
    if (Player* p = links::Thrower()) p->PlayStrong();
    SetTuyuls(economy::LevelSum(userData.powerLevel, userData.moneyLevel, userData.bounceLevel));
}

void GameManager::LevelupMoney() {
    engine::PlayerPrefs::Batch batch;
    SetMoneyLevel(economy::NextLevel(userData.moneyLevel));
    SetDailyMoneyLevel(economy::NextLevel(userData.dailyMoneyLevel));
    moneyprice = economy::MoneyPrice(userData.moneyLevel);
    multMoney = economy::MoneyMultiplier(userData.moneyLevel);
    if (Player* p = links::Thrower()) p->PlayMoney();
    SetTuyuls(economy::LevelSum(userData.powerLevel, userData.moneyLevel, userData.bounceLevel));
}

void GameManager::LevelupBounce() {
    engine::PlayerPrefs::Batch batch;
    SetBounceLevel(economy::NextLevel(userData.bounceLevel));
    SetDailyBounceLevel(economy::NextLevel(userData.dailyBounceLevel));
    bounceprice = economy::BouncePrice(userData.bounceLevel, true);
    bounce = economy::BounceImpulse(userData.bounceLevel);
    engine::PlayerPrefs::SetInt("bouncelevel", userData.bounceLevel);  // joins the batch's commit
    if (Player* p = links::Thrower()) p->PlayBounce();
    SetTuyuls(economy::LevelSum(userData.powerLevel, userData.moneyLevel, userData.bounceLevel));
}

void GameManager::BuyPower() {
    // Coins, level, daily level: one commit.
    engine::PlayerPrefs::Batch batch;
    if (upgradeTutorial_) {
        // The tutorial's free purchase.
        Upgraders* panel = Upgraders::Find();
        if (!panel) return;
        panel->SetFalseTutorialUpgrade();
        LevelupPower();
        Bought(*panel, 0, "Upgrade Power", "Power Level", PowerLevel());
        return;
    }
    if (Money() < powerprice || userData.powerLevel >= UserData::MAX_LEVEL) return Refuse(*this);
    SetMoney(Money() - powerprice);
    LevelupPower();
    if (Upgraders* panel = Upgraders::Find()) Bought(*panel, 0, "Upgrade Power", "Power Level", PowerLevel());
}

void GameManager::BuyMoney() {
    engine::PlayerPrefs::Batch batch;
    if (Money() < moneyprice || userData.moneyLevel >= UserData::MAX_LEVEL) return Refuse(*this);
    SetMoney(Money() - moneyprice);
    LevelupMoney();
    if (Upgraders* panel = Upgraders::Find())
        Bought(*panel, 2, "Upgrade Money Gain", "Money Gain Level", MoneyLevel());
}

void GameManager::BuyBounce() {
    // Coins, level, daily level and the "bouncelevel" preference: one commit.
    engine::PlayerPrefs::Batch batch;
    if (Money() < bounceprice || userData.bounceLevel >= UserData::MAX_LEVEL) return Refuse(*this);
    SetMoney(Money() - bounceprice);
    LevelupBounce();
    if (Upgraders* panel = Upgraders::Find())
        Bought(*panel, 1, "Upgrade Bounce", "Bounce Level", BounceLevel());
}

void GameManager::SetTuyuls(int value) {
    if (value % 4 != 0 || value < 4 || value > 363) return;
    Supporter* crowd = Crowd();
    const auto index = static_cast<size_t>(value / 4 - 1);
    if (!crowd || index >= crowd->supporter.size()) return;
    engine::GameObject* go = crowd->supporter[index].get();
    if (!go) return;
    GrowIn(go);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayWohooSound();
}

void GameManager::SetTuyulBeginning() {
    Supporter* crowd = Crowd();
    if (!crowd) return;
    const int64_t sum = int64_t{userData.powerLevel} + userData.moneyLevel + userData.levelPlayer;
    const auto n = static_cast<size_t>(std::clamp<int64_t>(sum / 4, 0, kSupporters));
    for (size_t i = 0; i < n && i < crowd->supporter.size(); ++i)
        if (engine::GameObject* go = crowd->supporter[i].get()) go->SetActive(true);
}

void GameManager::AddHitMoney(int coins) {
    moneyHit = engine::math::SaturatingAdd(moneyHit, static_cast<int64_t>(coins));
    onHitPaid.Invoke(coins);
}

void GameManager::MultiplyGain(int factor) {
    moneyGain = engine::math::SaturatingAdd(moneyGain, static_cast<int64_t>(factor - 1) * moneyGain);
}

}  // namespace lt
