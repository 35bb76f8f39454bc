/*
 * Builds the game's panels in code and connects their widgets to the components that drive them.
 * RegisterPanels turns each screen-table row with a builder into two prefabs, one per theme;
 * instantiating one makes the root and passes it to the builder with its colours. The builders
 * share the styling helpers and store the buttons, texts and images they create in fields of a
 * component on the root. Some widgets are fetched again by object name, so those names are part of
 * the wiring. The canvas and the loading panel do not go through the table and are built by direct
 * calls.
 */
#include "game/ui/panels/Panels.h"

// Index: [themes] the everyday and the Christmas colours; [roots] a panel's full-screen root and
// what it does with a press, its card; [styles] labels, buttons, icons, sliders, switches and the
// fade of a panel; [panels] one builder per row of the screen table (game/ui/Screens.h);
// [table] the registration of the table's panels under both themes; [canvas] the canvas and the
// loading panel made before the rest.

#include <array>
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "game/content/Sprites.h"
#include "game/content/UiAnimationProperties.h"
#include "game/hud/Upgraders.h"
#include "game/rewards/RewardsPanels.h"
#include "game/ui/LeaveUI.h"
#include "game/ui/LevelUpUI.h"
#include "game/ui/PauseUI.h"
#include "game/ui/PhotoMode.h"
#include "game/ui/ResultUI.h"
#include "game/ui/Screens.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/Tutorials.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIRateUs.h"
#include "game/ui/UISkin.h"
#include "game/ui/panels/SkinMenuPanel.h"

namespace lt {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::World;
namespace UI = engine::UI;

// ---- [themes] ----

// The two looks of the panels: the everyday one and the Christmas one. Only colours differ.
struct PanelTheme {
    Color backdrop;  // dimmer behind a popup
    Color card;      // the popup's body
    Color button;
    Color accent;  // offers, highlights
    Color text;
};

namespace {

using Theme = PanelTheme;
using Hits = PanelHits;

// Filled by position, in the order of PanelTheme's fields. StyleLabel derives a label's colour
// from the button colour, so a change here can flip labels between dark and white.
constexpr Theme kDefault{{0, 0, 0, 0.6f},
                         {0.13f, 0.33f, 0.62f, 1},
                         {0.98f, 0.76f, 0.16f, 1},
                         {0.27f, 0.78f, 0.35f, 1},
                         {1, 1, 1, 1}};
constexpr Theme kSnow{{0.05f, 0.1f, 0.2f, 0.6f},
                      {0.78f, 0.12f, 0.15f, 1},
                      {0.95f, 0.95f, 0.98f, 1},
                      {0.1f, 0.55f, 0.3f, 1},
                      {1, 1, 1, 1}};

// ---- [roots] ----

// The dimmer of a BlockAndClose panel. Presses on the card bubble up to it too: only a press
// and a release both on the dimmer itself count.
class BackdropClose : public engine::Behaviour, public engine::PointerHandler {
  public:
    // For a press that bubbled up, e.hit is the card or something on it, not this object, so
    // pressed_ becomes false.
    void OnPointerDown(const engine::PointerEventData& e) override { pressed_ = e.hit == &gameObject(); }
    void OnPointerClick(const engine::PointerEventData& e) override {
        // A press begun on the card and released on the dimmer stops here because pressed_ is
        // false. One begun on the dimmer and released elsewhere leaves pressed_ true, but only
        // until the next press down sets it afresh.
        if (!pressed_ || e.hit != &gameObject()) return;
        pressed_ = false;
        if (UIManager* ui = UIManager::Instance()) ui->BackOn(gameObject());
    }

