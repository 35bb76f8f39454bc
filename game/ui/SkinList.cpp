/*
 * Switches the parts of one skin-shop row to match its state and passes its clicks to the shop by
 * id. SetState chooses the control and the backdrop, and ShowSkin then replaces the backdrop with
 * the selected one. A later SetState clears that mark, so the preview has to be shown again after
 * it. LockedButton sets the level lock, which stops ShowSkin but not Buy or Equip.
 */
#include "game/ui/SkinList.h"

#include "game/content/EventManager.h"
#include "game/core/GameManager.h"
#include "game/ui/UISkin.h"

namespace lt {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool visible) {
    if (engine::GameObject* g = go.get()) g->SetActive(visible);
}
void Show(const engine::Ref<engine::Image>& img, bool visible) {
    if (engine::Image* i = img.get()) i->gameObject().SetActive(visible);
}

}  // namespace

void SkinList::SetState(STATEBUTTON state) {
    currentState = state;
    const bool equipped = state == STATEBUTTON::EQUIPPED;
    const bool cannot = state == STATEBUTTON::CANNOTBUY;
    // One of the four controls is on per state. EQUIPPED shows imageEquipped together with
    // imageNotSelected, while CANNOTBUY swaps imageNotSelected for imageLocked.
    Show(buyButton, state == STATEBUTTON::CANBUY);
    Show(equipButton, state == STATEBUTTON::NOTEQUIPPED);
    Show(equippedButton, equipped);
    Show(notEnoughMoney, cannot);
    Show(imageNotSelected, !cannot);
    Show(imageSelected, false);
    Show(imageLocked, cannot);
    Show(imageEquipped, equipped);
}

void SkinList::ShowSkin() {
    if (locked_) return;
    UISkin* s = shop.get();
    if (!s) return;
    // The shop is called before the row marks itself, so the selected backdrop wins over anything
    // that call does to the row.
    s->ShowSkin(id);
    Show(imageNotSelected, false);
    Show(imageLocked, false);
    Show(imageEquipped, false);
    // What the normal backdrop gives way to: the selected one.
    Show(imageSelected, true);
}

void SkinList::Buy() {
    if (UISkin* s = shop.get()) s->BuySkin(id);
}

void SkinList::Equip() {
    if (UISkin* s = shop.get()) s->EquipSkin(id);
}

void SkinList::CheckEvent() {
    EventManager* events = EventManager::Instance();
    if (!events || !events->IsChristmas() || !isChristmas) return;
    // Each row goes to the very front, so rows handled in the order 3, 7 end up as 7, 3.
    transform().SetAsFirstSibling();
    // The seasonal sprites carry their own colours.
    if (engine::Image* img = imageNotSelected.get()) {
        img->sprite = events->notSelectedSkin;
        img->color = engine::Color::White();
    }
    if (engine::Image* img = imageSelected.get()) {
        img->sprite = events->selectedSkin;
        img->color = engine::Color::White();
    }
}

void SkinList::LockedButton() {
    GameManager* gm = GameManager::Instance();
    // Without a GameManager the player counts as level 1, which still opens a row with the default
    // unlockAt of 1.
    const int level = gm ? gm->LevelPlayer() : 1;
    if (level < unlockAt) {
        if (engine::Image* img = preview.get()) img->sprite = previewHolder[1];
        if (engine::Text* t = lockedText.get()) t->text = "Unlock at " + std::to_string(unlockAt);
        Show(lockedButton, true);
        locked_ = true;
    } else {
        if (engine::Image* img = preview.get()) img->sprite = previewHolder[0];
        Show(lockedButton, false);
        locked_ = false;
    }
}

void SkinList::DisableButton() {
    const engine::Color grey(0.5f, 0.5f, 0.5f, 1);
    for (auto& r : allImage)
        if (engine::Image* i = r.get()) i->color = grey;
    for (auto& r : allText)
        if (engine::Text* t = r.get()) t->color = grey;
    for (auto& r : allButton)
        if (engine::Button* b = r.get()) b->interactable = false;
}

void SkinList::EnableButton() {
    // The colours from before DisableButton are not kept: an image or text with its own tint comes
    // back white.
    for (auto& r : allImage)
        if (engine::Image* i = r.get()) i->color = engine::Color::White();
    for (auto& r : allText)
        if (engine::Text* t = r.get()) t->color = engine::Color::White();
    for (auto& r : allButton)
        if (engine::Button* b = r.get()) b->interactable = true;
}

}  // namespace lt
