/*
 * Builds the widget trees of three reward panels (popup, bonus card, toast) on a root object
 * handed in by the caller. Each builder puts a controller component on an object and writes
 * references to the new widgets into its fields, so parts must exist before they are wired. The
 * login calendar's seven tiles are built together with the popup. Achievement and quest rows are
 * only registered as prefabs, and their tabs receive the prefab path and an empty paged list.
 * Fades run on a CanvasGroup at the root, with clip lengths taken from the controllers' own
 * constants so that animation and waiting time agree.
 */
#include "game/rewards/RewardsPanels.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/ResourceCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/content/Sprites.h"
#include "game/content/UiAnimationProperties.h"
#include "game/rewards/OfflineReward.h"
#include "game/rewards/RewardTabs.h"
#include "game/rewards/RewardsPopupUI.h"

namespace lt {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace UI = engine::UI;
namespace sdf = engine::sdf;
using engine::Paint;

namespace {

// Library key of the tick drawn below; Picture is given this name wherever a claimed mark is
// needed.
constexpr const char* TICK = "UI/Rewards/Tick";

// The rows' look: grey while locked, green to claim, blue once claimed.
constexpr const char* LOCKED = sprite::BUTTON_GREY;
constexpr const char* CAN_CLAIM = sprite::BUTTON_GREEN;
constexpr const char* CLAIMED = sprite::BUTTON_BLUE;

// Puts the tick into the shared sprite library on the first call and does nothing afterwards.
// Builders can therefore call it freely, even from several threads, without a second registration.
void RegisterRewardSprites() {
    static std::once_flag once;
    std::call_once(once, [] {
        engine::SpriteDef tick;
        tick.size = {128, 128};
        tick.paint = [](engine::SpritePainter& p) {
            // Radius 56 around the middle of a 128 square leaves 8 units on each side, where the
            // outline and the soft shadow find room.
            const auto disc = sdf::Circle({64, 64}, 56);
            p.Shadow(disc, {0, -4}, 6, Color(0, 0, 0, 0.4f));
            p.Fill(disc, Paint::Linear({0, 8}, Color(0.12f, 0.6f, 0.2f), {0, 120}, Color(0.4f, 0.9f, 0.35f)));
            p.Stroke(disc, 6, Paint::Solid(Color(1, 1, 1)));
            // Two thick segments meet at 56, 44. Filling their union paints the tick as one shape,
            // so the joint has no seam.
            p.Fill(sdf::Union(sdf::Segment({36, 66}, {56, 44}, 14), sdf::Segment({56, 44}, {94, 86}, 14)),
                   Paint::Solid(Color(1, 1, 1)));
        };
        engine::SpriteLibrary::Shared().Register(TICK, tick);
    });
}

// Drops a soft shadow depth units below the glyphs; a null text is accepted and left alone.
void Lift(engine::Text* text, float depth = 4) {
    if (text) text->shadow = engine::Text::Shadow{Color(0, 0, 0, 0.4f), {0, -depth}};
}

// Creates a text that shrinks to fit its box, with size as the largest size it may take. The
// returned component belongs to the new object, so callers keep it only as a reference.
engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text,
                    const UI::Layout& layout, int size, Color color,
                    engine::Text::Alignment align = engine::Text::Alignment::MiddleCenter,
                    bool bold = false) {
    GameObject* go = UI::CreateText(parent, name, text, layout, size, align, color);
    auto* label = go->GetComponent<engine::Text>();
    label->bestFit = true;
    label->maxSize = size;
    // A third of the full size is the lower limit, but not under 12: size 120 may shrink to 40,
    // while size 30 stops at 12 instead of 10. A size below 12 would put the minimum above the
    // maximum.
    label->minSize = std::max(12, size / 3);
    if (bold) label->fontStyle = engine::Text::FontStyle::Bold;
    // Large captions, from 60 up, get a shadow 5 deep instead of 3, in proportion to their glyphs.
    Lift(label, size >= 60 ? 5 : 3);
    return label;
}

// Creates a purely decorative image. It ignores the pointer, so a press on an icon reaches the
// button under it, and it keeps its proportions inside the layout box.
engine::Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite,
                       const UI::Layout& layout, Color color = Color::White()) {
    GameObject* go = UI::CreateImage(parent, name, layout, sprite, color);
    auto* img = go->GetComponent<engine::Image>();
    img->raycastTarget = false;
    img->preserveAspect = true;
    return img;
}

