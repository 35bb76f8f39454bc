// Service start-up order, event forwarding, the asynchronous dependency check and the event log.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/core/Analytics.h"
#include "game/core/Vessa.h"
#include "game/services/SDKController.h"
#include "platform/Analytics.h"
#include "platform/AnalyticsLog.h"
#include "platform/AppVersion.h"
#include "platform/DataDir.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using lt::SDKController;
using platform::AnalyticsEvent;
using platform::AnalyticsLog;
using Status = platform::AppEventAnalytics::DependencyStatus;

// Each test works in its own temporary directory, with the event file under data and the settings
// under assets. The analytics services are reset on both sides of a test, because the tests count
// events and compare whole lists. Results are read back either from memory through Of or from disk
// through FileLines.
class SDKControllerTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        platform::ResetAnalyticsServices();
        engine::Log::ClearRecent();
        // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer
        // to a literal.
        char tmpl[] = "/tmp/lt-sdk-XXXXXX";
        // A fatal failure here leaves SetUp with dir still empty, and gtest then skips the test
        // body, so no test goes on to write to relative paths.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "assets");
        platform::SetStateDir(dir / "data");
    }
    void TearDown() override {
        // The worker may still be inside the probe, so it has to finish before the probe is
        // replaced and the services are reset. A test that made no controller, or destroyed it,
        // has nothing to wait for.
        if (auto* c = world.FindObjectOfType<SDKController>(true)) c->WaitForAnalyticsCheck();
        // Some tests install probes that capture their locals by reference. Those locals are gone
        // by now, so the probe must not outlive the test.
        platform::AppEvents().probe = {};
        platform::SetStateDir({});
        platform::ResetAnalyticsServices();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The stream is a temporary, closed at the end of its statement, so the file is complete
    // before the catalogue is pointed at the folder.
    void Settings(const std::string& json) {
        std::ofstream(dir / "assets" / "settings.json") << json;
        world.resources().SetAssetsRoot(dir / "assets");
    }
    // A controller whose dependency check has reported.
    SDKController* Ready() {
        // Instance returns while the check may still be running, so IsAnalyticsReady is settled
        // only after the wait, whichever status the probe gave. No frame runs here, so the
        // first-frame start-up work is still pending.
        SDKController* c = SDKController::Instance();
        c->WaitForAnalyticsCheck();
        return c;
    }
    // Matches keep the order of the log, so callers can index them by the order of their calls.
    // Only what Recent still holds is searched, which is the last fifty events.
    static std::vector<AnalyticsEvent> Of(const std::string& service, const std::string& kind) {
        std::vector<AnalyticsEvent> out;
        for (auto& e : AnalyticsLog::Recent())
            if (e.service == service && e.kind == kind) out.push_back(e);
        return out;
    }
    std::vector<nlohmann::json> FileLines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "data" / "analytics.jsonl");
        // Parsing with exceptions off turns a malformed line into a discarded value, which the
        // caller's is_object check catches. A missing file gives an empty result, as the first
        // getline fails.
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line, nullptr, false));
        return out;
    }
    fs::path dir;
};

TEST_F(SDKControllerTest, StartUpRunsAtCreationThenAtTheFirstFrameInOrder) {
    Settings(
        R"({"services": {"ATTRIBUTION_SDK_KEY": "key-4711-secret", "ATTRIBUTION_PACKAGE_ANDROID": "com.example.toss"}})");
    // In a release build the first frame has to turn this back to false, which shows that start-up
    // sets the flag. In a debug build it already has the expected value.
    lt::Vessa::isDebugBuild = true;
    SDKController* c = SDKController::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject().name(), "SDKController");
    EXPECT_EQ(SDKController::Instance(), c);
    EXPECT_TRUE(c->gameObject().dontDestroyOnLoad);
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    EXPECT_TRUE(platform::Social().IsInitialized());
    EXPECT_FALSE(platform::Progression().initialized());  // first-frame work waits for the frame
    EXPECT_FALSE(platform::AttributionService().started());

    Frames(1);
    std::vector<std::string> order;
    // Comparing the whole list checks the order and also that start-up logs nothing beyond these
    // four events.
    for (auto& e : AnalyticsLog::Recent())
        order.push_back(e.service + ":" + e.name);
    EXPECT_EQ(order, (std::vector<std::string>{"social:Init", "social:ActivateApp", "progression:Initialize",
                                               "attribution:Start"}));
    // The progression service hears which build the events come from: the program's version.
    const auto recent = AnalyticsLog::Recent();
    // Index 2 is the progression:Initialize entry of the order checked above.
    EXPECT_EQ(recent[2].parameters, (nlohmann::ordered_json{{"appVersion", platform::AppVersion()}}));
