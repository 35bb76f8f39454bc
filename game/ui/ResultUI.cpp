/*
 * Fills the result panel after a throw, offers more coins for a rewarded ad, and pays the coins
 * out on the way back to the main screen. SetResult() writes the figures and hides the offers; a
 * frame after the panel is enabled, checkAdActive() picks the buttons to show. Continue(), Retry()
 * and Reward() each start LeaveRoutine(), which runs the coin count-up beside it and ends the game
 * after a second. isTripleCoinAds is shared by the label, the ad request, the reward and
 * OfferRule(), so it must not change between offer and payout.
 */
#include "game/ui/ResultUI.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/ball/Ball.h"
#include "game/core/AudioManager.h"
#include "game/core/Economy.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/hud/InGameUI.h"
#include "game/services/AdsManager.h"
#include "game/services/SDKController.h"
#include "game/ui/UIManager.h"

namespace lt {

using engine::GameObject;
using engine::Ref;
using engine::Routine;
using engine::Vector2;
using engine::Vector3;
using engine::WaitForSeconds;

namespace {

// These small setters pass over an empty reference, so a panel lacking one of its widgets still
// works.
void SetShown(const Ref<engine::Button>& b, bool visible) {
    if (auto* button = b.get()) button->gameObject().SetActive(visible);
}
void SetInteractable(const Ref<engine::Button>& b, bool on) {
    if (auto* button = b.get()) button->interactable = on;
}
void SetText(const Ref<engine::Text>& t, const std::string& s) {
    if (auto* text = t.get()) text->text = s;
}
AudioManager* Audio() {
    return AudioManager::Instance();
}
void CoinSound() {
    if (auto* a = Audio()) a->PlayGetCoinSound();
}

// The results' ad offer: the throw's coins doubled, or tripled.
const RewardedOffer& Offer(bool triple) {
    // Static, because the function hands out a reference that must outlive the call.
    static constexpr RewardedOffer kDouble{"Click Watch Rewarded Ads Double Coin",
                                           "Success Watch Rewarded Ads Double Coin", "Double Coin"};
    static constexpr RewardedOffer kTriple{"Click Watch Rewarded Ads Triple Coin",
                                           "Success Watch Rewarded Ads Triple Coin", "Triple Coin"};
    return triple ? kTriple : kDouble;
}

// Metres travelled by the ball of the last throw; the game state's landed distance without a ball.
float BallDistance(const GameManager& gm) {
    if (Ball* b = links::TheBall()) return b->distanceTravelled;
    if (engine::World* w = engine::World::CurrentOrNull())
        if (Ball* b = w->FindObjectOfType<Ball>(true)) return b->distanceTravelled;
    return static_cast<float>(gm.distance());
}

}  // namespace

void ResultUI::Awake() {
    // The handlers capture a Ref and test it at each click, so none of them relies on a bare this
    // pointer. Both ad buttons share Ads(), which tells the offers apart by isTripleCoinAds, and
    // the no-ads button shares Retry().
    Ref<ResultUI> self(this);
    auto bind = [](const Ref<engine::Button>& b, std::function<void()> fn, const char* what) {
        links::OnClick(b.get(), std::move(fn), std::string("result panel's ") + what);
    };
    bind(
        cont,
        [self] {
            if (self) self->Continue();
        },
        "continue button");
    bind(
        retry,
        [self] {
            if (self) self->Retry();
        },
        "retry button");
    bind(
        continueNoAds,
        [self] {
            if (self) self->Retry();
        },
        "no-ads continue button");
    bind(
        doubleCoinAds,
        [self] {
            if (self) self->Ads();
        },
        "double coin button");
    bind(
        tripleCoinAds,
        [self] {
            if (self) self->Ads();
        },
        "triple coin button");
}

void ResultUI::OnEnable() {
    StartCoroutine(Present());
}

Routine ResultUI::Present() {
    // One frame after showing, so the offer is decided on the panel SetResult has just filled.
    co_await engine::NextFrame();
    checkAdActive();
}

void ResultUI::SetResult() {
    // Hidden until checkAdActive() knows whether an ad is ready.
    SetShown(retry, false);
    SetShown(doubleCoinAds, false);
    SetShown(tripleCoinAds, false);
    // The panel is reused, and Retry() or LeaveRoutine() may have switched these off on the last
    // exit.
    for (auto* b : {&retry, &continueNoAds, &doubleCoinAds, &tripleCoinAds})
        SetInteractable(*b, true);
    for (auto& coin : getCoin)
        if (GameObject* c = coin.get()) c->SetActive(false);
    countUpShown.clear();
    TitleComment();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    SetText(distance, std::to_string(engine::math::RoundToInt(BallDistance(*gm))) + "m");
    // Must come before the moneyGain() reads below, which show this throw's coins.
    gm->MoneyGain();
    SetText(bestDistance, std::to_string(gm->BestDistance()) + "m");
    if (GameObject* mark = newBest.get()) mark->SetActive(gm->IsNewBest());
    SetText(money, std::to_string(gm->moneyGain()));
    SetText(coinText[2], std::to_string(gm->moneyGain()));
    if (auto* a = Audio()) a->PlayResultSound();
}

void ResultUI::TitleComment() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->isPerfect()) {
        SetText(comment, "Nice try!");
        return;
    }
    static const char* const kComments[] = {"Is that all?", "Not Bad!", "Try again!"};
    // The bound follows the length of kComments: the index has to stay within 0 to 2.
    SetText(comment, kComments[engine::Random::Current().Range(0, 3)]);
}

