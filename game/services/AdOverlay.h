#pragma once
// What the player sees of the ads: a banner strip at the bottom, and a full-screen card for an
// interstitial (with a close control) or a rewarded video (with its countdown; closing early
// forgoes the reward). It mirrors the ad network's screen each frame, above every other panel.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace lt {

class AdsManager;

class AdOverlay : public engine::Behaviour {
  public:
    engine::Ref<AdsManager> ads;
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::GameObject> card;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Button> close;

    void Awake() override;
    void LateUpdate() override;

    // The overlay's own canvas, drawn in front of the game's.
    static engine::GameObject* Build(engine::World& world, AdsManager* ads);
};

}  // namespace lt
