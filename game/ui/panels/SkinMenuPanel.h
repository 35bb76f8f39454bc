#pragma once
// The skin shop's panel ("SkinMenu") and its row template ("Prefabs/UI/SkinRow").
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ResourceCatalogue;
}  // namespace engine

namespace lt {

// The colours of the panel's own parts (the rows keep theirs in both dresses).
struct SkinMenuColours {
    engine::Color backdrop, card, button, accent, text;
};

// Builds the shop under its panel root: the back control and the gem counter along the top,
// the card with the title and the list of rows in the lower part (the thrower showing the
// previewed skin stays in view above it), the tutorial dimmer and the rate panel.
void BuildSkinMenu(engine::GameObject* root, const SkinMenuColours& colours);

// The row template: a tile with its four backdrops, icon, name, controls and lock overlay,
// and its SkinList wired (preview, buy and equip bound).
void RegisterSkinRow(engine::ResourceCatalogue& catalogue);

}  // namespace lt
