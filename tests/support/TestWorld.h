#pragma once
// A headless world for unit tests: in-memory preferences, fixed clock and seed.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace testsupport {

constexpr float kFrame = 1.0f / 30.0f;

class TestWorld {
  public:
    explicit TestWorld(uint64_t seed = 7) {
        world.random().Seed(seed);
        world.clock().SetNow(*engine::DateTime::Parse("2026-12-22T10:00:00"));
    }
    void Frames(int n, float dt = kFrame) { world.RunFrames(n, dt); }
    void Seconds(double s, float dt = kFrame) { world.RunSeconds(s, dt); }
    engine::GameObject* Object(const std::string& name, engine::Transform* parent = nullptr) {
        return world.CreateGameObject(name, parent);
    }
    engine::World world;
};

// gtest fixture owning a TestWorld.
class WorldTest : public ::testing::Test, public TestWorld {};

}  // namespace testsupport
