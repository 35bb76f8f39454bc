// Hit-testing and draw-list cost for a menu-sized widget tree (the game keeps hundreds of widgets).
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITree.h"

namespace {

using namespace engine;

// panels x rows of buttons (each button: image + label), all active.
void BuildMenu(World& world, int panels, int rows) {
    GameObject* canvas = UI::CreateCanvas(world, "Canvas");
    for (int p = 0; p < panels; ++p) {
        GameObject* panel = UI::CreatePanel(canvas, "Panel" + std::to_string(p));
        for (int r = 0; r < rows; ++r)
            UI::CreateButton(panel, "Row" + std::to_string(r), "Row",
                             UI::At({0.5f, 1}, {0, -100.0f - 150.0f * r}, {900, 120}, {0.5f, 1}));
    }
}

void BM_RaycastAll(benchmark::State& state) {
    World world;
    BuildMenu(world, static_cast<int>(state.range(0)), 12);
    for (auto _ : state)
        benchmark::DoNotOptimize(world.eventSystem().RaycastAll({540, 1700}));
    state.SetLabel(std::to_string(state.range(0) * 12 * 2 + state.range(0)) + " graphics");
}
BENCHMARK(BM_RaycastAll)->Arg(4)->Arg(16);

void BM_CollectDrawList(benchmark::State& state) {
    World world;
    BuildMenu(world, static_cast<int>(state.range(0)), 12);
    for (auto _ : state)
        benchmark::DoNotOptimize(UI::CollectDrawList(world));
}
BENCHMARK(BM_CollectDrawList)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
