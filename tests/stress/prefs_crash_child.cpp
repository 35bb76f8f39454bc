// Saves a new profile in a tight loop until it is killed. Started by the crash test
// with the data folder as its only argument; it continues from the stored counter.
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "tests/stress/CrashProfile.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    // Never outlive the test that drives us.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    engine::Log::SetQuiet(true);
    engine::World world;
    auto opened = engine::PrefStore::OpenDataDir(argv[1]);
    if (!opened.store) return 3;
    world.SetPrefs(std::move(opened.store));

    int n = engine::PlayerPrefs::GetInt(lttest::CRASH_COUNTER_KEY, 0);
    // Tell the parent the store is open, so its random kill lands among the saves and not in a
    // slow start-up (a sanitizer build starts much slower).
    const char ready = 'r';
    if (write(STDOUT_FILENO, &ready, 1) != 1) return 5;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        ++n;
        engine::PlayerPrefs::SetInt(lttest::CRASH_COUNTER_KEY, n);
        lttest::CrashProfile(n).Save();
    }
    return 4;  // the parent was supposed to kill us long before
}
