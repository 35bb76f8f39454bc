// Cost of the frame's tween and animator step for crowds of tweens and animators.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/World.h"

using namespace engine;

// Measures world.Step at a fixed 1/30 s, with the crowds built before the timed loop so that their
// creation stays out of the result. One benchmark starts one tween on each of n objects, the other
// gives n three-object rigs one shared controller. Both report steps times n as items, so the rate
// reads as tweens or animators stepped per second.
static void BM_TweensPerFrame(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* go = world.CreateGameObject("t");
        // The kinds take turns, so n = 100 gives 34 moves, 33 rotations and 33 values. They loop
        // because a 1 s tween would otherwise be over after some 30 steps, leaving little to
        // measure.
        switch (i % 3) {
            case 0:
                Tween::Move(go, {1, 2, 3}, 1.0f).SetLoopPingPong().SetEase(Ease::InOutSine);
                break;
            case 1:
                Tween::RotateLocal(go, {0, 90, 0}, 1.0f).SetLoopPingPong().SetEase(Ease::OutBack);
                break;
            default:
                Tween::Value(go, 0.0f, 1.0f, 1.0f, [](float) {}).SetLoopCount(-1);
                break;
        }
    }
    for (auto _ : state)
        world.Step(1.0f / 30.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweensPerFrame)->Arg(100)->Arg(1000);

namespace {
class StepReceiver : public Behaviour {
  public:
    int steps = 0;
    void Awake() override {
        RegisterMessage("Step", [this](const MessageArg&) { ++steps; });
    }
};
}  // namespace

static void BM_AnimatorsPerFrame(benchmark::State& state) {
    World world;
    auto ctl = std::make_shared<AnimatorController>();
    // The curve paths "Arm" and "Arm/Hand" match the names and nesting of the objects created
    // below, so a rename has to be made in both places.
    ctl->AddState("Loop", AnimationClip("loop", 1.0f, true)
                              .Position("Arm", {{0, {0, 0, 0}}, {0.5f, {0, 1, 0}}, {1, {0, 0, 0}}})
                              .Rotation("Arm/Hand", {{0, {0, 0, 0}}, {1, {0, 360, 0}}})
                              .Scale("", {{0, {1, 1, 1}}, {0.5f, {1.2f, 1.2f, 1.2f}}, {1, {1, 1, 1}}})
                              .Event(0.5f, "Step"));
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* root = world.CreateGameObject("rig");
        GameObject* arm = world.CreateGameObject("Arm", &root->transform());
        world.CreateGameObject("Hand", &arm->transform());
        root->AddComponent<StepReceiver>();
        root->AddComponent<Animator>()->SetController(ctl);
    }
    for (auto _ : state)
        world.Step(1.0f / 30.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AnimatorsPerFrame)->Arg(50)->Arg(500);

BENCHMARK_MAIN();