  private:
    bool pressed_ = false;
};

// The list is positional, so a field added to or moved in either type has to be matched here.
RewardsLook Look(const Theme& t) {
    return {t.backdrop, t.card, t.button, t.accent, t.text};
}

// The full-screen root every panel has, named after its resource.
GameObject* Root(World& world, Transform* parent, const std::string& name, Color backdrop, Hits hits) {
    GameObject* go = world.CreateGameObject(name, parent);
    UI::Stretch().ApplyTo(engine::RectTransform::Ensure(*go));
    auto* img = go->AddComponent<engine::Image>();
    img->color = backdrop;
    // The image is there even when its colour is clear. As a raycast target a transparent image
    // still takes presses, which is all that ClickBlocker needs; PassThrough turns that off and
    // lets them reach what lies behind.
    img->raycastTarget = hits != Hits::PassThrough;
    if (hits == Hits::BlockAndClose) go->AddComponent<BackdropClose>();
    return go;
}

// Accepts null and returns null, so callers can pass the result of a Find straight in. Slicing
// stretches the middle of a sprite and leaves its corners at their own size, so one rounded sprite
// serves boxes of different shapes.
engine::Image* Sliced(GameObject* go) {
    auto* img = go ? go->GetComponent<engine::Image>() : nullptr;
    if (img) img->type = engine::Image::Type::Sliced;
    return img;
}

GameObject* Card(GameObject* root, const Theme& t, Vector2 size, Vector2 position = {0, 0}) {
    GameObject* card = UI::CreatePanel(root, "Card", UI::Centered(position, size), t.card, sprite::CARD);
    Sliced(card);
    return card;
}

// ---- [styles] ----

// A soft drop shadow keeps white labels readable on any colour.
void Lift(engine::Text* text, float depth = 4) {
    // y points up, so the negative depth drops the shadow below the letters.
    if (text) text->shadow = engine::Text::Shadow{Color(0, 0, 0, 0.4f), {0, -depth}};
}

// Light buttons get dark labels, dark ones white labels with a shadow.
void StyleLabel(engine::Text* label, Color button) {
    if (!label) return;
    label->fontStyle = engine::Text::FontStyle::Bold;
    label->bestFit = true;
    // With bestFit on, the label is drawn between 24 and 56, so a short caption is large and a
    // long one shrinks to the button.
    label->maxSize = label->fontSize = 56;
    label->minSize = 24;
    // Weighted brightness, green counting most. The everyday button gives 0.294 + 0.448 + 0.018 =
    // 0.76, above 0.7, and gets the dark label; the everyday accent gives 0.081 + 0.460 + 0.039 =
    // 0.58 and gets white with a shadow.
    const float lum = 0.3f * button.r + 0.59f * button.g + 0.11f * button.b;
    if (lum > 0.7f) {
        label->color = Color(0.3f, 0.18f, 0.05f);
    } else {
        label->color = Color::White();
        Lift(label);
    }
}

GameObject* Button(GameObject* parent, const std::string& name, const std::string& label,
                   const UI::Layout& layout, Color color) {
    GameObject* b = UI::CreateButton(parent, name, label, layout, sprite::BUTTON);
    if (auto* img = Sliced(b)) img->color = color;
    if (auto* text = UI::LabelOf(b)) {
        // Clear of the button's rounded edge and of the lip along its bottom.
        if (auto* rt = text->gameObject().GetComponent<engine::RectTransform>()) {
            // The minimum offset is left and bottom, the maximum right and top, negative meaning
            // inwards: 24 at either side, 16 below and 8 above. Builders that add an icon widen
            // one side afterwards.
            rt->SetOffsetMin({24, 16});
            rt->SetOffsetMax({-24, -8});
        }
        StyleLabel(text, color);
    }
    return b;
}

// A round icon button: the disc tinted, the icon over it.
GameObject* IconButton(GameObject* parent, const std::string& name, const char* icon,
                       const UI::Layout& layout, Color color) {
    GameObject* b = UI::CreateButton(parent, name, "", layout, sprite::BUTTON_ROUND);
    b->GetComponent<engine::Image>()->color = color;
    GameObject* i = UI::CreateImage(b, "icon", UI::Stretch(22, 26, 22, 18), icon);
    // With the icon out of the raycast, the disc with the button on it stays the object that is
    // hit.
    i->GetComponent<engine::Image>()->raycastTarget = false;
    i->GetComponent<engine::Image>()->preserveAspect = true;
    return b;
}

GameObject* Label(GameObject* parent, const std::string& name, const std::string& text,
                  const UI::Layout& layout, int size, const Theme& t) {
    GameObject* go =
        UI::CreateText(parent, name, text, layout, size, engine::Text::Alignment::MiddleCenter, t.text);
    auto* label = go->GetComponent<engine::Text>();
    // Long numbers shrink to their box instead of running out of it.
    label->bestFit = true;
    // The text may shrink to a third of its size but not below 12: a 130 label goes down to 43, a
    // 44 label to 14.
    label->maxSize = size;
    label->minSize = std::max(12, size / 3);
    // Overflow here means no wrapping, so a long number is shrunk on one line and not broken over
    // two.
    label->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    // Large text gets a deeper shadow, since 4 units hardly show under letters of 80 and more.
    Lift(label, size >= 80 ? 6 : 4);
    return go;
}

GameObject* Title(GameObject* parent, const std::string& text, const UI::Layout& layout, int size,
                  const Theme& t) {
    GameObject* go = Label(parent, "Title", text, layout, size, t);
    go->GetComponent<engine::Text>()->fontStyle = engine::Text::FontStyle::Bold;
    return go;
}

GameObject* Icon(GameObject* parent, const std::string& name, const char* sprite, const UI::Layout& layout) {
    GameObject* go = UI::CreateImage(parent, name, layout, sprite);
    auto* img = go->GetComponent<engine::Image>();
    // Icons are decoration and often lie on a button; as raycast targets they would be hit in its
    // place.
    img->raycastTarget = false;
    img->preserveAspect = true;
    return go;
}

// A bar in a dark trough, its fill glossy, its handle a knob.
void StyleSlider(GameObject* slider, Color fill) {
    if (!slider) return;
    // The parts are found by the names the slider is created with. A part that is missing is left
    // out and the others are still styled.
    if (GameObject* bg = slider->Find("Background"))
        if (auto* img = Sliced(bg)) {
            img->sprite = sprite::BAR_FRAME;
            img->color = Color::White();
        }
    if (GameObject* f = slider->Find("Fill"))
        if (auto* img = Sliced(f)) {
            img->sprite = sprite::BAR_FILL;
            img->color = fill;
        }
    if (GameObject* h = slider->Find("Handle"))
        if (auto* img = h->GetComponent<engine::Image>()) {
            img->sprite = sprite::TOGGLE_KNOB;
            img->preserveAspect = true;
            if (auto* rt = h->GetComponent<engine::RectTransform>()) {
                // The knob reaches 40 units to either side of its anchors and 14 past them above
                // and below, so it stands out from the bar; preserveAspect keeps it from being
                // stretched by that box.
                rt->SetOffsetMin({-40, -14});
                rt->SetOffsetMax({40, 14});
            }
        }
}

// One on/off switch of the settings and pause panels: the record name, the knob "handle" (at
// x = 29 when on, -29 when off), the lit image "handleOn" and the control "toggle". Authored on.
PauseUI::ToggleData Switch(GameObject* parent, const std::string& name, const std::string& caption, float y,
                           const Theme& t) {
    GameObject* row = UI::CreateObject(parent, name, UI::Centered({0, y}, {800, 140}));
    Label(row, "name", caption, UI::At({0, 0.5f}, {0, 0}, {400, 120}, {0, 0.5f}), 52, t)
        ->GetComponent<engine::Text>()
        ->alignment = engine::Text::Alignment::MiddleLeft;
    GameObject* toggle = UI::CreateToggle(row, "toggle", "", UI::At({1, 0.5f}, {-110, 0}, {170, 100}), true);
    auto* control = toggle->GetComponent<engine::Toggle>();
    // A sliding knob instead of the check box.
    control->graphic = engine::Ref<engine::Graphic>();
    // Clearing graphic above detaches the check mark from the control, which no longer shows or
    // hides it, so the object has to be switched off as well.
    if (GameObject* check = toggle->Find("Checkmark")) check->SetActive(false);
    if (auto* bg = toggle->GetComponent<engine::Image>()) {
        bg->color = Color{0.3f, 0.32f, 0.38f, 1};
        bg->sprite = sprite::TOGGLE_TRACK;
        bg->type = engine::Image::Type::Sliced;
    }
    // Made before the knob because later siblings are drawn on top; the other way round the lit
    // track would cover the knob.
    GameObject* on = UI::CreateImage(toggle, "handleOn", UI::Stretch(), sprite::TOGGLE_TRACK, t.accent);
    Sliced(on);
    GameObject* knob = UI::CreateImage(toggle, "handle", UI::Centered({PauseUI::KNOB_X, 0}, {96, 96}),
                                       sprite::TOGGLE_KNOB, Color::White());
    // Both images cover the track, so they are taken out of the raycast and presses land on the
    // toggle's own background.
    on->GetComponent<engine::Image>()->raycastTarget = false;
    knob->GetComponent<engine::Image>()->raycastTarget = false;
    return {name, knob->GetComponent<engine::RectTransform>(), on->GetComponent<engine::Image>(), control};
}

// A panel that fades in with its open state and out with its close state.
engine::Animator* FadeAnimator(GameObject* root, const char* open, const char* close, float length,
                               bool realTime) {
    // The clips animate the group's alpha, which fades the root and its children together, so the
    // group has to be on the same object as the animator; the empty path in the curves means that
    // object.
    root->AddComponent<engine::CanvasGroup>();
    auto in = std::make_shared<engine::AnimationClip>(open, 0.25f);
    in->Float("", kCanvasGroupAlpha, {{0, 0.0f}, {0.25f, 1.0f}});
    // The opening is fixed at 0.25 s, while the closing length comes from the caller. Both callers
    // pass their component's HIDE_DELAY, so the fade out lasts as long as that delay.
    auto out = std::make_shared<engine::AnimationClip>(close, length);
    out->Float("", kCanvasGroupAlpha, {{0, 1.0f}, {length, 0.0f}});
    auto controller = std::make_shared<engine::AnimatorController>();
    // Idle has no clip, so nothing is animated until a state is played by name. The names given
    // here therefore have to match the ones the panel's component uses.
    controller->AddState("Idle", nullptr).AddState(open, in).AddState(close, out).SetDefault("Idle");
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(controller);
    // On scaled time a clip would stand at its first frame while the game's time scale is zero.
    if (realTime) animator->updateMode = engine::Animator::UpdateMode::UnscaledTime;
    return animator;
}

// The tutorial hints share this layout and differ in their caption and component, so the
// component's type is the template parameter.
template <typename Hint>
void Tutorial(GameObject* root, const Theme& t, const std::string& caption) {
    Label(root, "Caption", caption, UI::At({0.5f, 0.5f}, {0, -300}, {900, 160}), 64, t);
    Icon(root, "hand", sprite::POINTER, UI::Centered({0, -100}, {160, 160}));
    root->AddComponent<Hint>();
}

// ---- the result card's sections, top to bottom ----

// The comment on the throw, and under it the new best's badge (hidden until one is set).
GameObject* ResultHeadline(GameObject* card, const Theme& t) {
    // Positions are offsets from an anchor, and {0.5f, 1} is the card's top centre, so the comment
    // lies 100 below the top edge, the badge 195 and the distance 320. Result fetches this text by
    // its name.
    GameObject* comment = Label(card, "comment", "", UI::At({0.5f, 1}, {0, -100}, {860, 110}), 96, t);
    comment->GetComponent<engine::Text>()->fontStyle = engine::Text::FontStyle::Bold;
    // A new best is celebrated between the comment and the distance.
    GameObject* newBest = Label(card, "newBest", "NEW BEST!", UI::At({0.5f, 1}, {0, -195}, {320, 56}), 48, t);
    auto* newBestText = newBest->GetComponent<engine::Text>();
    newBestText->fontStyle = engine::Text::FontStyle::Bold;
    newBestText->gradient = engine::Text::Gradient{Color(1, 0.95f, 0.45f), Color(1, 0.6f, 0.1f)};
    newBestText->outline = engine::Text::Outline{Color(0.45f, 0.15f, 0.02f, 1), 4};
    newBest->transform().SetLocalEulerAngles({0, 0, 4});
    newBest->SetActive(false);
    return newBest;
}

// The distance and the best on a sunken panel.
void ResultFigures(GameObject* card, const Theme& t) {
    // The figures are siblings of this panel and not its children, so it has to be created before
    // them to be drawn underneath.
    GameObject* stats = UI::CreateImage(card, "stats", UI::At({0.5f, 1}, {0, -375}, {820, 320}),
                                        sprite::CARD_INSET, Color(0, 0.05f, 0.2f, 0.3f));
    Sliced(stats)->raycastTarget = false;
    GameObject* dist = Label(card, "distance", "0m", UI::At({0.5f, 1}, {0, -320}, {780, 150}), 130, t);
    dist->GetComponent<engine::Text>()->fontStyle = engine::Text::FontStyle::Bold;
    // The caption is aligned right and the value left, so the two meet near the middle of the card
    // and stay together however many digits the value has.
    Label(card, "bestDistanceCaption", "BEST", UI::At({0.5f, 1}, {-130, -485}, {240, 70}), 44, t)
        ->GetComponent<engine::Text>()
        ->alignment = engine::Text::Alignment::MiddleRight;
    Label(card, "bestDistance", "0m", UI::At({0.5f, 1}, {150, -485}, {300, 70}), 52, t)
        ->GetComponent<engine::Text>()
        ->alignment = engine::Text::Alignment::MiddleLeft;
    // The coins of the throw: the icon, then the count.
    Icon(card, "moneyIcon", sprite::COIN, UI::At({0.5f, 1}, {-230, -610}, {110, 110}));
    GameObject* money = Label(card, "money", "0", UI::At({0.5f, 1}, {50, -610}, {440, 110}), 96, t);
    money->GetComponent<engine::Text>()->alignment = engine::Text::Alignment::MiddleLeft;
    money->GetComponent<engine::Text>()->fontStyle = engine::Text::FontStyle::Bold;
}

// The ways on with the throw's coins: the two ad offers (double, triple; hidden until offered)
// and continuing without an ad, the coins riding on its button.
struct CoinOffers {
    std::array<GameObject*, 2> offers;
    GameObject* noAds;
    GameObject* moneyLabel;
};

CoinOffers ResultOffers(GameObject* card, const Theme& t) {
    // Offer buttons carry their label as "coinText" ([0] double, [1] triple).
    std::array<GameObject*, 2> offers{};
    int i = 0;
    // Both offers and the CONTINUE button below share the same place and size, {0, 430}, so two of
    // them shown at once would lie on top of each other. The offers start hidden, which leaves
    // CONTINUE in view.
    for (const char* name : {"doubleCoinAds", "tripleCoinAds"}) {
        GameObject* b = Button(card, name, "", UI::At({0.5f, 0}, {0, 430}, {760, 190}), t.accent);
        if (auto* label = UI::LabelOf(b)) {
            label->gameObject().SetName("coinText");
            if (auto* rt = label->gameObject().GetComponent<engine::RectTransform>())
                rt->SetOffsetMin({150, 16});
        }
        Icon(b, "video", sprite::VIDEO, UI::At({0, 0.5f}, {90, 4}, {100, 100}));
        b->SetActive(false);
        offers[i++] = b;
    }
    // Continue without an ad: the coins earned ride on the button.
    GameObject* noAds =
        Button(card, "continueNoAds", "CONTINUE", UI::At({0.5f, 0}, {0, 430}, {760, 190}), t.button);
    // Measured from the button's right edge, the count takes 40 to 210, the coin is centred at 250
    // and the caption has to stop at 300. Moving one of the three means checking the others.
    if (auto* label = UI::LabelOf(noAds))
        if (auto* rt = label->gameObject().GetComponent<engine::RectTransform>())
            rt->SetOffsetMax({-300, -8});
    Icon(noAds, "coin", sprite::COIN, UI::At({1, 0.5f}, {-250, 4}, {72, 72}));
    GameObject* moneyLabel =
        Label(noAds, "coinText", "0", UI::At({1, 0.5f}, {-40, 4}, {170, 80}, {1, 0.5f}), 52, t);
    moneyLabel->GetComponent<engine::Text>()->alignment = engine::Text::Alignment::MiddleLeft;
    moneyLabel->GetComponent<engine::Text>()->fontStyle = engine::Text::FontStyle::Bold;
    // Label gave the count the theme's text colour, but StyleLabel picked the caption's colour to
    // suit the button. Copying colour and shadow keeps the two alike: on the everyday yellow
    // button both are dark brown, where white would be hard to read.
    if (const engine::Text* caption = UI::LabelOf(noAds)) {
        moneyLabel->GetComponent<engine::Text>()->color = caption->color;
        moneyLabel->GetComponent<engine::Text>()->shadow = caption->shadow;
    }
    return {offers, noAds, moneyLabel};
}

// Retry, and the quiet link that declines the offers.
std::pair<GameObject*, GameObject*> ResultExits(GameObject* card, const Theme& t) {
    GameObject* retry = Button(card, "retry", "RETRY", UI::At({0.5f, 0}, {0, 230}, {500, 140}), t.button);
    retry->SetActive(false);
    // A quiet text link under the offers.
    GameObject* cont =
        Button(card, "cont", "NO THANKS", UI::At({0.5f, 0}, {0, 90}, {500, 100}), Color::Clear());
    // A clear button has a brightness of 0, so StyleLabel made the label white; this lowers it to
    // 80 percent opacity to keep the link quieter than the real buttons.
    if (auto* label = UI::LabelOf(cont)) label->color = Color(1, 1, 1, 0.8f);
    return {retry, cont};
}

// Coins of the fly-in, stacked at the centre until they fly to the HUD counter.
void FlyInCoins(GameObject* root, ResultUI* result) {
    // Parented to the root after the card, so the coins are drawn above it. ResultUI has to exist
    // by now, since each coin is added to its list.
    GameObject* coins = UI::CreateObject(root, "coins", UI::Centered({0, 0}, {100, 100}));
    for (int c = 0; c < 6; ++c) {
        GameObject* coin = UI::CreateImage(coins, "getCoin", UI::Centered({0, 0}, {90, 90}), sprite::COIN);
        coin->GetComponent<engine::Image>()->raycastTarget = false;
        coin->SetActive(false);
        result->getCoin.push_back(coin);
    }
}

}  // namespace

// ---- [panels] ----

namespace panels {

void Upgrade(GameObject* root, const Theme& t) {
    // Buttons sit under "parent"; the free-upgrade tutorial lifts Power above "dimmer", which is
    // drawn after them and swallows taps on the others.
    GameObject* parent = UI::CreateObject(root, "parent", UI::At({0.5f, 0}, {0, 220}, {1000, 300}));
    GameObject* dimmer = UI::CreatePanel(root, "dimmer", UI::Stretch(), t.backdrop);
    dimmer->SetActive(false);
    auto* up = root->AddComponent<Upgraders>();
    up->dimmer = dimmer->GetComponent<engine::Image>();
    up->parent = parent;
    // name and ad become the object names of the regular button and its ad twin, and x is the
    // column they share.
    struct Entry {
        const char* name;
        const char* ad;
        const char* title;
        float x;
    };
    // The order is a contract with Upgraders: index 0 is power, 1 bounce and 2 money in each array
    // the loop fills. Buttons 310 wide at steps of 340 leave gaps of 30 and take 990 of the
    // parent's 1000.
    const std::array<Entry, 3> entries{Entry{"power", "adPower", "POWER", -340},
                                       Entry{"bounce", "adBounce", "BOUNCE", 0},
                                       Entry{"money", "adMoney", "MONEY", 340}};
    const std::array<const char*, 3> icons{sprite::POWER_ON, sprite::BOUNCE_ON, sprite::MONEY_ON};
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // The colours are the sprites' own (Upgraders swaps them by what is affordable).
        GameObject* b = Button(parent, e.name, e.title, UI::Centered({e.x, 0}, {310, 290}), Color::White());
        b->GetComponent<engine::Image>()->sprite = i == 2 ? sprite::BUTTON_GREEN : sprite::BUTTON_BLUE;
        // The caption is switched off, not removed; the icon, the level and the price fill the
        // button in its place.
        if (auto* label = UI::LabelOf(b)) label->gameObject().SetActive(false);
        GameObject* icon = Icon(b, "icon", icons[i], UI::At({0.5f, 1}, {0, -78}, {120, 120}));
        GameObject* lvl = Label(b, "level", "Lvl 1", UI::At({0.5f, 1}, {0, -162}, {270, 46}), 40, t);
        lvl->GetComponent<engine::Text>()->fontStyle = engine::Text::FontStyle::Bold;
        // The price under a dark band, its coin on the left.
        GameObject* band = UI::CreateImage(b, "priceBand", UI::Span({0, 0}, {1, 0}, {20, 26}, {-20, 96}),
                                           sprite::PILL, Color(0, 0.05f, 0.2f, 0.35f));
        Sliced(band)->raycastTarget = false;
        Icon(band, "coin", sprite::COIN, UI::At({0, 0.5f}, {38, 0}, {56, 56}));
        GameObject* price = Label(band, "cash", "0", UI::Span({0, 0}, {1, 1}, {70, 2}, {-12, -2}), 48, t);
        price->GetComponent<engine::Text>()->fontStyle = engine::Text::FontStyle::Bold;
        GameObject* ptr = Icon(b, "pointer", sprite::POINTER, UI::At({0.5f, 1}, {0, 75}, {110, 110}));
        ptr->SetActive(false);
        // The ad twin has the same place and size as the regular button and is drawn after it, so
        // it covers that button once shown. It starts hidden.
        GameObject* ad = Button(parent, e.ad, "", UI::Centered({e.x, 0}, {310, 290}), Color::White());
        ad->GetComponent<engine::Image>()->sprite = sprite::BUTTON_YELLOW;
        Icon(ad, "icon", icons[i], UI::At({0.5f, 1}, {0, -78}, {120, 120}));
        Icon(ad, "video", sprite::VIDEO, UI::At({1, 1}, {-46, -42}, {70, 70}));
        GameObject* adLvl = Label(ad, "adLevel", "Lvl 1", UI::At({0.5f, 0}, {0, 70}, {270, 60}), 44, t);
        adLvl->GetComponent<engine::Text>()->fontStyle = engine::Text::FontStyle::Bold;
        ad->SetActive(false);
        up->cash[i] = price->GetComponent<engine::Text>();
        up->level[i] = lvl->GetComponent<engine::Text>();
        up->buttonSprite[i] = b->GetComponent<engine::Image>();
        up->disableIcon[i] = icon->GetComponent<engine::Image>();
        up->pointer[i] = ptr;
        up->adLevel[i] = adLvl->GetComponent<engine::Text>();
    }
    // These names repeat the ones in entries. Find's result is used without a check, so a rename
    // has to be made in both places or building the panel fails here.
    up->power = parent->Find("power")->GetComponent<engine::Button>();
    up->bounce = parent->Find("bounce")->GetComponent<engine::Button>();
    up->money = parent->Find("money")->GetComponent<engine::Button>();
    up->adPower = parent->Find("adPower")->GetComponent<engine::Button>();
    up->adBounce = parent->Find("adBounce")->GetComponent<engine::Button>();
    up->adMoney = parent->Find("adMoney")->GetComponent<engine::Button>();
    // A child of the root created after the dimmer, so the hint is drawn above the dimming and
    // stays bright.
    GameObject* tutor = Label(root, "textTutor", "Upgrade your power for free!",
                              UI::At({0.5f, 0}, {0, 460}, {900, 90}), 52, t);
    tutor->SetActive(false);
    up->textTutor = tutor;
}

void Result(GameObject* root, const Theme& t) {
    GameObject* card = Card(root, t, {960, 1300}, {0, 0});
    GameObject* newBest = ResultHeadline(card, t);
    ResultFigures(card, t);
    const auto [offers, noAds, moneyLabel] = ResultOffers(card, t);
    const auto [retry, cont] = ResultExits(card, t);
    // The sections above have to be built first, because the component is filled from the objects
    // they return and from names looked up on the card.
    auto* result = root->AddComponent<ResultUI>();
    result->cont = cont->GetComponent<engine::Button>();
    result->retry = retry->GetComponent<engine::Button>();
    result->doubleCoinAds = offers[0]->GetComponent<engine::Button>();
    result->tripleCoinAds = offers[1]->GetComponent<engine::Button>();
    result->continueNoAds = noAds->GetComponent<engine::Button>();
    // These four are found by the names that ResultHeadline and ResultFigures gave them, so a
    // rename there has to be repeated here.
    result->comment = card->Find("comment")->GetComponent<engine::Text>();
    result->distance = card->Find("distance")->GetComponent<engine::Text>();
    result->money = card->Find("money")->GetComponent<engine::Text>();
    result->bestDistance = card->Find("bestDistance")->GetComponent<engine::Text>();
    result->newBest = newBest;
    // Index 0 is the double offer's label, 1 the triple's and 2 the plain count on the CONTINUE
    // button. The first two are found through LabelOf, so renaming them to "coinText" does not
    // matter here.
    result->coinText = {UI::LabelOf(offers[0]), UI::LabelOf(offers[1]),
                        moneyLabel->GetComponent<engine::Text>()};

    FlyInCoins(root, result);
}

void Settings(GameObject* root, const Theme& t) {
    GameObject* card = Card(root, t, {900, 1100});
    Title(card, "SETTINGS", UI::At({0.5f, 1}, {0, -90}, {800, 120}), 80, t);
    auto* settings = root->AddComponent<SettingsUI>();
    // Index 0 is vibration and 1 is sound, the same order as in Pause, which uses the same kind of
    // record.
    settings->toggleData[0] = Switch(card, "vibration", "Vibration", 300, t);
    settings->toggleData[1] = Switch(card, "sound", "Sound", 140, t);
    Label(card, "qualityCaption", "Graphics", UI::Centered({0, -10}, {800, 80}), 52, t);
    GameObject* minus = Button(card, "minusQuality", "-", UI::Centered({-330, -130}, {120, 120}), t.button);
    // Shown at the lowest level until the boot applies one.
    const QualityRow& lowest = kQualityLevels.front();
    // The slider runs from 0 to 1 and starts at the position stored in the first quality row; the
    // text below takes its name from the same row, so the two agree from the start. The table must
    // have at least one row.
    GameObject* slider = UI::CreateSlider(card, "graphicSlider", UI::Centered({0, -130}, {440, 56}), 0, 1,
                                          lowest.sliderPosition);
    StyleSlider(slider, t.accent);
    // This component sits on the slider object and is given the same slider that SettingsUI
    // receives below, so both work on one control.
    slider->AddComponent<GraphicSettings>()->graphicSettings = slider->GetComponent<engine::Slider>();
    GameObject* plus = Button(card, "plusQuality", "+", UI::Centered({330, -130}, {120, 120}), t.button);
    GameObject* quality = Label(card, "qualityText", lowest.name, UI::Centered({0, -230}, {400, 80}), 52, t);
    GameObject* confirm = Button(card, "confirm", "OK", UI::At({0.5f, 0}, {0, 120}, {500, 150}), t.accent);
    settings->confirm = confirm->GetComponent<engine::Button>();
    settings->plusQuality = plus->GetComponent<engine::Button>();
    settings->minusQuality = minus->GetComponent<engine::Button>();
    settings->qualityText = quality->GetComponent<engine::Text>();
    settings->graphicSlider = slider->GetComponent<engine::Slider>();
}

void Pause(GameObject* root, const Theme& t) {
    GameObject* card = Card(root, t, {900, 1000});
    Title(card, "PAUSED", UI::At({0.5f, 1}, {0, -90}, {800, 120}), 80, t);
    auto* pause = root->AddComponent<PauseUI>();
    pause->toggleData[0] = Switch(card, "vibration", "Vibration", 200, t);
    pause->toggleData[1] = Switch(card, "sound", "Sound", 40, t);
    pause->resume = Button(card, "resume", "RESUME", UI::At({0.5f, 0}, {0, 290}, {560, 160}), t.accent)
                        ->GetComponent<engine::Button>();
    pause->home = Button(card, "home", "HOME", UI::At({0.5f, 0}, {0, 110}, {560, 140}), t.button)
                      ->GetComponent<engine::Button>();
    // The icons are children of the buttons and not of the card, so they move and hide with them.
    Icon(&pause->resume->gameObject(), "icon", sprite::PLAY, UI::At({0, 0.5f}, {80, 4}, {80, 80}));
    Icon(&pause->home->gameObject(), "icon", sprite::HOME, UI::At({0, 0.5f}, {80, 4}, {70, 70}));
}

void LevelUp(GameObject* root, const Theme& t) {
    GameObject* card = Card(root, t, {900, 900});
    Title(card, "LEVEL UP!", UI::At({0.5f, 1}, {0, -120}, {800, 140}), 96, t);
    Icon(card, "star", sprite::ACHIEVEMENTS, UI::Centered({0, 120}, {220, 220}));
    GameObject* level = Label(card, "level", "Lvl 1", UI::Centered({0, -60}, {800, 180}), 130, t);
    level->GetComponent<engine::Text>()->fontStyle = engine::Text::FontStyle::Bold;
    // The panel's one button, and not stored in a field here. Adding another ahead of it would
    // change which button comes first.
    Button(card, "cont", "CONTINUE", UI::At({0.5f, 0}, {0, 130}, {560, 160}), t.accent);
    // cont is found as the panel's first button when it is first shown.
    root->AddComponent<LevelUpUI>()->level = level->GetComponent<engine::Text>();
}

void LeaveConfirm(GameObject* root, const Theme& t) {
    GameObject* card = Card(root, t, {900, 600});
    Title(card, "Leave the game?", UI::At({0.5f, 1}, {0, -150}, {800, 140}), 72, t);
    auto* leave = root->AddComponent<LeaveUI>();
    // Buttons 360 wide set 210 to either side of the centre leave a gap of 60 between NO and YES.
    leave->cancel = Button(card, "cancel", "NO", UI::At({0.5f, 0}, {-210, 130}, {360, 150}), t.button)
                        ->GetComponent<engine::Button>();
    leave->confirm = Button(card, "confirm", "YES", UI::At({0.5f, 0}, {210, 130}, {360, 150}), t.accent)
                         ->GetComponent<engine::Button>();
}

void Fade(GameObject* root, const Theme&) {
    // Opaque black over everything; the clip fades it out and hides the panel at its end.
    if (auto* img = root->GetComponent<engine::Image>()) img->color = Color::Black();
    // The image stays opaque black and the clips change the group's alpha, so the colour itself is
    // not touched by the fade.
    root->AddComponent<engine::CanvasGroup>();
    // The reset darkens the screen over the first 0.2 s, while the world still stands, and
    // lifts the curtain when it is back.
    auto in = std::make_shared<engine::AnimationClip>("FadeIn", FadeUI::FADE_IN_TIME);
    in->Float("", kCanvasGroupAlpha, {{0, 0.0f}, {FadeUI::FADE_IN_TIME, 1.0f}});
    auto clip = std::make_shared<engine::AnimationClip>("FadeOut", 0.4f);
    // The event is placed at 0.4 s, the clip's very end, when alpha has reached 0; an earlier time
    // would cut the fade short. Its name has to match the handler's.
    clip->Float("", kCanvasGroupAlpha, {{0, 1.0f}, {0.4f, 0.0f}}).Event(0.4f, "SetFalse");
    auto controller = std::make_shared<engine::AnimatorController>();
    // Idle carries no clip, so it leaves the alpha as it stands until FadeIn or FadeOut is played.
    controller->AddState("Idle", nullptr).AddState("FadeIn", in).AddState("FadeOut", clip).SetDefault("Idle");
    root->AddComponent<engine::Animator>()->SetController(controller);
    root->AddComponent<FadeUI>();
}

void SkinMenu(GameObject* root, const Theme& t) {
    // Passed by position in PanelTheme's field order, so the receiving type has to keep the same
    // order.
    BuildSkinMenu(root, {t.backdrop, t.card, t.button, t.accent, t.text});
}

void RewardsPopup(GameObject* root, const Theme& t) {
    BuildRewardsPopup(root, Look(t));
}

void BoostingHint(GameObject* root, const Theme& t) {
    Tutorial<TutorialBoosting>(root, t, "Tap! Ride the bird further!");
}

void ControlHint(GameObject* root, const Theme& t) {
    Tutorial<TutorialControl>(root, t, "Tap to carry on!");
}

void SkinGift(GameObject* root, const Theme& t) {
    GameObject* card = Card(root, t, {900, 800});
    Title(card, "A new skin for you!", UI::At({0.5f, 1}, {0, -130}, {800, 140}), 72, t);
    Icon(card, "icon", sprite::REWARD, UI::Centered({0, 40}, {260, 260}));
    GameObject* claim = Button(card, "claim", "CLAIM", UI::At({0.5f, 0}, {0, 130}, {500, 150}), t.accent);
    root->AddComponent<UITutorialPopUp>()->claim = claim->GetComponent<engine::Button>();
}

void Notification(GameObject* root, const Theme& t) {
    BuildInGameNotification(root, Look(t));
}

void Bonus(GameObject* root, const Theme& t) {
    BuildBonusReward(root, Look(t));
}

void RateUs(GameObject* root, const Theme& t) {
    GameObject* card = Card(root, t, {900, 700});
    Title(card, "Do you like Long Toss?", UI::At({0.5f, 1}, {0, -140}, {800, 140}), 68, t);
    // Rate takes the accent colour as the wanted answer, while close is a small red disc set in
    // the card's top right corner.
    GameObject* rate = Button(card, "rateButton", "RATE", UI::At({0.5f, 0}, {0, 250}, {500, 150}), t.accent);
    GameObject* close = IconButton(card, "closeButton", sprite::CLOSE, UI::At({1, 1}, {-50, -50}, {120, 120}),
                                   Color(0.9f, 0.25f, 0.25f));
    auto* prompt = root->AddComponent<UIRateUs>();
    prompt->rateButton = rate->GetComponent<engine::Button>();
    prompt->closeButton = close->GetComponent<engine::Button>();
    // HIDE_DELAY, 0.5 s, is also the length of the closing clip, so changing the constant changes
    // the fade with it. The prompt's clips run on game time, unlike photo mode's.
    prompt->animator = FadeAnimator(root, "RateUsOpen", "RateUsClose", UIRateUs::HIDE_DELAY, false);
}

void Photo(GameObject* root, const Theme& t) {
    // The world stays visible behind the controls, which sit above the upgrade row, each slider
    // with its caption on its left.
    Label(root, "distanceCaption", "DISTANCE", UI::At({0.5f, 0}, {-340, 600}, {320, 70}), 44, t);
    // The slider is 660 wide around x = 170 and so starts at -160; its caption, 320 wide around
    // -340, ends at -180, which leaves 20 between them. The rotation row repeats these numbers 130
    // lower.
    GameObject* distance =
        UI::CreateSlider(root, "distanceSlider", UI::At({0.5f, 0}, {170, 600}, {660, 70}), 0, 1, 0);
    StyleSlider(distance, t.accent);
    Label(root, "rotationCaption", "ROTATION", UI::At({0.5f, 0}, {-340, 470}, {320, 70}), 44, t);
    GameObject* rotation =
        UI::CreateSlider(root, "rotationSlider", UI::At({0.5f, 0}, {170, 470}, {660, 70}), 0, 1, 0);
    StyleSlider(rotation, t.accent);
    // Hangs on the root's top right corner, since this panel has no card to carry it.
    GameObject* close = IconButton(root, "close", sprite::CLOSE, UI::At({1, 1}, {-90, -90}, {140, 140}),
                                   Color(0.9f, 0.25f, 0.25f));
    auto* mode = root->AddComponent<lt::PhotoMode>();
    mode->distanceSlider = distance->GetComponent<engine::Slider>();
    mode->rotationSlider = rotation->GetComponent<engine::Slider>();
    mode->close = close->GetComponent<engine::Button>();
    // Time stands still in photo mode: the panel's own clips run on real time.
    mode->animator = FadeAnimator(root, "PhotoModeShow", "PhotoModeHide", lt::PhotoMode::HIDE_DELAY, true);
}

void ClickBlocker(GameObject*, const Theme&) {
    // Nothing but the clear full-screen backdrop that swallows taps.
}

}  // namespace panels