#ifdef NDEBUG
    const bool debug = false;
#else
    const bool debug = true;
#endif
    EXPECT_EQ(lt::Vessa::isDebugBuild, debug);
    const auto& a = platform::AttributionService();
    EXPECT_EQ(a.debug(), debug);
    EXPECT_EQ(a.appId(), "com.example.toss");
    EXPECT_TRUE(a.hasKey());
    // at(0) throws when no start event was logged, which gtest reports as a failure of this test
    // instead of reading past the end.
    const auto start = Of("attribution", "start").at(0);
    // The callback is addressed by object name, the same name checked for the controller's object
    // above, so the two have to change together.
    EXPECT_EQ(start.parameters["callbackObject"], "SDKController");
    EXPECT_EQ(c->ATTRIBUTION_SDK_KEY, "key-4711-secret");

    // The key never reaches a log.
    std::ifstream in(dir / "data" / "analytics.jsonl");
    // The stream iterators keep whitespace, so this is the file byte for byte. The extra
    // parentheses stop the line from being read as a function declaration.
    const std::string all((std::istreambuf_iterator<char>(in)), {});
    // Searching for a fragment also finds a key that was cut short or only partly masked, as long
    // as these digits remain.
    EXPECT_EQ(all.find("4711"), std::string::npos);
    for (const auto& line : engine::Log::Recent())
        EXPECT_EQ(line.find("4711"), std::string::npos);
}

TEST_F(SDKControllerTest, ControllerPlacedInTheSceneIsTheInstance) {
    auto* placed = Object("Services")->AddComponent<SDKController>();
    // Instance has to find the component already in the scene. Had it made its own, an object with
    // the default name would turn up in the next check.
    EXPECT_EQ(SDKController::Instance(), placed);
    EXPECT_EQ(world.Find("SDKController"), nullptr);
}

// Shown again, the game gets the time scale it had when hidden: a flight paused under its panel
// (0) stays paused, slow motion goes on, a hide reported twice keeps the first.
TEST_F(SDKControllerTest, SocialSdkHidingTheGameFreezesTimeUntilShown) {
    Ready();
    struct Case {
        float before;
        int hides;
    };
    // The last case covers the repeated hide: the first one keeps 1 and sets 0, the second finds 0
    // already there. If it stored that 0, showing the game would bring back 0 instead of 1 and
    // time would stay frozen.
    for (Case c : {Case{1.0f, 1}, Case{0.0f, 1}, Case{0.05f, 1}, Case{1.0f, 2}}) {
        SCOPED_TRACE(std::to_string(c.before) + " x" + std::to_string(c.hides));
        engine::Time::SetTimeScale(c.before);
        for (int i = 0; i < c.hides; ++i) {
            platform::Social().NotifyGameShown(false);
            EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        }
        platform::Social().NotifyGameShown(true);
        EXPECT_EQ(engine::Time::timeScale(), c.before);
    }
}