// Chooses between two layouts. Without a ready ad only the no-ads button of these four is shown;
// with one, the double or the triple button appears together with retry.
void ResultUI::checkAdActive() {
    // Cleared for each offer, so OfferRule() judges only the present showing.
    isAdsClicked = false;
    AdsManager* ads = links::Ads();
    if (!ads || !ads->IsRewardedVideoReady()) {
        SetShown(doubleCoinAds, false);
        SetShown(tripleCoinAds, false);
        SetShown(continueNoAds, true);
        SetShown(retry, false);
        return;
    }
    GameManager* gm = GameManager::Instance();
    const int g = gm ? gm->moneyGain() : 0;
    const std::string label = "Collect " + std::to_string(economy::AdCoinFactor(isTripleCoinAds)) + "x \n" +
                              std::to_string(economy::AdCoinsOffered(g, isTripleCoinAds)) + " coins";
    // coinText[0] labels the double button and coinText[1] the triple one; coinText[2] holds the
    // plain gain set by SetResult().
    SetText(isTripleCoinAds ? coinText[1] : coinText[0], label);
    SetShown(doubleCoinAds, !isTripleCoinAds);
    SetShown(tripleCoinAds, isTripleCoinAds);
    SetShown(continueNoAds, false);
    SetShown(retry, true);
}

Routine ResultUI::SetEnableRetryButton() {
    co_await WaitForSeconds(2.0f);
    SetShown(retry, true);
}

void ResultUI::TriggerShowInterstitial() {
    if (AdsManager* ads = links::Ads()) ads->AddInterstitialCountTrigger();
}

void ResultUI::Continue() {
    if (auto* a = Audio()) a->PlayNegativeSound();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->Vibrator(50);
    SDKController::DesignEvent("Back To Home");
    // Run by the game manager and not by this panel, so the routine does not hang on the panel it
    // is leaving.
    gm->StartCoroutine(LeaveRoutine(Ref<ResultUI>(this), Leave::Continue));
}

void ResultUI::Retry() {
    if (auto* a = Audio()) a->PlayPositiveSound();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->Vibrator(50);
    // All four at once, so a second press cannot start a second routine.
    for (auto* b : {&retry, &continueNoAds, &doubleCoinAds, &tripleCoinAds})
        SetInteractable(*b, false);
    SDKController::DesignEvent("Retry Game");
    gm->StartCoroutine(LeaveRoutine(Ref<ResultUI>(this), Leave::Retry));
}

void ResultUI::Ads() {
    if (auto* a = Audio()) a->PlayPositiveSound();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->Vibrator(50);
    AdsManager* ads = links::Ads();
    if (!ads) return;
    // Computed in 64 bits and capped for the int parameter below: an offer of 3,000,000,000 would
    // be passed as 2,147,483,647.
    const int64_t offered = economy::AdCoinsOffered(gm->moneyGain(), isTripleCoinAds);
    Ref<ResultUI> self(this);
    // The first callback pays through Reward(); the second leaves through Continue() with the gain
    // unmultiplied.
    ads->ShowRewardedOffer(
        Offer(isTripleCoinAds), static_cast<int>(std::min<int64_t>(offered, std::numeric_limits<int>::max())),
        [self] {
            if (self) self->Reward();
        },
        [self] {
            if (self) self->Continue();
        });
}

void ResultUI::Reward() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Copied before MultiplyGain() changes the gain. With a gain of 100, the report and the extra
    // coins are both worked out from 100, not from the multiplied amount.
    const int g = gm->moneyGain();
    Offer(isTripleCoinAds).ReportSuccess(g);
    isAdsClicked = true;
    gm->MultiplyGain(economy::AdCoinFactor(isTripleCoinAds));
    gm->AddMoney(economy::AdCoinsExtra(g, isTripleCoinAds));
    // Cleared only after the factor and the extra have been read from it. Together with
    // isAdsClicked being true, this keeps OfferRule() from switching it back on, so the next offer
    // is double.
    isTripleCoinAds = false;
    SetShown(doubleCoinAds, false);
    SetShown(tripleCoinAds, false);
    gm->StartCoroutine(LeaveRoutine(Ref<ResultUI>(this), Leave::Reward));
}