// Switches the object's image to sliced drawing, so borders and corners keep their size when the
// box is stretched. The object must already carry an Image; the result is returned for further
// setup.
engine::Image* Sliced(GameObject* go) {
    auto* img = go->GetComponent<engine::Image>();
    img->type = engine::Image::Type::Sliced;
    return img;
}

// Makes a controller that rests in Idle until a state is played by name, then animates the alpha
// of the CanvasGroup. The empty path addresses the animator's own object, so group and animator
// have to sit together. Without hideName there is a single clip and hideLength is not used.
std::shared_ptr<engine::AnimatorController> FadeController(const char* showName, float showLength,
                                                           const char* hideName, float hideLength) {
    auto controller = std::make_shared<engine::AnimatorController>();
    auto show = std::make_shared<engine::AnimationClip>(showName, showLength);
    if (hideName) {
        show->Float("", kCanvasGroupAlpha, {{0, 0.0f}, {showLength, 1.0f}});
    } else {
        // One clip in and out again (the toast).
        show->Float("", kCanvasGroupAlpha,
                    {{0, 0.0f}, {0.25f, 1.0f}, {showLength - 0.3f, 1.0f}, {showLength, 0.0f}});
    }
    // Idle has no clip, so the default state carries no curve for the alpha. The other state names
    // are the strings the controllers later ask for, and must stay equal to them.
    controller->AddState("Idle", nullptr).AddState(showName, show).SetDefault("Idle");
    if (hideName) {
        auto hide = std::make_shared<engine::AnimationClip>(hideName, hideLength);
        hide->Float("", kCanvasGroupAlpha, {{0, 1.0f}, {hideLength, 0.0f}});
        controller->AddState(hideName, hide);
    }
    return controller;
}

