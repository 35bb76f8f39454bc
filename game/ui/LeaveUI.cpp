/*
 * Wires the leave prompt's two buttons at its first enabling; one returns to the main screen, the
 * other asks the world to quit.
 */
#include "game/ui/LeaveUI.h"

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/ui/UIManager.h"

namespace lt {

void LeaveUI::OnEnable() {
    // The panel can be enabled many times, but its buttons are bound only once.
    if (bound_) return;
    bound_ = true;
    // Handlers keep a Ref and check it at each press, not a raw this.
    engine::Ref<LeaveUI> self(this);
    links::OnClick(
        cancel.get(),
        [self] {
            if (LeaveUI* l = self.get()) l->Cancel();
        },
        "leave panel's cancel button");
    links::OnClick(
        confirm.get(),
        [self] {
            if (LeaveUI* l = self.get()) l->Confirm();
        },
        "leave panel's confirm button");
}

void LeaveUI::Cancel() {
    links::Negative();
    if (UIManager* ui = UIManager::Instance()) ui->StateUpdate(UIManager::STATES::MAIN);
}

void LeaveUI::Confirm() {
    // The profile is saved at every change, so quitting needs no save of its own.
    if (engine::World* world = engine::World::CurrentOrNull()) world->RequestQuit();
}

}  // namespace lt
