/*
 * Finds the parts of the five tiles that a throw can change, then reads or restores their state by
 * plain index. Gather fills the lists and the other methods only look pieces up in them, so an
 * index keeps its meaning until the next Gather. The recorder reads through TileZ, Pass, Smashes
 * and CloudAt, while Place, Smash and MoveCloud put recorded state back into the world. Positions
 * cross this boundary as integers, converted in both directions by Rec::Pos. A reference whose
 * object is gone is skipped or read as zero.
 */
#include "game/ball/FlightPieces.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Guard.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/ball/BirdSpot.h"
#include "game/content/ResourceManager.h"
#include "game/world/DestructFracture.h"
#include "game/world/DestructPlacement.h"
#include "game/world/DestructReward.h"
#include "game/world/DestructableItem.h"
#include "game/world/InteractionObject.h"
#include "game/world/Zones.h"

namespace lt {

using engine::GameObject;
using engine::Vector3;
using Rec = FlightRecording;

// Rebuilds the lists from scratch. One live tile is enough for true, while ready() wants all five,
// so a caller that tests ready() first will gather again as long as a tile is lacking.
bool FlightPieces::Gather() {
    ResourceManager* rm = ResourceManager::Instance;
    if (!rm) return false;
    smashables_.clear();
    bool any = false;
    for (size_t k = 0; k < TILE_COUNT; ++k) {
        tiles_[k] = rm->environment[k];
        placed_[k].clear();
        GameObject* tile = tiles_[k].get();
        if (!tile) continue;
        any = true;
        // Placements come first, then birds. Pass writes and Place reads by this position, so
        // another order would hand a recording's draws to the wrong pieces.
        for (auto* p : tile->GetComponentsInChildren<DestructPlacement>(true))
            placed_[k].push_back({p, nullptr});
        for (auto* b : tile->GetComponentsInChildren<BirdSpot>(true))
            placed_[k].push_back({nullptr, b});
        // The position in smashables_ is the number a Smash event stores, so the tile order and
        // the order of these three loops are part of what a recording means.
        for (auto* f : tile->GetComponentsInChildren<DestructFracture>(true))
            smashables_.push_back({f, nullptr, nullptr});
        for (auto* d : tile->GetComponentsInChildren<DestructableItem>(true))
            smashables_.push_back({nullptr, d, nullptr});
        for (auto* io : tile->GetComponentsInChildren<InteractionObject>(true))
            smashables_.push_back({nullptr, nullptr, io});
    }
    cloudParent_ = nullptr;
    if (auto* cloud = engine::World::Current().FindObjectOfType<ClearCloud>(true))
        cloudParent_ = cloud->cloudParent;
    return any;
}

bool FlightPieces::ready() const {
    return std::all_of(tiles_.begin(), tiles_.end(), [](const auto& t) { return static_cast<bool>(t); });
}

int32_t FlightPieces::TileZ(size_t tile) const {
    const GameObject* t = tile < TILE_COUNT ? tiles_[tile].get() : nullptr;
    return t ? Rec::Pos(t->transform().position().z) : 0;
}

Rec::TilePass FlightPieces::Pass(size_t tile, uint32_t step) const {
    Rec::TilePass pass;
    pass.step = step;
    pass.tile = static_cast<uint8_t>(tile);
    pass.z = TileZ(tile);
    if (tile >= TILE_COUNT) return pass;
    // An entry is added even when both references are gone, which keeps the later placements at
    // their own index.
    for (const auto& p : placed_[tile]) {
        Rec::Placement out;
        Vector3 local{0, 0, 0};
        if (auto* item = p.item.get()) {
            out.present = item->present;
            local = item->transform().localPosition();
        } else if (auto* bird = p.bird.get()) {
            out.present = bird->present;
            local = bird->transform().localPosition();
        }
        out.local = {Rec::Pos(local.x), Rec::Pos(local.y), Rec::Pos(local.z)};
        pass.placements.push_back(out);
    }
    return pass;
}

void FlightPieces::Place(const Rec::TilePass& pass) const {
    if (pass.tile >= TILE_COUNT) return;
    GameObject* tile = tiles_[pass.tile].get();
    if (!tile) return;
    // The tile is moved while it is switched off. The recorded draws have to be applied after it
    // is switched on again, or the fresh draws would overwrite them.
    tile->SetActive(false);
    Vector3 at = tile->transform().position();
    at.z = Rec::Pos(pass.z);
    tile->transform().SetPosition(at);
    tile->SetActive(true);  // the pieces come back whole; the draws made now are replaced below
    const auto& placed = placed_[pass.tile];
    // The shorter list decides: a surplus on either side is left alone.
    for (size_t i = 0; i < placed.size() && i < pass.placements.size(); ++i) {
        const Rec::Placement& p = pass.placements[i];
        const Vector3 local{Rec::Pos(p.local[0]), Rec::Pos(p.local[1]), Rec::Pos(p.local[2])};
        if (auto* item = placed[i].item.get()) {
            item->present = p.present;
            item->transform().SetLocalPosition(local);
            for (int c = 0; c < item->transform().childCount(); ++c)
                item->transform().GetChild(c)->gameObject().SetActive(p.present);
        } else if (auto* bird = placed[i].bird.get()) {
            bird->present = p.present;
            bird->transform().SetLocalPosition(local);
            if (auto* m = bird->model.get()) m->SetActive(p.present);
        }
    }
}

int FlightPieces::Smashes(size_t i) const {
    // The recorder asks only for the pieces it counted when the throw began.
    LT_ASSERT(i < smashables_.size(), "piece " + std::to_string(i) + " was never gathered");
    LT_FAIL_COND_V_MSG(i >= smashables_.size(), 0, "piece " + std::to_string(i) + " was never gathered");
    const Smashable& s = smashables_[i];
    // A fracture only gives 0 or 1, while the other two count contacts and can climb further. The
    // recorder looks for a rise in either.
    if (auto* f = s.fracture.get()) return f->exploded ? 1 : 0;
    if (auto* d = s.item.get()) return d->contacts;
    if (auto* io = s.board.get()) return io->contacts;
    return 0;
}

void FlightPieces::Smash(size_t i) const {
    if (i >= smashables_.size()) return;
    const Smashable& s = smashables_[i];
    if (auto* f = s.fracture.get()) {
        // Read before Explode, so both effects start where the piece stood whatever that call does
        // to the object.
        const Vector3 at = f->transform().position();
        f->Explode(1000.0f, {0, 0, 0});
        SpawnDestructionEffect(at);
        SpawnExplodeEffect(at);
    } else if (auto* d = s.item.get()) {
        const Vector3 at = d->transform().position();
        SpawnDestructionEffect(at);
        d->Break();
        SpawnExplodeEffect(at);
    } else if (auto* io = s.board.get()) {
        io->Break();
        SpawnExplodeEffect(io->transform().position());
    }
}

std::array<int32_t, 3> FlightPieces::CloudAt() const {
    const GameObject* c = cloudParent_.get();
    // Without a cloud layer this stays at zero, so a caller comparing it from step to step sees no
    // change.
    const Vector3 p = c ? c->transform().position() : Vector3{0, 0, 0};
    return {Rec::Pos(p.x), Rec::Pos(p.y), Rec::Pos(p.z)};
}

void FlightPieces::MoveCloud(const std::array<int32_t, 3>& at) const {
    if (GameObject* c = cloudParent_.get())
        c->transform().SetPosition({Rec::Pos(at[0]), Rec::Pos(at[1]), Rec::Pos(at[2])});
}

}  // namespace lt
