// One frame of the engine loop with 1,000 objects each running an Update.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

// Times world.Step over 1,000 objects whose Update reads a local position and writes it back
// slightly moved. One step runs before the timed loop, so whatever the first frame does only once
// stays out of the measurement.
class Spinner : public engine::Behaviour {
  public:
    void Update() override {
        auto& t = transform();
        t.SetLocalPosition(t.localPosition() + engine::Vector3(0, 0, 0.01f));
    }
};

void BM_FrameWith1000Updates(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i)
        world.CreateGameObject("o" + std::to_string(i))->AddComponent<Spinner>();
    world.Step(1.0f / 30.0f);
    for (auto _ : state)
        world.Step(1.0f / 30.0f);
    state.SetLabel("goal: under 0.3 ms a frame");
}
BENCHMARK(BM_FrameWith1000Updates)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
