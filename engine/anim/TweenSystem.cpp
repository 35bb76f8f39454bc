#include "engine/anim/TweenSystem.h"
namespace engine {
void TweenSystem::Advance(float, float) {}
void TweenSystem::CancelAll() {}
}  // namespace engine
