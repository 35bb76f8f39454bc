#include "game/ui/ResultUI.h"

namespace lt {

void ResultUI::Awake() {}
void ResultUI::OnEnable() {}
void ResultUI::SetResult() {}
void ResultUI::TitleComment() {}
void ResultUI::checkAdActive() {}
engine::Routine ResultUI::SetEnableRetryButton() { co_return; }
void ResultUI::TriggerShowInterstitial() {}
void ResultUI::Continue() {}
void ResultUI::Retry() {}
void ResultUI::Ads() {}
void ResultUI::Reward() {}
void ResultUI::GetMoneyAnimation() {}
engine::Routine ResultUI::IncreaseCoin() { co_return; }

}  // namespace lt
