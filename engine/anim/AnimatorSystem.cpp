#include "engine/anim/AnimatorSystem.h"
namespace engine {
void AnimatorSystem::Advance(float, float) {}
}  // namespace engine
