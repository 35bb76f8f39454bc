#pragma once
// Small fixture for the tween and animator suites: a headless world and frame helpers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"

namespace animtest {

constexpr float kFrame = 1.0f / 30.0f;

class AnimTest : public ::testing::Test {
  protected:
    engine::GameObject* Object(const std::string& name, engine::GameObject* parent = nullptr) {
        return world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    }
    void Frames(int n, float dt = kFrame) { world.RunFrames(n, dt); }
    // Steps until pred holds or maxFrames have run; returns whether it held.
    bool StepUntil(const std::function<bool()>& pred, float dt = kFrame, int maxFrames = 10000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            world.Step(dt);
        }
        return pred();
    }
    double Now() const { return world.time.time; }

    engine::World world;
};

}  // namespace animtest
