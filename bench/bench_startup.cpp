// Start-up to the first possible throw, against the game time the boot routine waits on purpose
// (its WaitForSeconds and fixed-update waits, as a headless run covers them).
//
// - BM_ProcessToFirstThrow: the longtoss program itself, windowed (offscreen), driven by a
//   script that waits for the main screen of a finished boot and dumps. Wall time from the
//   spawn to that dump, against the dump's game time. The driver steps fixed 1/30 s frames
//   as fast as they go, so this is what the launch, the window, the loading and the boot's
//   frames cost beside the waits they cover.
// - BM_PacedLaunchToFirstThrow: the same boot in a window paced like the desktop loop (real
//   frame time, capped, slept to the target frame rate): what a player waits. It can never
//   beat the waits; everything above 1x is the loading's own cost.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "bench/GameBench.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The game time from launch to the end of the boot routine, headless (fixed frames, no window).
double BootWaits() {
    static const double waits = [] {
        const app::Options o = bench::LaunchOptions("boot-waits");
        app::GameApp game(o);
        if (!game.Boot() || !bench::RunUntil(game, bench::Booted, 60)) return 0.0;
        const double t = game.world().time.unscaledTime;
        game.Shutdown();
        fs::remove_all(o.dataDir);
        return t;
    }();
    return waits;
}

struct ProcessRun {
    bool ok = false;
    std::string error;
    double toDump = 0, toExit = 0, gameSeconds = 0;
};

// Spawns longtoss with the script and times the first line it prints (the dump).
ProcessRun RunLongToss(const std::string& dataDir, const std::string& script) {
    ProcessRun run;
    fs::create_directories(dataDir);
    const std::string scriptPath = dataDir + "/boot.script";
    std::ofstream(scriptPath) << script;
    std::vector<std::string> args = {LT_LONGTOSS, "--data-dir",          dataDir,   "--seed",   "1",
                                     "--clock",   "2026-12-22T10:00:00", "--quiet", "--script", scriptPath};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) {
        run.error = "no pipe";
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, LT_LONGTOSS, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        run.error = std::string("cannot start ") + LT_LONGTOSS;
        return run;
    }
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
        const bool hadLine = text.find('\n') != std::string::npos;
        text.append(buf, static_cast<size_t>(n));
        if (!hadLine && text.find('\n') != std::string::npos) run.toDump = Seconds(Clock::now() - t0);
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.toExit = Seconds(Clock::now() - t0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.error = "longtoss failed (status " + std::to_string(status) + ")";
        return run;
    }
    const auto dump = nlohmann::json::parse(text.substr(0, text.find('\n')), nullptr, false);
    if (dump.is_discarded() || !dump.contains("unscaledTime")) {
        run.error = "no dump from longtoss";
        return run;
    }
    run.gameSeconds = dump["unscaledTime"].get<double>();
    run.ok = true;
    return run;
}

void BM_ProcessToFirstThrow(benchmark::State& state) {
    const std::string dataDir = bench::TempDataDir("startup");
    double toDump = 0, toExit = 0, gameSeconds = 0;
    for (auto _ : state) {
        fs::remove_all(dataDir);  // a first launch every time
        // A first launch ends on the login reward popping up over the main screen.
        const ProcessRun run = RunLongToss(dataDir, "wait-state REWARDPOPUP 60\ndump\nquit\n");
        if (!run.ok) {
            state.SkipWithError(run.error.c_str());
            break;
        }
        state.SetIterationTime(run.toDump);
        toDump += run.toDump;
        toExit += run.toExit;
        gameSeconds += run.gameSeconds;
    }
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["wall_s"] = toDump / n;
    state.counters["exit_s"] = toExit / n;
    state.counters["game_s"] = gameSeconds / n;
    state.counters["x_waits"] = gameSeconds > 0 ? toDump / gameSeconds : 0;
    state.SetLabel("goal: x_waits < 1.2");
    fs::remove_all(dataDir);
}
BENCHMARK(BM_ProcessToFirstThrow)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PacedLaunchToFirstThrow(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const double waits = BootWaits();
    if (waits <= 0) {
        state.SkipWithError("the headless boot did not finish");
        return;
    }
    double wall = 0;
    int frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::string error;
        auto window = bench::OpenWindow(540, 960, &error);
        if (!window) {
            state.SkipWithError(error.c_str());
            break;
        }
        const app::Options options = bench::LaunchOptions("paced");
        app::GameApp game(options);
        if (!game.Boot(&error) || !bench::InstallRenderer(*window, game, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        engine::World& world = game.world();
        const float maxFrameTime = 0.1f;  // as the desktop loop caps a frame
        auto last = Clock::now();
        while (!bench::Booted() && Seconds(Clock::now() - t0) < 60) {
            const auto start = Clock::now();
            window->PollEvents(world);
            world.Step(std::min(static_cast<float>(Seconds(start - last)), maxFrameTime));
            last = start;
            window->SwapBuffers();
            ++frames;
            if (const int fps = world.time.targetFrameRate; fps > 0)
                std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(1.0 / fps)));
        }
        if (!bench::Booted()) {
            state.SkipWithError("the boot did not finish within 60 s");
            break;
        }
        const double s = Seconds(Clock::now() - t0);
        state.SetIterationTime(s);
        wall += s;
        world.SetRenderer(nullptr);
        game.Shutdown();
        fs::remove_all(options.dataDir);
    }
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["wall_s"] = wall / n;
    state.counters["waits_s"] = waits;
    state.counters["frames"] = frames / n;
    state.counters["x_waits"] = wall / n / waits;
    state.SetLabel("goal: x_waits < 1.2");
}
BENCHMARK(BM_PacedLaunchToFirstThrow)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
