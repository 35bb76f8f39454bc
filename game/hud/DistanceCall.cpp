/*
 * Each time the marker is enabled it takes its place above the ball, drops in 0.2 seconds, waits
 * 1.15 more and then calls the result. The manager's bouncing flag ties the steps together:
 * CallResultNow clears it, so a direct call that comes before the delayed one leaves the later one
 * nothing to do.
 */
#include "game/hud/DistanceCall.h"

#include <string>

#include "engine/anim/Tween.h"
#include "game/ball/Ball.h"
#include "game/core/Analytics.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/hud/InGameUI.h"

namespace lt {

using engine::Vector3;

void DistanceCall::OnEnable() {
    auto* gm = GameManager::Instance();
    Ball* b = links::TheBall();
    if (b) transform().SetPosition(b->transform().position() + Vector3(0, 10, 0.1f));
    label = std::to_string(gm ? gm->distance() : 0) + "m";
    if (auto* textObj = distanceText.get())
        if (auto* text = textObj->GetComponent<engine::Text>()) text->text = label;
    // Drop onto the ball, then hold the marker for a moment before the result.
    const Vector3 to = transform().position() + Vector3(0, -9.5f, 0.1f);
    // The tween may finish after the marker is gone, so its callback goes through a Ref instead of
    // a bare this.
    engine::Ref<DistanceCall> self = this;
    engine::Tween::Move(&gameObject(), to, 0.2f).SetOnComplete([self] {
        if (auto* d = self.get()) d->StartCoroutine(d->CallResult());
    });
}

engine::Routine DistanceCall::CallResult() {
    co_await engine::WaitForSeconds(1.15f);
    CallResultNow();
}

void DistanceCall::CallResultNow() {
    auto* gm = GameManager::Instance();
    if (gm && !gm->isBouncing()) return;  // this throw's result was called already
    ++resultCalls;
    if (gm) gm->SetIsBouncing(false);
    InGameUI* hud = links::Hud();
    links::ShowResultScreen(hud && hud->levelUpInGame);
    const int level = gm ? gm->LevelPlayer() : 1;
    analytics::ProgressionComplete(level);
    analytics::SocialEvent("Complete Game", "Level Player", std::to_string(level));
}

}  // namespace lt
