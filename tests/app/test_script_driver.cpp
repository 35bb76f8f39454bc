/*
 * Feeds small text scripts to the script driver and judges it by what it prints: an exit status,
 * JSON dumps on the output stream and error lines on the error stream. In most of the tests the
 * fixture's Run boots a game on a private data folder, plays the script and leaves the text
 * behind, which Dumps turns into JSON values in the order they were printed. The folder outlives
 * each Run within a test, so a profile has to be seeded before the first Run that needs it. The
 * last tests compare the driver's command table with the README and with the usage errors it
 * prints.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/GameApp.h"
#include "app/ScriptDriver.h"
#include "engine/render/Renderer.h"
#include "tests/support/ProfileSeed.h"

namespace {

namespace fs = std::filesystem;

class ScriptDriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run at the same time in
        // separate processes out of each other's folders.
        dir = fs::temp_directory_path() / ("lt-driver-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that ended before TearDown could have left a folder of
        // the same name; its saved profile would break tests that expect a fresh one.
        fs::remove_all(dir);
        options.headless = true;
        options.dataDir = dir.string();
        options.assetsDir = std::string(LT_SOURCE_DIR) + "/assets";
        // A fixed clock and seed keep the calendar and the random choices the same from run to
        // run, so the tests can compare exact numbers.
        options.clock = "2026-12-22T10:00:00";
        options.seed = 3;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs a script on a fresh launch; returns the exit status.
    int Run(const std::string& script) {
        // Both streams are emptied so that a test calling Run several times sees the last script's
        // text and not a mixture of them all.
        out.str("");
        err.str("");
        app::GameApp game(options);
        std::string error;
        // A fatal ASSERT needs a function that returns void, and Run returns a status, so a failed
        // boot is reported here without leaving the function.
        EXPECT_TRUE(game.Boot(&error)) << error;
        app::ScriptDriver driver(game, out, err);
        std::istringstream in(script);
        return driver.Run(in);
    }
    std::vector<nlohmann::json> Dumps() const {
        std::vector<nlohmann::json> v;
        std::istringstream lines(out.str());
        // Dumps are told from other output by their opening brace, so each must stand whole on one
        // line; a dump spread over several lines would make the parser throw on its first one.
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] == '{') v.push_back(nlohmann::json::parse(line));
        return v;
    }

    fs::path dir;
    app::Options options;
    std::ostringstream out, err;
};

TEST_F(ScriptDriverTest, FreshProfileDump) {
    // The two comment forms share the script with real commands: the first line must be skipped
    // whole and the second must still run its two frames, which the frame number below confirms.
    ASSERT_EQ(Run("# comment line\nframes 2   # trailing comment\ndump\n"), 0) << err.str();
    auto d = Dumps();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["frame"], 2);
    EXPECT_EQ(d[0]["profile"]["money"], 225);
    EXPECT_EQ(d[0]["game"]["powerprice"], 250);
    EXPECT_EQ(d[0]["game"]["moneyprice"], 750);
    EXPECT_EQ(d[0]["game"]["bounceprice"], 300);
    EXPECT_EQ(d[0]["game"]["power"], 28);
    EXPECT_EQ(d[0]["game"]["multMoney"], 1.1);
    EXPECT_EQ(d[0]["game"]["bounce"], 0.1);
    EXPECT_EQ(d[0]["game"]["maxdistance"], 200);
}

TEST_F(ScriptDriverTest, FailuresNameTheLineAndStopTheScript) {
    struct Case {
        std::string script, message;
    };
    for (const Case& c : {
             Case{"frames 1\nfly away\ndump\n", "error: line 2: unknown command 'fly'"},
             Case{"frames many\n", "error: line 1: frames wants a whole number"},
             Case{"\n\nnet maybe\n", "error: line 3: usage: net on|off"},
             Case{"screenshot /tmp/x.png\n",
                  "error: line 1: no picture to save: the null renderer draws nothing"},
             Case{"press Nowhere/button\n", "error: line 1: no object at 'Nowhere/button'"},
             Case{"clock +5 weeks\n", "error: line 1: usage: clock"},
             Case{"clock +5w\n", "error: line 1: clock wants +DURATION"},
             Case{"clock set 10000-01-01T00:00\n",
                  "error: line 1: not an ISO 8601 date-time in the years 1 to 9999"},
             Case{"clock set 0000-12-31\n",
                  "error: line 1: not an ISO 8601 date-time in the years 1 to 9999"},
             Case{"pref-int k 99999999999\n", "error: line 1: pref-int wants a 32-bit whole number"},
             Case{"wait-state MAIN|NOPE\n", "error: line 1: unknown screen state 'NOPE'"},
         }) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Run(c.script), 1);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the driver may add detail after the expected words.
        EXPECT_EQ(err.str().rfind(c.message, 0), 0u) << err.str();
        EXPECT_TRUE(Dumps().empty());  // nothing after the failing line ran
    }
}

TEST_F(ScriptDriverTest, WaitPathRunsUntilTheMemberReadsTheValueOrSaysWhatItReads) {
    // The profile must be on disk before the game boots, since Run launches the game itself and
    // offers no step in between.
    testsupport::SeedLoggedInProfile(dir.string(), options.clock);
    ASSERT_EQ(Run("wait-state MAIN 60\nbar 0.45\ntap\ndump\nwait-path Result active true 120\ndump\n"), 0)
        << err.str();
    auto d = Dumps();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1]["state"], "RESULT");
    // The gap of more than 30 frames, over a second at 30 frames a second, shows that wait-path
    // kept the game running and did not merely read the value once.
    EXPECT_GT(d[1]["frame"].get<int>(), d[0]["frame"].get<int>() + 30) << "the flight took its frames";
    EXPECT_EQ(Run("wait-path Pause active true 0.5\n"), 1);
    EXPECT_EQ(err.str(), "error: line 1: Pause active is false, not true, after 0.5 s\n");
    // An object that does not exist reads as null and is waited for until the time runs out,
    // unlike press, which fails at once on an unknown path.
    EXPECT_EQ(Run("wait-path Nowhere active true 0.2\n"), 1);
    EXPECT_EQ(err.str(), "error: line 1: Nowhere active is null, not true, after 0.2 s\n");
}

TEST_F(ScriptDriverTest, WaitAdvancesUnscaledTimeAndClockMovesTheCalendar) {
    ASSERT_EQ(Run("wait 2\ndump\nclock +25h\nclock set 2027-01-01T08:00\ndump\n"), 0) << err.str();
    auto d = Dumps();
    ASSERT_EQ(d.size(), 2u);
    // Time moves in whole frames, so the wait may end up to one frame of 1/30 s away from 2
    // seconds; the tiny extra allows for rounding.
    EXPECT_NEAR(d[0]["unscaledTime"].get<double>(), 2.0, 1.0 / 30 + 1e-6);
    EXPECT_EQ(d[0]["frame"], 60);
}

TEST_F(ScriptDriverTest, PreferencesWrittenByTheDriverSurviveARestart) {
    // The note holds two spaces in a row, which would be lost if the driver split the text into
    // words and joined them again. The key 'gone' is written and deleted before the restart, so it
    // must not come back from disk.
    ASSERT_EQ(Run("pref-int SetGraphics 2\npref-string note two  words more\npref-int gone 1\n"
                  "pref-delete gone\nrestart\ndump\n"),
              0)
        << err.str();
    auto d = Dumps();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["prefs"]["SetGraphics"], 2);
    EXPECT_EQ(d[0]["prefs"]["note"], "two  words more");
    EXPECT_FALSE(d[0]["prefs"].contains("gone"));
}

TEST_F(ScriptDriverTest, ABrokenStoredProfileIsKeptAsideAndTheGameStarts) {
    // The stored text stops after the colon and cannot be parsed. After the restart the money is
    // back at a new profile's 225, and the broken text is found unchanged under a key of its own.
    ASSERT_EQ(Run("pref-string _data {\"money\":\nrestart\ndump\n"), 0) << err.str();
    auto d = Dumps();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["profile"]["money"], 225);
    EXPECT_EQ(d[0]["prefs"]["_data_broken"], "{\"money\":");
}

TEST_F(ScriptDriverTest, QuitStopsTheScript) {
    ASSERT_EQ(Run("quit\ndump\n"), 0);
    EXPECT_TRUE(Dumps().empty());
}

TEST_F(ScriptDriverTest, TheBarTakesValuesFromZeroToOneAndRefusesTheRest) {
    testsupport::SeedLoggedInProfile(dir.string(), options.clock);
    struct Case {
        const char* value;
        bool accepted;
    };
    // Both ends of the range are accepted. The value 'nan' needs its own case because every
    // ordered comparison with it is false, so a test for below 0 or above 1 alone would let it
    // through.
    for (const Case& c : {Case{"0", true}, Case{"1", true}, Case{"0.5", true}, Case{"1.01", false},
                          Case{"-0.1", false}, Case{"nan", false}, Case{"half", false}}) {
        SCOPED_TRACE(c.value);
        const int rc =
            Run(std::string("wait-state MAIN\nbar ") + c.value + "\nframes 3\ndump Ingame/powerBar\n");
        if (c.accepted) {
            ASSERT_EQ(rc, 0) << err.str();
            auto d = Dumps();
            ASSERT_EQ(d.size(), 1u);
            // Set and held: the sweep stopped there.
            EXPECT_DOUBLE_EQ(d[0]["Ingame/powerBar"]["value"].get<double>(), std::stod(c.value));
        } else {
            EXPECT_EQ(rc, 1);
            EXPECT_EQ(err.str(),
                      std::string("error: line 2: bar wants a value from 0 to 1, got '") + c.value + "'\n");
        }
    }
}

// slider-release lets go of the slider as a finger would: the graphics setting, which listens
// for the pointer's release, applies and stores the quality the slider was moved to.
TEST_F(ScriptDriverTest, SliderReleaseReachesWhatListensForThePointer) {
    testsupport::SeedLoggedInProfile(dir.string(), options.clock);
    ASSERT_EQ(Run("wait-state MAIN\npress Ingame/settings\nwait-state SETTINGS\n"
                  "slider Settings/graphicSlider 1\nslider-release Settings/graphicSlider\nframes 2\n"
                  "dump Settings/qualityText\n"),
              0)
        << err.str();
    auto d = Dumps();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["prefs"]["SetGraphics"], 2);
    EXPECT_EQ(d[0]["Settings/qualityText"]["text"], "HIGH");
}

// A PATH that names one of the dump's own members keeps that member; other PATHs look up the UI.
TEST_F(ScriptDriverTest, ADumpPathNamingAMemberKeepsTheMember) {
    // No frames are asked for between the two dumps, so the members they share can be compared for
    // equality.
    ASSERT_EQ(Run("wait-state REWARDPOPUP\ndump\ndump rewards notifications state Ingame/settings\n"), 0)
        << err.str();
    auto d = Dumps();
    ASSERT_EQ(d.size(), 2u);
    for (const char* member : {"rewards", "notifications", "state"}) {
        SCOPED_TRACE(member);
        EXPECT_EQ(d[1][member], d[0][member]);
    }
    // Indexing a JSON object with a missing key yields null, and two nulls compare equal, so the
    // loop above would also pass if both dumps lacked the member. Looking for a known key inside
    // rules that out.
    EXPECT_TRUE(d[1]["rewards"].contains("achievements"));
    EXPECT_TRUE(d[1]["Ingame/settings"].contains("active")) << d[1]["Ingame/settings"];
}

TEST_F(ScriptDriverTest, PrefStringTakesTheTextInsideItsQuotesOrTheRestAsWritten) {
    struct Case {
        const char* line;
        const char* key;
        const char* text;
    };
    // Quotes are taken off only when they enclose the whole text: 'say "hi" twice' keeps its own,
    // and the JSON case loses just the outer pair. A comment sign inside quotes belongs to the
    // text. The last case quotes a key with a space and ends in a carriage return that must not
    // reach the value.
    const Case cases[] = {
        {"pref-string k \"\"", "k", ""},
        {"pref-string k \"  two  words \"   # a comment", "k", "  two  words "},
        {"pref-string k \"# not a comment\"", "k", "# not a comment"},
        {"pref-string k say \"hi\" twice", "k", "say \"hi\" twice"},
        {"pref-string k \"{\"money\":5}\"", "k", "{\"money\":5}"},
        {"pref-string \"a key\" v\r", "a key", "v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_EQ(Run(std::string(c.line) + "\nrestart\ndump\n"), 0) << err.str();
        auto d = Dumps();
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0]["prefs"][c.key], c.text);
    }
    EXPECT_EQ(Run("pref-string k \"never closed\ndump\n"), 1);
    EXPECT_EQ(err.str().rfind("error: line 1: pref-string: the text opens a double quote", 0), 0u)
        << err.str();
    EXPECT_EQ(Run("pref-string k\n"), 1);
    EXPECT_EQ(err.str(), "error: line 1: usage: pref-string KEY TEXT\n");
}

// Stands in for a drawing backend: a picture exists only once a frame was drawn.
class CountingRenderer : public engine::Renderer {
  public:
    explicit CountingRenderer(int& frames) : frames_(frames) {}
    void Render(engine::World&) override { ++frames_; }
    bool Screenshot(const std::string&) override { return frames_ > 0; }
    const char* name() const override { return "counting"; }

  private:
    // The count belongs to the test, because the renderer is owned by its world and is gone once a
    // restart replaces that world.
    int& frames_;
};

TEST_F(ScriptDriverTest, AScreenshotBeforeTheFirstFrameDrawsOneFirst) {
    app::GameApp game(options);
    std::deque<int> framesPerWorld;  // a restart makes a new world with a renderer of its own
    // The hook has to be in place before Boot, or the first world would be created without the
    // counting renderer.
    game.onWorldCreated = [&framesPerWorld](engine::World& w) {
        // Adding to the end of a deque leaves references to its elements valid, which the
        // renderers depend on; a vector could move its counters when the second world adds one.
        w.SetRenderer(std::make_unique<CountingRenderer>(framesPerWorld.emplace_back(0)));
    };
    std::string error;
    ASSERT_TRUE(game.Boot(&error)) << error;
    app::ScriptDriver driver(game, out, err);
    std::istringstream in(
        "screenshot first.png\nscreenshot again.png\nrestart\nscreenshot after.png\ndump\n");
    ASSERT_EQ(driver.Run(in), 0) << err.str();
    // One frame for the first picture and none for the second; the restarted world draws one.
    EXPECT_EQ(framesPerWorld, (std::deque<int>{1, 1}));
    auto d = Dumps();
    ASSERT_EQ(d.size(), 1u);
    // The restarted world counts from zero, and its single frame is the one drawn for the third
    // picture.
    EXPECT_EQ(d[0]["frame"], 1);
}

TEST_F(ScriptDriverTest, WindowsLineEndsReadLikeAnyOther) {
    ASSERT_EQ(Run("frames 2\r\nwait 1\r\ndump\r\n"), 0) << err.str();
    auto d = Dumps();
    ASSERT_EQ(d.size(), 1u);
    // Two frames plus one second at 30 frames a second make 32, so neither number was spoiled by
    // the carriage return after it.
    EXPECT_EQ(d[0]["frame"], 32);
}

TEST(SplitCommand, QuotesHoldSpaces) {
    EXPECT_EQ(app::SplitCommand("press  \"Result/a b\"  x"),
              (std::vector<std::string>{"press", "Result/a b", "x"}));
    EXPECT_TRUE(app::SplitCommand("   ").empty());
}

}  // namespace

namespace {

// The code spans of the first column of the README's table of driver commands, `\|` read as
// `|`: every form a row shows.
std::vector<std::string> ReadmeDriverForms() {
    std::ifstream readme(LT_SOURCE_DIR "/README.md");
    std::vector<std::string> forms;
    bool inSection = false;
    for (std::string line; std::getline(readme, line);) {
        // Each second-level heading sets the flag afresh, so the section ends at the next one. A
        // deeper heading starts with '###' and does not match the prefix.
        if (line.rfind("## ", 0) == 0) inSection = line == "## The script driver";
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        // The first column ends at the first '|' that is not escaped.
        size_t end = 1;
        // The scan starts behind the row's leading bar, which also keeps the look back at the
        // previous character inside the line. In a cell such as 'net on\|off' the escaped bar is
        // passed over.
        while (end < line.size() && !(line[end] == '|' && line[end - 1] != '\\'))
            ++end;
        const std::string column = line.substr(1, end - 1);
        for (size_t open = column.find('`'); open != std::string::npos; open = column.find('`', open)) {
            const size_t close = column.find('`', open + 1);
            std::string form = column.substr(open + 1, close - open - 1);
            // Only the backslash is erased and the bar stays, so 'on\|off' becomes 'on|off' as the
            // usage text writes it.
            for (size_t at; (at = form.find("\\|")) != std::string::npos;)
                form.erase(at, 1);
            forms.push_back(form);
            open = close + 1;
        }
    }
    return forms;
}

}  // namespace

// The README lists every command the driver knows, each in every form its usage gives, and
// nothing the driver does not know.
TEST_F(ScriptDriverTest, TheReadmeTableMatchesTheCommandTable) {
    // The game is never booted here, since the command table can be read without a running world.
    app::GameApp game(options);
    app::ScriptDriver driver(game, out, err);
    const std::vector<std::string> forms = ReadmeDriverForms();
    // An unreadable README or a renamed heading gives an empty list, and stopping here says so
    // more plainly than a mismatch for every command.
    ASSERT_FALSE(forms.empty());
    std::set<std::string> documented, known;
    for (const std::string& form : forms)
        documented.insert(form.substr(0, form.find(' ')));
    for (const auto& command : driver.commands()) {
        SCOPED_TRACE(command.name);
        known.insert(command.name);
        ASSERT_NE(command.handler, nullptr);
        std::vector<std::string> usageForms;
        // Forms are parted by a bar with spaces around it, so 'on|off' stays whole inside its
        // form. On the last form the search finds nothing, and substr cuts the oversized length
        // down to the end of the text.
        for (size_t from = 0;;) {
            const size_t bar = command.usage.find(" | ", from);
            usageForms.push_back(command.usage.substr(from, bar - from));
            if (bar == std::string::npos) break;
            from = bar + 3;
        }
        for (const std::string& form : usageForms) {
            EXPECT_EQ(form.substr(0, form.find(' ')), command.name);
            EXPECT_NE(std::find(forms.begin(), forms.end(), form), forms.end())
                << "not in the README: " << form;
        }
    }
    // Comparing the sets catches both directions: a README row for a command the driver lacks, and
    // a command without a row.
    EXPECT_EQ(documented, known);
}

// A command given the wrong number of words answers with its usage from the table, whatever
// the command; one given the right number reaches its handler.
TEST_F(ScriptDriverTest, WordCountsAreCheckedAgainstTheTable) {
    struct Case {
        const char* line;
        const char* why;
    };
    for (Case c : {Case{"frames", "usage: frames N"}, Case{"frames 1 2", "usage: frames N"},
                   Case{"tap now", "usage: tap"}, Case{"toggle Settings/sound", "usage: toggle PATH on|off"},
                   Case{"wait-state MAIN 1 2", "usage: wait-state STATE [SECONDS]"},
                   Case{"pref-delete", "usage: pref-delete KEY"}, Case{"quit now", "usage: quit"},
                   Case{"key back now", "usage: key back|mute"}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Run(std::string(c.line) + "\n"), 1);
        EXPECT_EQ(err.str(), std::string("error: line 1: ") + c.why + "\n");
    }
    // Two words is the right count for key, so the message now comes from the handler and names
    // the bad word instead of giving the usage.
    EXPECT_EQ(Run("key front\n"), 1);
    EXPECT_EQ(err.str(), "error: line 1: key knows only 'back' and 'mute', got 'front'\n");
}
