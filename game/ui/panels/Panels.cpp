#include "game/ui/panels/Panels.h"

#include <array>
#include <functional>
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "game/hud/Upgraders.h"
#include "game/ui/LeaveUI.h"
#include "game/ui/LevelUpUI.h"
#include "game/ui/PauseUI.h"
#include "game/ui/ResultUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiAnimationProperties.h"

namespace lt {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::World;
namespace UI = engine::UI;

namespace {

// The two looks of the panels: the everyday one and the Christmas one. Only colours differ.
struct Theme {
    Color backdrop;  // dimmer behind a popup
    Color card;      // the popup's body
    Color button;
    Color accent;  // offers, highlights
    Color text;
};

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

using PanelBuilder = std::function<void(GameObject* root, const Theme& theme)>;

// The full-screen root every panel has, named after its resource.
GameObject* Root(World& world, Transform* parent, const std::string& name, Color backdrop) {
    GameObject* go = world.CreateGameObject(name, parent);
    UI::Stretch().ApplyTo(engine::RectTransform::Ensure(*go));
    auto* img = go->AddComponent<engine::Image>();
    img->color = backdrop;
    return go;
}

GameObject* Card(GameObject* root, const Theme& t, Vector2 size, Vector2 position = {0, 0}) {
    return UI::CreatePanel(root, "Card", UI::Centered(position, size), t.card);
}

GameObject* Button(GameObject* parent, const std::string& name, const std::string& label,
                   const UI::Layout& layout, Color color) {
    GameObject* b = UI::CreateButton(parent, name, label, layout);
    if (auto* img = b->GetComponent<engine::Image>()) img->color = color;
    return b;
}

GameObject* Label(GameObject* parent, const std::string& name, const std::string& text,
                  const UI::Layout& layout, int size, const Theme& t) {
    return UI::CreateText(parent, name, text, layout, size, engine::Text::Alignment::MiddleCenter, t.text);
}

// One on/off switch of the settings and pause panels: the record name, the knob "handle" (at
// x = 29 when on, -29 when off), the lit image "handleOn" and the control "toggle". Authored on.
PauseUI::ToggleData Switch(GameObject* parent, const std::string& name, const std::string& caption, float y,
                           const Theme& t) {
    GameObject* row = UI::CreateObject(parent, name, UI::Centered({0, y}, {800, 140}));
    Label(row, "name", caption, UI::At({0, 0.5f}, {0, 0}, {400, 120}, {0, 0.5f}), 52, t);
    GameObject* toggle = UI::CreateToggle(row, "toggle", "", UI::At({1, 0.5f}, {-110, 0}, {170, 100}), true);
    auto* control = toggle->GetComponent<engine::Toggle>();
    // A sliding knob instead of the check box.
    control->graphic = engine::Ref<engine::Graphic>();
    if (GameObject* check = toggle->Find("Checkmark")) check->SetActive(false);
    if (auto* bg = toggle->GetComponent<engine::Image>()) bg->color = Color{0.35f, 0.35f, 0.4f, 1};
    GameObject* on = UI::CreateImage(toggle, "handleOn", UI::Stretch(), "", t.accent);
    GameObject* knob =
        UI::CreateImage(toggle, "handle", UI::Centered({PauseUI::KNOB_X, 0}, {90, 90}), "", t.button);
    on->GetComponent<engine::Image>()->raycastTarget = false;
    knob->GetComponent<engine::Image>()->raycastTarget = false;
    return {name, knob->GetComponent<engine::RectTransform>(), on->GetComponent<engine::Image>(), control};
}

// ---- the panels ----

void Upgrade(GameObject* root, const Theme& t) {
    // Buttons sit under "parent"; the free-upgrade tutorial lifts Power above "dimmer", which is
    // drawn after them and swallows taps on the others.
    GameObject* parent = UI::CreateObject(root, "parent", UI::At({0.5f, 0}, {0, 220}, {1000, 300}));
    GameObject* dimmer = UI::CreatePanel(root, "dimmer", UI::Stretch(), t.backdrop);
    dimmer->SetActive(false);
    auto* up = root->AddComponent<Upgraders>();
    up->dimmer = dimmer->GetComponent<engine::Image>();
    up->parent = parent;
    struct Entry {
        const char* name;
        const char* ad;
        const char* title;
        float x;
    };
    const std::array<Entry, 3> entries{Entry{"power", "adPower", "POWER", -340},
                                       Entry{"bounce", "adBounce", "BOUNCE", 0},
                                       Entry{"money", "adMoney", "MONEY", 340}};
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        GameObject* b = Button(parent, e.name, e.title, UI::Centered({e.x, 0}, {300, 280}), t.button);
        if (auto* label = UI::LabelOf(b)) label->gameObject().SetActive(false);
        GameObject* icon = UI::CreateImage(b, "icon", UI::At({0.5f, 1}, {0, -80}, {110, 110}), "", t.text);
        GameObject* lvl = Label(b, "level", "Lvl 1", UI::At({0.5f, 1}, {0, -165}, {280, 50}), 40, t);
        GameObject* price = Label(b, "cash", "0", UI::At({0.5f, 0}, {0, 45}, {280, 60}), 48, t);
        GameObject* ptr = UI::CreateImage(b, "pointer", UI::At({0.5f, 1}, {0, 60}, {80, 80}), "", t.accent);
        ptr->GetComponent<engine::Image>()->raycastTarget = false;
        ptr->SetActive(false);
        GameObject* ad = Button(parent, e.ad, "AD", UI::Centered({e.x, 0}, {300, 280}), t.accent);
        GameObject* adLvl = Label(ad, "adLevel", "Lvl 1", UI::At({0.5f, 0}, {0, 45}, {280, 60}), 44, t);
        ad->SetActive(false);
        up->cash[i] = price->GetComponent<engine::Text>();
        up->level[i] = lvl->GetComponent<engine::Text>();
        up->buttonSprite[i] = b->GetComponent<engine::Image>();
        up->disableIcon[i] = icon->GetComponent<engine::Image>();
        up->pointer[i] = ptr;
        up->adLevel[i] = adLvl->GetComponent<engine::Text>();
    }
    up->power = parent->Find("power")->GetComponent<engine::Button>();
    up->bounce = parent->Find("bounce")->GetComponent<engine::Button>();
    up->money = parent->Find("money")->GetComponent<engine::Button>();
    up->adPower = parent->Find("adPower")->GetComponent<engine::Button>();
    up->adBounce = parent->Find("adBounce")->GetComponent<engine::Button>();
    up->adMoney = parent->Find("adMoney")->GetComponent<engine::Button>();
    GameObject* tutor = Label(root, "textTutor", "Upgrade your power for free!",
                              UI::At({0.5f, 0}, {0, 460}, {900, 90}), 52, t);
    tutor->SetActive(false);
    up->textTutor = tutor;
}

void Result(GameObject* root, const Theme& t) {
    GameObject* card = Card(root, t, {960, 1300}, {0, 60});
    Label(card, "comment", "", UI::At({0.5f, 1}, {0, -110}, {900, 140}), 96, t);
    Label(card, "distance", "0m", UI::At({0.5f, 1}, {0, -290}, {900, 160}), 120, t);
    Label(card, "bestDistanceCaption", "BEST", UI::At({0.5f, 1}, {-150, -430}, {300, 70}), 44, t);
    Label(card, "bestDistance", "0m", UI::At({0.5f, 1}, {150, -430}, {300, 70}), 52, t);
    Label(card, "money", "0", UI::At({0.5f, 1}, {0, -560}, {600, 110}), 84, t);
    GameObject* moneyLabel = Label(card, "coinText", "0", UI::At({0.5f, 1}, {0, -650}, {600, 60}), 40, t);
    // Offer buttons carry their label as "coinText" ([0] double, [1] triple).
    std::array<GameObject*, 2> offers{};
    int i = 0;
    for (const char* name : {"doubleCoinAds", "tripleCoinAds"}) {
        GameObject* b = Button(card, name, "", UI::At({0.5f, 0}, {0, 420}, {760, 190}), t.accent);
        if (auto* label = UI::LabelOf(b)) label->gameObject().SetName("coinText");
        b->SetActive(false);
        offers[i++] = b;
    }
    GameObject* noAds =
        Button(card, "continueNoAds", "CONTINUE", UI::At({0.5f, 0}, {0, 420}, {760, 190}), t.button);
    GameObject* retry = Button(card, "retry", "RETRY", UI::At({0.5f, 0}, {0, 220}, {500, 130}), t.button);
    retry->SetActive(false);
    GameObject* cont = Button(card, "cont", "NO THANKS", UI::At({0.5f, 0}, {0, 80}, {500, 100}), t.card);

    auto* result = root->AddComponent<ResultUI>();
    result->cont = cont->GetComponent<engine::Button>();
    result->retry = retry->GetComponent<engine::Button>();
    result->doubleCoinAds = offers[0]->GetComponent<engine::Button>();
    result->tripleCoinAds = offers[1]->GetComponent<engine::Button>();
    result->continueNoAds = noAds->GetComponent<engine::Button>();
    result->comment = card->Find("comment")->GetComponent<engine::Text>();
    result->distance = card->Find("distance")->GetComponent<engine::Text>();
    result->money = card->Find("money")->GetComponent<engine::Text>();
    result->bestDistance = card->Find("bestDistance")->GetComponent<engine::Text>();
    result->coinText = {UI::LabelOf(offers[0]), UI::LabelOf(offers[1]),
                        moneyLabel->GetComponent<engine::Text>()};

    // Coins of the fly-in, stacked at the centre until they fly to the HUD counter.
    GameObject* coins = UI::CreateObject(root, "coins", UI::Centered({0, 0}, {100, 100}));
    for (int c = 0; c < 6; ++c) {
        GameObject* coin = UI::CreateImage(coins, "getCoin", UI::Centered({0, 0}, {90, 90}), "", t.button);
        coin->GetComponent<engine::Image>()->raycastTarget = false;
        coin->SetActive(false);
        result->getCoin.push_back(coin);
    }
}

void Settings(GameObject* root, const Theme& t) {
    GameObject* card = Card(root, t, {900, 1100});
    Label(card, "Title", "SETTINGS", UI::At({0.5f, 1}, {0, -90}, {800, 120}), 80, t);
    Switch(card, "vibration", "Vibration", 300, t);
    Switch(card, "sound", "Sound", 140, t);
    Label(card, "qualityCaption", "Graphics", UI::Centered({0, -10}, {800, 80}), 52, t);
    Button(card, "minusQuality", "-", UI::Centered({-330, -130}, {120, 120}), t.button);
    UI::CreateSlider(card, "graphicSlider", UI::Centered({0, -130}, {480, 60}), 0, 1, 0);
    Button(card, "plusQuality", "+", UI::Centered({330, -130}, {120, 120}), t.button);
    Label(card, "qualityText", "LOW", UI::Centered({0, -230}, {400, 80}), 52, t);
    Button(card, "confirm", "OK", UI::At({0.5f, 0}, {0, 120}, {500, 150}), t.accent);
}

void Pause(GameObject* root, const Theme& t) {
    GameObject* card = Card(root, t, {900, 1000});
    Label(card, "Title", "PAUSED", UI::At({0.5f, 1}, {0, -90}, {800, 120}), 80, t);
    auto* pause = root->AddComponent<PauseUI>();
    pause->toggleData[0] = Switch(card, "vibration", "Vibration", 200, t);
    pause->toggleData[1] = Switch(card, "sound", "Sound", 40, t);
    pause->resume = Button(card, "resume", "RESUME", UI::At({0.5f, 0}, {0, 290}, {560, 160}), t.accent)
                        ->GetComponent<engine::Button>();
    pause->home = Button(card, "home", "HOME", UI::At({0.5f, 0}, {0, 110}, {560, 140}), t.button)
                      ->GetComponent<engine::Button>();
}

void LevelUp(GameObject* root, const Theme& t) {
    GameObject* card = Card(root, t, {900, 900});
    Label(card, "Title", "LEVEL UP!", UI::At({0.5f, 1}, {0, -120}, {800, 140}), 96, t);
    GameObject* level = Label(card, "level", "Lvl 1", UI::Centered({0, 40}, {800, 260}), 160, t);
    Button(card, "cont", "CONTINUE", UI::At({0.5f, 0}, {0, 130}, {560, 160}), t.accent);
    // cont is found as the panel's first button when it is first shown.
    root->AddComponent<LevelUpUI>()->level = level->GetComponent<engine::Text>();
}

void LeaveConfirm(GameObject* root, const Theme& t) {
    GameObject* card = Card(root, t, {900, 600});
    Label(card, "Title", "Leave the game?", UI::At({0.5f, 1}, {0, -150}, {800, 140}), 72, t);
    auto* leave = root->AddComponent<LeaveUI>();
    leave->cancel = Button(card, "cancel", "NO", UI::At({0.5f, 0}, {-210, 130}, {360, 150}), t.button)
                        ->GetComponent<engine::Button>();
    leave->confirm = Button(card, "confirm", "YES", UI::At({0.5f, 0}, {210, 130}, {360, 150}), t.accent)
                         ->GetComponent<engine::Button>();
}

void Fade(GameObject* root, const Theme&) {
    // Opaque black over everything; the clip fades it out and hides the panel at its end.
    if (auto* img = root->GetComponent<engine::Image>()) img->color = Color::Black();
    root->AddComponent<engine::CanvasGroup>();
    auto clip = std::make_shared<engine::AnimationClip>("FadeOut", 0.4f);
    clip->Float("", kCanvasGroupAlpha, {{0, 1.0f}, {0.4f, 0.0f}}).Event(0.4f, "SetFalse");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", nullptr).AddState("FadeOut", clip).SetDefault("Idle");
    root->AddComponent<engine::Animator>()->SetController(controller);
    root->AddComponent<FadeUI>();
}

void SkinMenu(GameObject* root, const Theme& t) {
    GameObject* card = Card(root, t, {1000, 1500}, {0, -100});
    Label(card, "Title", "SKINS", UI::At({0.5f, 1}, {0, -80}, {600, 120}), 80, t);
    Label(card, "labelCoinHolder", "0", UI::At({1, 1}, {-160, -80}, {260, 90}), 56, t);
    UI::CreateObject(card, "parentList", UI::Span({0, 0}, {1, 1}, {40, 220}, {-40, -180}));
    Button(card, "back", "BACK", UI::At({0.5f, 0}, {0, 100}, {460, 140}), t.button);
    UI::CreatePanel(root, "dimmerForTutorial", UI::Stretch(), t.backdrop)->SetActive(false);
    UI::CreatePanel(root, "dimmerRate", UI::Stretch(), t.backdrop)->SetActive(false);
    GameObject* rate = UI::CreatePanel(root, "rateUsPanel", UI::Centered({0, 0}, {860, 600}), t.card);
    Label(rate, "Title", "Enjoying the game?", UI::At({0.5f, 1}, {0, -140}, {800, 120}), 64, t);
    Button(rate, "rate", "RATE", UI::At({0.5f, 0}, {-200, 120}, {340, 140}), t.accent);
    Button(rate, "quit", "LATER", UI::At({0.5f, 0}, {200, 120}, {340, 140}), t.button);
    rate->SetActive(false);
}

void RewardsPopup(GameObject* root, const Theme& t) {
    GameObject* card = Card(root, t, {1000, 1500});
    struct Tab {
        const char* button;
        const char* selected;
        const char* notif;
        const char* content;
        const char* title;
        float x;
    };
    for (Tab tab : {Tab{"tabAchievementButton", "tabAchievementButtonSelected",
                        "notifAchievementButtonSelected", "achievementUI", "ACHIEVEMENTS", -320},
                    Tab{"tabDailyQuestButton", "tabDailyQuestButtonSelected", "notifDailyQuestButtonSelected",
                        "dailyQuestUI", "QUESTS", 0},
                    Tab{"tabDailyLoginButton", "tabDailyLoginButtonSelected", "notifDailyLoginButtonSelected",
                        "dailyLoginUI", "DAILY", 320}}) {
        GameObject* b =
            Button(card, tab.button, tab.title, UI::At({0.5f, 1}, {tab.x, -90}, {300, 120}), t.button);
        UI::CreateImage(b, tab.selected, UI::Stretch(), "", t.accent)->SetActive(false);
        UI::CreateImage(b, tab.notif, UI::At({1, 1}, {-20, -20}, {50, 50}), "", Color{0.9f, 0.1f, 0.1f, 1})
            ->SetActive(false);
        UI::CreateObject(card, tab.content, UI::Span({0, 0}, {1, 1}, {40, 220}, {-40, -180}))
            ->SetActive(false);
    }
    Button(card, "back", "BACK", UI::At({0.5f, 0}, {0, 100}, {460, 140}), t.button);
}

void Tutorial(GameObject* root, const Theme& t, const std::string& caption) {
    // An overlay: taps go through to the game.
    if (auto* img = root->GetComponent<engine::Image>()) img->raycastTarget = false;
    Label(root, "Caption", caption, UI::At({0.5f, 0.5f}, {0, -300}, {900, 160}), 64, t);
    UI::CreateImage(root, "hand", UI::Centered({0, -100}, {160, 160}), "", t.text)
        ->GetComponent<engine::Image>()
        ->raycastTarget = false;
}

void TutorialPopUp(GameObject* root, const Theme& t) {
    GameObject* card = Card(root, t, {900, 800});
    Label(card, "Title", "A new skin for you!", UI::At({0.5f, 1}, {0, -130}, {800, 140}), 72, t);
    UI::CreateImage(card, "icon", UI::Centered({0, 40}, {260, 260}), "", t.button);
    Button(card, "claim", "CLAIM", UI::At({0.5f, 0}, {0, 130}, {500, 150}), t.accent);
}

void InGameNotification(GameObject* root, const Theme& t) {
    if (auto* img = root->GetComponent<engine::Image>()) img->raycastTarget = false;
    GameObject* quest =
        UI::CreatePanel(root, "notifDailyQuest", UI::At({0.5f, 1}, {0, -260}, {960, 170}), t.card);
    Label(quest, "titleDailyQuest", "", UI::Stretch(40, 0, 40, 0), 48, t);
    quest->SetActive(false);
    GameObject* ach =
        UI::CreatePanel(root, "notifAchievement", UI::At({0.5f, 1}, {0, -260}, {960, 170}), t.card);
    UI::CreateImage(ach, "iconNotifAchievement", UI::At({0, 0.5f}, {90, 0}, {130, 130}), "", t.button);
    Label(ach, "titleAchievement", "", UI::Stretch(180, 0, 40, 0), 48, t);
    ach->SetActive(false);
    Label(root, "lastId", "", UI::At({0, 0}, {0, 0}, {10, 10}, {0, 0}), 10, t)->SetActive(false);
}

void BonusReward(GameObject* root, const Theme& t) {
    GameObject* card = Card(root, t, {900, 800});
    Label(card, "Title", "Bonus reward!", UI::At({0.5f, 1}, {0, -120}, {800, 130}), 76, t);
    Label(card, "text", "0", UI::Centered({0, 40}, {700, 200}), 120, t);
    Button(card, "claim", "COLLECT", UI::At({0.5f, 0}, {0, 130}, {500, 150}), t.accent);
}

void RateUs(GameObject* root, const Theme& t) {
    GameObject* card = Card(root, t, {900, 700});
    Label(card, "Title", "Do you like Long Toss?", UI::At({0.5f, 1}, {0, -140}, {800, 140}), 68, t);
    Button(card, "rateButton", "RATE", UI::At({0.5f, 0}, {0, 250}, {500, 150}), t.accent);
    Button(card, "closeButton", "X", UI::At({1, 1}, {-70, -70}, {110, 110}), t.button);
}

void PhotoMode(GameObject* root, const Theme& t) {
    // The world stays visible behind the controls.
    if (auto* img = root->GetComponent<engine::Image>()) img->raycastTarget = false;
    UI::CreateSlider(root, "distanceSlider", UI::At({0.5f, 0}, {0, 330}, {900, 70}), 0, 1, 0);
    UI::CreateSlider(root, "rotationSlider", UI::At({0.5f, 0}, {0, 200}, {900, 70}), 0, 1, 0);
    Button(root, "close", "X", UI::At({1, 1}, {-90, -90}, {130, 130}), t.button);
}

void RaycastUI(GameObject*, const Theme&) {
    // Nothing but the clear full-screen backdrop that swallows taps.
}

struct PanelDef {
    const char* name;
    Color (*backdrop)(const Theme&);
    PanelBuilder build;
};

Color Clear(const Theme&) {
    return Color::Clear();
}
Color Dim(const Theme& t) {
    return t.backdrop;
}

const std::vector<PanelDef>& Definitions() {
    static const std::vector<PanelDef> defs = {
        {"Upgrade", Clear, Upgrade},
        {"Result", Dim, Result},
        {"Settings", Dim, Settings},
        {"Pause", Dim, Pause},
        {"LevelUp", Dim, LevelUp},
        {"LeaveConfirm", Dim, LeaveConfirm},
        {"Fade", Clear, Fade},
        {"SkinMenu", Dim, SkinMenu},
        {"RewardsPopupUI", Dim, RewardsPopup},
        {"TutorialBoosting", Clear,
         [](GameObject* r, const Theme& t) { Tutorial(r, t, "Hit the birds to fly!"); }},
        {"TutorialControl", Clear, [](GameObject* r, const Theme& t) { Tutorial(r, t, "Tap to throw!"); }},
        {"TutorialPopUp", Dim, TutorialPopUp},
        {"InGameNotification", Clear, InGameNotification},
        {"BonusReward", Dim, BonusReward},
        {"RateUs", Dim, RateUs},
        {"PhotoMode", Clear, PhotoMode},
        {"RaycastUI", Clear, RaycastUI},
    };
    return defs;
}

}  // namespace

