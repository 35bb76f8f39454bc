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

// The panels this folder builds, by resource name, in boot order ("Ingame" is the HUD's own).
const std::vector<std::string>& PanelNames();

// Registers every panel builder under both UI folders.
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