// Static with its own Ref, so the panel may vanish during the wait: EndGame() still runs and only
// OfferRule() is skipped.
Routine ResultUI::LeaveRoutine(Ref<ResultUI> self, Leave how) {
    GameManager* gm = GameManager::Instance();
    if (!self || !gm) co_return;
    // Coins fly for a retry or a reward; a plain continue only counts them up.
    if (how != Leave::Continue) self->GetMoneyAnimation();
    if (how == Leave::Reward)
        for (auto* b : {&self->retry, &self->doubleCoinAds, &self->tripleCoinAds})
            SetInteractable(*b, false);
    // Not awaited: the count-up runs alongside the one-second wait below.
    gm->StartCoroutine(self->IncreaseCoin());
    co_await WaitForSeconds(1.0f);
    AdsManager* ads = links::Ads();
    // No interstitial right after a rewarded ad, nor over a prompt that opened meanwhile.
    UIManager* ui = UIManager::Instance();
    if (ads && how != Leave::Reward && !(ui && ui->IsModalOpen())) ads->ShowInterstitial();
    if (ads) ads->HideBanner();
    gm->EndGame();
    if (self) self->OfferRule();
}

void ResultUI::OfferRule() {
    // Left without an ad: the next results offer triple until a triple ad is watched.
    if (!isAdsClicked && !isTripleCoinAds) isTripleCoinAds = true;
}

Routine ResultUI::IncreaseCoin() {
    // Taken before the first wait, because the panel may be gone when the routine resumes.
    Ref<ResultUI> self(this);
    co_await WaitForSeconds(0.1f);
    GameManager* gm = GameManager::Instance();
    if (!self || !gm) co_return;
    // Whole-number division: a gain of 100 gives steps of 11, and nine of them make only 99, so
    // the exact total is passed separately as final. A gain under 9 gives a step of 0.
    const int step = gm->moneyGain() / 9;
    // Added in 64 bits, then capped, so a huge balance cannot overflow int.
    const int64_t total = static_cast<int64_t>(gm->lastMoney()) + gm->moneyGain();
    const int final = static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
    // The HUD counts; the result screen keeps the record and sounds each counted step. (Named
    // before the wait: no temporaries in a co_await expression.)
    std::function<void(int, bool)> heard = [self](int shown, bool counted) {
        ResultUI* result = self.get();
        if (!result) return;
        // Every reported value is recorded; the counted flag decides only whether a sound plays.
        result->countUpShown.push_back(shown);
        if (counted) CoinSound();
    };
    Routine count = InGameUI::CountCoinsUp(links::Hud(), gm->lastMoney(), step, final, std::move(heard));
    co_await count;
    if (!self) co_return;
    gm->SetMoney(final);  // the payment: the HUD's counter follows it
}

// Each coin bursts from the centre to a random spot in 0.2 s, then flies to the HUD's coin icon.
// Flights start at 0.3 s and last 0.1 s longer per index, so coin 0 lands at 0.6 s and coin 3 at
// 0.9 s, each with its own sound.
void ResultUI::GetMoneyAnimation() {
    InGameUI* hud = links::Hud();
    GameObject* target = hud ? hud->coinObj.get() : nullptr;
    auto* targetRect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    engine::Random& random = engine::Random::Current();
    for (size_t i = 0; i < getCoin.size(); ++i) {
        GameObject* coin = getCoin[i].get();
        if (!coin) continue;
        auto* rt = coin->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        coin->SetActive(true);
        // Needed before the offset is measured below, since an earlier run can leave the coin at
        // the icon.
        rt->anchoredPosition = {0, 0};
        const Vector2 scatter{static_cast<float>(random.Range(-80, 80)),
                              static_cast<float>(random.Range(-120, 120))};
        Ref<engine::RectTransform> handle(rt);
        auto place = [handle](const Vector3& p) {
            if (auto* r = handle.get()) r->anchoredPosition = {p.x, p.y};
        };
        engine::Tween::Value(coin, Vector3{0, 0, 0}, Vector3{scatter.x, scatter.y, 0}, 0.2f, place);
        // Without a HUD icon the coin just scatters, with no flight and no sound.
        if (!targetRect) continue;
        // Widgets move through anchoredPosition: the icon's place in canvas units, seen from the coin at 0.
        const Vector2 offset = targetRect->canvasRect().center() - rt->canvasRect().center();
        // Starts from the scatter point, where the first tween ended, so the coin does not jump.
        engine::Tween::Value(coin, Vector3{scatter.x, scatter.y, 0}, Vector3{offset.x, offset.y, 0},
                             0.3f + 0.1f * static_cast<float>(i), place)
            .SetDelay(0.3f)
            .SetOnComplete(CoinSound);
    }
}

}  // namespace lt
