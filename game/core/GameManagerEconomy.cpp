// The upgrade purchases and the supporters of GameManager.
#include "game/core/GameManager.h"

namespace lt {

void GameManager::LevelupPower() {}
void GameManager::LevelupMoney() {}
void GameManager::LevelupBounce() {}
void GameManager::BuyPower() {}
void GameManager::BuyMoney() {}
void GameManager::BuyBounce() {}
void GameManager::SetTuyuls(int) {}
void GameManager::SetTuyulBeginning() {}

}  // namespace lt
