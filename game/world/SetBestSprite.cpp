/*
 * Places the best-distance post and runs its celebration. SetPos moves the post and ends any
 * earlier celebration. During a game, Update keeps the extender level with the ball and, while
 * isConffeti is set, the confetti on it. The ball entering the trigger sets off the vibration,
 * cheer and confetti.
 */
#include "game/world/SetBestSprite.h"

#include "engine/physics/Collider.h"
#include "game/ball/Ball.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/core/VibrateController.h"

namespace lt {

void SetBestSprite::SetPos() {
    auto* gm = GameManager::Instance();
    const int best = gm ? gm->BestDistance() : 0;
    const float x = transform().position().x;
    if (best != 0) {
        getBest = best;
        // World z is half the distance in whole units: a best of 151 puts the post at z 75, while
        // the text still reads 151m.
        transform().SetPosition({x, -2.0f, static_cast<float>(best / 2)});
        bestText = "BEST\n" + std::to_string(best) + "m";
    } else {
        // No best yet: out of reach behind the thrower.
        transform().SetPosition({x, -2.0f, -999.0f});
    }
    links::EndCelebration();
}

void SetBestSprite::Update() {
    auto* gm = GameManager::Instance();
    if (!gm || !gm->isGameStarted()) return;
    Ball* b = links::TheBall();
    if (!b) return;
    const engine::Vector3 ballPos = b->transform().position();
    const engine::Vector3 post = transform().position();
    if (auto* e = extender.get()) e->transform().SetPosition({post.x, ballPos.y, post.z});
    if (isConffeti)
        if (auto* c = confetti.get()) c->transform().SetPosition(ballPos);
}

void SetBestSprite::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Ball")) return;
    auto* gm = GameManager::Instance();
    if (gm)
        if (auto* vib = gm->vibHandler.get()) vib->DoVibrate(2);
    if (auto* audio = AudioManager::Instance()) audio->PlayWohooSound();
    if (auto* c = confetti.get()) c->SetActive(true);
    StartCoroutine(Confetti());
}

engine::Routine SetBestSprite::Confetti() {
    isConffeti = true;
    co_await engine::WaitForSeconds(3.0f);
    // Ends only the following; the confetti object stays active where it last was.
    isConffeti = false;
}

}  // namespace lt