// A list that mixes this game's own package with others: the draw never gives this game, and
// each other entry comes up within a few draws, also where this game fills most of the list.
TEST_F(SDKControllerTest, GetAppOnAMixedListDrawsEveryOtherAppAndNeverThisGame) {
    SDKController* c = Ready();
    c->packageApp = "com.longtoss";
    struct Case {
        const char* what;
        std::vector<std::string> packages;
    };
    // This gives 42 entries with the two other apps at index 17 and at the end. A plain pick over
    // the whole list would hit one of them in only 2 of 42 draws, so the own entries have to be
    // left out before drawing.
    const std::vector<std::string> mostlyOwn = [] {
        std::vector<std::string> v(40, "com.longtoss");
        v.insert(v.begin() + 17, "com.apple");
        v.push_back("com.blue");
        return v;
    }();
    const Case cases[] = {
        {"own first", {"com.longtoss", "com.apple", "com.blue", "com.cactus"}},
        {"own in between", {"com.apple", "com.longtoss", "com.blue", "com.longtoss", "com.cactus"}},
        {"own last", {"com.apple", "com.blue", "com.longtoss"}},
        {"own fills most of the list", mostlyOwn},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        lt::B_Apps list;
        std::set<std::string> others;
        // The set holds each foreign package once, so it names what must come up at least once
        // below.
        for (const auto& p : k.packages) {
            lt::B_App app;
            app.Package = p;
            list.apps.push_back(app);
            if (p != c->packageApp) others.insert(p);
        }
        c->cpApps = list;
        std::map<std::string, int> drawn;
        // With an even draw among three other apps, a given one stays unseen in 60 draws with a
        // chance of (2/3)^60, about 3 in 100 billion, so the test does not fail by bad luck.
        for (int i = 0; i < 60; ++i) {
            const std::optional<lt::B_App> app = c->GetApp();
            // The draw returns an optional, so an empty result must end the test before it is
            // dereferenced.
            ASSERT_TRUE(app.has_value());
            EXPECT_NE(app->Package, c->packageApp);
            ++drawn[app->Package];
        }
        // operator[] inserts a zero for a package that was never drawn, so a missing entry fails
        // the comparison as it should.
        for (const auto& p : others)
            EXPECT_GT(drawn[p], 0) << p << " never drawn in 60";
    }
}

TEST_F(SDKControllerTest, SocialAnalyticMirrorsToTheAppEventServiceAsText) {
    SDKController* c = Ready();
    // App events are dropped until the check has succeeded, so without this the counts below would
    // fail for an unrelated reason.
    ASSERT_TRUE(c->IsAnalyticsReady);
    struct Case {
        SDKController::Value value;
        nlohmann::ordered_json social;
        std::string text;
    };
    const std::vector<Case> cases = {
        {12, 12, "12"},
        {-3, -3, "-3"},
        {true, true, "True"},
        {false, false, "False"},
        {std::string("Gold Ball"), "Gold Ball", "Gold Ball"},
    };
    for (const auto& k : cases) {
        // Cleared on each pass, so that the count of one and index 0 refer to this case alone.
        AnalyticsLog::ClearRecent();
        c->SendSocialAnalytic("Upgrade Power", "Power Level", k.value);
        auto social = Of("social", "app_event");
        auto app = Of("app", "event");
        ASSERT_EQ(social.size(), 1u) << k.text;
        ASSERT_EQ(app.size(), 1u) << k.text;
        EXPECT_EQ(social[0].name, "Upgrade Power");
        // The JSON comparison respects types: the number 12 does not equal the text "12". This
        // pins that the social side keeps the value's type while the app side gets text.
        EXPECT_EQ(social[0].parameters, (nlohmann::ordered_json{{"Power Level", k.social}}));
        EXPECT_EQ(app[0].name, "Upgrade Power");
        EXPECT_EQ(app[0].parameters, (nlohmann::ordered_json{{"Power Level", k.text}}));
    }
}

TEST_F(SDKControllerTest, AppEventsBeforeTheCheckReportsAreDropped) {
    std::promise<void> release;
    // A shared_future can be copied into the probe's lambda, which a plain future cannot.
    std::shared_future<void> gate = release.get_future().share();
    platform::AppEvents().probe = [gate] {
        gate.wait();
        return Status::Available;
    };
    // Instance returns although the probe is blocked, so creating the controller does not wait for
    // the check.
    SDKController* c = SDKController::Instance();
    c->SendSocialAnalytic("Start Game", "Level Player", std::string("1"));
    c->SendAppEventAnalytics("Level Up", "Player Level", "2");
    EXPECT_EQ(Of("social", "app_event").size(), 1u);  // the social SDK gets it regardless
    EXPECT_TRUE(Of("app", "event").empty());
    EXPECT_FALSE(c->IsAnalyticsReady);

    // The gate has to open before the wait, or the worker and this thread would block for good.
    release.set_value();
    c->WaitForAnalyticsCheck();
    EXPECT_TRUE(c->IsAnalyticsReady);
    c->SendAppEventAnalytics("Level Up", "Player Level", "2");
    auto app = Of("app", "event");
    // One event and not three: the mirrored "Start Game" and the first "Level Up" were dropped,
    // not queued for later.
    ASSERT_EQ(app.size(), 1u);
    EXPECT_EQ(app[0].parameters["Player Level"], "2");
}