// One row of the achievement or quest list: kind icon, name, progress, the claim button with the
// reward on it, and the tick of a claimed row.
template <class Row>
GameObject* BuildRow(engine::World& world, engine::Transform* parent, const char* kindIcon,
                     const RewardsLook& look) {
    // The prefab can be copied long after the popup was built, so the row sees to its own tick
    // sprite.
    RegisterRewardSprites();
    // The name has to begin with "row": RewardList::Rows recognises its rows by that prefix, and a
    // row named otherwise would get no place or page.
    GameObject* root = world.CreateGameObject("row", parent);
    // The height of 160 matters for the layout, the position does not: RewardList::Layout moves
    // each row to its slot.
    UI::At({0.5f, 1}, {0, -80}, {920, 160}).ApplyTo(engine::RectTransform::Ensure(*root));
    auto* back = root->AddComponent<engine::Image>();
    back->sprite = sprite::CARD_INSET;
    back->type = engine::Image::Type::Sliced;
    back->color = Color(0, 0.05f, 0.2f, 0.32f);
    // The background stays out of the raycast, so a press on it goes through to the list behind,
    // which needs it for swipes.
    back->raycastTarget = false;
    // The list hides rows of other pages through it.
    root->AddComponent<engine::CanvasGroup>();
    Picture(root, "kindIcon", kindIcon, UI::At({0, 0.5f}, {80, 0}, {110, 110}));
    // Row is ListAchievement or ListDailyQuest. Both inherit RewardRowParts, which is why the same
    // assignments below serve either of them.
    auto* row = root->AddComponent<Row>();
    // Name, progress text and bar share x 150 and a left pivot, so their left edges line up
    // although their widths differ.
    row->labelName = Label(root, "labelName", "", UI::At({0, 0.5f}, {150, 36}, {440, 60}, {0, 0.5f}), 44,
                           look.text, engine::Text::Alignment::MiddleLeft, true);
    row->lableComplete = Label(root, "lableComplete", "", UI::At({0, 0.5f}, {150, -8}, {440, 40}, {0, 0.5f}),
                               30, Color(0.9f, 0.95f, 1, 1), engine::Text::Alignment::MiddleLeft);
    // The bar is two images: this frame, and inside it a fill inset by 3 units so that the frame's
    // rim stays visible.
    GameObject* trough = UI::CreateImage(
        root, "progress", UI::At({0, 0.5f}, {150, -48}, {420, 24}, {0, 0.5f}), sprite::BAR_FRAME);
    Sliced(trough)->raycastTarget = false;
    GameObject* fill =
        UI::CreateImage(trough, "progressFill", UI::Stretch(3, 3, 3, 3), sprite::BAR_FILL, look.accent);
    auto* fillImg = fill->GetComponent<engine::Image>();
    fillImg->raycastTarget = false;
    // A filled image is cut off at a share of its width instead of being resized, so progress is
    // one number from 0 to 1. A new row starts empty.
    fillImg->type = engine::Image::Type::Filled;
    fillImg->fillMethod = engine::Image::FillMethod::Horizontal;
    fillImg->SetFillAmount(0);
    row->progressFill = fillImg;

    GameObject* button =
        UI::CreateButton(root, "button", "", UI::At({1, 0.5f}, {-150, 0}, {260, 124}), CAN_CLAIM);
    Sliced(button);
    row->button = button->GetComponent<engine::Button>();
    row->buttonImage = button->GetComponent<engine::Image>();
    // The button brings a label of its own, which would lie across the icon and amount that take
    // its place here.
    if (engine::Text* old = UI::LabelOf(button)) old->gameObject().SetActive(false);
    row->iconItem = Picture(button, "iconItem", sprite::COIN, UI::At({0, 0.5f}, {52, 6}, {72, 72}));
    // The amount starts at x 96. The coin ends at 52 + 36 = 88 and the larger tick at 52 + 42 =
    // 94, so neither of them touches the digits.
    row->labelRewardQuantity =
        Label(button, "labelRewardQuantity", "", UI::At({0, 0.5f}, {96, 6}, {150, 72}, {0, 0.5f}), 46,
              Color::White(), engine::Text::Alignment::MiddleLeft, true);
    // The tick takes the coin's place on the button: the amount stays readable beside it.
    row->claimedIcon =
        Picture(button, "claimedIcon", TICK, UI::At({0, 0.5f}, {52, 6}, {84, 84}))->gameObject();
    // The template starts without the tick, as it would otherwise cover the reward's icon at the
    // same spot.
    row->claimedIcon->SetActive(false);
    // The row keeps the sprite names as strings of its own, so a change of look needs nothing from
    // this file.
    row->lockedSprite = LOCKED;
    row->canClaimedSprite = CAN_CLAIM;
    row->claimedSprite = CLAIMED;
    row->coinIcon = sprite::COIN;
    row->gemIcon = sprite::GEM;
    return root;
}

// Registers one builder for each row path. A path that is already taken is left as it is, so when
// a second popup is built on the same catalogue with other colours, its rows keep the look of the
// first.
void RegisterRowTemplates(engine::ResourceCatalogue& catalogue, const RewardsLook& look) {
    if (!catalogue.Has(ACHIEVEMENT_ROW))
        catalogue.RegisterPrefab(ACHIEVEMENT_ROW, [look](engine::World& w, engine::Transform* parent) {
            return BuildRow<ListAchievement>(w, parent, sprite::ACHIEVEMENTS, look);
        });
    if (!catalogue.Has(DAILY_QUEST_ROW))
        catalogue.RegisterPrefab(DAILY_QUEST_ROW, [look](engine::World& w, engine::Transform* parent) {
            return BuildRow<ListDailyQuest>(w, parent, sprite::REWARD, look);
        });
}

