/*
 * Copies the target's position each frame while isSkyObject is set.
 */
#include "game/ball/FollowBall.h"

namespace lt {

void FollowBall::Update() {
    auto* t = target.get();
    if (!isSkyObject || !t) return;
    transform().SetPosition(t->transform().position());
}

}  // namespace lt
