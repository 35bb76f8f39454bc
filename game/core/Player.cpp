/*
 * Gives the animation and particle hooks empty bodies, so calling them has no effect; Throw is a
 * coroutine that finishes without waiting.
 */
#include "game/core/Player.h"

namespace lt {

void Player::TransitionAnimation() {}
void Player::ThrowAnimation() {}
void Player::IdleAnimation() {}
void Player::PlayStrong() {}
void Player::PlayBounce() {}
void Player::PlayMoney() {}
void Player::StartParticle() {}
void Player::StopParticle() {}
engine::Routine Player::Throw() { co_return; }

void AnimationPlayer::Awake() {}
void AnimationPlayer::AnimThrow() {}
void AnimationPlayer::ThrowBall() {}

}  // namespace lt
