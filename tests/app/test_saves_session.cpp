// The saves as a player meets them through the program: profiles out of range, a profile
// stored as a number, a second copy of the game on the same folder, a save file that may not
// be written, a dump of bytes that are not UTF-8, and the command line's guards.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Dump.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/UserData.h"
#include "game/ui/SaveNotice.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/support/DriverRun.h"
#include "tests/support/FaultyVfs.h"

namespace {

using lt::UserData;
using nlohmann::json;

// ---- profiles out of range ----

struct RangeCase {
    const char* name;
    const char* profile;
    bool buysPower;  // the power button is pressed (it is interactable for this profile)
    bool levelsUp;   // the throw reaches the level goal (the level-up screen comes first)
};

class OutOfRangeProfile : public ::testing::TestWithParam<RangeCase> {};

// A profile without today's login opens the login popup at boot; the back key closes it.
const std::string kPastTheLoginPopup = "wait-state REWARDPOPUP 30\nkey back\nwait-state MAIN 30\n";

TEST_P(OutOfRangeProfile, LoadsInRangeThrowsToTheResultAndAPurchaseNeverPaysOut) {
    const RangeCase& c = GetParam();
    // The stored profile has not logged in today: the login popup opens first, and closes.
    std::string script = "wait-state MAIN 30\npref-string _data " + std::string(c.profile) + "\nrestart\n" +
                         kPastTheLoginPopup + "dump\n";
    if (c.buysPower) script += "press Upgrade/power\ndump\n";
    script += "bar 1\ntap\n";
    script += c.levelsUp ? "wait-state LEVELUP 2000\npress LevelUp/cont\nwait-state RESULT 30\n"
                         : "wait-state RESULT 2000\n";
    script += "dump\n";
    const auto run =
        testsupport::RunDriverScript(std::string("range-") + c.name, 4, "ads rewarded none\n" + script);
    ASSERT_EQ(run.dumps.size(), c.buysPower ? 3u : 2u) << run.errors;
    const json& start = run.dumps.front();
    const json& p = start["profile"];
    for (const char* level : {"powerLevel", "moneyLevel", "bounceLevel", "dailyPowerLevel", "dailyMoneyLevel",
                              "dailyBounceLevel"}) {
        EXPECT_GE(p[level].get<int>(), UserData::MIN_LEVEL) << level;
        EXPECT_LE(p[level].get<int>(), UserData::MAX_LEVEL) << level;
    }
    EXPECT_GE(p["levelPlayer"].get<int>(), UserData::MIN_LEVEL);
    EXPECT_LE(p["levelPlayer"].get<int>(), UserData::MAX_PLAYER_LEVEL);
    for (const char* counter : {"money", "gem", "hitCount", "throwCount", "bestDistance"})
        EXPECT_GE(p[counter].get<int>(), 0) << counter;
    for (const char* price : {"powerprice", "moneyprice", "bounceprice", "power", "maxdistance"})
        EXPECT_GT(start["game"][price].get<int>(), 0) << price;
    // The stored text was kept aside before anything replaced it.
    EXPECT_EQ(start["prefs"]["_data_broken"], c.profile);

    if (c.buysPower) {
        const json& bought = run.dumps[1];
        EXPECT_LE(bought["profile"]["money"].get<int>(), p["money"].get<int>()) << "a purchase paid out";
        const int gained = bought["profile"]["powerLevel"].get<int>() - p["powerLevel"].get<int>();
        EXPECT_EQ(
            bought["profile"]["money"].get<int>() + (gained ? start["game"]["powerprice"].get<int>() : 0),
            p["money"].get<int>());
    }
    const json& end = run.dumps.back();
    EXPECT_EQ(end["state"], "RESULT") << run.errors;
    EXPECT_GE(end["game"]["moneyGain"].get<int>(), 0);
    EXPECT_GE(end["profile"]["money"].get<int>(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutOfRangeProfile,
    ::testing::Values(
        RangeCase{
            "ZeroAndNegative",
            R"({"levelPlayer":0,"powerLevel":-5,"moneyLevel":0,"bounceLevel":-5,"money":-500,"isFinishTutorial":true})",
            false, true},
        RangeCase{"NegativeLevelWithCoins", R"({"powerLevel":-5,"money":1000,"isFinishTutorial":true})", true,
                  true},
        RangeCase{
            "Huge",
            R"({"levelPlayer":2147483647,"powerLevel":2147483647,"moneyLevel":2147483647,"bounceLevel":2147483647,"dailyPowerLevel":-2147483648,"money":2147483647,"gem":-1,"isFinishTutorial":true})",
            true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a profile of the wrong SQL type ----

TEST(SavesSession, ProfileStoredAsANumberOrAnUnreadableRowIsKeptAside) {
    // As an int preference.
    auto run = testsupport::RunDriverScript(
        "data-int", 1, "wait-state MAIN 30\npref-int _data 5\nrestart\n" + kPastTheLoginPopup + "dump\n");
    ASSERT_EQ(run.dumps.size(), 1u) << run.errors;
    EXPECT_EQ(run.dumps[0]["prefs"]["_data_broken"], "5");
    // A fresh profile (its coins are the start's plus the first day's login reward).
    EXPECT_EQ(run.dumps[0]["profile"]["throwCount"], 0);
    EXPECT_EQ(run.dumps[0]["profile"]["powerLevel"], 1);
    EXPECT_EQ(run.dumps[0]["profile"]["loginCount"], 1);

    // As a row the store cannot read as text (declared a string, stored as an integer).
    run = testsupport::RunDriverScript(
        "data-row", 1, kPastTheLoginPopup + "dump\n", testsupport::StartProfile::Fresh, [](const auto& dir) {
            auto opened = engine::PrefStore::OpenDataDir(dir);
            ASSERT_TRUE(opened.ok());
            opened.store.reset();
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((dir / engine::PrefStore::FILE_NAME).c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('_data', 'string', 12345)", nullptr, nullptr,
                                   nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        });
    ASSERT_EQ(run.dumps.size(), 1u) << run.errors;
    EXPECT_EQ(run.dumps[0]["prefs"]["_data_broken"], "12345");
}

// ---- dump and bytes that are not UTF-8 ----

TEST(SavesSession, DumpShowsBytesThatAreNotUtf8AndLeavesThemStored) {
    engine::World world;
    const std::string bad = "coins\xff\xfe and \xc3";
    world.prefs().SetString("odd", bad);
    std::string line;
    ASSERT_NO_THROW(line = app::Dump(world, {}).dump());
    const json d = json::parse(line);
    EXPECT_EQ(d["prefs"]["odd"], "coins\xef\xbf\xbd\xef\xbf\xbd and \xef\xbf\xbd");
    EXPECT_EQ(world.prefs().GetString("odd"), bad);
}

// ---- one game per data folder ----

std::string Longtoss() {
    return std::string(LT_BINARY_DIR) + "/longtoss";
}

// Runs the program (after `prefix`, e.g. a user switch) with a shell command line; the exit
// status and everything it printed.
std::pair<int, std::string> RunProgram(const std::string& args, const std::string& prefix = "") {
    FILE* p = popen((prefix + Longtoss() + " " + args + " 2>&1").c_str(), "r");
    std::string out;
    char buf[512];
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    const int status = p ? pclose(p) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

app::Options Headless(const std::filesystem::path& dir) {
    app::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.assetsDir = std::string(LT_BINARY_DIR) + "/assets";
    return o;
}

TEST(SavesSession, SecondCopyOnALockedFolderSaysSoAndStops) {
    lttest::TempDir dir;
    app::GameApp first(Headless(dir.path()));
    std::string error;
    ASSERT_TRUE(first.Boot(&error)) << error;

    // Another launch in this process, and the real program.
    app::GameApp second(Headless(dir.path()));
    EXPECT_FALSE(second.Boot(&error));
    EXPECT_EQ(error, "already running on " + dir.path().string());
    const auto [code, out] = RunProgram("--headless --demo 1 --data-dir " + dir.path().string());
    EXPECT_NE(code, 0);
    EXPECT_NE(out.find("already running on " + dir.path().string()), std::string::npos) << out;

    // A restart keeps its own lock; once the first launch ends, the folder is free.
    EXPECT_TRUE(first.Restart(&error)) << error;
}

TEST(SavesSession, FolderIsFreeOnceTheLaunchEnds) {
    lttest::TempDir dir;
    std::string error;
    {
        app::GameApp first(Headless(dir.path()));
        ASSERT_TRUE(first.Boot(&error)) << error;
    }
    app::GameApp next(Headless(dir.path()));
    EXPECT_TRUE(next.Boot(&error)) << error;
}

// ---- a save file that may not be written ----

TEST(SavesSession, ReadOnlySaveFileIsReportedAtStart) {
    lttest::TempDir dir;
    {
        auto opened = engine::PrefStore::OpenDataDir(dir.path());
        ASSERT_TRUE(opened.ok());
        opened.store->SetString(UserData::PREF_KEY, R"({"money":4321})");
        ASSERT_TRUE(opened.store->Save());
    }
    const auto file = dir / engine::PrefStore::FILE_NAME;
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    // Permissions do not stop root: run the program as nobody then.
    const std::string as = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const auto [code, text] = RunProgram("--headless --demo 1 --data-dir " + dir.path().string(), as);
    EXPECT_NE(code, 0) << text;
    EXPECT_NE(text.find("the save file is read-only"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite.corrupt-1"));
}

// With a window the game plays on from what the file holds and the notice says why.
TEST(SavesSession, WindowedLaunchOnAReadOnlyFilePlaysOnAndShowsTheNotice) {
    lttest::TempDir dir;
    {
        auto opened = engine::PrefStore::OpenDataDir(dir.path());
        ASSERT_TRUE(opened.ok());
        opened.store->SetString(UserData::PREF_KEY, R"({"money":4321})");
        ASSERT_TRUE(opened.store->Save());
    }
    testsupport::FaultyVfs vfs;
    vfs.SetReadOnlyDatabases(true);
    app::Options options = Headless(dir.path());
    options.headless = false;  // no window is opened here: Boot only decides what to do
    app::GameApp game(options);
    std::string error;
    ASSERT_TRUE(game.Boot(&error)) << error;
    for (int i = 0; i < 5; ++i)
        game.Frame();
    auto* notice = game.world().FindObjectOfType<lt::SaveNotice>(true);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->shown());
    EXPECT_EQ(notice->message->text, lt::SaveNotice::MessageFor("the save file is read-only"));
    const json d = app::Dump(game.world(), {});
    EXPECT_EQ(d["profile"]["money"], 4321);
}

// ---- the command line ----

TEST(SavesSession, EmptyDataDirSeedsOutOfRangeAndAssetsThatAreNotThereAreErrors) {
    lttest::TempDir empty;
    const std::string assets = std::string(LT_BINARY_DIR) + "/assets";
    const struct {
        std::vector<std::string> args;
        bool ok;
    } cases[] = {
        {{"--data-dir", ""}, false},
        {{"--data-dir="}, false},
        {{"--seed", "-1"}, false},
        {{"--seed", "18446744073709551616"}, false},
        {{"--seed", "12abc"}, false},
        {{"--seed", ""}, false},
        {{"--seed", "0"}, true},
        {{"--data-dir", "/tmp/somewhere"}, true},
        {{"--assets", (empty / "missing").string()}, false},
        {{"--assets", empty.path().string()}, false},
        {{"--assets", assets + "/settings.json"}, false},  // a file, not a folder
        {{"--assets", assets}, true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = {"longtoss", "--headless"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (auto& w : words)
            argv.push_back(w.data());
        app::Options o;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const auto code = app::ParseOptions(static_cast<int>(argv.size()), argv.data(), o);
        const std::string said =
            testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
        EXPECT_EQ(!code.has_value(), c.ok) << words.back() << ": " << said;
        if (code) {
            EXPECT_NE(*code, 0) << words.back();
            EXPECT_FALSE(said.empty());
        }
    }
    std::vector<std::string> words = {"longtoss", "--seed", "18446744073709551615"};
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    app::Options o;
    ASSERT_FALSE(app::ParseOptions(3, argv.data(), o).has_value());
    EXPECT_EQ(o.seed, UINT64_MAX);
}

// The README's first command without a display: a first start ends on the login popup, which
// the demo closes as a player does, then plays.
TEST(SavesSession, TheDemoPlaysOnAFreshDataFolder) {
    lttest::TempDir dir;
    const auto [code, out] =
        RunProgram("--headless --demo 3 --seed 7 --data-dir " + (dir / "fresh").string());
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("closed with its close button"), std::string::npos) << out;
    EXPECT_NE(out.find("throw 3: "), std::string::npos) << out;
    auto opened = engine::PrefStore::OpenDataDir(dir / "fresh");
    ASSERT_TRUE(opened.ok()) << opened.error;
    EXPECT_EQ(UserData::FromJson(opened.store->GetString(UserData::PREF_KEY)).throwCount, 3);
}

// Without its data the game has nothing to boot into: it says so at once instead of waiting.
TEST(SavesSession, AnAssetsFolderThatIsMissingOrEmptyStopsTheProgramAtOnce) {
    lttest::TempDir dir;
    std::filesystem::create_directories(dir / "empty");
    for (const char* assets : {"missing", "empty"}) {
        const auto [code, out] = RunProgram("--headless --demo 1 --data-dir " + (dir / "data").string() +
                                            " --assets " + (dir / assets).string());
        EXPECT_EQ(code, 2) << assets << ": " << out;
        EXPECT_NE(out.find("--assets: "), std::string::npos) << out;
        EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "nothing is started without the data";
    }
}

}  // namespace
