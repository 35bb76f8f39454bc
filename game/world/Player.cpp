/*
 * Plays the thrower's poses, releases the ball and brings in the crowd. The release hangs on an
 * animation event: the "ThrowBall" message reaches AnimationPlayer, which activates the ball and
 * calls its BallThrow. Supporters either pop in one at a time through GrowIn or stand at once
 * through ShowFirst.
 */
#include "game/world/Player.h"

#include "engine/anim/Tween.h"
#include "game/ball/Ball.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/world/AnimationObjectManager.h"

namespace lt {

namespace {
// A missing animator makes the pose a no-op, so the upgrade methods still play their sounds.
void PlayState(const engine::Ref<engine::Animator>& anim, const char* state) {
    if (auto* a = anim.get()) a->Play(state);
}

constexpr float kGrowthTime = 1.5f;
const engine::Vector3 kSupporterSize{10, 10, 10};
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

// A coroutine: the pass starts at once and the transition follows 0.3 s later. That is scaled
// time, so slow motion stretches the wait.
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
    // Comes before the ball is looked up, so the throw is heard even without one; with no game
    // state it counts as not perfect.
    if (auto* audio = AudioManager::Instance()) audio->PlayThrowSound(gm && gm->isPerfect());
    Ball* ball = links::TheBall();
    if (!ball) return;
    ball->SetActive(true);
    ball->BallThrow();
}

// The pop-in of the crowd: the two-stage grow of the effects (overshoot, then settle, each
// stage kGrowthTime); a supporter without parts grows itself the same way.
bool Supporter::GrowIn(size_t index) {
    engine::GameObject* go = index < supporter.size() ? supporter[index].get() : nullptr;
    if (!go) return false;
    go->SetActive(true);
    // Growth animates the direct children, so a supporter with no active child would show no
    // pop-in and has to be scaled itself.
    bool hasParts = false;
    for (int i = 0; i < go->transform().childCount(); ++i)
        hasParts = hasParts || go->transform().GetChild(i)->gameObject().activeSelf();
    if (hasParts) {
        AnimationObjectManager::Growth(go->transform(), kSupporterSize, kGrowthTime);
        return true;
    }
    // 10 + 0.15 gives 10.15 on each axis: the scale runs from 0 to 10.15 in 1.5 s, then back to 10
    // in another 1.5 s.
    const engine::Vector3 overshoot = kSupporterSize + engine::Vector3(AnimationObjectManager::OVERSHOOT);
    go->transform().SetLocalScale({0, 0, 0});
    // The callback holds a Ref, not the raw pointer, so a supporter destroyed during the first
    // stage is skipped.
    engine::Tween::Scale(go, overshoot, kGrowthTime)
        .SetOnComplete([ref = engine::Ref<engine::GameObject>(go)] {
            if (engine::GameObject* g = ref.get()) engine::Tween::Scale(g, kSupporterSize, kGrowthTime);
        });
    return true;
}

// A count beyond the list is cut to its size, and supporters past the count are left as they are,
// not hidden.
void Supporter::ShowFirst(size_t count) {
    for (size_t i = 0; i < count && i < supporter.size(); ++i)
        if (engine::GameObject* go = supporter[i].get()) go->SetActive(true);
}

}  // namespace lt
