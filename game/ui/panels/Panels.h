#pragma once
// The UI panel resources ("Prefabs/UI/<name>" and the Christmas copies under "Prefabs/UI/Snow/"),
// the canvas root and the authored loading panel.
#include <string>
#include <vector>

namespace engine {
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

}  // namespace lt
