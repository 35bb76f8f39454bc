// The upgrade purchases and the supporters of GameManager.
#include <algorithm>
#include <limits>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/content/AudioManager.h"
#include "game/content/ResourceManager.h"
#include "game/core/GameManager.h"

#include "game/core/Player.h"
#include "game/hud/InGameUI.h"
#include "game/hud/Upgraders.h"
#include "game/services/SDKController.h"
#include "game/ui/UIManager.h"
#include "game/world/AnimationObjectManager.h"

namespace lt {

namespace {

constexpr int kSupporters = 90;
constexpr float kGrowthTime = 1.5f;
const engine::Vector3 kSupporterSize{10, 10, 10};

// Prices are paid as 32-bit coins: never negative, never wrapped. The same clamp as the
// start-up prices of GameManager.cpp.
int Price(int level, int64_t unit) {
    const int64_t p = static_cast<int64_t>(GameManager::SetPrice(level)) * unit;
    return static_cast<int>(std::clamp<int64_t>(p, 0, std::numeric_limits<int>::max()));
}

// Levels stop at the top of their range.
int Next(int level) {
    return std::clamp(level, UserData::MIN_LEVEL - 1, UserData::MAX_LEVEL - 1) + 1;
}

int LevelSum(const UserData& u) {
    return static_cast<int>(std::min<int64_t>(int64_t{u.powerLevel} + u.moneyLevel + u.bounceLevel,
                                              std::numeric_limits<int>::max()));
}

Player* Thrower() {
    ResourceManager* rm = ResourceManager::Instance;
    return rm ? rm->ply.get() : nullptr;
}

InGameUI* Hud() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->igui.get() : nullptr;
}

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
    SDKController::DesignEvent(event, static_cast<float>(level));
    if (SDKController* sdk = SDKController::Instance()) sdk->SendSocialAnalytic(event, parameter, level);
}

}  // namespace

void GameManager::LevelupPower() {
    engine::PlayerPrefs::Batch batch;
    SetPowerLevel(Next(userData.powerLevel));
    SetDailyPowerLevel(Next(userData.dailyPowerLevel));
    powerprice = Price(userData.powerLevel, 250);
    power = static_cast<int>(
        std::min<int64_t>(int64_t{userData.powerLevel} + BASEPOWER, std::numeric_limits<int>::max()));
    if (Player* p = Thrower()) p->PlayStrong();
    SetTuyuls(LevelSum(userData));
}

void GameManager::LevelupMoney() {
    engine::PlayerPrefs::Batch batch;
    SetMoneyLevel(Next(userData.moneyLevel));
    SetDailyMoneyLevel(Next(userData.dailyMoneyLevel));
    moneyprice = Price(userData.moneyLevel, 750);
    multMoney = static_cast<float>(userData.moneyLevel) * 0.1f + 1.0f;
    if (Player* p = Thrower()) p->PlayMoney();
    SetTuyuls(LevelSum(userData));
}

void GameManager::LevelupBounce() {
    engine::PlayerPrefs::Batch batch;
    SetBounceLevel(Next(userData.bounceLevel));
    SetDailyBounceLevel(Next(userData.dailyBounceLevel));
    // Start-up prices bounce at x300; from the first bounce bought in a run it is x200.
    bounceprice = Price(userData.bounceLevel, 200);
    bounce = static_cast<float>(userData.bounceLevel) * 0.1f;
    engine::PlayerPrefs::SetInt("bouncelevel", userData.bounceLevel);  // joins the batch's commit
    if (Player* p = Thrower()) p->PlayBounce();
    SetTuyuls(LevelSum(userData));
}

void GameManager::BuyPower() {
    // Coins, level, daily level: one commit.
    engine::PlayerPrefs::Batch batch;
    Upgraders* panel = nullptr;
    if (isUpgradeTutorial) {
        // The tutorial's free purchase.
        panel = Upgraders::Find();
        if (!panel) return;
        panel->SetFalseTutorialUpgrade();
        InGameUI* hud = Hud();
        if (!hud) return;
        hud->CoinText(Money());
        LevelupPower();
    } else {
        if (Money() < powerprice || userData.powerLevel >= UserData::MAX_LEVEL) return Refuse(*this);
        SetMoney(Money() - powerprice);
        InGameUI* hud = Hud();
        if (!hud) return;
        hud->CoinText(Money());
        LevelupPower();
        panel = Upgraders::Find();
        if (!panel) return;
    }
    Bought(*panel, 0, "Upgrade Power", "Power Level", PowerLevel());
}

void GameManager::BuyMoney() {
    engine::PlayerPrefs::Batch batch;
    if (Money() < moneyprice || userData.moneyLevel >= UserData::MAX_LEVEL) return Refuse(*this);
    SetMoney(Money() - moneyprice);
    InGameUI* hud = Hud();
    if (!hud) return;
    hud->CoinText(Money());
    LevelupMoney();
    Upgraders* panel = Upgraders::Find();
    if (!panel) return;
    Bought(*panel, 2, "Upgrade Money Gain", "Money Gain Level", MoneyLevel());
}

void GameManager::BuyBounce() {
    // Coins, level, daily level and the "bouncelevel" preference: one commit.
    engine::PlayerPrefs::Batch batch;
    if (Money() < bounceprice || userData.bounceLevel >= UserData::MAX_LEVEL) return Refuse(*this);
    SetMoney(Money() - bounceprice);
    InGameUI* hud = Hud();
    if (!hud) return;
    hud->CoinText(Money());
    LevelupBounce();
    Upgraders* panel = Upgraders::Find();
    if (!panel) return;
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

}  // namespace lt
