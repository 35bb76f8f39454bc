#pragma once
// The UI panel resources ("Prefabs/UI/<name>" and the Christmas copies under "Prefabs/UI/Snow/"),
// the canvas root and the authored loading panel.
#include <string>
#include <vector>

namespace engine {
namespace UI {
struct Layout;
}
class ResourceCatalogue;
class World;
class GameObject;
}  // namespace engine

namespace lt {

// The colours of one of the panels' two looks, the everyday one and the Christmas one.
struct PanelTheme;

// What a panel's full-screen root does with a press on open screen.
enum class PanelHits {
    PassThrough,  // a layer over the game: presses reach the HUD's throw control behind it
    Block,        // a modal's dimmer, or a curtain: nothing behind it can be pressed
    // A modal with a close control: a click on its dimmer, outside the card, closes it as the
    // back key does.
    BlockAndClose,
};

// How a panel of the screen table (game/ui/Screens.h) is built: its root's backdrop (clear, or
// the theme's dimmer), what the root does with a press, and the builder that fills the root.
struct PanelLook {
    bool dimmed;
    PanelHits hits;
    void (*build)(engine::GameObject* root, const PanelTheme& theme);
};

// The builders of the panels this folder makes, one per row of the screen table.
namespace panels {
void Upgrade(engine::GameObject* root, const PanelTheme& t);
void Result(engine::GameObject* root, const PanelTheme& t);
void Settings(engine::GameObject* root, const PanelTheme& t);
void Pause(engine::GameObject* root, const PanelTheme& t);
void LevelUp(engine::GameObject* root, const PanelTheme& t);
void LeaveConfirm(engine::GameObject* root, const PanelTheme& t);
void Fade(engine::GameObject* root, const PanelTheme& t);
void SkinMenu(engine::GameObject* root, const PanelTheme& t);
void RewardsPopup(engine::GameObject* root, const PanelTheme& t);
void BoostingHint(engine::GameObject* root, const PanelTheme& t);
void ControlHint(engine::GameObject* root, const PanelTheme& t);
void SkinGift(engine::GameObject* root, const PanelTheme& t);
void Notification(engine::GameObject* root, const PanelTheme& t);
void Bonus(engine::GameObject* root, const PanelTheme& t);
void RateUs(engine::GameObject* root, const PanelTheme& t);
void Photo(engine::GameObject* root, const PanelTheme& t);
void ClickBlocker(engine::GameObject* root, const PanelTheme& t);
}  // namespace panels

// The panels this folder builds, by resource name, in boot order (the screen table's rows but
// the HUD's "Ingame", which game/hud builds).
const std::vector<std::string>& PanelNames();

// Registers every panel builder of the screen table under both UI folders.
void RegisterPanels(engine::ResourceCatalogue& catalogue);

// The canvas root "Canvas" (portrait reference 1080 x 1920) under which the panels are created.
engine::GameObject* BuildCanvas(engine::World& world);

// The loading panel "Loading" with its LoadingUI, label "loadingText" and bar "progressBar";
// visible from the start. Null without a canvas.
engine::GameObject* BuildLoadingPanel(engine::GameObject* canvas);

// A button in the panels' look (the rounded sprite in the button or accent colour, a bold fitted
// label), for components that add controls of their own to the screens.
engine::GameObject* PanelButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                                const engine::UI::Layout& layout, bool accent = false);

}  // namespace lt
