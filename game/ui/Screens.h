#pragma once
// The screens, declared once: one row per panel the boot makes, in its order (the canvas draws
// them in that order, the last in front). A row says which resource the panel is, where the
// manager keeps it and its component, how the boot makes it and how it is built; the panel of a
// screen state also carries the state's name and what entering and leaving the state does. The
// boot (UIManager::Loading), the panel registration (RegisterPanels) and the state machine
// (UIManager::StateUpdate) all walk this one table; the table itself is in UIManager.cpp.
#include <optional>
#include <span>

#include "engine/core/GameObject.h"
#include "game/ui/UIManager.h"
#include "game/ui/panels/Panels.h"

namespace lt {

// The screen state a panel stands for.
struct ScreenState {
    UIManager::STATES key;
    // As the script driver's wait-state, the dump and the play scripts spell it.
    const char* name;
    // Entering the state, after every screen's leave has run.
    void (*enter)(UIManager& ui);
    // What every state change, to any state, does to this screen first; null for a screen that
    // closes itself (the settings, the rate-us prompt, the bonus) or the main screen's HUD,
    // which every state starts from.
    void (*leave)(UIManager& ui);
};

struct ScreenRow {
    // The resource "Prefabs/UI/<panel>" (and "Prefabs/UI/Snow/<panel>"), and its root's name.
    const char* panel;
    // Where the manager keeps the panel.
    engine::Ref<engine::GameObject> UIManager::*field;
    // The manager takes the panel's component into a field of its own; null when it keeps none.
    void (*take)(UIManager& ui, engine::GameObject* panel);
    bool shownAtBoot;
    // The boot lets a physics step pass after making it.
    bool physicsStepAfter;
    // How it is built; the builder is null for the HUD's "Ingame", which game/hud builds.
    PanelLook look;
    // The back key while this panel is the front-most one open (and a click on the dimmer of a
    // modal that closes); null when the key goes past it, to the panel behind or the state.
    void (*back)(UIManager& ui);
    // Set for the panel of a screen state.
    std::optional<ScreenState> state;
};

// Every row, in the boot's order.
std::span<const ScreenRow> ScreenRows();

// The row of a screen state (every state has exactly one).
const ScreenRow& ScreenRowOf(UIManager::STATES state);

}  // namespace lt