// The list a tab's rows go in, with page controls when they do not fit.
RewardList* List(GameObject* tab, const RewardsLook& look, int rowsPerPage) {
    // The list leaves 110 units free at the bottom for the page controls, which are centred at 50
    // and reach up to 95.
    GameObject* list = UI::CreateObject(tab, "parentList", UI::Span({0, 0}, {1, 1}, {0, 110}, {0, -10}));
    // Clear, but it takes the presses between the rows, so a swipe there reaches the list.
    list->AddComponent<engine::Image>()->color = Color::Clear();
    auto* paged = list->AddComponent<RewardList>();
    paged->rowsPerPage = rowsPerPage;
    // The arrows are children of the tab and not of the list, so they stay outside the area of the
    // rows. They start hidden; RewardList::Layout shows them once there is more than one page and
    // disables the one that leads nowhere.
    auto arrow = [&](const char* name, const char* text, float x) {
        GameObject* b =
            UI::CreateButton(tab, name, text, UI::At({0.5f, 0}, {x, 50}, {150, 90}), sprite::BUTTON);
        Sliced(b)->color = look.button;
        if (engine::Text* l = UI::LabelOf(b)) {
            l->fontSize = 52;
            l->fontStyle = engine::Text::FontStyle::Bold;
            l->color = Color(0.3f, 0.18f, 0.05f);
        }
        b->SetActive(false);
        return b->GetComponent<engine::Button>();
    };
    paged->previous = arrow("previousPage", "<", -220);
    paged->next = arrow("nextPage", ">", 220);
    // The text is a placeholder that RewardList::Layout replaces with the current page and the
    // page count.
    paged->pageLabel = Label(tab, "page", "1/1", UI::At({0.5f, 0}, {0, 50}, {200, 80}), 44, look.text);
    paged->pageLabel->gameObject().SetActive(false);
    return paged;
}

// Fills the login tab. A week has a fixed number of days, so the tiles are built directly and
// stored in the controller, with no template, list or paging.
void DailyLoginTab(GameObject* tab, DailyLoginUI* login, const RewardsLook& look) {
    login->lockedSprite = LOCKED;
    login->canClaimedSprite = CAN_CLAIM;
    login->claimedSprite = CLAIMED;
    // The seventh day has a set of its own: yellow both while locked and when claimable, green
    // once claimed.
    login->lockedSpriteDay7 = sprite::BUTTON_YELLOW;
    login->canClaimedSpriteDay7 = sprite::BUTTON_YELLOW;
    login->claimedSpriteDay7 = sprite::BUTTON_GREEN;
    Label(tab, "caption", "Come back every day!", UI::At({0.5f, 1}, {0, -40}, {900, 70}), 48, look.text);
    for (int i = 0; i < 7; ++i) {
        const bool seventh = i == 6;
        // Days 1 to 6 form two rows of three. For i = 4 the column is 4 % 3 - 1 = 0, giving x 0,
        // and the row is 4 / 3 = 1, giving y -600. The seventh lies beneath them; its width of 880
        // equals three tiles of 280 and the two gaps of 20.
        const Vector2 pos = seventh ? Vector2(0, -960)
                                    : Vector2(static_cast<float>(i % 3 - 1) * 300.0f,
                                              -250.0f - static_cast<float>(i / 3) * 350.0f);
        const Vector2 size = seventh ? Vector2(880, 330) : Vector2(280, 330);
        // The whole tile is the button, so buttonsClaim and buttonImage below both come from this
        // one object.
        GameObject* tile =
            UI::CreateButton(tab, "day" + std::to_string(i + 1), "", UI::At({0.5f, 1}, pos, size),
                             seventh ? login->lockedSpriteDay7 : login->lockedSprite);
        Sliced(tile);
        if (engine::Text* old = UI::LabelOf(tile)) old->gameObject().SetActive(false);
        auto* row = tile->AddComponent<ListDailyLogin>();
        // The tile learns its tab and its day here. BuildRow, by contrast, leaves the owner of its
        // rows unset.
        row->owner = login;
        row->day = i + 1;
        row->buttonsClaim = tile->GetComponent<engine::Button>();
        row->buttonImage = tile->GetComponent<engine::Image>();
        Label(tile, "dayLabel", "DAY " + std::to_string(i + 1), UI::At({0.5f, 1}, {0, -50}, {240, 64}), 46,
              Color::White(), engine::Text::Alignment::MiddleCenter, true);
        // The wide tile sets icon and amount side by side, at x -120 and 110. The narrow ones
        // stack them, with the icon in the middle and the amount at the bottom.
        row->rewardsIcon = Picture(tile, "rewardsIcon", sprite::COIN,
                                   seventh ? UI::At({0.5f, 0.5f}, {-120, -10}, {170, 170})
                                           : UI::At({0.5f, 0.5f}, {0, -5}, {130, 130}));
        row->labelValue = Label(
            tile, "labelValue", "",
            seventh ? UI::At({0.5f, 0.5f}, {110, -10}, {280, 110}) : UI::At({0.5f, 0}, {0, 60}, {240, 70}),
            seventh ? 80 : 48, Color::White(), engine::Text::Alignment::MiddleCenter, true);
        // Here the tick sits in the tile's corner, so the reward's icon stays visible after the
        // claim.
        row->claimedIcon =
            Picture(tile, "claimedIcon", TICK, UI::At({1, 1}, {-24, -24}, {70, 70}))->gameObject();
        row->claimedIcon->SetActive(false);
        row->coinIcon = sprite::COIN;
        row->gemIcon = sprite::GEM;
        // Slot i holds day i + 1, so code that starts from a day number has to subtract one.
        login->listDailyLogin[static_cast<size_t>(i)] = row;
    }
}

