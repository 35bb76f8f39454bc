/*
 * Runs the shop of three upgrades: shows each price and level, greys out what the balance cannot
 * cover, and can swap one purchase button for a rewarded ad. Awake binds the buttons; purchase
 * clicks go straight to GameManager, while ad clicks go through AdFor, whose callbacks end in
 * RewardFor or NullVoid. SetAll lays out the panel, and SetUpgrades redraws one upgrade and then
 * the affordability of all three. GameManager holds the balance, prices, levels and tutorial flag,
 * so the panel reads them afresh on each refresh.
 */
#include "game/hud/Upgraders.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/core/Analytics.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/RewardedOffer.h"
#include "game/core/SceneLinks.h"
#include "game/hud/InGameUI.h"

namespace lt {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Ref;

namespace {

// The ad offer of each upgrade, by upgrade index.
constexpr std::array<RewardedOffer, 3> kAdOffers{{
    {"Click Watch Rewarded Ads Power", "Success Watch Rewarded Ads Power", "Power Level"},
    {"Click Watch Rewarded Ads Bounce", "Success Watch Rewarded Ads Bounce", "Bounce Level"},
    {"Click Watch Rewarded Ads Money Gain", "Success Watch Rewarded Ads Money Gain", "Money Level"},
}};

// Any index other than 0 and 1 gives the Money price, so callers must keep to 0 to 2; LevelOf
// works the same way.
int PriceOf(const GameManager& gm, int index) {
    switch (index) {
        case 0:
            return gm.powerprice();
        case 1:
            return gm.bounceprice();
        default:
            return gm.moneyprice();
    }
}

int LevelOf(const GameManager& gm, int index) {
    switch (index) {
        case 0:
            return gm.PowerLevel();
        case 1:
            return gm.BounceLevel();
        default:
            return gm.MoneyLevel();
    }
}

void Show(Button* b, bool visible) {
    if (b) b->gameObject().SetActive(visible);
}

bool ValidIndex(int index) {
    return index >= 0 && index < 3;
}

}  // namespace

Upgraders* Upgraders::Find() {
    return links::UpgradePanel();
}

// Each listener holds a Ref to the panel rather than a bare pointer and looks it up on every
// click, so a click after the panel is gone does nothing. Buttons that are not set are skipped.
void Upgraders::Awake() {
    GM = GameManager::Instance();
    Ref<Upgraders> self(this);
    auto bind = [&self](const Ref<Button>& b, void (Upgraders::*fn)()) {
        if (Button* button = b.get())
            button->onClick.AddListener([self, fn] {
                if (Upgraders* up = self.get()) (up->*fn)();
            });
    };
    bind(power, &Upgraders::Power);
    bind(bounce, &Upgraders::Bounce);
    bind(money, &Upgraders::Money);
    bind(adPower, &Upgraders::AdPower);
    bind(adBounce, &Upgraders::AdBounce);
    bind(adMoney, &Upgraders::AdMoney);
}

GameManager* Upgraders::Game() {
    // Looks the manager up again if Awake ran before there was one; the result can still be null,
    // so callers test it.
    if (!GM) GM = GameManager::Instance();
    return GM.get();
}

Button* Upgraders::PurchaseButton(int index) const {
    switch (index) {
        case 0:
            return power.get();
        case 1:
            return bounce.get();
        case 2:
            return money.get();
        default:
            return nullptr;
    }
}

Button* Upgraders::AdButton(int index) const {
    switch (index) {
        case 0:
            return adPower.get();
        case 1:
            return adBounce.get();
        case 2:
            return adMoney.get();
        default:
            return nullptr;
    }
}

// Read from the buttons' own active flags, so no separate field has to be kept in step. If several
// were showing, the lowest index would win.
int Upgraders::pickedAd() const {
    for (int i = 0; i < 3; ++i)
        if (Button* b = AdButton(i); b && b->gameObject().activeSelf()) return i;
    return -1;
}

void Upgraders::SetActive(bool isActive) {
    for (int i = 0; i < 3; ++i) {
        Show(PurchaseButton(i), isActive);
        // Hiding takes the ad buttons down too, but showing does not bring them back: that is left
        // to SetPickedAd.
        if (!isActive) Show(AdButton(i), false);
    }
}

void Upgraders::SetAll() {
    links::HideBanner();
    GameManager* gm = Game();
    Button* p = power.get();
    if (gm && gm->isUpgradeTutorial()) {
        if (Image* d = dimmer.get()) d->gameObject().SetActive(true);
        if (GameObject* t = textTutor.get()) t->SetActive(true);
        // The tutorial moves the Power button under the dimmer, and the two exits from it, below
        // and in SetFalseTutorialUpgrade, move it back under parent.
        if (p && dimmer) p->transform().SetParent(&dimmer->transform(), false);
        SetUpgrades(0);
        return;
    }
    // Also undoes an earlier tutorial layout, so SetAll can be called again after the flag has
    // changed.
    if (p && parent) p->transform().SetParent(&parent->transform(), false);
    if (Image* d = dimmer.get()) d->gameObject().SetActive(false);
    if (GameObject* t = textTutor.get()) t->SetActive(false);
    SetUpgrades(0);
    SetUpgrades(1);
    SetUpgrades(2);
}

// Redraws one upgrade's labels, but the balance is shared, so the buttons of all three and the
// HUD's coin count are refreshed with it.
void Upgraders::SetUpgrades(int index) {
    GameManager* gm = Game();
    if (!gm || !ValidIndex(index)) return;
    SetCash(index, PriceOf(*gm, index));
    SetLevel(index, LevelOf(*gm, index));
    CheckAvailable();
    if (InGameUI* hud = links::Hud()) hud->CoinText(gm->Money());
    // Must come after the SetCash above, which wrote the real price: during the tutorial the Power
    // label then ends up as "Free" whichever index was refreshed.
    if (gm->isUpgradeTutorial()) SetCash(0, 0);
}

// An amount of 0 is shown as "Free", 250 as "250".
void Upgraders::SetCash(int index, int amount) {
    if (!ValidIndex(index)) return;
    if (engine::Text* t = cash[static_cast<size_t>(index)].get())
        t->text = amount == 0 ? "Free" : std::to_string(amount);
}

void Upgraders::SetLevel(int index, int amount) {
    if (!ValidIndex(index)) return;
    if (engine::Text* t = level[static_cast<size_t>(index)].get()) t->text = "Lvl " + std::to_string(amount);
}

// Sets background, icon, pointer and pressability from one test per upgrade. With a balance of 100
// and prices 80, 120 and 100 outside the tutorial, the backgrounds are sprites 1, 3 and 2: Bounce
// is grey, and Money is affordable because an equal price is enough.
void Upgraders::CheckAvailable() {
    GameManager* gm = Game();
    if (!gm) return;
    for (int i = 0; i < 3; ++i) {
        const auto n = static_cast<size_t>(i);
        // The tutorial's power upgrade is free, so it must stay pressable whatever the balance.
        const int price = (i == 0 && gm->isUpgradeTutorial()) ? 0 : PriceOf(*gm, i);
        const bool affordable = gm->Money() >= price;
        if (Image* bg = buttonSprite[n].get())
            bg->sprite = buttonSpriteCollector[affordable ? (i == 2 ? 2 : 1) : 3];
        if (Image* icon = disableIcon[n].get())
            icon->sprite = affordable ? activeButtonIcon[n] : disableButtonIcon[n];
        if (GameObject* ptr = pointer[n].get()) ptr->SetActive(affordable);
        if (Button* b = PurchaseButton(i)) b->interactable = affordable;
    }
}

// Leaves the tutorial: puts back the layout SetAll changed, then clears the flag so that prices
// and affordability count as usual from the next refresh.
void Upgraders::SetFalseTutorialUpgrade() {
    if (Button* p = power.get(); p && parent) p->transform().SetParent(&parent->transform(), false);
    if (Image* d = dimmer.get()) d->gameObject().SetActive(false);
    if (GameObject* t = textTutor.get()) t->SetActive(false);
    if (GameManager* gm = Game()) gm->SetUpgradeTutorial(false);
}

void Upgraders::Power() {
    if (GameManager* gm = Game()) gm->BuyPower();
}
void Upgraders::Bounce() {
    if (GameManager* gm = Game()) gm->BuyBounce();
}
void Upgraders::Money() {
    if (GameManager* gm = Game()) gm->BuyMoney();
}

// ---- the ad offer ----

void Upgraders::ShowPurchases() {
    for (int i = 0; i < 3; ++i) {
        Show(PurchaseButton(i), true);
        Show(AdButton(i), false);
    }
}

// Picks the upgrade to offer for an ad. With a balance of 100 and prices 150, 80 and 200,
// tempIndex becomes {0, 2} and one of those two is drawn at random; with a single entry that one
// is taken without a draw.
void Upgraders::AdCheck() {
    GameManager* gm = Game();
    if (!gm) return;
    tempIndex.clear();
    // Clears any earlier offer first, since SetPickedAd swaps only its own pair of buttons and
    // would leave two ads showing.
    ShowPurchases();
    for (int i = 0; i < 3; ++i)
        if (PriceOf(*gm, i) > gm->Money()) tempIndex.push_back(i);
    // Prefer an upgrade the player cannot buy; with none or all out of reach any of the three.
    engine::Random& random = engine::Random::Current();
    int index = 0;
    switch (tempIndex.size()) {
        case 1:
            index = tempIndex[0];
            break;
        case 2:
            index = tempIndex[static_cast<size_t>(random.Range(0, 2))];
            break;
        default:
            index = random.Range(0, 3);
            break;
    }
    SetPickedAd(index);
    analytics::DesignEvent("Back to Home");
    analytics::SocialEvent("Back to Home", "Level Player", gm->LevelPlayer());
}

void Upgraders::SetPickedAd(int index) {
    if (!ValidIndex(index)) return;
    Show(AdButton(index), true);
    Show(PurchaseButton(index), false);
    const auto n = static_cast<size_t>(index);
    // The ad button's level is copied from the purchase label, so it is only as current as the
    // last SetLevel for that index.
    if (engine::Text* to = adLevel[n].get())
        if (engine::Text* from = level[n].get()) to->text = from->text;
}

// The index must be 0 to 2, as it goes straight into kAdOffers. The callbacks may run after the
// panel is gone, so they hold a Ref and test it; the index travels with the reward callback, so
// the reward matches the offer that was clicked.
void Upgraders::AdFor(int index) {
    GameManager* gm = Game();
    if (!gm) return;
    Ref<Upgraders> self(this);
    links::ShowRewardedOffer(
        kAdOffers[static_cast<size_t>(index)], LevelOf(*gm, index),
        [self, index] {
            if (Upgraders* up = self.get()) up->RewardFor(index);
        },
        [self] {
            if (Upgraders* up = self.get()) up->NullVoid();
        });
}

void Upgraders::AdPower() {
    AdFor(0);
}
void Upgraders::AdBounce() {
    AdFor(1);
}
void Upgraders::AdMoney() {
    AdFor(2);
}

// Grants the level without going through the Buy methods. The level goes up before SetUpgrades
// runs, so the labels show the new level and price.
void Upgraders::RewardFor(int index) {
    GameManager* gm = Game();
    if (!gm) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUpgradeSound();
    gm->Vibrator(50);
    switch (index) {
        case 0:
            gm->LevelupPower();
            break;
        case 1:
            gm->LevelupBounce();
            break;
        default:
            gm->LevelupMoney();
            break;
    }
    if (Upgraders* panel = Find()) panel->SetUpgrades(index);
    Show(AdButton(index), false);
    Show(PurchaseButton(index), true);
    // Reads the level again after the level-up, whereas AdFor passed the level from before it.
    kAdOffers[static_cast<size_t>(index)].ReportSuccess(LevelOf(*gm, index));
}

void Upgraders::RewardsPower() {
    RewardFor(0);
}
void Upgraders::RewardsBounce() {
    RewardFor(1);
}
void Upgraders::RewardsMoney() {
    RewardFor(2);
}

// The second callback given to ShowRewardedOffer: withdraws the ad button, brings the purchase
// buttons back and grants nothing.
void Upgraders::NullVoid() {
    ShowPurchases();
    CheckAvailable();
}

}  // namespace lt