TEST_F(SDKControllerTest, FailedDependencyCheckLogsTheStatusAndKeepsTheServiceOff) {
    platform::AppEvents().probe = [] { return Status::UnavailablePermission; };
    lt::Vessa::isDebugBuild = false;  // the error is logged in every build
    SDKController* c = Ready();
    EXPECT_FALSE(c->IsAnalyticsReady);
    bool named = false;
    // rfind with position 0 matches only at the start of the line, so it tests the prefix without
    // searching the rest.
    for (const auto& line : engine::Log::Recent())
        named |= line.rfind("error:", 0) == 0 && line.find("UnavailablePermission") != std::string::npos;
    EXPECT_TRUE(named);
    c->SendSocialAnalytic("Sound", "Sound", true);
    EXPECT_EQ(Of("social", "app_event").size(), 1u);
    EXPECT_TRUE(Of("app", "event").empty());
}

TEST_F(SDKControllerTest, DependencyCheckReportsFromAWorkerThreadAndTouchesOnlyTheFlag) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id probeThread, doneThread;
    platform::AppEvents().probe = [&] {
        probeThread = std::this_thread::get_id();
        return Status::Available;
    };
    // The service is called directly first. Both ids are written by the worker, so they may be
    // read only after wait() returns.
    platform::AppEvents()
        .CheckAndFixDependenciesAsync([&](Status) { doneThread = std::this_thread::get_id(); })
        .wait();
    EXPECT_NE(probeThread, mainThread);
    // The callback runs on the worker right after the probe, so whatever the controller does in it
    // happens off the main thread.
    EXPECT_EQ(doneThread, probeThread);

    // Through the controller while the main thread keeps running frames.
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    platform::AppEvents().probe = [gate] {
        gate.wait();
        return Status::Available;
    };
    SDKController* c = SDKController::Instance();
    // Taken after creation, so the events logged at creation are already counted. The two added
    // later are progression:Initialize and attribution:Start.
    const auto before = AnalyticsLog::Recent().size();
    // The gate opens at no fixed point during the five frames, and the expectations hold whether
    // the check reports before, during or after them.
    std::thread releaser([&] { release.set_value(); });
    Frames(5);
    releaser.join();
    c->WaitForAnalyticsCheck();
    EXPECT_TRUE(c->IsAnalyticsReady);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Only the first-frame events were added; the check logged no event of its own.
    EXPECT_EQ(AnalyticsLog::Recent().size(), before + 2);
}

TEST_F(SDKControllerTest, DestroyingTheControllerWaitsForItsCheck) {
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    // Atomic because the worker sets it while the main thread polls it.
    std::atomic<bool> checking{false};
    // The check fails, so its continuation on the worker writes a log line: when that line is
    // there, the worker has finished with the component.
    platform::AppEvents().probe = [gate, &checking] {
        checking = true;
        gate.wait();
        return Status::UnavailableMissing;
    };
    SDKController* c = SDKController::Instance();
    // Waiting until the worker is inside the probe makes sure the destruction meets a check in
    // progress, not one yet to start.
    while (!checking)
        std::this_thread::yield();
    auto reported = [] {
        for (const std::string& line : engine::Log::Recent())
            if (line.find("Could not resolve all app-event analytics dependencies") != std::string::npos)
                return true;
        return false;
    };
    ASSERT_FALSE(reported());  // the worker is still running as the destruction starts
    std::thread releaser([&] {
        // Long enough that a destruction that does not wait is over before the check is.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        release.set_value();
    });
    world.Destroy(&c->gameObject());
    Frames(1);  // OnDestroy blocks until the worker is done with the component
    // Looked up before the join, so that it is the frame that must have waited for the worker.
    EXPECT_TRUE(reported());
    releaser.join();
    EXPECT_EQ(world.FindObjectOfType<SDKController>(true), nullptr);
}

