#pragma once
// A headless world with one portrait canvas and helpers to tap and drag in screen pixels.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace engine::test {

class UiFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    UiFixture() {
        world.screen().SetWindowSize(1080, 1920);
        canvas = UI::CreateCanvas(world, "Canvas");
    }

    void Resize(int w, int h) { world.screen().SetWindowSize(w, h); }
    void Queue(PointerEvent::Type type, Vector2 screen, int id = 0) {
        world.input().QueuePointer({type, screen, id});
    }
    void Down(Vector2 p) { Queue(PointerEvent::Type::Down, p); }
    void Move(Vector2 p) { Queue(PointerEvent::Type::Move, p); }
    void Up(Vector2 p) { Queue(PointerEvent::Type::Up, p); }
    // Down and up at one point, delivered by the next frame.
    void Tap(Vector2 p) {
        Down(p);
        Up(p);
        world.Step(kFrame);
    }
    GameObject* Hit(Vector2 screen) { return world.eventSystem().Raycast(screen); }
    static RectTransform& RT(GameObject* g) { return *g->GetComponent<RectTransform>(); }

    World world;
    GameObject* canvas = nullptr;
};

}  // namespace engine::test