// ---- the sections of the popup, in drawing order ----

// The three tab buttons along the card's top, each with its highlight and badge, and the three
// contents below them (hidden until their tab is chosen).
std::array<GameObject*, 3> Tabs(GameObject* root, GameObject* card, RewardsPopupUI* popup,
                                const RewardsLook& look) {
    // Describes one tab. The names of button, highlight and badge are used again as search keys
    // further down, so a name changed in one place must be changed in the other too.
    struct Tab {
        const char* button;
        const char* selected;
        const char* notif;
        const char* content;
        const char* title;
        float x;
    };
    // The order fixes the order of the returned contents: BuildRewardsPopup puts the achievements
    // into 0, the quests into 1 and the login calendar into 2.
    const std::array<Tab, 3> tabs{Tab{"tabAchievementButton", "tabAchievementButtonSelected",
                                      "notifAchievementButtonSelected", "achievementUI", "GOALS", -320},
                                  Tab{"tabDailyQuestButton", "tabDailyQuestButtonSelected",
                                      "notifDailyQuestButtonSelected", "dailyQuestUI", "QUESTS", 0},
                                  Tab{"tabDailyLoginButton", "tabDailyLoginButtonSelected",
                                      "notifDailyLoginButtonSelected", "dailyLoginUI", "DAILY", 320}};
    std::array<GameObject*, 3> contents{};
    for (size_t i = 0; i < tabs.size(); ++i) {
        const Tab& tab = tabs[i];
        GameObject* b = UI::CreateButton(card, tab.button, tab.title,
                                         UI::At({0.5f, 1}, {tab.x, -95}, {300, 130}), sprite::BUTTON);
        Sliced(b)->color = Color(0.75f, 0.8f, 0.9f, 1);
        if (engine::Text* l = UI::LabelOf(b)) {
            l->fontStyle = engine::Text::FontStyle::Bold;
            l->bestFit = true;
            l->maxSize = l->fontSize = 50;
            l->color = Color(0.15f, 0.2f, 0.35f);
        }
        // The highlight lies under the label.
        GameObject* selected = UI::CreateImage(b, tab.selected, UI::Stretch(), sprite::BUTTON, look.button);
        Sliced(selected)->raycastTarget = false;
        // The label already exists at this point, so without this move the highlight would be
        // drawn over it.
        selected->transform().SetAsFirstSibling();
        // RewardsPopupUI::ChangeTab switches the highlight on, and ShowNotif does the same for the
        // badge below.
        selected->SetActive(false);
        GameObject* dot =
            &Picture(b, tab.notif, sprite::NOTIFICATION, UI::At({1, 1}, {-18, -14}, {64, 64}))->gameObject();
        dot->SetActive(false);
        // The content begins 180 units below the card's top. The tab buttons end at 95 + 65 = 160,
        // which leaves a gap of 20.
        contents[i] = UI::CreateObject(card, tab.content, UI::Span({0, 0}, {1, 1}, {40, 40}, {-40, -180}));
        contents[i]->SetActive(false);
    }
    // The buttons hang directly from the card, while highlights and badges sit one level further
    // down and are searched for in depth. The button results are used unchecked, so the names must
    // match the table.
    popup->tabAchievementButton = card->Find("tabAchievementButton")->GetComponent<engine::Button>();
    popup->tabDailyQuestButton = card->Find("tabDailyQuestButton")->GetComponent<engine::Button>();
    popup->tabDailyLoginButton = card->Find("tabDailyLoginButton")->GetComponent<engine::Button>();
    popup->tabAchievementButtonSelected = root->FindDeep("tabAchievementButtonSelected");
    popup->tabDailyQuestButtonSelected = root->FindDeep("tabDailyQuestButtonSelected");
    popup->tabDailyLoginButtonSelected = root->FindDeep("tabDailyLoginButtonSelected");
    popup->notifAchievementButtonSelected = root->FindDeep("notifAchievementButtonSelected");
    popup->notifDailyQuestButtonSelected = root->FindDeep("notifDailyQuestButtonSelected");
    popup->notifDailyLoginButtonSelected = root->FindDeep("notifDailyLoginButtonSelected");
    return contents;
}

