#pragma once
// The result panel: distance, comment, coins, ad offers, continue and retry.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace lt {

class ResultUI : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> cont, retry, doubleCoinAds, tripleCoinAds, continueNoAds;
    engine::Ref<engine::Text> comment, distance, money, bestDistance;
    // "NEW BEST!" beside the distance, shown when the throw beats the stored best.
    engine::Ref<engine::GameObject> newBest;
    std::array<engine::Ref<engine::Text>, 3> coinText;
    std::vector<engine::Ref<engine::GameObject>> getCoin;
    bool isTripleCoinAds = false;
    bool isAdsClicked = false;
    // Every value the count-up showed on the HUD coin counter, in order (cleared by SetResult).
    std::vector<int> countUpShown;

    void Awake() override;  // button bindings
    void OnEnable() override;
    void SetResult();
    void TitleComment();
    void checkAdActive();
    engine::Routine SetEnableRetryButton();
    void TriggerShowInterstitial();
    void Continue();
    void Retry();
    void Ads();
    void Reward();
    void GetMoneyAnimation();
    engine::Routine IncreaseCoin();

  private:
    enum class Leave { Continue, Retry, Reward };
    static engine::Routine LeaveRoutine(engine::Ref<ResultUI> self, Leave how);
    void OfferRule();
    engine::Routine Present();
};

}  // namespace lt
