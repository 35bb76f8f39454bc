// The day-night colour moods of GameManager.
#include "game/core/GameManager.h"

namespace lt {

void GameManager::WeatherCounter() {}
void GameManager::SetWeather(int) {}
void GameManager::TweeningColor(int, int) {}
engine::Routine GameManager::_LerpColor(int, int) { co_return; }
void GameManager::PlayMorning() {}
void GameManager::PlayAfternoon() {}
void GameManager::PlayNoon() {}
void GameManager::PlayNothing() {}

}  // namespace lt
