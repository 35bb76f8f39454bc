#include "game/ui/UIManager.h"

namespace lt {

const char* UIManager::StateName(STATES s) {
    switch (s) {
        case STATES::MAIN: return "MAIN";
        case STATES::RESULT: return "RESULT";
        case STATES::LEVELUP: return "LEVELUP";
        case STATES::LEAVE: return "LEAVE";
        case STATES::SHOP: return "SHOP";
        case STATES::REWARDPOPUP: return "REWARDPOPUP";
        case STATES::SETTINGS: return "SETTINGS";
        case STATES::BONUSREWARD: return "BONUSREWARD";
        case STATES::RATEUS: return "RATEUS";
        case STATES::PHOTOMODE: return "PHOTOMODE";
    }
    return "?";
}

void UIManager::Update() {}
void UIManager::OnApplicationPause(bool) {}
void UIManager::Init() {}
void UIManager::StateUpdate(STATES s) { curState = s; }
void UIManager::PauseGame(bool) {}
bool UIManager::isGameplay() { return false; }
void UIManager::SetAudio() {}
void UIManager::RefreshRewarded(bool) {}
void UIManager::ShowRateUs() {}
void UIManager::RequestNotification() {}
void UIManager::ResetQuestCount() {}
void UIManager::SetBonusReward(bool, int) {}
void UIManager::BonusRewardExecute() {}
void UIManager::CheckDevice() {}
engine::Routine UIManager::Loading() { co_return; }
engine::Routine UIManager::_RefreshRewarded(bool) { co_return; }

void FadeUI::FadeOut() {}
void FadeUI::SetFalse() {}
void LoadingUI::OnEnable() {}
engine::Routine LoadingUI::Cycle() { co_return; }

}  // namespace lt
