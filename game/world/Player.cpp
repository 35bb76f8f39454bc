#include "game/world/Player.h"

#include "game/ball/Ball.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"

namespace lt {

namespace {
void PlayState(const engine::Ref<engine::Animator>& anim, const char* state) {
    if (auto* a = anim.get()) a->Play(state);
}
}  // namespace

void Player::TransitionAnimation() {
    PlayState(anim, "Dravin_Main|Transition");
}
void Player::ThrowAnimation() {
    PlayState(anim, "Dravin_Main|Pass");
}
void Player::IdleAnimation() {
    PlayState(anim, "Dravin_Main|Idle");
}

void Player::PlayStrong() {
    PlayState(anim, "Strong");
    if (auto* a = AudioManager::Instance()) a->PlayPowerUpgradeSound();
}

void Player::PlayBounce() {
    PlayState(anim, "Bounce");
    if (auto* a = AudioManager::Instance()) a->PlayBounceUpgradeSound();
}

void Player::PlayMoney() {
    PlayState(anim, "Money");
    if (auto* a = AudioManager::Instance()) a->PlayMoneyMultiplyUpgradeSound();
}

void Player::StartParticle() {
    if (auto* p = particle.get()) p->SetActive(true);
}

void Player::StopParticle() {
    if (auto* p = particle.get()) p->SetActive(false);
}

engine::Routine Player::Throw() {
    ThrowAnimation();
    co_await engine::WaitForSeconds(0.3f);
    TransitionAnimation();
}

void AnimationPlayer::Awake() {
    RegisterMessage("AnimThrow", [this](const engine::MessageArg&) { AnimThrow(); });
    RegisterMessage("ThrowBall", [this](const engine::MessageArg&) { ThrowBall(); });
}

void AnimationPlayer::AnimThrow() {
    if (auto* p = gameObject().GetComponentInParent<Player>()) p->ThrowAnimation();
}

void AnimationPlayer::ThrowBall() {
    auto* gm = GameManager::Instance();
    if (auto* audio = AudioManager::Instance()) audio->PlayThrowSound(gm && gm->isPerfect());
    Ball* ball = links::TheBall();
    if (!ball) return;
    ball->SetActive(true);
    ball->BallThrow();
}

}  // namespace lt
