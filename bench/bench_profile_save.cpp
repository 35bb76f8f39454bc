// Profile save latency: the whole UserData record serialised and committed through the
// preference store (SQLite, WAL, synchronous=FULL), next to the raw floor of writing the
// same bytes with write + fsync + rename of a temp file. Each save is timed on its own;
// the counters give the median, p99 and worst save in microseconds. BM_PurchaseSave times a
// whole upgrade purchase in the booted game (coins, level and daily level saved inside one
// batch scope) and counts the commits it makes (goal: 1).
//
// The files live in $LT_BENCH_DIR if set, else in the system temp folder; the file
// system is printed, since on tmpfs fsync costs nothing and both numbers mean little.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bench/GameBench.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/UserData.h"

namespace {

constexpr int SAVES = 3000;

std::filesystem::path BenchDir() {
    static const std::filesystem::path dir = [] {
        const char* env = std::getenv("LT_BENCH_DIR");
        std::string tmpl =
            ((env && *env) ? std::filesystem::path(env) : std::filesystem::temp_directory_path()) /
            "lt-bench-XXXXXX";
        if (!mkdtemp(tmpl.data())) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        struct statfs fs {};
        statfs(tmpl.c_str(), &fs);
        std::printf("bench folder %s (file system magic 0x%lx%s)\n", tmpl.c_str(),
                    static_cast<unsigned long>(fs.f_type),
                    fs.f_type == 0x01021994 ? ", tmpfs: fsync is free" : "");
        return std::filesystem::path(tmpl);
    }();
    return dir;
}

// A profile of someone who has played a while.
lt::UserData PlayedProfile() {
    lt::UserData u;
    u.bestDistance = 5820;
    u.levelPlayer = 29;
    u.powerLevel = 31;
    u.moneyLevel = 18;
    u.bounceLevel = 22;
    u.money = 48210;
    u.gem = 35;
    u.highScore = 5820;
    for (int i = 1; i <= 12; ++i)
        u.unlockedAchievements.push_back("ACH_" + std::to_string(i));
    u.unlockedDailyQuests = {"DQ_THROW_1", "DQ_HIT_2"};
    u.unlockedDailyLogins = {"DL_1", "DL_2", "DL_3", "DL_4"};
    u.loginCount = 25;
    u.skinUnlocked = 6;
    u.hitCount = 1480;
    u.eagleRideCount = 77;
    u.throwCount = 912;
    u.suprisedBird = 912;
    u.dailyHitCount = 31;
    u.dailyThrowCount = 14;
    u.dailyPowerLevel = 3;
    u.lastDayLogin = 4;
    u.lastDateLogin = 638700000000000000;
    u.savedSkin = {1, 1, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0};
    u.savedSkinUsed = 3;
    return u;
}

void Report(benchmark::State& state, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    auto at = [&](double q) {
        return us[std::min(us.size() - 1, static_cast<size_t>(q * (us.size() - 1) + 0.5))];
    };
    state.counters["median_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = us.back();
}

void BM_ProfileSave(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const auto dir = BenchDir() / "store";
    std::filesystem::remove_all(dir);
    engine::World world;
    auto opened = engine::PrefStore::OpenDataDir(dir);
    if (!opened.ok()) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    world.SetPrefs(std::move(opened.store));
    lt::UserData profile = PlayedProfile();
    profile.Save();  // the first commit creates the journal; not part of the steady state

    std::vector<double> us;
    us.reserve(SAVES);
    for (auto _ : state) {
        ++profile.money;  // every save writes a changed record, as a setter does
        const auto t0 = std::chrono::steady_clock::now();
        profile.Save();
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    if (world.prefs().HasUnsavedChanges()) state.SkipWithError(world.prefs().lastError().c_str());
    state.counters["bytes"] = static_cast<double>(profile.ToJson().size());
    Report(state, us);
}

void BM_RawWriteFsyncRename(benchmark::State& state) {
    const auto dir = BenchDir() / "raw";
    std::filesystem::create_directories(dir);
    const std::string tmp = (dir / "profile.json.tmp").string();
    const std::string target = (dir / "profile.json").string();
    lt::UserData profile = PlayedProfile();

    std::vector<double> us;
    us.reserve(SAVES);
    for (auto _ : state) {
        ++profile.money;
        const std::string bytes = profile.ToJson();  // untimed: the floor is the disk work alone
        const auto t0 = std::chrono::steady_clock::now();
        int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                  fsync(fd) == 0;
        if (fd >= 0) ok = close(fd) == 0 && ok;
        ok = ok && rename(tmp.c_str(), target.c_str()) == 0;
        const auto t1 = std::chrono::steady_clock::now();
        if (!ok) {
            state.SkipWithError("write/fsync/rename failed");
            return;
        }
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    state.counters["bytes"] = static_cast<double>(profile.ToJson().size());
    Report(state, us);
}

void BM_PurchaseSave(benchmark::State& state) {
    app::Options options = bench::LaunchOptions("purchase");
    options.dataDir = (BenchDir() / "game").string();
    app::GameApp game(options);
    std::string error;
    if (!game.Boot(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!bench::RunUntil(game, bench::Booted, 60)) {
        state.SkipWithError("the boot did not finish");
        return;
    }
    lt::GameManager* gm = lt::GameManager::Instance();
    engine::PrefStore& prefs = game.world().prefs();
    std::vector<double> us;
    us.reserve(SAVES);
    uint64_t commits = 0;
    int purchases = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gm->SetMoney(std::numeric_limits<int>::max());  // untimed: coins for the next level
        const int level = gm->PowerLevel();
        const uint64_t before = prefs.commits();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        gm->BuyPower();
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        commits += prefs.commits() - before;
        purchases += gm->PowerLevel() - level;
    }
    if (prefs.HasUnsavedChanges()) state.SkipWithError(prefs.lastError().c_str());
    if (purchases != static_cast<int>(us.size())) state.SkipWithError("a purchase did not go through");
    state.counters["commits_per_purchase"] = static_cast<double>(commits) / static_cast<double>(us.size());
    Report(state, us);
}

}  // namespace

BENCHMARK(BM_PurchaseSave)->Iterations(SAVES)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProfileSave)->Iterations(SAVES)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawWriteFsyncRename)->Iterations(SAVES)->UseRealTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BenchDir();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(BenchDir(), ec);
    return 0;
}
