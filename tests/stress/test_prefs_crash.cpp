// Kills a process that saves profiles non-stop at random moments and checks, after
// each kill, that the store holds a whole profile that was really saved, and that
// saves never go backwards.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/stress/CrashProfile.h"

namespace {

// Delays are drawn from 0 to 20000 microseconds, so the random waits add at most 200 x 20 ms = 4 s
// to the test.
constexpr int ROUNDS = 200;
constexpr int MAX_DELAY_US = 20000;

// Starts the saver and waits until it says its store is open (at most 30 s).
pid_t StartChild(const std::filesystem::path& dataDir) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(LT_CRASH_CHILD, LT_CRASH_CHILD, dataDir.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    // With the parent's write end closed, a child that dies before reporting gives end of file:
    // read returns 0 and the wait ends at once instead of lasting 30 s.
    close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    char ready = 0;
    if (pid > 0 && (poll(&p, 1, 30000) != 1 || read(fds[0], &ready, 1) != 1)) ready = 0;
    // From here on the pipe has no reader. A child that wrote to stdout again would by default die
    // of SIGPIPE, which the SIGKILL check in the test would report.
    close(fds[0]);
    return ready == 'r' ? pid : -pid;
}

}  // namespace

// All rounds share one data folder, so each saver carries on from the store the previous kill left
// behind.
TEST(PrefsCrash, KilledSaverAlwaysLeavesAWholeSavedProfile) {
    // The same seed gives the same delays again, though the exact point of each kill still depends
    // on scheduling.
    const char* seedEnv = std::getenv("LT_STRESS_SEED");
    const unsigned seed = seedEnv ? static_cast<unsigned>(std::strtoul(seedEnv, nullptr, 10)) : 20240611u;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, MAX_DELAY_US);
    RecordProperty("seed", static_cast<int>(seed));

    lttest::TempDir dir;
    const auto file = dir / engine::PrefStore::FILE_NAME;
    int last = 0;
    int roundsThatSaved = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        const pid_t pid = StartChild(dir.path());
        if (pid < 0) {
            kill(-pid, SIGKILL);
            waitpid(-pid, nullptr, 0);
        }
        ASSERT_GT(pid, 0) << "round " << round << ": the saver did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        // Once waitpid returns, the saver is gone with its open files and locks, so the store can
        // be opened here.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // kill() also succeeds on a child that has ended but is not yet reaped, so only the wait
        // status tells the two cases apart.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the child ended by itself, status " << status;

        auto opened = engine::PrefStore::Open(file);
        ASSERT_TRUE(opened.ok()) << "round " << round << " (seed " << seed << "): " << opened.error;
        const engine::PrefStore& store = *opened.store;
        const int n = store.GetInt(lttest::CRASH_COUNTER_KEY, 0);
        const std::string text = store.GetString(lt::UserData::PREF_KEY);
        ASSERT_GE(n, last) << "round " << round << ": saves went backwards";
        // No save has finished yet. As n >= last was just checked, this can happen only while last
        // is still 0.
        if (n == 0) {
            ASSERT_TRUE(text.empty()) << "round " << round << ": a profile without its counter";
            continue;
        }
        lt::UserData::LoadReport report;
        const lt::UserData loaded = lt::UserData::FromJson(text, &report);
        ASSERT_EQ(report.outcome, lt::UserData::LoadReport::Outcome::LOADED)
            << "round " << round << ": " << report.error;
        // Counter and profile must come from the same save: counter 12 beside the profile of save
        // 11 fails here.
        ASSERT_TRUE(loaded == lttest::CrashProfile(n))
            << "round " << round << ": profile does not match save " << n;
        if (n > last) ++roundsThatSaved;
        last = n;
    }
    RecordProperty("saves", last);
    RecordProperty("roundsThatSaved", roundsThatSaved);
    std::printf("crash test: seed %u, %d kills, %d saves in all, %d rounds made progress\n", seed, ROUNDS,
                last, roundsThatSaved);
    // The kills must have hit a saver that was really saving, not only start-ups.
    EXPECT_GT(roundsThatSaved, 0);
}
