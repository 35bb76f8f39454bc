/*
 * Keeps a pool of child boxes in step with a string. Each LateUpdate may pull a new string from
 * the source, and a rebuild runs when it differs from the one last drawn; changes to size, depth
 * or colour alone need an explicit Rebuild call.
 */
#include "game/content/prefabs/BlockText.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/prefabs/BlockLetters.h"

namespace lt {

void BlockText::Awake() {
    if (!built_) Rebuild();
}

void BlockText::LateUpdate() {
    if (follow) {
        std::string next = follow();
        text = next.empty() ? fallback : std::move(next);
    }
    if (!built_ || text != shown_) Rebuild();
}

void BlockText::Rebuild() {
    const auto cells = prefab::BlockLayout(text);
    const prefab::BlockExtent extent = prefab::MeasureBlockText(text);
    float c = cell;
    // "BONUS" is 29 cells wide; at 0.2 per cell that is 5.8, so a maxWidth of 2.9 gives a cell of
    // 0.1, and the height shrinks with it.
    if (maxWidth > 0 && extent.width * c > maxWidth) c = maxWidth / extent.width;
    engine::Transform& t = transform();
    size_t used = 0;
    for (const prefab::BlockCell& b : cells) {
        engine::GameObject* box = nullptr;
        // Children are reused by index whatever they are, so another object placed under this one
        // would be turned into a letter box.
        if (used < static_cast<size_t>(t.childCount())) {
            box = &t.GetChild(static_cast<int>(used))->gameObject();
        } else {
            box = gameObject().world().CreateGameObject("block_" + std::to_string(used), &t);
            box->AddComponent<engine::MeshRenderer>();
        }
        ++used;
        box->transform().SetLocalPosition({b.x * c, b.y * c, 0});
        auto* mr = box->GetComponent<engine::MeshRenderer>();
        if (!mr) mr = box->AddComponent<engine::MeshRenderer>();
        mr->primitive = engine::MeshRenderer::Primitive::Box;
        // A hair of overlap between rows hides the seams where box edges meet.
        mr->size = {b.width * c, (b.height + 0.04f) * c, depth};
        mr->color = color;
        box->SetActive(true);
    }
    // Spare boxes of a longer text stay for the next one, hidden.
    for (int i = static_cast<int>(used); i < t.childCount(); ++i)
        t.GetChild(i)->gameObject().SetActive(false);
    shown_ = text;
    cellUsed_ = c;
    built_ = true;
}

}  // namespace lt
