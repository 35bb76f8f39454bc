// One change of the game's state is one commit, at every point a crash can strike: a child
// boots the game, makes the change, and is killed at its K-th write or sync, for every K.
// After each kill the profile on disk is either all from before or all from after: coins plus
// the price of the levels gained equal the coins before, a level never comes without its daily
// level (nor the bounce level without its preference), the day change is whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "game/core/UserData.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/support/ProfileSeed.h"

namespace {

using lt::UserData;

struct ChildResult {
    bool killed = false;
    int exitCode = -1;
    std::string out;
};

ChildResult RunChild(const std::filesystem::path& dir, const std::string& what, int k) {
    int fds[2];
    ChildResult r;
    if (pipe(fds) != 0) return r;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        const std::string ks = std::to_string(k);
        execl(LT_PURCHASE_CHILD, LT_PURCHASE_CHILD, dir.c_str(), what.c_str(), ks.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        r.out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The profile before every change: coins for any upgrade, a day's worth of daily values, the
// day's login reward claimed already (the child's clock is 2026-12-22).
UserData Before() {
    UserData u = testsupport::LoggedInOn("2026-12-22T10:00:00");
    u.money = 5000;
    u.powerLevel = 3;
    u.bounceLevel = 4;
    u.dailyPowerLevel = 2;
    u.dailyBounceLevel = 3;
    u.dailyMoneyLevel = 2;
    u.dailyHitCount = 5;
    u.dailyThrowCount = 6;
    u.dailyEagleRideCount = 1;
    u.unlockedDailyQuests = {"dq_1"};
    u.isFinishTutorial = true;
    return u;
}

void Seed(const std::filesystem::path& dir) {
    auto opened = engine::PrefStore::OpenDataDir(dir);
    ASSERT_TRUE(opened.ok()) << opened.error;
    opened.store->SetString(UserData::PREF_KEY, Before().ToJson());
    opened.store->SetInt("FirstPlay", 1);  // no free tutorial upgrade
    opened.store->SetInt("bouncelevel", Before().bounceLevel);
    ASSERT_TRUE(opened.store->Save());
}

// The shop pads the owned-skin flags of an older profile with zeros up to the catalogue's
// length when it opens at boot: those zeros own nothing, so the profile is the same.
UserData Unpadded(UserData u) {
    while (!u.savedSkin.empty() && u.savedSkin.back() == 0)
        u.savedSkin.pop_back();
    return u;
}

struct OnDisk {
    UserData profile;
    int bouncePref = 0;
};

OnDisk Read(const std::filesystem::path& dir) {
    auto opened = engine::PrefStore::OpenDataDir(dir);
    EXPECT_TRUE(opened.ok()) << opened.error;
    OnDisk d;
    if (!opened.store) return d;
    UserData::LoadReport report;
    d.profile = Unpadded(UserData::FromJson(opened.store->GetString(UserData::PREF_KEY), &report));
    EXPECT_EQ(report.outcome, UserData::LoadReport::Outcome::LOADED) << report.error;
    d.bouncePref = opened.store->GetInt("bouncelevel", 0);
    return d;
}

struct Change {
    const char* what;
    // True when the state on disk is whole (from before or from after); `gained` says which.
    std::function<bool(const OnDisk&, bool& gained)> whole;
};

const Change kChanges[] = {
    {"power",
     [](const OnDisk& d, bool& gained) {
         const UserData b = Before();
         gained = d.profile.powerLevel == b.powerLevel + 1;
         const int price = 3 * 250;  // the price of level 3
         return d.profile.money + (gained ? price : 0) == b.money &&
                d.profile.dailyPowerLevel == b.dailyPowerLevel + (gained ? 1 : 0) &&
                (gained || d.profile.powerLevel == b.powerLevel);
     }},
    {"bounce",
     [](const OnDisk& d, bool& gained) {
         const UserData b = Before();
         gained = d.profile.bounceLevel == b.bounceLevel + 1;
         const int price = 4 * 300;  // the start-up price of level 4
         return d.profile.money + (gained ? price : 0) == b.money &&
                d.profile.dailyBounceLevel == b.dailyBounceLevel + (gained ? 1 : 0) &&
                d.bouncePref == d.profile.bounceLevel && (gained || d.profile.bounceLevel == b.bounceLevel);
     }},
    {"day",
     [](const OnDisk& d, bool& gained) {
         const UserData& p = d.profile;
         gained = p.unlockedDailyQuests.empty();
         UserData reset = Before();
         reset.unlockedDailyQuests.clear();
         reset.dailyHitCount = reset.dailyEagleRideCount = reset.dailyThrowCount = 0;
         reset.dailyPowerLevel = reset.dailyBounceLevel = reset.dailyMoneyLevel = 1;
         return p == (gained ? reset : Before());
     }},
    {"payment",
     [](const OnDisk& d, bool& gained) {
         // 500 m at the start-up coin multiplier 1.1: 2 x 550 coins.
         UserData paid = Before();
         paid.money += 1100;
         gained = d.profile.money == paid.money;
         return d.profile == (gained ? paid : Before());
     }},
};

TEST(CommitPoints, AChangeKilledAtAnyWriteOrSyncIsAllOrNothing) {
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.what);
        // How many writes and syncs the change makes when nothing stops it.
        lttest::TempDir probe;
        Seed(probe.path());
        const ChildResult full = RunChild(probe.path(), c.what, 0);
        ASSERT_EQ(full.exitCode, 0) << full.out;
        const int points = std::atoi(full.out.c_str());
        ASSERT_GT(points, 0);
        bool gained = false;
        ASSERT_TRUE(c.whole(Read(probe.path()), gained));
        ASSERT_TRUE(gained) << "the change did not happen at all";

        int afterKills = 0;
        for (int k = 1; k <= points; ++k) {
            SCOPED_TRACE(k);
            lttest::TempDir dir;
            Seed(dir.path());
            const ChildResult r = RunChild(dir.path(), c.what, k);
            ASSERT_TRUE(r.killed) << "exit " << r.exitCode << ": " << r.out;
            const OnDisk d = Read(dir.path());
            EXPECT_TRUE(c.whole(d, gained)) << d.profile.ToJson() << " bouncelevel " << d.bouncePref;
            afterKills += gained ? 1 : 0;
        }
        std::printf("commit points: %s makes %d writes and syncs; %d kills left it done, %d undone\n", c.what,
                    points, afterKills, points - afterKills);
        // Killed before its first write the change is surely undone.
        EXPECT_LT(afterKills, points);
    }
}

}  // namespace