// Gives the achievements tab its row path and its list. No rows are made here; the list starts out
// empty, with six rows to a page.
void AchievementsTab(GameObject* content, RewardsPopupUI* popup, const RewardsLook& look) {
    auto* achievements = content->AddComponent<AchievementUI>();
    achievements->templateAchievementList = ACHIEVEMENT_ROW;
    achievements->parentList = &List(content, look, 6)->gameObject();
    popup->achievementUI = achievements;
}

void QuestsTab(GameObject* content, RewardsPopupUI* popup, const RewardsLook& look) {
    auto* quests = content->AddComponent<DailyQuestUI>();
    quests->templateDailyQuestList = DAILY_QUEST_ROW;
    Label(content, "caption", "Today's quests", UI::At({0.5f, 1}, {0, -40}, {900, 70}), 48, look.text);
    GameObject* questList = &List(content, look, 6)->gameObject();
    // The caption is centred at 40 and 70 high, so it ends 75 below the top. The list's upper edge
    // therefore moves down from 10 to 100.
    questList->GetComponent<engine::RectTransform>()->SetOffsetMax({0, -100});
    quests->parentList = questList;
    popup->dailyQuestUI = quests;
}

// The close control sits on the card's corner.
void CloseControl(GameObject* card, RewardsPopupUI* popup) {
    // The button hangs over the card's upper right corner, and its box slightly overlaps that of
    // the last tab. Being built after the tabs, it lies in front there.
    GameObject* close = UI::CreateButton(card, "closeButton", "", UI::At({1, 1}, {-40, 20}, {130, 130}),
                                         sprite::BUTTON_ROUND);
    close->GetComponent<engine::Image>()->color = Color(0.9f, 0.25f, 0.25f);
    if (engine::Text* old = UI::LabelOf(close)) old->gameObject().SetActive(false);
    Picture(close, "icon", sprite::CLOSE, UI::Stretch(24, 28, 24, 20));
    popup->closeButton = close->GetComponent<engine::Button>();
}

