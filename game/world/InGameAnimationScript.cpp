/*
 * Answers the pop-up's animation events by message name: CoinSet fills in the amount, End hides
 * the whole object.
 */
#include "game/world/InGameAnimationScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Economy.h"
#include "game/core/GameManager.h"

namespace lt {

void InGameAnimationScript::Awake() {
    RegisterMessage("CoinSet", [this](const engine::MessageArg&) { CoinSet(); });
    RegisterMessage("End", [this](const engine::MessageArg&) { End(); });
}

void InGameAnimationScript::CoinSet() {
    auto* gm = GameManager::Instance();
    auto* label = gameObject().GetComponentInChildren<engine::Text>(true);
    if (!gm || !label) return;
    // Worked out from the current multiplier, not from the coins just paid: a multMoney of 1.5
    // shows 1125.
    label->text = std::to_string(economy::HitRewardShown(gm->multMoney()));
}

void InGameAnimationScript::End() {
    gameObject().SetActive(false);
}

}  // namespace lt