// Lends the shared button style to code outside this namespace. The colours come from the everyday
// theme, whichever theme the calling panel is built in.
GameObject* PanelButton(GameObject* parent, const std::string& name, const std::string& label,
                        const UI::Layout& layout, bool accent) {
    return Button(parent, name, label, layout, accent ? kDefault.accent : kDefault.button);
}

// ---- [table] ----

const std::vector<std::string>& PanelNames() {
    // Collected once, on the first call, and reused after that. Rows without a builder are left
    // out by the same test RegisterPanels makes, so the names listed are the ones it registers.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const ScreenRow& row : ScreenRows())
            if (row.look.build) n.push_back(row.panel);
        return n;
    }();
    return names;
}

void RegisterPanels(engine::ResourceCatalogue& catalogue) {
    // The properties and sprites are registered ahead of the panels because the builders' clips
    // refer to kCanvasGroupAlpha and their images to the game's sprites.
    RegisterUiAnimationProperties();
    sprite::RegisterGameSprites();
    RegisterSkinRow(catalogue);
    for (const ScreenRow& row : ScreenRows()) {
        if (!row.look.build) continue;  // the HUD's own builder registers it
        // Each panel is registered under two paths that differ only in the folder: "Loading" would
        // be "Prefabs/UI/Loading" and "Prefabs/UI/Snow/Loading". Choosing a theme therefore comes
        // down to choosing a folder.
        for (const auto& [folder, theme] :
             {std::pair{"Prefabs/UI/", &kDefault}, std::pair{"Prefabs/UI/Snow/", &kSnow}}) {
            // The callback runs after this loop has ended, so it holds copies of two pointers and
            // not references to loop variables. The row's address has to stay valid that long, so
            // the screen table must not be rebuilt or moved after registration; the themes are
            // constants. Structured bindings such as theme also cannot be captured directly before
            // C++20.
            const ScreenRow* r = &row;
            const Theme* th = theme;
            catalogue.RegisterPrefab(
                std::string(folder) + row.panel, [r, th](World& world, Transform* parent) {
                    // The object takes the panel's bare name, without the folder, so it is called
                    // the same under both themes. A row that is not dimmed still gets the
                    // full-screen image, only in a clear colour.
                    GameObject* root = Root(world, parent, r->panel,
                                            r->look.dimmed ? th->backdrop : Color::Clear(), r->look.hits);
                    r->look.build(root, *th);
                    return root;
                });
        }
    }
}