// Paper bits over everything, still until a claim.
void Confetti(GameObject* root, RewardsPopupUI* popup) {
    // The burst hangs from the root and not from the card, so the scaling done by FitCard leaves
    // it alone.
    GameObject* burst = UI::CreateObject(root, "confetti", UI::Stretch());
    auto* confetti = burst->AddComponent<UiConfetti>();
    const std::array<Color, 5> colours{Color(1, 0.35f, 0.35f), Color(1, 0.8f, 0.2f),
                                       Color(0.35f, 0.85f, 0.4f), Color(0.3f, 0.65f, 1),
                                       Color(0.85f, 0.45f, 1)};
    for (int i = 0; i < 48; ++i) {
        // The five colours are dealt in turn, so bit 7 gets colour 2. The anchor at 72 percent of
        // the height is the origin from which UiConfetti measures each bit's flight.
        GameObject* bit = UI::CreateImage(burst, "bit", UI::At({0.5f, 0.72f}, {0, 0}, {20, 32}), "",
                                          colours[static_cast<size_t>(i) % colours.size()]);
        // Flying bits must not catch presses meant for the buttons beneath them.
        bit->GetComponent<engine::Image>()->raycastTarget = false;
        bit->SetActive(false);
        confetti->bits.push_back(bit->GetComponent<engine::Image>());
    }
    popup->confetti.push_back(confetti);
}

}  // namespace

// The order counts: the popup component has to exist before the sections, which write their parts
// into it, and the confetti comes last so that it is drawn in front.
void BuildRewardsPopup(GameObject* root, const RewardsLook& look) {
    RegisterRewardSprites();
    RegisterRowTemplates(root->world().resources(), look);
    // Both fade clips drive the alpha of this group, so the card and its contents fade as one.
    root->AddComponent<engine::CanvasGroup>();
    auto* popup = root->AddComponent<RewardsPopupUI>();
    auto* anim = root->AddComponent<engine::Animator>();
    // The hide clip lasts exactly as long as RewardsPopupUI::Close waits before switching the
    // popup off, so the fade is neither cut short nor followed by a pause.
    anim->SetController(FadeController("Show", 0.2f, "Hide", RewardsPopupUI::CLOSE_DELAY));
    popup->anim = anim;

    GameObject* card =
        UI::CreatePanel(root, "Card", UI::Centered({0, 40}, {1000, 1480}), look.card, sprite::CARD);
    Sliced(card);
    // The card is moved 40 off the centre, so its far edge lies 740 + 40 = 780 away from it. Twice
    // that, 1560, is the height the parent needs to show the card whole.
    card->AddComponent<FitCard>()->height = 1480 + 2 * 40;
    const std::array<GameObject*, 3> contents = Tabs(root, card, popup, look);
    AchievementsTab(contents[0], popup, look);
    QuestsTab(contents[1], popup, look);
    auto* login = contents[2]->AddComponent<DailyLoginUI>();
    DailyLoginTab(contents[2], login, look);
    popup->dailyLoginUI = login;
    CloseControl(card, popup);
    Confetti(root, popup);
}

// Follows the same pattern as the popup, with group, controller and animator on the root and the
// widgets on one card, but needs no tabs or row templates.
void BuildBonusReward(GameObject* root, const RewardsLook& look) {
    RegisterRewardSprites();
    root->AddComponent<engine::CanvasGroup>();
    auto* bonus = root->AddComponent<BonusReward>();
    auto* anim = root->AddComponent<engine::Animator>();
    // The exit clip takes its length from the controller's constant, so the two cannot drift
    // apart.
    anim->SetController(FadeController("Enter", 0.3f, "Exit", BonusReward::EXIT_SECONDS));
    bonus->anim = anim;
    GameObject* card =
        UI::CreatePanel(root, "Card", UI::Centered({0, 0}, {900, 860}), look.card, sprite::CARD);
    Sliced(card);
    Label(card, "Title", "Welcome back!", UI::At({0.5f, 1}, {0, -110}, {800, 120}), 76, look.text,
          engine::Text::Alignment::MiddleCenter, true);
    Label(card, "caption", "Coins piled up while you were away", UI::At({0.5f, 1}, {0, -210}, {800, 60}), 40,
          look.text);
    Picture(card, "coin", sprite::COIN, UI::Centered({-220, 40}, {170, 170}));
    // Left-aligned, so a longer number grows away from the coin: the box starts at 90 - 210 =
    // -120, and the coin ends at -220 + 85 = -135.
    bonus->text = Label(card, "text", "0", UI::Centered({90, 40}, {420, 180}), 120, look.text,
                        engine::Text::Alignment::MiddleLeft, true);
    GameObject* claim =
        UI::CreateButton(card, "claim", "COLLECT", UI::At({0.5f, 0}, {0, 140}, {520, 160}), sprite::BUTTON);
    Sliced(claim)->color = look.accent;
    if (engine::Text* l = UI::LabelOf(claim)) {
        l->fontStyle = engine::Text::FontStyle::Bold;
        l->fontSize = 60;
        // CreateButton makes this label without going through Label, so the shadow has to be added
        // by hand.
        Lift(l);
    }
    bonus->claim = claim->GetComponent<engine::Button>();
}