const std::vector<std::string>& PanelNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& d : Definitions())
            n.push_back(d.name);
        return n;
    }();
    return names;
}

void RegisterPanels(engine::ResourceCatalogue& catalogue) {
    RegisterUiAnimationProperties();
    for (const auto& def : Definitions()) {
        for (const auto& [folder, theme] :
             {std::pair{"Prefabs/UI/", &kDefault}, std::pair{"Prefabs/UI/Snow/", &kSnow}}) {
            const PanelDef* d = &def;
            const Theme* th = theme;
            catalogue.RegisterPrefab(std::string(folder) + def.name,
                                     [d, th](World& world, Transform* parent) {
                                         GameObject* root = Root(world, parent, d->name, d->backdrop(*th));
                                         d->build(root, *th);
                                         return root;
                                     });
        }
    }
}

GameObject* BuildCanvas(World& world) {
    return UI::CreateCanvas(world, "Canvas");
}

GameObject* BuildLoadingPanel(GameObject* canvas) {
    if (!canvas) return nullptr;
    World& world = canvas->world();
    world.BeginBuild();
    GameObject* root = Root(world, &canvas->transform(), "Loading", kDefault.card);
    Label(root, "Title", "LONG TOSS", UI::At({0.5f, 0.65f}, {0, 0}, {1000, 220}), 140, kDefault);
    GameObject* text =
        Label(root, "loadingText", "Loading", UI::At({0.5f, 0}, {0, 380}, {700, 90}), 56, kDefault);
    GameObject* bar = UI::CreateSlider(root, "progressBar", UI::At({0.5f, 0}, {0, 260}, {800, 50}), 0, 1, 0);
    if (auto* slider = bar->GetComponent<engine::Slider>()) slider->interactable = false;
    auto* loading = root->AddComponent<LoadingUI>();
    loading->loadingText = text;
    loading->progressBar = bar->GetComponent<engine::Slider>();
    world.EndBuild();
    return root;
}

}  // namespace lt
