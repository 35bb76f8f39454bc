// The saves as a player meets them through the program: profiles out of range, a profile
// stored as a number, a second copy of the game on the same folder, a save file that may not
// be written, a dump of bytes that are not UTF-8, and the command line's guards.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Dump.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/UserData.h"
#include "game/ui/SaveNotice.h"
#include "platform/LocalNotifications.h"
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

// ---- stored reminders of the wrong shape ----

// Yesterday's game stored reminders that today's reads badly: the start and `dump` go on, what
// is valid is kept, the rest takes its default, and it is said once.
TEST(SavesSession, RemindersOfTheWrongShapeKeepWhatIsValidAndAreToldOnce) {
    const struct {
        const char* stored;
        json scheduled;  // channel and title of each reminder the dump shows
    } cases[] = {
        {R"([{"channel":5}])", json::parse(R"([["",""]])")},
        {R"([{"channel":"c","title":["t"],"body":"b","fire":"soon"}])", json::parse(R"([["c",""]])")},
        {R"([7,{"channel":"c","title":"t","fire":18446744073709551615}])", json::parse(R"([["c","t"]])")},
        {R"([{"channel":"c","title":"t","fire":9223372036854775807},{"title":"u","fire":-5}])",
         json::parse(R"([["c","t"],["","u"]])")},
        {R"({"channel":"c"})", json::array()},
    };
    for (const auto& c : cases) {
        engine::Log::ClearRecent();
        const auto run = testsupport::RunDriverScript(
            "reminders", 3, "dump\nframes 30\ndump\n", testsupport::StartProfile::LoggedInToday,
            [&](const std::filesystem::path& dir) {
                auto opened = engine::PrefStore::OpenDataDir(dir);
                ASSERT_TRUE(opened.ok()) << opened.error;
                opened.store->SetString(platform::LocalNotifications::PREF_KEY, c.stored);
                ASSERT_TRUE(opened.store->Save());
            });
        ASSERT_EQ(run.exitCode, 0) << c.stored << ": " << run.errors;
        ASSERT_EQ(run.dumps.size(), 2u) << c.stored;
        json shown = json::array();
        for (const auto& n : run.dumps[1]["notifications"]["scheduled"])
            shown.push_back({n["channel"], n["title"]});
        EXPECT_EQ(shown, c.scheduled) << c.stored;
        int told = 0;
        for (const auto& line : engine::Log::Recent())
            told += line.find("stored reminders") != std::string::npos;
        EXPECT_EQ(told, 1) << c.stored;
    }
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

// ---- what sits in the data folder in place of the game's files ----

enum class Thing { Folder, Pipe, Huge };

struct DataFolderCase {
    const char* name;
    const char* file;
    Thing thing;
    bool plays;  // false: the start is refused at once, in words
};

class DataFolderFault : public ::testing::TestWithParam<DataFolderCase> {};

// A first start on a folder that holds the thing, through the program itself (under a time limit:
// a start that hangs is a failure, not a stuck test run): the popup closed, one throw, its best posted.
TEST_P(DataFolderFault, IsAWarningAndADefaultNeverAnAbortOrAHang) {
    namespace fs = std::filesystem;
    const DataFolderCase& c = GetParam();
    lttest::TempDir dir;
    const fs::path thing = dir / c.file;
    constexpr uintmax_t kHuge = 300u * 1024 * 1024;
    switch (c.thing) {
        case Thing::Folder:
            fs::create_directory(thing);
            std::ofstream(thing / "inside") << "x";
            break;
        case Thing::Pipe:
            ASSERT_EQ(mkfifo(thing.c_str(), 0644), 0);
            break;
        case Thing::Huge:
            std::ofstream(thing) << "{";
            fs::resize_file(thing, kHuge);  // sparse: no disk taken
            break;
    }
    const fs::path script = dir / "script.txt";
    std::ofstream(script)
        << "games signin accept\nrestart\nwait-state REWARDPOPUP 30\nkey back\nwait-state MAIN 30\n"
           "bar 0.5\ntap\nwait-state RESULT 60\npress Result/cont\nwait-state MAIN 30\ndump services\nquit\n";
    const auto [code, said] = RunProgram("--headless --seed 3 --clock 2026-12-22T10:00 --data-dir " +
                                             dir.path().string() + " --script " + script.string(),
                                         "timeout 120 ");
    ASSERT_NE(code, 124) << "the start hung: " << said;
    if (!c.plays) {
        EXPECT_NE(code, 0) << said;
        EXPECT_NE(said.find(c.file), std::string::npos) << said;
        EXPECT_NE(said.find("named pipe"), std::string::npos) << said;
    } else {
        ASSERT_EQ(code, 0) << said;
        const auto line = said.find("{\"");
        ASSERT_NE(line, std::string::npos) << said;
        const json services = json::parse(said.substr(line, said.find('\n', line) - line))["services"];
        EXPECT_GT(services["leaderboardBest"].get<int64_t>(), 0) << "the session's best is known";
        EXPECT_NE(said.find(c.file), std::string::npos) << "a warning names the file: " << said;
    }
    // Whatever was there is still there, as it was (a file too large is set aside whole).
    switch (c.thing) {
        case Thing::Folder:
            EXPECT_TRUE(fs::exists(thing / "inside"));
            break;
        case Thing::Pipe:
            EXPECT_TRUE(fs::is_fifo(thing));
            break;
        case Thing::Huge:
            EXPECT_EQ(fs::file_size(thing.string() + ".bad"), kHuge);
            EXPECT_LT(fs::file_size(thing), 64u * 1024) << "the new store is the session's results";
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderFault,
    ::testing::Values(DataFolderCase{"GamesServiceFolder", "games-service.json", Thing::Folder, true},
                      DataFolderCase{"GamesServicePipe", "games-service.json", Thing::Pipe, true},
                      DataFolderCase{"GamesService300MB", "games-service.json", Thing::Huge, true},
                      DataFolderCase{"AnalyticsFolder", "analytics.jsonl", Thing::Folder, true},
                      DataFolderCase{"AnalyticsPipe", "analytics.jsonl", Thing::Pipe, true},
                      DataFolderCase{"BestThrowFolder", "best-throw.ltrp", Thing::Folder, true},
                      DataFolderCase{"BestThrowPipe", "best-throw.ltrp", Thing::Pipe, true},
                      DataFolderCase{"PrefsPipe", "prefs.sqlite", Thing::Pipe, false},
                      DataFolderCase{"PrefsJournalPipe", "prefs.sqlite-wal", Thing::Pipe, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the command line ----

TEST(SavesSession, EmptyDataDirSeedsAndClocksOutOfRangeAndAssetsThatAreNotThereAreErrors) {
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
        {{"--clock", "10000-01-01"}, false},
        {{"--clock", "0000-12-31T10:00"}, false},
        {{"--clock", "2026-02-30"}, false},
        {{"--clock", "9999-12-31T23:59:59"}, true},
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
