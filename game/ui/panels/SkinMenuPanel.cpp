/*
 * Builds the skin shop screen and the row prefab its list is made of, entirely in code.
 * RegisterSkinRow puts BuildRow in the catalogue under UISkin::ROW_PREFAB, while BuildSkinMenu
 * fills a panel root and hands the finished controls to the UISkin component it adds there. Within
 * a row, the section builders create children and store them in the row's SkinList, whose preview,
 * buy and equip methods the row's buttons call. Siblings created later lie in front of earlier
 * ones, so the order of the creation calls is part of the layout.
 */
#include "game/ui/panels/SkinMenuPanel.h"

#include <string>

#include "engine/core/World.h"
#include "engine/resources/ResourceCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/content/Sprites.h"
#include "game/ui/SkinList.h"
#include "game/ui/SkinSprites.h"
#include "game/ui/UISkin.h"

namespace lt {

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::Vector2;
namespace UI = engine::UI;

namespace {

const Color kInk{0.16f, 0.18f, 0.26f, 1};  // labels on the light rows

// Gives null both for a null object and for one without an Image. The callers here use the result
// unchecked, so they must pass objects created with an Image.
engine::Image* ImageOf(GameObject* go) {
    return go ? go->GetComponent<engine::Image>() : nullptr;
}

// For decoration only: with raycastTarget off, a press on the picture goes to whatever control
// lies behind it, such as the button under a gem icon. Anything that has to catch presses itself
// must be created another way.
GameObject* Picture(GameObject* parent, const std::string& name, const char* sprite, const UI::Layout& layout,
                    Color colour = Color::White(), bool sliced = false) {
    GameObject* go = UI::CreateImage(parent, name, layout, sprite, colour);
    engine::Image* img = ImageOf(go);
    img->raycastTarget = false;
    // Sliced art stretches to fill its box with its corners kept; an icon instead keeps its
    // proportions inside the box.
    if (sliced)
        img->type = engine::Image::Type::Sliced;
    else
        img->preserveAspect = true;
    return go;
}

Text* Caption(GameObject* parent, const std::string& name, const std::string& text, const UI::Layout& layout,
              int size, Color colour, bool shadow) {
    GameObject* go = UI::CreateText(parent, name, text, layout, size, Text::Alignment::MiddleCenter, colour);
    Text* t = go->GetComponent<Text>();
    t->fontStyle = Text::FontStyle::Bold;
    t->bestFit = true;
    t->maxSize = size;
    // The given size is the ceiling of the fit and a third of it the floor, but never under 12:
    // size 44 may shrink to 14, while size 30 stops at 12 and not 10.
    t->minSize = std::max(12, size / 3);
    t->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    if (shadow) t->shadow = Text::Shadow{Color(0, 0, 0, 0.4f), {0, -3}};
    return t;
}

// A tinted, nine-sliced button with its label (white, shadowed) clear of the rounded edge.
GameObject* Pill(GameObject* parent, const std::string& name, const std::string& label,
                 const UI::Layout& layout, Color colour, int size) {
    GameObject* b = UI::CreateButton(parent, name, label, layout, sprite::BUTTON);
    engine::Image* img = ImageOf(b);
    img->type = engine::Image::Type::Sliced;
    img->color = colour;
    if (Text* t = UI::LabelOf(b)) {
        t->fontStyle = Text::FontStyle::Bold;
        t->bestFit = true;
        t->maxSize = t->fontSize = size;
        t->minSize = 14;
        t->color = Color::White();
        t->shadow = Text::Shadow{Color(0, 0, 0, 0.4f), {0, -3}};
        if (auto* rt = t->gameObject().GetComponent<engine::RectTransform>()) {
            // The bottom inset is 10 and the top one 4, which lifts the middle of the label 3
            // units above the middle of its anchors.
            rt->SetOffsetMin({16, 10});
            rt->SetOffsetMax({-16, -4});
        }
    }
    return b;
}

// The price on a control: the gem on the left, the number beside it.
Text* PriceOn(GameObject* control, const std::string& name, Color colour) {
    // A button brings its own label, which would share the space with the price, so it is switched
    // off. The greyed price sits on a plain picture, hence the null test.
    if (Text* label = UI::LabelOf(control)) label->gameObject().SetActive(false);
    Picture(control, "gem", sprite::GEM, UI::At({0, 0.5f}, {40, 4}, {52, 52}));
    // The gem, 52 wide and centred on x 40, ends at 66; the number starts at 70, just clear of it.
    Text* t = Caption(control, name, "0", UI::Span({0, 0}, {1, 1}, {70, 8}, {-14, -2}), 44, colour, true);
    t->alignment = Text::Alignment::MiddleLeft;
    return t;
}

// ---- a row's sections, back to front ----

// The tile in its four looks (one shown at a time by the row's state), behind them the bright
// rim that marks the skin being previewed.
void RowBackdrops(GameObject* root, SkinList* row) {
    const char* card = sprite::SKIN_ROW;
    // The preview mark: a bright rim round the whole tile, behind it.
    GameObject* showed =
        Picture(root, "currentShowed", card, UI::Stretch(-12, -12, -12, -12), Color(1, 0.82f, 0.15f), true);
    showed->SetActive(false);
    // The four looks fill the same rectangle, so two active at once would hide one another. Only
    // the unselected one starts active.
    GameObject* normal = Picture(root, "imageNotSelected", card, UI::Stretch(), Color(0.95f, 0.96f, 1), true);
    GameObject* selected = Picture(root, "imageSelected", card, UI::Stretch(), Color(1, 0.93f, 0.62f), true);
    GameObject* cannot = Picture(root, "imageLocked", card, UI::Stretch(), Color(0.66f, 0.68f, 0.74f), true);
    GameObject* equipped =
        Picture(root, "imageEquipped", card, UI::Stretch(), Color(0.62f, 0.9f, 0.55f), true);
    selected->SetActive(false);
    cannot->SetActive(false);
    equipped->SetActive(false);
    row->currentShowed = showed;
    row->imageNotSelected = ImageOf(normal);
    row->imageSelected = ImageOf(selected);
    row->imageLocked = ImageOf(cannot);
    row->imageEquipped = ImageOf(equipped);
}

// A press on the tile's upper part previews the skin: its icon and its name. Returns the
// preview control.
GameObject* RowFace(GameObject* root, SkinList* row) {
    // The bottom inset of 104 keeps this press area off the row's controls: the tallest is 86 high
    // and centred at 56, so it ends at 99.
    GameObject* look = UI::CreateButton(root, "previewButton", "", UI::Stretch(0, 104, 0, 0));
    // Nothing of the button is drawn, but its Image stays in place as the target for presses.
    ImageOf(look)->color = Color::Clear();
    GameObject* icon = Picture(root, "preview", "", UI::At({0.5f, 1}, {0, -92}, {150, 150}));
    row->labelName = Caption(root, "labelName", "", UI::At({0.5f, 1}, {0, -192}, {204, 44}), 36, kInk, false);
    row->preview = ImageOf(icon);
    return look;
}

// Along the bottom, one of four in the same place: buy (with the price), equip, the equipped
// mark, or the price greyed when the gems are short.
void RowControls(GameObject* root, SkinList* row) {
    // All four controls share the centre point 56 above the row's bottom edge, so a change of
    // state swaps them without a jump.
    GameObject* buy =
        Pill(root, "buyButton", "", UI::At({0.5f, 0}, {0, 56}, {200, 86}), Color(0.3f, 0.78f, 0.3f), 44);
    row->labelPrice = PriceOn(buy, "labelPrice", Color::White());
    GameObject* equip = Pill(root, "equipButton", "EQUIP", UI::At({0.5f, 0}, {0, 56}, {200, 86}),
                             Color(0.2f, 0.52f, 0.95f), 40);
    GameObject* worn = Picture(root, "equippedButton", sprite::PILL, UI::At({0.5f, 0}, {0, 56}, {200, 70}),
                               Color(0.12f, 0.5f, 0.18f, 0.9f), true);
    Picture(worn, "check", sprite::CHECK, UI::At({0, 0.5f}, {34, 0}, {44, 44}));
    Caption(worn, "label", "EQUIPPED", UI::Span({0, 0}, {1, 1}, {56, 4}, {-10, -4}), 30, Color::White(),
            true);
    GameObject* poor = Picture(root, "notEnoughMoney", sprite::PILL, UI::At({0.5f, 0}, {0, 56}, {200, 70}),
                               Color(0.35f, 0.37f, 0.44f, 0.85f), true);
    row->labelPriceLocked = PriceOn(poor, "labelPriceLocked", Color(0.85f, 0.86f, 0.9f));
    // The greyed price is the one left active here; BuildRow sets the row's starting state once
    // all sections exist.
    buy->SetActive(false);
    equip->SetActive(false);
    worn->SetActive(false);
    row->buyButton = buy;
    row->equipButton = equip;
    row->equippedButton = worn;
    row->notEnoughMoney = poor;
}

// The level lock covers the whole tile and takes its presses: a locked skin is not for sale yet.
void RowLock(GameObject* root, SkinList* row) {
    // Made with CreateImage and not Picture, because Picture would turn raycastTarget off and let
    // presses through to the buttons underneath.
    GameObject* lock = UI::CreateImage(root, "lockedButton", UI::Stretch(), sprite::SKIN_ROW,
                                       Color(0.05f, 0.07f, 0.15f, 0.62f));
    ImageOf(lock)->type = engine::Image::Type::Sliced;
    Picture(lock, "lock", sprite::LOCK, UI::At({0.5f, 1}, {0, -120}, {110, 110}));
    // Its caption stands on its own band, over the price below it.
    GameObject* band = Picture(lock, "lockedBand", sprite::PILL, UI::At({0.5f, 0}, {0, 56}, {204, 72}),
                               Color(0.1f, 0.12f, 0.2f, 1), true);
    row->lockedText = Caption(band, "lockedText", "", UI::Stretch(12, 6, 12, 6), 34, Color::White(), true);
    lock->SetActive(false);
    row->lockedButton = lock;
}

GameObject* BuildRow(engine::World& world, engine::Transform* parent) {
    GameObject* root = world.CreateGameObject("SkinRow", parent);
    // Anchor and pivot are both at the top centre, so a row hangs down from its position and a
    // list can place rows by their top edges.
    UI::At({0.5f, 1}, {0, 0}, {UISkin::ROW_WIDTH, UISkin::ROW_HEIGHT}, {0.5f, 1})
        .ApplyTo(engine::RectTransform::Ensure(*root));
    auto* row = root->AddComponent<SkinList>();
    // These calls run from back to front. RowLock has to stay last, or the lock would no longer
    // cover the preview and the controls.
    RowBackdrops(root, row);
    GameObject* look = RowFace(root, row);
    RowControls(root, row);
    RowLock(root, row);

    // The lists copy fields that the section builders fill, so they can only be gathered after
    // those calls.
    for (GameObject* b : {look, row->buyButton.get(), row->equipButton.get()})
        row->allButton.emplace_back(b->GetComponent<engine::Button>());
    row->allImage = {row->preview};
    row->allText = {row->labelPrice, row->labelPriceLocked};
    // Set only when every field and list above is filled, so the state change finds them in place.
    row->SetState(SkinList::STATEBUTTON::CANNOTBUY);

    // The listeners hold a Ref and not the raw pointer; if the row is gone by the time a click
    // arrives, get() gives null and the click does nothing.
    engine::Ref<SkinList> self(row);
    look->GetComponent<engine::Button>()->onClick.AddListener([self] {
        if (SkinList* r = self.get()) r->ShowSkin();
    });
    row->buyButton->GetComponent<engine::Button>()->onClick.AddListener([self] {
        if (SkinList* r = self.get()) r->Buy();
    });
    row->equipButton->GetComponent<engine::Button>()->onClick.AddListener([self] {
        if (SkinList* r = self.get()) r->Equip();
    });
    return root;
}

}  // namespace

// Has to run before anything creates a row by the name UISkin::ROW_PREFAB.
void RegisterSkinRow(engine::ResourceCatalogue& catalogue) {
    sprite::RegisterSkinSprites();
    catalogue.RegisterPrefab(UISkin::ROW_PREFAB, BuildRow);
}

void BuildSkinMenu(GameObject* root, const SkinMenuColours& c) {
    // Also called by RegisterSkinRow, so neither function depends on the other having run first;
    // the call must therefore bear repeating.
    sprite::RegisterSkinSprites();
    auto* shop = root->AddComponent<UISkin>();
    // Along the top: the way back on the left, the gems on the right.
    GameObject* back =
        UI::CreateButton(root, "back", "", UI::At({0, 1}, {110, -110}, {150, 150}), sprite::BUTTON_ROUND);
    ImageOf(back)->color = c.accent;
    Picture(back, "icon", sprite::BACK, UI::Stretch(30, 34, 30, 26), Color::White());
    GameObject* gems = Picture(root, "gemCounter", sprite::PILL, UI::At({1, 1}, {-200, -110}, {300, 100}),
                               Color(0, 0.05f, 0.2f, 0.55f), true);
    Picture(gems, "gem", sprite::GEM, UI::At({0, 0.5f}, {48, 2}, {76, 76}));
    Text* counter = Caption(gems, "labelCoinHolder", "0", UI::Span({0, 0}, {1, 1}, {96, 6}, {-24, -6}), 56,
                            Color::White(), true);
    counter->alignment = Text::Alignment::MiddleLeft;

    // The skin being looked at, large, on a soft halo just above the card.
    GameObject* halo = Picture(root, "showcaseHalo", sprite::BUTTON_ROUND,
                               UI::At({0.5f, 0}, {0, 1490}, {400, 400}), Color(1, 1, 1, 0.35f));
    // A child of the halo, so it moves and hides with it; insets of 40 leave a 320 square inside
    // the 400 one.
    GameObject* big = Picture(halo, "showcase", "", UI::Stretch(40, 40, 40, 40));
    // Measured from the bottom of the screen, the pieces stack edge to edge: the card ends at 30 +
    // 1180 = 1210, the name runs from 1210 to 1290 and the halo from 1290 to 1690. Moving or
    // resizing one means adjusting the others.
    Text* bigName =
        Caption(root, "showcaseName", "", UI::At({0.5f, 0}, {0, 1250}, {600, 80}), 64, Color::White(), true);
    bigName->outline = Text::Outline{Color(0, 0, 0, 0.35f), 4};
    shop->showcase = ImageOf(big);
    shop->showcaseName = bigName;

    // The card holds the rows; the upper part of the screen shows the thrower and the preview.
    GameObject* card = UI::CreatePanel(root, "Card", UI::At({0.5f, 0}, {0, 30}, {1040, 1180}, {0.5f, 0}),
                                       c.card, sprite::CARD);
    ImageOf(card)->type = engine::Image::Type::Sliced;
    Text* title = Caption(card, "Title", "SKINS", UI::At({0.5f, 1}, {0, -76}, {600, 100}), 80, c.text, true);
    title->outline = Text::Outline{Color(0, 0, 0, 0.25f), 3};
    // The title reaches 126 below the card's top edge and the list starts at 144, leaving 18
    // between them. The insets give the rows an area of 968 by 996.
    GameObject* list = UI::CreateObject(card, "parentList", UI::Span({0, 0}, {1, 1}, {36, 40}, {-36, -144}));

    // Created after the card so that, when shown, the dimmers cover the whole menu. The rating
    // panel follows them as a sibling, not a child, so it lies in front of its dimmer and has to
    // be shown and hidden separately from it.
    GameObject* dimmer = UI::CreatePanel(root, "dimmerForTutorial", UI::Stretch(), c.backdrop);
    dimmer->SetActive(false);
    GameObject* dimRate = UI::CreatePanel(root, "dimmerRate", UI::Stretch(), c.backdrop);
    dimRate->SetActive(false);
    GameObject* rate =
        UI::CreatePanel(root, "rateUsPanel", UI::Centered({0, 0}, {860, 600}), c.card, sprite::CARD);
    ImageOf(rate)->type = engine::Image::Type::Sliced;
    Caption(rate, "Title", "Enjoying the game?", UI::At({0.5f, 1}, {0, -140}, {760, 120}), 64, c.text, true);
    // Centres 200 either side of the middle and widths of 340 leave a gap of 60 between the two
    // buttons, and 60 to each side of the 860 wide panel.
    GameObject* rateButton =
        Pill(rate, "rate", "RATE", UI::At({0.5f, 0}, {-200, 120}, {340, 140}), c.accent, 56);
    GameObject* later = Pill(rate, "quit", "LATER", UI::At({0.5f, 0}, {200, 120}, {340, 140}),
                             Color(0.42f, 0.46f, 0.56f), 56);
    rate->SetActive(false);

    // No listeners are attached here to the back, rate and quit buttons; UISkin only receives them
    // through these fields.
    shop->back = back->GetComponent<engine::Button>();
    shop->labelCoinHolder = counter;
    shop->parentList = list;
    shop->dimmerForTutorial = ImageOf(dimmer);
    shop->dimmerRate = dimRate;
    shop->rateUsPanel = rate;
    shop->rate = rateButton->GetComponent<engine::Button>();
    shop->quit = later->GetComponent<engine::Button>();
}

}  // namespace lt
