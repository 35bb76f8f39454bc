#include "game/hud/InGameUI.h"

namespace lt {

void InGameUI::Start() {}
void InGameUI::Update() {}
void InGameUI::Throw() {}
void InGameUI::Tap() {}
void InGameUI::GameStarted() {}
void InGameUI::SetMotivaltionalText() {}
engine::Routine InGameUI::WaitSlow() { co_return; }
void InGameUI::CoinText(int) {}
void InGameUI::GemText(int) {}
void InGameUI::LevelText(int) {}
void InGameUI::Settings() {}
void InGameUI::Reward() {}
void InGameUI::Shop() {}
void InGameUI::ShowPhotoMode() {}
void InGameUI::ShopNotif(bool) {}
void InGameUI::RewardNotif(const std::string&, bool, int, const std::string&, const std::string&) {}
void InGameUI::ShowTutorial() {}
void InGameUI::HideTutorial() {}
void InGameUI::CallDistance() {}
void InGameUI::GetMaxValue() {}
void InGameUI::GetMinValue() {}
void InGameUI::GetDifference() {}
void InGameUI::SetupStart() {}
void InGameUI::SetMaxDist() {}
void InGameUI::BestPosSet() {}
void InGameUI::BestPosition() {}
void InGameUI::BestUpdate() {}
void MainUI::Play() {}

}  // namespace lt
