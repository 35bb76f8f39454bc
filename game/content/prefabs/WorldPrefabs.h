#pragma once
// The world's stored objects, built in code and registered under their resource paths:
// the thrower, the ball, the five environment tiles and the best post (plain and "Snow/"
// folders), the effects; plus the check zone, a fixed scene object of the flight (the other,
// the distance marker, is the HUD's: game/hud/DistanceMarker.h).
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceCatalogue.h"

namespace lt {

// Scene values that turn an impulse into a throw; the feel test reads them too.
struct WorldTuning {
    // Lighter and pitched steeper than a flat toss: a fresh half-bar throw rises above 20 m and
    // still lands within the first tile; a perfect one peaks near 70 m.
    static constexpr float ballMass = 1.14f;
    static constexpr float ballRadius = 0.5f;
    static constexpr float ballAngularDrag = 0.5f;
    static constexpr float launchPitch = -53.0f;  // Euler x of the ball: negative pitches its forward up
    // The turf's and the ball's resistance to rolling (averaged): the ball slows at a steady
    // rate on the ground, so the end of a throw is a short roll, not a long creep.
    static constexpr float rollingFriction = 0.15f;
    static constexpr float tileLength = 100.0f;  // along z; the reset lays tiles 100 apart
    static constexpr float tileWidth = 60.0f;
    static constexpr float groundDepth = 20.0f;  // thick, so a fast ball cannot pass through in one step
    static constexpr int supporters = 90;
};

// The best post's arch (root-local units; the root stands 2 below the ground); tests check the
// lettering fits it.
constexpr float kBestPostHalfSpan = 8.0f;
constexpr float kBestPostHeight = 12.0f;
constexpr float kBestBannerY = 11.0f;

// Where the ball is released (and its distance counted from), relative to the thrower.
inline constexpr engine::Vector3 kRelease{0, 2.0f, 1.0f};

void RegisterWorldPrefabs(engine::ResourceCatalogue& catalogue);

// The ground-level check zone (FollowZone + trigger tagged "CheckZone" on a kinematic body,
// since a trigger only notices something carrying a body). Its target is the ball once
// PreLoad has created it.
engine::GameObject* BuildCheckZone(engine::World& world);

}  // namespace lt
