/*
 * Every method here has an empty body, and the Confetti coroutine ends without waiting.
 */
#include "game/hud/SetBestSprite.h"

namespace lt {

void SetBestSprite::SetPos() {}
void SetBestSprite::Update() {}
void SetBestSprite::OnTriggerEnter(engine::Collider&) {}
engine::Routine SetBestSprite::Confetti() {
    co_return;
}

}  // namespace lt
