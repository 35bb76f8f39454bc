#pragma once
// The booted world of the world tests, plus a corridor far to the side of the tiles where
// the ball can be flown by hand (no gravity) through volumes the test places.
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/world/WorldFixture.h"

namespace flighttest {

class FlightFixture : public worldtest::WorldFixture {
  protected:
    // Far beside the 60-wide tiles and above the ground: nothing of the world is met here.
    static constexpr float kLaneX = 200.0f;
    static constexpr float kLaneY = 60.0f;

    void SetUp() override {
        WorldFixture::SetUp();
        Boot();
    }

    // The ball shown, flying along z at `speed` without gravity from z0 in the lane.
    lt::Ball* Fly(float z0, float speed) {
        lt::Ball* b = ball();
        b->SetActive(true);
        b->rb->SetUseGravity(false);
        b->transform().SetPosition({kLaneX, kLaneY, z0});
        b->rb->SetVelocity({0, 0, speed});
        b->rb->SetAngularVelocity({0, 0, 0});
        return b;
    }

    // A static trigger volume in the lane at z.
    engine::GameObject* Volume(const std::string& tag, float z, engine::Vector3 size = {6, 6, 2}) {
        engine::GameObject* v = Object(tag + "Volume");
        v->SetTag(tag);
        v->transform().SetPosition({kLaneX, kLaneY, z});
        auto* box = v->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return v;
    }
};

}  // namespace flighttest