// ---- [canvas] ----

GameObject* BuildCanvas(World& world) {
    // Also done in RegisterPanels; the loading panel draws with these sprites and does not depend
    // on that call having been made.
    sprite::RegisterGameSprites();
    GameObject* canvas = UI::CreateCanvas(world, "Canvas");
    // Every layout fits on any shape of screen: 3:4 tablets get room at the sides, tall phones
    // at the top and bottom.
    canvas->GetComponent<engine::Canvas>()->scaleMode = engine::Canvas::ScaleMode::Expand;
    return canvas;
}

GameObject* BuildLoadingPanel(GameObject* canvas) {
    if (!canvas) return nullptr;
    World& world = canvas->world();
    // Paired with EndBuild at the bottom, so a return added between the two would have to end the
    // build as well.
    world.BeginBuild();
    // The card colour has an alpha of 1, so as a backdrop it hides whatever is behind, and Block
    // keeps presses from reaching it.
    GameObject* root = Root(world, &canvas->transform(), "Loading", kDefault.card, Hits::Block);
    GameObject* title = Title(root, "LONG TOSS", UI::At({0.5f, 0.65f}, {0, 0}, {1000, 220}), 150, kDefault);
    auto* titleText = title->GetComponent<engine::Text>();
    titleText->gradient = engine::Text::Gradient{Color(1, 0.95f, 0.5f), Color(1, 0.62f, 0.1f)};
    titleText->outline = engine::Text::Outline{Color(0.35f, 0.15f, 0.02f, 1), 6};
    // Replaces the shadow Label gave the title, which is 6 deep at this size, with one of 14 to
    // suit the thick outline.
    titleText->shadow = engine::Text::Shadow{Color(0, 0, 0, 0.45f), {0, -14}};
    Icon(root, "ball", sprite::BOUNCE_ON, UI::At({0.5f, 0.65f}, {0, 260}, {260, 260}));
    GameObject* text =
        Label(root, "loadingText", "Loading", UI::At({0.5f, 0}, {0, 380}, {700, 90}), 56, kDefault);
    GameObject* bar = UI::CreateSlider(root, "progressBar", UI::At({0.5f, 0}, {0, 260}, {800, 50}), 0, 1, 0);
    // The bar only reports progress, so the player must not be able to drag it.
    if (auto* slider = bar->GetComponent<engine::Slider>()) slider->interactable = false;
    StyleSlider(bar, kDefault.button);
    // StyleSlider has just given the handle its knob sprite; a clear colour hides it, as there is
    // nothing to grab on a progress bar.
    if (GameObject* handle = bar->Find("Handle"))
        handle->GetComponent<engine::Image>()->color = Color::Clear();
    auto* loading = root->AddComponent<LoadingUI>();
    // loadingText takes the whole object, whereas progressBar takes the slider component.
    loading->loadingText = text;
    loading->progressBar = bar->GetComponent<engine::Slider>();
    world.EndBuild();
    return root;
}

}  // namespace lt
