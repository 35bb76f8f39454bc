/*
 * Builders put ready objects into a fresh world and return the collider or body, from which a test
 * reaches the object through gameObject(). Step then drives the physics directly, and Recorder
 * keeps what the callbacks report for the test to compare. Tests that need the rest of the frame,
 * such as deferred destruction, run the world's frames instead.
 */
#pragma once
// Small scene builders for the physics tests: a world, ground, balls, boxes and
// a behaviour that writes down the callbacks it hears.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::test {

// Seconds in one physics step, so 50 steps make one second.
constexpr float kStep = 0.02f;

// Writes "enter Ground", "exit Ball", "trigger-enter Zone"... using the other side's tag.
class Recorder : public Behaviour {
  public:
    std::vector<std::string> log;
    // Copies, since the callback gets a reference. The pointers inside still lead to live objects
    // and are no use once those are destroyed.
    std::vector<Collision> enters;
    std::function<void(Collision&)> onEnter;
    std::function<void(Collider&)> onTriggerEnter;

    void OnCollisionEnter(Collision& c) override {
        log.push_back("enter " + c.gameObject->tag());
        enters.push_back(c);
        // Runs last, because the hook may destroy this recorder's object and the entry must be
        // written by then.
        if (onEnter) onEnter(c);
    }
    void OnCollisionExit(Collision& c) override { log.push_back("exit " + c.gameObject->tag()); }
    void OnTriggerEnter(Collider& other) override {
        log.push_back("trigger-enter " + other.gameObject().tag());
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        log.push_back("trigger-exit " + other.gameObject().tag());
    }

    // Compares whole lines, so "enter Ball" does not count "trigger-enter Ball".
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : log)
            n += l == line;
        return n;
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    World world;

    // Advances the physics alone: no Update runs and objects passed to Destroy are not removed.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.physics().Step(kStep);
    }

    // The position is set before the caller adds a collider or body, so these start out in the
    // right place.
    GameObject* Object(const std::string& name, const Vector3& pos, const std::string& tag = "Untagged") {
        GameObject* g = world.CreateGameObject(name);
        g->SetTag(tag);
        g->transform().SetPosition(pos);
        return g;
    }

    // A static slab whose top face is at y = 0.
    BoxCollider* Ground(std::shared_ptr<PhysicMaterial> mat = nullptr, float thickness = 1.0f) {
        // The centre lies half the thickness below zero: a slab 1 thick is centred at y = -0.5.
        GameObject* g = Object("Ground", {0, -thickness / 2, 0}, "Ground");
        auto* box = g->AddComponent<BoxCollider>();
        box->SetSize({40, thickness, 40});
        box->SetSharedMaterial(std::move(mat));
        return box;
    }

    // A ball at rest on Ground has its centre at y = radius, 0.25 by default.
    Rigidbody* Ball(const Vector3& pos, float radius = 0.25f, std::shared_ptr<PhysicMaterial> mat = nullptr,
                    const std::string& tag = "Ball") {
        GameObject* g = Object("Ball", pos, tag);
        auto* s = g->AddComponent<SphereCollider>();
        s->SetRadius(radius);
        s->SetSharedMaterial(std::move(mat));
        return g->AddComponent<Rigidbody>();
    }

    // Has no Rigidbody, so it stays where it is put unless the caller adds one.
    BoxCollider* Box(const Vector3& pos, const Vector3& size, const std::string& tag = "Untagged") {
        auto* box = Object("Box", pos, tag)->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    // Drops the body and returns rebound speed over impact speed for its first bounce.
    float ReboundRatio(Rigidbody* rb) {
        // Keeps the lowest vertical speed while falling, then the highest after the turn, and
        // stops at the first step that no longer gains. Falling at -6 and leaving at 3 gives 0.5.
        // The 0.01 threshold keeps a tiny upward speed from counting as a bounce, and 500 steps
        // limit the wait to 10 s.
        float down = 0, up = 0;
        bool rising = false;
        for (int i = 0; i < 500; ++i) {
            Step();
            const float vy = rb->velocity().y;
            if (!rising) {
                if (vy < down)
                    down = vy;
                else if (vy > 0.01f)
                    rising = true, up = vy;
            } else if (vy > up) {
                up = vy;
            } else {
                break;
            }
        }
        EXPECT_LT(down, -1.0f) << "the body never fell";
        // The check above does not end the function, so a body that never fell needs this guard
        // against dividing by zero.
        return down < 0 ? up / -down : 0;
    }
};

}  // namespace engine::test
