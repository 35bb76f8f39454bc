/*
 * Mirrors the ad network's current state on a canvas of its own. Build creates a hidden banner and
 * a hidden full-screen card, then hands their parts to an AdOverlay component on that canvas. From
 * then on LateUpdate polls the network through AdsManager and copies what it finds into those
 * objects, so the overlay keeps no ad state itself. The close button only asks the network to
 * close the ad; the card goes away once a later poll finds no full-screen ad.
 */
#include "game/services/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "game/content/Sprites.h"
#include "game/core/SceneLinks.h"
#include "game/services/AdsManager.h"
#include "platform/AdNetwork.h"

namespace lt {

using engine::Color;
using engine::GameObject;

// The close reference has to be set before this runs, since the handler is attached here once. The
// manager and its network are looked up at the moment of the click, so a click with either one
// missing does nothing.
void AdOverlay::Awake() {
    links::OnClick(
        close.get(),
        [this] {
            if (AdsManager* a = ads.get(); a && a->network) a->network->CloseFullScreen();
        },
        "ad overlay's close button");
}

void AdOverlay::LateUpdate() {
    AdsManager* a = ads.get();
    platform::AdNetwork* net = a ? a->network.get() : nullptr;
    const bool bannerOn = net && net->bannerVisible();
    const auto full = net ? net->fullScreen() : std::nullopt;
    // SetActive is called only when the state really changes, not every frame. Without a manager
    // or network both values read as "off", which hides the banner and the card.
    if (auto* b = banner.get(); b && b->activeSelf() != bannerOn) b->SetActive(bannerOn);
    if (auto* c = card.get(); c && c->activeSelf() != full.has_value()) c->SetActive(full.has_value());
    if (!full) return;
    const bool rewarded = full->format == platform::AdFormat::Rewarded;
    if (auto* t = title.get()) t->text = rewarded ? "Rewarded video" : "Advertisement";
    if (auto* t = countdown.get()) {
        // Rounding up keeps the countdown from reaching zero early: 4.2 shows as 5 and 0.3 as 1,
        // and the earned text appears only at zero or below. For an interstitial the text is
        // emptied, so no countdown from an earlier rewarded video stays on the card.
        const int seconds = static_cast<int>(std::ceil(std::max(0.0, full->remainingSeconds)));
        t->text = rewarded ? (seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned!")
                           : std::string();
    }
}

GameObject* AdOverlay::Build(engine::World& world, AdsManager* adsManager) {
    namespace UI = engine::UI;
    using engine::Image;
    using engine::Text;
    sprite::RegisterGameSprites();
    world.BeginBuild();
    GameObject* canvas = UI::CreateCanvas(world, "AdCanvas", 100);
    // Scaled as the game's own canvas, so the banner takes the room the HUD leaves it.
    canvas->GetComponent<engine::Canvas>()->scaleMode = engine::Canvas::ScaleMode::Expand;
    // The banner: a dark strip along the bottom with an "AD" badge.
    GameObject* banner = UI::CreatePanel(canvas, "banner", UI::Span({0, 0}, {1, 0}, {0, 0}, {0, 150}),
                                         Color(0.1f, 0.11f, 0.16f, 0.96f), sprite::PILL);
    banner->GetComponent<Image>()->type = Image::Type::Sliced;
    GameObject* badge = UI::CreateImage(banner, "badge", UI::At({0, 0.5f}, {40, 0}, {110, 64}, {0, 0.5f}),
                                        sprite::PILL, Color(1, 0.8f, 0.16f));
    badge->GetComponent<Image>()->type = Image::Type::Sliced;
    badge->GetComponent<Image>()->raycastTarget = false;
    UI::CreateText(badge, "badgeText", "AD", UI::Stretch(), 40, Text::Alignment::MiddleCenter,
                   Color(0.3f, 0.18f, 0.05f))
        ->GetComponent<Text>()
        ->fontStyle = Text::FontStyle::Bold;
    // The badge starts 40 from the left and is 110 wide, so it ends at 150; the inset of 170
    // leaves a gap of 20 before this text.
    UI::CreateText(banner, "bannerText", "Your ad here", UI::Stretch(170, 0, 40, 0), 44);
    // The full-screen ad: a dim sheet with the ad's card in the middle.
    GameObject* card = UI::CreatePanel(canvas, "card", UI::Stretch(), Color(0.03f, 0.04f, 0.08f, 0.97f));
    GameObject* frame = UI::CreateImage(card, "frame", UI::At({0.5f, 0.55f}, {0, 0}, {940, 620}),
                                        sprite::CARD, Color(0.16f, 0.2f, 0.34f));
    frame->GetComponent<Image>()->type = Image::Type::Sliced;
    frame->GetComponent<Image>()->raycastTarget = false;
    UI::CreateImage(card, "icon", UI::At({0.5f, 0.55f}, {0, 210}, {150, 150}), sprite::VIDEO)
        ->GetComponent<Image>()
        ->raycastTarget = false;
    GameObject* title =
        UI::CreateText(card, "title", "Advertisement", UI::At({0.5f, 0.55f}, {0, 40}, {860, 140}), 84);
    GameObject* count = UI::CreateText(card, "countdown", "", UI::At({0.5f, 0.55f}, {0, -130}, {860, 110}),
                                       64, Text::Alignment::MiddleCenter, Color(1, 0.85f, 0.3f));
    // Best fit may shrink a long text down to 24 but never enlarges it, because the maximum is the
    // size each label was created with: 84 for the title, 64 for the countdown.
    for (GameObject* label : {title, count}) {
        auto* t = label->GetComponent<Text>();
        t->fontStyle = Text::FontStyle::Bold;
        t->shadow = Text::Shadow{Color(0, 0, 0, 0.5f), {0, -5}};
        t->bestFit = true;
        t->maxSize = t->fontSize;
        t->minSize = 24;
    }
    GameObject* close =
        UI::CreateButton(card, "close", "", UI::At({1, 1}, {-90, -90}, {130, 130}), sprite::BUTTON_ROUND);
    close->GetComponent<Image>()->color = Color(0.85f, 0.87f, 0.92f);
    UI::CreateImage(close, "icon", UI::Stretch(30, 34, 30, 26), sprite::CLOSE, Color(0.2f, 0.22f, 0.3f))
        ->GetComponent<Image>()
        ->raycastTarget = false;
    banner->SetActive(false);
    card->SetActive(false);
    // The component sits on the canvas, not on the banner or the card, so hiding either of them
    // does not deactivate the object whose LateUpdate has to show it again.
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
