#pragma once
// The "Ingame" panel resource: the heads-up display with its widgets, the power bar and its
// sweep, the full-screen throw area and the HUD animator.
#include <string>

namespace engine {
class ResourceCatalogue;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace lt {

// Registers the builder under "Prefabs/UI/Ingame" and "Prefabs/UI/Snow/Ingame".
void RegisterIngamePanel(engine::ResourceCatalogue& catalogue);

// Builds the panel under parent (a canvas object); with no parent the panel is its own canvas.
engine::GameObject* BuildIngamePanel(engine::World& world, engine::Transform* parent);

}  // namespace lt