void BuildInGameNotification(GameObject* root, const RewardsLook& look) {
    RegisterRewardSprites();
    // The toast appears during play and must not swallow presses, so the root's image, if there is
    // one, leaves the raycast.
    if (auto* img = root->GetComponent<engine::Image>()) img->raycastTarget = false;
    root->AddComponent<engine::CanvasGroup>();
    auto* toast = root->AddComponent<InGameNotification>();
    auto* anim = root->AddComponent<engine::Animator>();
    // One clip covers the whole showing. Its length is the time ShowRoutine waits, so the alpha
    // reaches 0 just as the object is switched off.
    anim->SetController(FadeController("NotifShow", InGameNotification::SHOW_SECONDS, nullptr, 0));
    toast->anim = anim;
    // Builds one kind of toast card, hidden, and returns it with its icon and title. Both kinds
    // share the same place, so ShowRoutine must have only one of them switched on.
    auto layout = [&](const char* name, const char* caption, const char* icon, Color tint,
                      const char* titleName) {
        // Low on the screen, above the upgrade row and between the side bars: the HUD's
        // counters, distance and flight captions stay readable while it shows.
        GameObject* card =
            UI::CreatePanel(root, name, UI::At({0.5f, 0}, {0, 470}, {760, 170}), tint, sprite::CARD);
        Sliced(card)->raycastTarget = false;
        engine::Image* pic =
            Picture(card, std::string("icon") + name, icon, UI::At({0, 0.5f}, {85, 0}, {120, 120}));
        Label(card, "caption", caption, UI::At({0, 1}, {160, -42}, {570, 44}, {0, 0.5f}), 32,
              Color(1, 0.95f, 0.7f), engine::Text::Alignment::MiddleLeft, true);
        engine::Text* title = Label(card, titleName, "", UI::At({0, 0}, {160, 60}, {570, 72}, {0, 0.5f}), 52,
                                    look.text, engine::Text::Alignment::MiddleLeft, true);
        card->SetActive(false);
        return std::pair{card, std::pair{pic, title}};
    };
    auto [quest, questParts] =
        layout("notifDailyQuest", "QUEST COMPLETE!", sprite::REWARD, look.accent, "titleDailyQuest");
    auto [ach, achParts] = layout("notifAchievement", "ACHIEVEMENT UNLOCKED!", sprite::ACHIEVEMENTS,
                                  look.card, "titleAchievement");
    // The helper joined "icon" and the card's name into "iconnotifAchievement"; this sets the
    // spelling with the capital N.
    achParts.first->gameObject().SetName("iconNotifAchievement");
    toast->notifDailyQuest = quest;
    toast->notifAchievement = ach;
    toast->titleDailyQuest = questParts.second;
    toast->titleAchievement = achParts.second;
    toast->iconNotifAchievement = achParts.first;
    // This text stays inactive and serves as a store: InGameNotification::Dequeue writes the id of
    // the toast it has just taken from the queue into it.
    GameObject* last = UI::CreateText(root, "lastId", "", UI::At({0, 0}, {0, 0}, {10, 10}, {0, 0}), 10);
    last->SetActive(false);
    toast->lastId = last->GetComponent<engine::Text>();
}

}  // namespace lt
