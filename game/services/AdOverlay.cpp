#include "game/services/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "game/services/AdsManager.h"
#include "platform/AdNetwork.h"

namespace lt {

using engine::Color;
using engine::GameObject;

void AdOverlay::Awake() {
    if (auto* b = close.get())
        b->onClick.AddListener([this] {
            if (AdsManager* a = ads.get(); a && a->network) a->network->CloseFullScreen();
        });
}

void AdOverlay::LateUpdate() {
    AdsManager* a = ads.get();
    platform::AdNetwork* net = a ? a->network.get() : nullptr;
    const bool bannerOn = net && net->bannerVisible();
    const auto full = net ? net->fullScreen() : std::nullopt;
    if (auto* b = banner.get(); b && b->activeSelf() != bannerOn) b->SetActive(bannerOn);
    if (auto* c = card.get(); c && c->activeSelf() != full.has_value()) c->SetActive(full.has_value());
    if (!full) return;
    const bool rewarded = full->format == platform::AdFormat::Rewarded;
    if (auto* t = title.get()) t->text = rewarded ? "Rewarded video" : "Advertisement";
    if (auto* t = countdown.get()) {
        const int seconds = static_cast<int>(std::ceil(std::max(0.0, full->remainingSeconds)));
        t->text = rewarded ? (seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned!")
                           : std::string();
    }
}

GameObject* AdOverlay::Build(engine::World& world, AdsManager* adsManager) {
    namespace UI = engine::UI;
    world.BeginBuild();
    GameObject* canvas = UI::CreateCanvas(world, "AdCanvas", 100);
    GameObject* banner = UI::CreatePanel(canvas, "banner", UI::Span({0, 0}, {1, 0}, {0, 0}, {0, 150}),
                                         Color(0.12f, 0.12f, 0.14f, 0.95f));
    UI::CreateText(banner, "bannerText", "Your ad here", UI::Stretch(), 44);
    GameObject* card = UI::CreatePanel(canvas, "card", UI::Stretch(), Color(0.05f, 0.06f, 0.10f, 0.97f));
    GameObject* title =
        UI::CreateText(card, "title", "Advertisement", UI::At({0.5f, 0.62f}, {0, 0}, {900, 160}), 84);
    GameObject* count = UI::CreateText(card, "countdown", "", UI::At({0.5f, 0.48f}, {0, 0}, {900, 120}), 64);
    GameObject* close = UI::CreateButton(card, "close", "X", UI::At({1, 1}, {-90, -90}, {130, 130}));
    banner->SetActive(false);
    card->SetActive(false);
    auto* overlay = canvas->AddComponent<AdOverlay>();
    overlay->ads = adsManager;
    overlay->banner = banner;
    overlay->card = card;
    overlay->title = title->GetComponent<engine::Text>();
    overlay->countdown = count->GetComponent<engine::Text>();
    overlay->close = close->GetComponent<engine::Button>();
    world.EndBuild();
    return canvas;
}

}  // namespace lt