TEST_F(SDKControllerTest, EventLogLinesAreJsonObjectsWithFiveMembers) {
    SDKController* c = Ready();
    SDKController::ProgressionStart(3);
    SDKController::ProgressionComplete(3, 412);
    SDKController::DesignEvent("Retry Game");
    SDKController::DesignEvent("Upgrade Power", 4);
    c->SendSocialAnalytic("Complete Game", "Level Player", std::string("3"));
    Frames(1);

    const auto lines = FileLines();
    // The calls above log six events, counting the mirrored one, and start-up adds four. The bound
    // is a lower one, so further events do not break the test.
    ASSERT_GE(lines.size(), 9u);
    for (const auto& j : lines) {
        ASSERT_TRUE(j.is_object()) << j;
        // Five members are the four texts below plus parameters, so an additional member fails
        // here.
        EXPECT_EQ(j.size(), 5u) << j;
        for (const char* k : {"time", "service", "kind", "name"})
            EXPECT_TRUE(j[k].is_string()) << j;
        EXPECT_TRUE(j["parameters"].is_object()) << j;
        auto t = engine::DateTime::Parse(j["time"].get<std::string>());
        ASSERT_TRUE(t.has_value()) << j;
        EXPECT_EQ(t->Date(),
                  engine::DateTime::FromParts(2026, 12, 22));  // the world's clock, not the machine's
    }
    auto progression = Of("progression", "progression");
    ASSERT_EQ(progression.size(), 2u);
    EXPECT_EQ(progression[0].parameters,
              (nlohmann::ordered_json{{"status", "Start"}, {"progression01", "3"}}));
    // The level goes in as the number 3 and is logged as text, while the score stays a number.
    EXPECT_EQ(progression[1].parameters,
              (nlohmann::ordered_json{{"status", "Complete"}, {"progression01", "3"}, {"score", 412}}));
    auto design = Of("progression", "design");
    ASSERT_EQ(design.size(), 2u);
    EXPECT_TRUE(design[0].parameters.empty());
    // An integer value and 4.0 compare equal in this JSON library, so only the amount is pinned.
    // The event without a value has no parameters at all, not a zero.
    EXPECT_EQ(design[1].parameters["value"], 4.0);
}

// The lower layers raise their events through the front; the scene may have no controller yet.
TEST_F(SDKControllerTest, FrontBeforeAnyControllerSendsProgressionAloneAndMakesOneForASocialEvent) {
    lt::analytics::ProgressionStart(2);
    lt::analytics::DesignEvent("Quality Graphic", 1.0f);
    EXPECT_EQ(world.FindObjectOfType<SDKController>(true), nullptr);  // these need none
    EXPECT_EQ(Of("progression", "progression").size(), 1u);
    EXPECT_EQ(Of("progression", "design").size(), 1u);

    lt::analytics::SocialEvent("Start Game", "Level Player", std::string("2"));
    SDKController* made = world.FindObjectOfType<SDKController>(true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "SDKController");
    EXPECT_EQ(SDKController::Instance(), made);
    auto social = Of("social", "app_event");
    // Only the social side is checked, since nothing here waits for the dependency check that
    // decides whether the app-event copy is sent.
    ASSERT_EQ(social.size(), 1u);
    EXPECT_EQ(social[0].parameters, (nlohmann::ordered_json{{"Level Player", "2"}}));
}

TEST_F(SDKControllerTest, RingKeepsTheLastFiftyAndMemoryOnlyWritesNoFile) {
    // An empty path replaces the folder from SetUp and turns the event file off, leaving only the
    // log in memory.
    platform::SetStateDir({});
    for (int i = 0; i < 60; ++i)
        SDKController::DesignEvent("e" + std::to_string(i));
    auto recent = AnalyticsLog::Recent();
    ASSERT_EQ(recent.size(), 50u);
    // Sixty events, e0 to e59, go into fifty places, so the first ten fall out and e10 is the
    // oldest left. No controller is made, so no start-up events take up places.
    EXPECT_EQ(recent.front().name, "e10");
    EXPECT_EQ(recent.back().name, "e59");
    EXPECT_FALSE(fs::exists(dir / "data" / "analytics.jsonl"));
    const std::string dump = AnalyticsLog::Dump();
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 50);
}

}  // namespace
