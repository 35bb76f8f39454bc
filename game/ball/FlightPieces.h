#pragma once
// The parts of the world a throw changes as it flies, found in a fixed order so that a
// recording and its playback name them alike: the five tiles with their drawn placements
// (smashables and waiting birds), every smashable piece, and the cloud layer.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/ball/FlightRecording.h"

namespace lt {

class BirdSpot;
class DestructFracture;
class DestructPlacement;
class DestructableItem;
class InteractionObject;

class FlightPieces {
  public:
    static constexpr size_t TILE_COUNT = 5;

    // From the resource manager's tiles and the scene's cloud layer; false without tiles.
    bool Gather();
    // Gathered, and every tile still there.
    bool ready() const;
    uint32_t count() const { return static_cast<uint32_t>(smashables_.size()); }

    // Where tile k stands and what its placements drew.
    FlightRecording::TilePass Pass(size_t tile, uint32_t step) const;
    // Puts a tile there, shown afresh (its pieces come back whole), with those draws.
    void Place(const FlightRecording::TilePass& pass) const;
    // The tile's world z, quantised (to notice a leap).
    int32_t TileZ(size_t tile) const;

    // How often piece i was smashed so far (a fracture: 1 once it flew apart).
    int Smashes(size_t i) const;
    // Piece i flies apart as it did, with its effects, paying nothing.
    void Smash(size_t i) const;

    bool HasCloudLayer() const { return static_cast<bool>(cloudParent_); }
    std::array<int32_t, 3> CloudAt() const;
    void MoveCloud(const std::array<int32_t, 3>& at) const;

  private:
    struct Placed {
        engine::Ref<DestructPlacement> item;
        engine::Ref<BirdSpot> bird;
    };
    struct Smashable {
        engine::Ref<DestructFracture> fracture;
        engine::Ref<DestructableItem> item;
        engine::Ref<InteractionObject> board;
    };
    std::array<engine::Ref<engine::GameObject>, TILE_COUNT> tiles_;
    std::array<std::vector<Placed>, TILE_COUNT> placed_;
    std::vector<Smashable> smashables_;
    engine::Ref<engine::GameObject> cloudParent_;
};

}  // namespace lt
