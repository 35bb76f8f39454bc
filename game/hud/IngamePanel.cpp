#include "game/hud/IngamePanel.h"

#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/content/Sprites.h"
#include "game/content/UiAnimationProperties.h"
#include "game/hud/InGameUI.h"
#include "game/hud/PowerBarSweep.h"
#include "game/world/InGameAnimationScript.h"

namespace lt {

namespace UI = engine::UI;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr float kSlide = 0.25f;  // menu buttons slide in or out
constexpr auto kLeft = engine::Text::Alignment::MiddleLeft;

// The menu buttons: name, anchor, on-screen position; they slide out sideways.
struct MenuButton {
    const char* name;
    const char* icon;
    Vector2 anchor;
    Vector2 position;
    float offX;  // x off screen
};
const MenuButton kMenu[] = {
    {"settings", sprite::SETTINGS, {1, 1}, {-90, -90}, 160},
    {"reward", sprite::REWARD, {1, 1}, {-90, -240}, 160},
    {"shop", sprite::SHOP, {1, 1}, {-90, -390}, 160},
    {"achievementButton", sprite::ACHIEVEMENTS, {0, 1}, {90, -330}, -160},
    {"leaderboardButton", sprite::LEADERBOARD, {0, 1}, {90, -480}, -160},
    {"photoButton", sprite::PHOTO, {0, 1}, {90, -630}, -160},
};

// Taps on decoration fall through to the throw area behind.
void NoRaycast(GameObject* go) {
    if (!go) return;
    for (auto* g : go->GetComponentsInChildren<engine::Graphic>(true))
        g->raycastTarget = false;
}

engine::Text* TextOf(GameObject* go) {
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

// HUD labels sit over the moving 3D scene: bold, with a dark rim and a drop shadow.
engine::Text* Readable(engine::Text* t, float rim = 3) {
    if (!t) return t;
    t->fontStyle = engine::Text::FontStyle::Bold;
    t->outline = engine::Text::Outline{Color(0.02f, 0.05f, 0.15f, 0.6f), rim};
    t->shadow = engine::Text::Shadow{Color(0, 0, 0, 0.35f), {0, -rim - 2}};
    return t;
}

// Shrinks a long number to its box rather than letting it run out.
engine::Text* Fitting(engine::Text* t) {
    if (!t) return t;
    t->bestFit = true;
    t->maxSize = t->fontSize;
    t->minSize = std::max(12, t->fontSize / 3);
    t->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    return t;
}

engine::Image* SpriteOn(GameObject* go, const char* sprite, Color color = Color::White(),
                        bool sliced = false) {
    auto* img = go ? go->GetComponent<engine::Image>() : nullptr;
    if (!img) return img;
    img->sprite = sprite;
    img->color = color;
    img->type = sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    return img;
}

// A slider drawn as a framed bar with a glossy fill.
void FramedBar(GameObject* slider, Color fill) {
    if (!slider) return;
    SpriteOn(slider->Find("Background"), sprite::BAR_FRAME, Color::White(), true);
    SpriteOn(slider->Find("Fill"), sprite::BAR_FILL, fill, true);
}

// Menu buttons from where they are to where they go, over the slide time.
void SlideButtons(engine::AnimationClip& clip, bool toScreen) {
    for (const auto& m : kMenu) {
        const float on = m.position.x, off = m.offX;
        clip.Float(m.name, "anchoredPosition.x", {{0, toScreen ? off : on}, {kSlide, toScreen ? on : off}});
    }
}

// Shows or hides a child of the panel once, when the clip passes the event: a flag keyed as a
// curve would be rewritten every frame the state holds, undoing what the reset sets after it.
void SetChild(engine::AnimationClip& clip, const char* child, bool on) {
    engine::MessageArg arg;
    arg.s = child;
    arg.i = on ? 1 : 0;
    clip.Event(0, InGameUI::SET_CHILD_ACTIVE, arg);
}

std::shared_ptr<const engine::AnimatorController> HudController() {
    static const std::shared_ptr<const engine::AnimatorController> ctl = [] {
        PowerBarSweep::RegisterProperties();
        // Back to the main screen: buttons in, power bar up, flight widgets away.
        engine::AnimationClip empty("Empty", kSlide);
        SlideButtons(empty, true);
        SetChild(empty, "parentPowerBar", true);
        SetChild(empty, "altitudeBar", false);
        SetChild(empty, "heightDist", false);
        SetChild(empty, "motivationalText", false);
        SetChild(empty, "levelUpAnim", false);
        // The lower best line is the flight's: on the main screen the upgrade row stands there.
        SetChild(empty, "bestText2", false);
        SetChild(empty, "curDist", false);
        // The tap: buttons out, the frozen bar stays to show what was hit.
        engine::AnimationClip hide("HideButtons", kSlide);
        SlideButtons(hide, false);
        // The distance counts from the tap on: before it, it would only say "0m".
        SetChild(hide, "curDist", true);
        SetChild(hide, "motivationalText", false);
        SetChild(hide, "levelUpAnim", false);
        // The release: the power bar gives way to the altitude bar.
        engine::AnimationClip barSwitch("BarSwitch", kSlide);
        for (const auto& m : kMenu)
            barSwitch.Float(m.name, "anchoredPosition.x", {{0, m.offX}});
        SetChild(barSwitch, "parentPowerBar", false);
        SetChild(barSwitch, "altitudeBar", true);
        SetChild(barSwitch, "heightDist", true);
        SetChild(barSwitch, "bestText2", true);
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Empty", std::move(empty))
            .AddState("HideButtons", std::move(hide))
            .AddState("BarSwitch", std::move(barSwitch))
            .SetDefault("Empty");
        return c;
    }();
    return ctl;
}

std::shared_ptr<const engine::AnimatorController> HitCoinController() {
    static const std::shared_ptr<const engine::AnimatorController> ctl = [] {
        RegisterUiAnimationProperties();
        constexpr float kLength = 1.1f;
        engine::AnimationClip pop(InGameUI::HIT_COIN_STATE, kLength);
        pop.Scale("",
                  {{0, engine::Vector3(0.4f)}, {0.12f, engine::Vector3(1.15f)}, {0.25f, engine::Vector3(1)}});
        pop.Float("", "anchoredPosition.y", {{0, 40}, {kLength, 140}});
        pop.Float("", kCanvasGroupAlpha, {{0, 1}, {0.7f, 1}, {kLength, 0}});
        pop.Event(0, "CoinSet").Event(kLength, "End");
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState(InGameUI::HIT_COIN_STATE, std::move(pop)).SetDefault(InGameUI::HIT_COIN_STATE);
        return c;
    }();
    return ctl;
}

// A round button with its icon; the label stays, empty, for code that looks for it.
GameObject* MenuIconButton(GameObject* root, const MenuButton& m) {
    GameObject* b =
        UI::CreateButton(root, m.name, "", UI::At(m.anchor, m.position, {136, 136}), sprite::BUTTON_ROUND);
    b->GetComponent<engine::Image>()->color = Color(0.93f, 0.97f, 1);
    GameObject* icon = UI::CreateImage(b, "icon", UI::Stretch(24, 28, 24, 20), m.icon);
    auto* img = icon->GetComponent<engine::Image>();
    img->raycastTarget = false;
    img->preserveAspect = true;
    return b;
}

// ---- the sections of the panel, in drawing order ----

// Behind everything: a tap anywhere that is not a button throws.
void ThrowArea(GameObject* root, InGameUI* hud) {
    GameObject* throwArea = UI::CreateButton(root, "throw", "", UI::Stretch());
    throwArea->GetComponent<engine::Image>()->color = Color::Clear();
    hud->throwButton = throwArea->GetComponent<engine::Button>();
    hud->throwButton->pressedScale = 1.0f;
}

// Top bar: coins, gems, level, best.
void Header(GameObject* root, InGameUI* hud) {
    GameObject* header =
        UI::CreateImage(root, "header", UI::At({0.5f, 1}, {0, -140}, {1080, 280}), sprite::HEADER);
    NoRaycast(header);
    hud->header = header;
    // The counters: a dark pill each, the coin or gem on its left end.
    const Color pill(0.02f, 0.06f, 0.2f, 0.55f);
    NoRaycast(UI::CreateImage(root, "coinPill", UI::At({0, 1}, {60, -72}, {330, 80}, {0, 0.5f}), sprite::PILL,
                              pill));
    SpriteOn(root->Find("coinPill"), sprite::PILL, pill, true);
    NoRaycast(UI::CreateImage(root, "gemPill", UI::At({0, 1}, {60, -166}, {260, 68}, {0, 0.5f}), sprite::PILL,
                              pill));
    SpriteOn(root->Find("gemPill"), sprite::PILL, pill, true);
    GameObject* coinObj =
        UI::CreateImage(root, "coinObj", UI::At({0, 1}, {70, -72}, {100, 100}), sprite::COIN);
    NoRaycast(coinObj);
    hud->coinObj = coinObj;
    NoRaycast(UI::CreateImage(root, "gemIcon", UI::At({0, 1}, {70, -166}, {84, 84}), sprite::GEM));
    hud->coinText = Readable(Fitting(TextOf(
        UI::CreateText(root, "coinText", "0", UI::At({0, 1}, {130, -72}, {240, 76}, {0, 0.5f}), 56, kLeft))));
    hud->gemText = Readable(
        Fitting(TextOf(UI::CreateText(root, "gemText", "0", UI::At({0, 1}, {124, -166}, {186, 64}, {0, 0.5f}),
                                      46, kLeft, Color(0.7f, 0.95f, 1)))));
    hud->levelText = Readable(Fitting(TextOf(UI::CreateText(root, "levelText", "Level 1",
                                                            UI::At({0.5f, 1}, {0, -62}, {300, 84}), 60))),
                              4);
    hud->bestText = Readable(Fitting(
        TextOf(UI::CreateText(root, "bestText", "Best: 0m", UI::At({0.5f, 1}, {0, -145}, {420, 60}), 40))));
}

// The flight's distance labels: the lower best line (from the release on) and the distance
// flown (from the tap on).
void DistanceLabels(GameObject* root, InGameUI* hud) {
    hud->bestText2 = Readable(Fitting(
        TextOf(UI::CreateText(root, "bestText2", "Best: 0m", UI::At({0.5f, 0}, {0, 200}, {600, 70}), 44))));
    hud->bestText2->gameObject().SetActive(false);
    hud->curDist = Readable(
        Fitting(TextOf(UI::CreateText(root, "curDist", "0m", UI::At({0.5f, 1}, {0, -375}, {640, 120}), 110))),
        5);
    hud->curDist->gameObject().SetActive(false);
}

// Level progress: the handle is the distance box; the best box sits along the bar.
void LevelProgress(GameObject* root, InGameUI* hud) {
    GameObject* progress = UI::CreateSlider(root, "progressBar", UI::At({0.5f, 1}, {0, -235}, {620, 34}));
    FramedBar(progress, Color(0.3f, 0.85f, 0.35f));
    auto* progressBar = progress->GetComponent<engine::Slider>();
    progressBar->interactable = false;
    if (auto* handle = progress->Find("Handle")) {
        handle->SetName("distanceBox");
        SpriteOn(handle, sprite::DISTANCE_MARKER);
        if (auto* rt = handle->GetComponent<engine::RectTransform>()) {
            rt->SetOffsetMin({-18, -14});
            rt->SetOffsetMax({18, 14});
        }
        hud->distanceBox = handle;
    }
    GameObject* bestBox =
        UI::CreateImage(progress, "bestBox", UI::At({0, 0.5f}, {0, 0}, {36, 58}), sprite::BEST_MARKER);
    hud->bestBox = bestBox;
    hud->bestDist = Readable(Fitting(
        TextOf(UI::CreateText(bestBox, "bestDist", "0m", UI::At({0.5f, 0}, {0, -30}, {200, 44}), 32))));
    // The level goal sits over the bar's far end, clear of the menu buttons on the right.
    hud->maxDist = Readable(Fitting(
        TextOf(UI::CreateText(progress, "maxDist", "0m", UI::At({1, 0.5f}, {-10, 46}, {180, 46}), 34))));
    NoRaycast(progress);
    hud->progressBar = progressBar;
}

// The power bar, vertical, with the perfect zone marked at its top.
void PowerBar(GameObject* root, InGameUI* hud) {
    GameObject* parentPowerBar =
        UI::CreateObject(root, "parentPowerBar", UI::At({0, 0.5f}, {110, -150}, {100, 800}));
    hud->parentPowerBar = parentPowerBar;
    GameObject* power = UI::CreateSlider(parentPowerBar, "powerBar", UI::Stretch());
    auto* powerBar = power->GetComponent<engine::Slider>();
    powerBar->direction = engine::Slider::Direction::BottomToTop;
    powerBar->interactable = false;
    powerBar->UpdateVisuals();
    FramedBar(power, Color(1, 0.5f, 0.08f));
    if (auto* handle = power->Find("Handle")) {
        // A white bar reaching past the frame marks where the sweep is.
        SpriteOn(handle, sprite::PILL, Color::White(), true);
        auto* rt = handle->GetComponent<engine::RectTransform>();
        rt->SetOffsetMin({-14, -12});
        rt->SetOffsetMax({14, 12});
    }
    GameObject* zone = UI::CreateImage(power, "perfectZone",
                                       UI::Span({0, InGameUI::PERFECT_THRESHOLD}, {1, 1}, {8, 0}, {-8, -8}),
                                       sprite::BAR_FILL, Color(1, 0.9f, 0.2f, 0.75f));
    SpriteOn(zone, sprite::BAR_FILL, Color(1, 0.9f, 0.2f, 0.75f), true);
    NoRaycast(parentPowerBar);
    power->AddComponent<PowerBarSweep>();
    auto* sweep = power->AddComponent<engine::Animator>();
    sweep->SetController(PowerBarSweep::Controller());
    hud->powerBar = powerBar;
    hud->sliderAnim = sweep;
}

// Flight: altitude bar and height, shown at release.
void FlightGauges(GameObject* root, InGameUI* hud) {
    GameObject* altitude = UI::CreateSlider(root, "altitudeBar", UI::At({1, 0.5f}, {-100, -150}, {56, 700}));
    FramedBar(altitude, Color(0.35f, 0.75f, 1));
    SpriteOn(altitude->Find("Handle"), sprite::TOGGLE_KNOB);
    auto* altitudeBar = altitude->GetComponent<engine::Slider>();
    altitudeBar->direction = engine::Slider::Direction::BottomToTop;
    altitudeBar->interactable = false;
    altitudeBar->UpdateVisuals();
    NoRaycast(altitude);
    altitude->SetActive(false);
    hud->altitudeBar = altitudeBar;
    GameObject* height =
        UI::CreateText(root, "heightDist", "0m", UI::At({1, 0.5f}, {-100, 250}, {200, 60}), 40);
    height->SetActive(false);
    hud->heightDist = Readable(Fitting(TextOf(height)));
}

// The captions over the flight: the cheer and the level-up.
void Captions(GameObject* root, InGameUI* hud) {
    GameObject* motivation =
        UI::CreateText(root, "motivationalText", "", UI::At({0.5f, 0.7f}, {0, 0}, {960, 150}), 80);
    motivation->SetActive(false);
    hud->motivationalText = Readable(Fitting(TextOf(motivation)), 5);
    GameObject* levelUp =
        UI::CreateText(root, "levelUpAnim", "LEVEL UP!", UI::At({0.5f, 0.55f}, {0, 0}, {800, 140}), 90,
                       engine::Text::Alignment::MiddleCenter, Color(1, 0.9f, 0.2f));
    levelUp->SetActive(false);
    Readable(TextOf(levelUp), 5);
    hud->levelUpAnim = levelUp;
}

// The coins a smash paid: a coin and its amount rise from the screen's middle and fade.
void HitCoin(GameObject* root, InGameUI* hud) {
    GameObject* hitCoin = UI::CreateObject(root, "hitCoin", UI::At({0.5f, 0.4f}, {0, 40}, {420, 110}));
    UI::CreateImage(hitCoin, "coin", UI::At({0, 0.5f}, {55, 0}, {100, 100}), sprite::COIN);
    Readable(
        Fitting(TextOf(UI::CreateText(hitCoin, "amount", "750", UI::Span({0, 0}, {1, 1}, {115, 0}, {0, 0}),
                                      80, kLeft, Color(1, 0.88f, 0.25f)))),
        5);
    NoRaycast(hitCoin);
    hitCoin->AddComponent<engine::CanvasGroup>();
    hitCoin->AddComponent<InGameAnimationScript>();
    hitCoin->AddComponent<engine::Animator>()->SetController(HitCoinController());
    hitCoin->SetActive(false);
    hud->hitCoin = hitCoin;
}

// A new player's first minute: what to do, over the open ground in front of the thrower.
void ThrowHint(GameObject* root, InGameUI* hud) {
    GameObject* hint = UI::CreateObject(root, "throwHint", UI::At({0.5f, 0.5f}, {0, 0}, {720, 200}));
    Readable(TextOf(UI::CreateText(hint, "tap", "TAP TO THROW", UI::At({0.5f, 1}, {0, -55}, {720, 110}), 76,
                                   engine::Text::Alignment::MiddleCenter, Color(1, 0.92f, 0.3f))),
             5)
        ->fontStyle = engine::Text::FontStyle::Bold;
    GameObject* key =
        UI::CreateText(hint, "key", "or press Space", UI::At({0.5f, 0}, {0, 35}, {600, 70}), 48);
    Readable(TextOf(key), 4);
    key->SetActive(false);
    hint->SetActive(false);
    hud->throwHint = hint;
    hud->throwHintKey = key;
}

// Menu buttons; the tutorial dimmer goes between the locked ones and the shop it points at.
void MenuButtons(GameObject* root, InGameUI* hud) {
    std::vector<GameObject*> buttons;
    for (const auto& m : kMenu) {
        if (std::string(m.name) == "shop") continue;
        buttons.push_back(MenuIconButton(root, m));
    }
    GameObject* dimmer = UI::CreateImage(root, "dimmerTutorial", UI::Stretch(), "", Color(0, 0, 0, 0.6f));
    dimmer->SetActive(false);
    hud->dimmerTutorial = dimmer->GetComponent<engine::Image>();
    GameObject* caption = UI::CreateText(root, "text_Clickbutton", "Tap the shop!",
                                         UI::At({0.5f, 0.6f}, {0, 0}, {900, 120}), 64);
    caption->SetActive(false);
    hud->text_Clickbutton = Readable(TextOf(caption), 4);
    const MenuButton& shopDef = kMenu[2];
    GameObject* shop = MenuIconButton(root, shopDef);

    auto button = [](GameObject* g) { return g->GetComponent<engine::Button>(); };
    hud->settings = button(root->Find("settings"));
    hud->reward = button(root->Find("reward"));
    hud->shop = button(shop);
    hud->achievementButton = button(root->Find("achievementButton"));
    hud->leaderboardButton = button(root->Find("leaderboardButton"));
    hud->photoButton = button(root->Find("photoButton"));
    hud->allButton = {hud->settings, hud->reward, hud->achievementButton, hud->leaderboardButton,
                      hud->photoButton};

    // Notification dots ride on their buttons.
    auto dot = [](GameObject* onButton, const char* name) {
        GameObject* d =
            UI::CreateImage(onButton, name, UI::At({1, 1}, {-16, -16}, {54, 54}), sprite::NOTIFICATION);
        NoRaycast(d);
        d->SetActive(false);
        return d;
    };
    hud->rewardNotif = dot(root->Find("reward"), "rewardNotif");
    hud->shopNotif = dot(shop, "shopNotif");
}

}  // namespace

GameObject* BuildIngamePanel(engine::World& world, engine::Transform* parent) {
    PowerBarSweep::RegisterProperties();
    sprite::RegisterGameSprites();
    world.BeginBuild();
    GameObject* root = nullptr;
    if (parent) {
        root = UI::CreateObject(&parent->gameObject(), "Ingame", UI::Stretch());
    } else {
        root = UI::CreateCanvas(world, "Ingame");
    }
    auto* hud = root->AddComponent<InGameUI>();
    // In drawing order, back to front.
    ThrowArea(root, hud);
    Header(root, hud);
    DistanceLabels(root, hud);
    LevelProgress(root, hud);
    PowerBar(root, hud);
    FlightGauges(root, hud);
    Captions(root, hud);
    HitCoin(root, hud);
    ThrowHint(root, hud);
    MenuButtons(root, hud);
    auto* anim = root->AddComponent<engine::Animator>();
    anim->SetController(HudController());
    hud->anim = anim;
    world.EndBuild();
    return root;
}

void RegisterIngamePanel(engine::ResourceCatalogue& catalogue) {
    PowerBarSweep::RegisterProperties();
    for (const char* path : {"Prefabs/UI/Ingame", "Prefabs/UI/Snow/Ingame"})
        catalogue.RegisterPrefab(
            path, [](engine::World& w, engine::Transform* parent) { return BuildIngamePanel(w, parent); });
}

}  // namespace lt
