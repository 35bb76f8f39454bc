#pragma once
// The thrower at the start line: idles, winds up at the tap, passes the ball, poses for upgrades.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <vector>

namespace lt {

class Player : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> spawnPoint;     // the ball is placed here at release
    engine::Ref<engine::GameObject> particle;       // slow-motion effect
    engine::Ref<engine::GameObject> ballCollector;  // mount of the skin model in the hand
    engine::Ref<engine::GameObject> currentBall;    // skin model in the hand

    void TransitionAnimation();  // "Dravin_Main|Transition"
    void ThrowAnimation();       // "Dravin_Main|Pass"
    void IdleAnimation();        // "Dravin_Main|Idle"
    void PlayStrong();
    void PlayBounce();
    void PlayMoney();
    void StartParticle();
    void StopParticle();
    engine::Routine Throw();
};

// Targets of the thrower's animation events: "AnimThrow" and "ThrowBall".
class AnimationPlayer : public engine::Behaviour {
  public:
    void Awake() override;  // registers the two messages
    void AnimThrow();
    void ThrowBall();
};

// The crowd on the first tile, shown one by one as upgrades accumulate.
class Supporter : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> supporter;  // 90, hidden at first

    // Supporter `index` pops in (the two-stage grow); false when there is no such supporter.
    bool GrowIn(size_t index);
    // The first `count` supporters stand at once (a start-up with upgrades already bought).
    void ShowFirst(size_t count);
};

}  // namespace lt
