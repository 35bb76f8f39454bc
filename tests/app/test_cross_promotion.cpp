// The cross-promotion video against the local server on 127.0.0.1: the fetch and its cache,
// the choice over main-screen entries, hostile answers, the panel's tap, and the video decoded
// off the main thread (playing, undecodable, stalled).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/LiveImages.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/B_Apps.h"
#include "game/services/CPVideo.h"
#include "game/services/SDKController.h"
#include "game/ui/UIManager.h"
#include "platform/AnalyticsLog.h"
#include "platform/UrlOpener.h"
#include "platform/VideoStream.h"
#include "platform/WebRequest.h"
#include "tests/support/BootedGame.h"
#include "tools/cpserver/CrossPromoServer.h"

namespace {

namespace fs = std::filesystem;
using cpserver::CrossPromoServer;
using Mode = CrossPromoServer::ListMode;
using lt::UIManager;

// Gives each test a game with its own data folder, a local promotion server and a recorder for
// opened links. SetUp leaves the game unstarted, so a test can first choose the server's answers
// or cut the network; Boot then starts it, and the boot itself already fetches the list. The fetch
// and the decoder work on their own threads, so tests wait with RunUntil or FetchDone instead of
// counting frames.
class CrossPromotion : public ::testing::Test, public testsupport::BootedGame {
  protected:
    CrossPromotion() : BootedGame("cp") { options.dataDir = (dir / "data").string(); }
    void SetUp() override {
        fs::create_directories(dir / "videos");
        for (const char* v : {"apple-run.ts", "blue-sky.ts", "cactus-jump.ts"})
            fs::copy_file(fs::path(LT_BINARY_DIR) / "cpvideos" / v, dir / "videos" / v);
        // Bytes that are no video at all.
        std::ofstream(dir / "videos" / "broken.ts", std::ios::binary) << std::string(20000, 'x');
        // The server has to be running before its address goes into the environment, and both must
        // be in place before Boot, whose first fetch uses them.
        server = std::make_unique<CrossPromoServer>(CrossPromoServer::Config{(dir / "videos").string()});
        ASSERT_TRUE(server->Start());
        ::setenv("LONGTOSS_CP_SERVER", server->base().c_str(), 1);
        platform::SetNetworkReachable(true);
        // Links are recorded instead of opened. Answering true makes the game believe that the
        // browser took them.
        platform::SetUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The game goes first, while the server its fetch or video may still be using is alive.
        // The reachability switch and the link handler are global, so they are reset for the next
        // test; the handler also points at this fixture.
        game.reset();
        server.reset();
        ::unsetenv("LONGTOSS_CP_SERVER");
        platform::SetNetworkReachable(true);
        platform::SetUrlHandler({});
    }
    // A failed ASSERT only leaves the helper it stands in, so Boot has to ask after each step
    // whether to go on. The stall limit is set last because the video object exists only once the
    // game runs.
    void Boot(uint64_t seed = 3) {
        options.seed = seed;
        Launch();
        if (HasFatalFailure()) return;
        PlayBoot();
        if (HasFatalFailure()) return;
        Sdk().cpVideo->playerOptions.stallSeconds = 1;
    }
    lt::SDKController& Sdk() { return *lt::SDKController::Instance(); }
    lt::CPVideo& Video() { return *Sdk().cpVideo.get(); }
    bool Shown() { return Video().panel->activeInHierarchy(); }
    // Frames with a little real time between them (the fetch and the decoder run on their own
    // threads); true once done() holds, false after `seconds` of real time.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // The limit is real time on a steady clock, not game time, because the other threads do
        // not follow the game's frames. The condition is tested before the clock, so one that
        // already holds runs no frame and cannot time out.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            game->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // Says only that no fetch is running any more, whether it succeeded or failed; tests check the
    // outcome themselves. With no fetch under way it returns true at once.
    bool FetchDone() {
        return RunUntil([&] { return !Sdk().fetching(); }, 10);
    }
    void EnterMain() { UIManager::Instance()->StateUpdate(UIManager::STATES::MAIN); }
    std::string Cached() { return game->world().prefs().GetString("cpvideo", ""); }
    // Goes the way of a real pointer: the middle of the object's rectangle is turned into canvas
    // and then screen coordinates. Press and release are queued in separate frames, so the input
    // code sees them one after the other.
    void Click(engine::GameObject* go) {
        auto* rt = go->GetComponent<engine::RectTransform>();
        const auto at = rt->canvas()->CanvasToScreen(rt->frame().ToCanvas(rt->rect().center()));
        auto& in = game->world().input();
        in.QueuePointer({engine::PointerEvent::Type::Down, at, 0});
        Frames(1);
        in.QueuePointer({engine::PointerEvent::Type::Up, at, 0});
        Frames(1);
    }
    static int ClickEvents() {
        int n = 0;
        for (const auto& e : platform::AnalyticsLog::Recent())
            n += e.service == "social" && e.name == "ClickCPVideo";
        return n;
    }
    // The log lines about the cross-promotion, and every error (empty when there are none).
    static std::string CrossPromotionComplaints() {
        // "ross-promotion" leaves out the first letter to match it in either case. Returning the
        // lines themselves makes a failed comparison with "" print what was logged.
        std::string out;
        for (const auto& l : engine::Log::Recent())
            if (l.find("ross-promotion") != std::string::npos || l.rfind("error", 0) == 0) out += l + "\n";
        return out;
    }
    std::string OneApp(const std::string& package, const std::string& title, const std::string& url,
                       const std::string& video) {
        // The values are pasted in without JSON escaping, so callers must not pass quotes or
        // backslashes. The video is always on the local server, whatever the link is.
        return "[{\"Platform\":1,\"Package\":\"" + package + "\",\"Title\":\"" + title +
               "\",\"Description\":\"\",\"URL\":\"" + url + "\",\"VideoURL\":\"" + server->base() +
               "/videos/" + video + "\"}]";
    }

    std::unique_ptr<CrossPromoServer> server;
    // The addresses the game asked to open, in order.
    std::vector<std::string> opened;
};

TEST_F(CrossPromotion, TheFetchAsksForOurPackageAndPlatformCachesTheListAndTheMainScreenPlaysItsVideo) {
    Boot();
    ASSERT_TRUE(FetchDone());
    bool asked = false;
    // Searches all requests, since the server may have seen others as well; the line must match in
    // full, parameters and their order included.
    for (const auto& r : server->Requests())
        asked |= r == "GET /crosspromotion/serve_ads_video.php?pkg=com.longtoss.game&plt=1";
    EXPECT_TRUE(asked);
    EXPECT_TRUE(Sdk().isLoaded);
    ASSERT_TRUE(Sdk().cpApps.has_value());
    EXPECT_EQ(Sdk().cpApps->Apps().size(), 3u);
    // The cache keeps the server's array word for word, wrapped in an object under "apps"; this is
    // the form that FromJson reads back.
    EXPECT_EQ(Cached(), "{\"apps\":" + server->DefaultList() + "}");

    EnterMain();
    ASSERT_TRUE(Shown());
    ASSERT_TRUE(Sdk().currentCpApp.has_value());
    EXPECT_EQ(Video().gameTitle->text, Sdk().currentCpApp->AppTitle());
    EXPECT_EQ(Video().source(), Sdk().currentCpApp->VideoURL);
    // Frames arrive from the decoder and reach the panel's picture.
    ASSERT_TRUE(RunUntil([&] { return Video().framesShown() >= 3; }, 10)) << Video().lastError();
    const auto* frame = engine::LiveImages::Shared().Find(lt::CPVideo::LIVE_IMAGE);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->image.width, 320);
    EXPECT_EQ(frame->image.height, 180);
    // The throw (any screen change) stops it.
    Sdk().HideCPVideo();
    EXPECT_FALSE(Shown());
    // Hiding must also take the picture out of the shared images, not just switch off the panel.
    EXPECT_EQ(engine::LiveImages::Shared().Find(lt::CPVideo::LIVE_IMAGE), nullptr);
}

TEST_F(CrossPromotion, WithoutNetworkOrCacheNothingShowsAndNoErrorThenTheCacheServesOffline) {
    // Has to come before Boot, since the boot's own fetch must already find no network.
    platform::SetNetworkReachable(false);
    engine::Log::ClearRecent();
    Boot();
    ASSERT_TRUE(FetchDone());
    EnterMain();  // no list: this show fetches again, and fails again
    ASSERT_TRUE(FetchDone());
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Sdk().cpApps.has_value());
    EXPECT_EQ(CrossPromotionComplaints(), "");
    // The switch stops the request before it leaves the game, so the server has counted nothing.
    EXPECT_EQ(server->ListRequests(), 0);

    // Online once: the list is cached.
    platform::SetNetworkReachable(true);
    EnterMain();  // no list: this show fetches
    ASSERT_TRUE(FetchDone());
    ASSERT_FALSE(Cached().empty());

    // The next start has no network: the cached list is used.
    platform::SetNetworkReachable(false);
    std::string error;
    // Restart stands for the player's next start: the stored preferences remain, and with them the
    // cached list.
    ASSERT_TRUE(game->Restart(&error)) << error;
    // At most 900 frames, 30 seconds of game time at 30 frames a second, so that a boot that hangs
    // ends the loop. RunUntil is not needed, as only frames have to pass here.
    for (int i = 0; i < 30 * 30 && !UIManager::Instance()->bootDone; ++i)
        game->Frame();
    ASSERT_TRUE(FetchDone());
    // isLoaded speaks of a list fetched in this run. One from the cache fills cpApps but leaves
    // the flag false.
    EXPECT_FALSE(Sdk().isLoaded);
    ASSERT_TRUE(Sdk().cpApps.has_value());
    EXPECT_EQ(Sdk().cpApps->Apps().size(), 3u);
    EnterMain();
    ASSERT_TRUE(Sdk().currentCpApp.has_value());
    EXPECT_EQ(Video().gameTitle->text, Sdk().currentCpApp->AppTitle());
    // Its video cannot come either: the panel stops cleanly and the game goes on.
    ASSERT_TRUE(RunUntil([&] { return !Shown(); }, 5));
    EXPECT_EQ(Video().lastError(), "network unreachable");
    // Still the one request from the time online: neither the restart nor the show offline reached
    // the server.
    EXPECT_EQ(server->ListRequests(), 1);
}

TEST_F(CrossPromotion, FourMainEntriesShowEachDrawnAppTwice) {
    Boot(11);
    ASSERT_TRUE(FetchDone());
    // The boot's own entry may have shown one already: start on a fresh pair.
    if (Sdk().roll % 2) EnterMain();
    // The count is even here, so the next entry draws a new app. An odd count, say 1, was first
    // brought to 2 by one more entry.
    const int start = Sdk().roll;
    std::vector<std::string> shown;
    // Eight entries make four pairs: 0 and 1, 2 and 3, 4 and 5, 6 and 7 must each carry the same
    // title.
    for (int i = 0; i < 8; ++i) {
        EnterMain();
        ASSERT_TRUE(Shown());
        shown.push_back(Video().gameTitle->text);
    }
    EXPECT_EQ(Sdk().roll, start + 8);
    for (int i = 0; i < 8; i += 2)
        EXPECT_EQ(shown[i], shown[i + 1]) << i;
    // Repeats between pairs are allowed, but not one title for all four. The fixed seed given to
    // Boot keeps the draws from changing between runs.
    EXPECT_NE(std::set<std::string>(shown.begin(), shown.end()).size(), 1u) << "new apps are drawn";
    // The game's own title must not be advertised inside the game.
    for (const auto& t : shown)
        EXPECT_NE(t, "Long Toss");
}

TEST_F(CrossPromotion, AnEmptyListIsFetchedAgainAtEveryShowAndOnlyOurOwnPackageShowsNothing) {
    server->SetListMode(Mode::Empty);
    Boot();
    ASSERT_TRUE(FetchDone());
    ASSERT_TRUE(Sdk().cpApps.has_value());
    EXPECT_TRUE(Sdk().cpApps->Apps().empty());
    // The boot has already fetched, so the count starts from here; each show must add exactly one
    // request, neither none nor several.
    const int before = server->ListRequests();
    for (int i = 1; i <= 3; ++i) {
        EnterMain();
        ASSERT_TRUE(FetchDone());
        EXPECT_FALSE(Shown());
        EXPECT_EQ(server->ListRequests(), before + i);
    }

    server->SetListMode(Mode::OnlyOwn);
    // The list in memory is still empty, so this show fetches the new one.
    EnterMain();
    ASSERT_TRUE(FetchDone());
    // Our own entry stays in the list and is left out only when an app is picked. That makes the
    // list non-empty with nothing to show, a case in which drawing again until another app comes
    // up would never end.
    ASSERT_EQ(Sdk().cpApps->Apps().size(), 1u);
    for (int i = 0; i < 3; ++i) {
        EnterMain();  // returns: no pick, no spin
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(Sdk().GetApp().has_value());
    }
    // Entries that show nothing do not count, so the pairing of shows is not shifted by them.
    EXPECT_EQ(Sdk().roll, 0);
}

TEST_F(CrossPromotion, HostileAnswersLeaveTheGameRunningAndTheCacheIntact) {
    Boot();
    ASSERT_TRUE(FetchDone());
    const std::string good = Cached();
    ASSERT_FALSE(good.empty());
    // One second is short enough for the slow answer to run into the limit.
    Sdk().cpRequest.timeoutSeconds = 1;
    struct Case {
        const char* name;
        Mode mode;
        std::string list = {};  // the answer of Mode::Custom
    };
    // Nested ~60,000 deep in about 120 KB, under the size limit: writing it back out for the
    // cache would overflow the stack.
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');
    // If the text were over the size limit, it would be refused for its size and the depth check
    // would go untested.
    ASSERT_LT(deep.size(), lt::B_Apps::MAX_ANSWER_BYTES);
    // The list and its entry are two levels and the eight arrays make ten: a tiny text that only a
    // depth limit can refuse.
    const std::string tenDeep = "[{\"Title\":" + std::string(8, '[') + std::string(8, ']') + "}]";
    for (const Case& k : {Case{"slow", Mode::Slow}, Case{"10 MB", Mode::Huge},
                          Case{"broken JSON", Mode::Malformed}, Case{"server error", Mode::Error500},
                          Case{"60,000 deep", Mode::Custom, deep}, Case{"ten deep", Mode::Custom, tenDeep}}) {
        if (k.mode == Mode::Custom)
            server->SetList(k.list);
        else
            server->SetListMode(k.mode, 3);
        // Taken anew in each round, because failures add up over the cases.
        const int failed = Sdk().fetchesFailed();
        const auto frame = game->world().time.frameCount;
        // Called directly, because a show does not fetch again while a loaded list is at hand.
        Sdk().LoadCPVideo();
        ASSERT_TRUE(FetchDone()) << k.name;
        // The slow answer takes its second; the frames go on meanwhile (30 a second here).
        if (k.mode == Mode::Slow) {
            EXPECT_GT(game->world().time.frameCount, frame + 30) << "frames ran during the fetch";
        }
        // Each bad answer counts as exactly one failure. The stored text must stay equal to the
        // good one, and the three apps in memory must survive, so a bad answer replaces neither.
        EXPECT_EQ(Sdk().fetchesFailed(), failed + 1) << k.name;
        EXPECT_EQ(Cached(), good) << k.name;
        ASSERT_TRUE(Sdk().cpApps.has_value()) << k.name;
        EXPECT_EQ(Sdk().cpApps->Apps().size(), 3u) << k.name;
    }
    // And the list still plays.
    EnterMain();
    EXPECT_TRUE(Shown());
}

TEST(B_Apps, TheDepthLimitHoldsForTheAnswerAndTheCachedTextAlike) {
    using lt::B_Apps;
    const auto nested = [](int levels) {
        // An entry whose Title holds `levels` nested arrays: the list itself is two levels.
        return "[{\"Title\":" + std::string(size_t(levels), '[') + std::string(size_t(levels), ']') + "}]";
    };
    // The list and its entry use two of the allowed levels, so the arrays inside may fill the
    // rest: a limit of 8, for example, would leave 6.
    const int deepest = B_Apps::MAX_DEPTH - 2;
    std::string wrapped;
    // FromAnswer also hands out the wrapped text meant for the cache. That text must read back at
    // the greatest depth, so the "apps" object around it must not use up a level.
    ASSERT_TRUE(B_Apps::FromAnswer(nested(deepest), &wrapped).has_value());
    EXPECT_TRUE(B_Apps::FromJson(wrapped).has_value()) << "what is cached reads back";
    // One level more must be refused on both ways in; otherwise a text could pass as an answer and
    // then fail from the cache, or the reverse.
    EXPECT_FALSE(B_Apps::FromAnswer(nested(deepest + 1)).has_value());
    EXPECT_FALSE(B_Apps::FromJson("{\"apps\":" + nested(deepest + 1) + "}").has_value());
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');
    // Far beyond the limit the parser must still return a refusal instead of exhausting the stack.
    EXPECT_FALSE(B_Apps::FromAnswer(deep, &wrapped).has_value());
    EXPECT_FALSE(B_Apps::FromJson("{\"apps\":" + deep + "}").has_value());
}

TEST_F(CrossPromotion, TheTapOpensOnlyAWebAddressAndAnEmptyOneSendsNothing) {
    struct Case {
        std::string url;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"https://play.google.com/store/apps/details?id=com.kolt.applerun", true},
        {"", false},
        {"market://details?id=com.kolt.applerun", false},
        {"file:///etc/passwd", false},
    };
    // Set before Boot, so that the first fetch already finds this one app and not the default
    // list.
    server->SetList(OneApp("com.kolt.applerun", "Apple Run", cases[0].url, "apple-run.ts"));
    Boot();
    ASSERT_TRUE(FetchDone());
    for (const auto& k : cases) {
        server->SetList(OneApp("com.kolt.applerun", "Apple Run", k.url, "apple-run.ts"));
        Sdk().isLoaded = false;  // the next show fetches the new list
        // This entry starts the fetch of the new list. The count is then set back to 0 so that the
        // second entry draws anew; with an odd count it would repeat the app drawn before, with
        // the old address.
        EnterMain();
        ASSERT_TRUE(FetchDone());
        Sdk().roll = 0;
        EnterMain();
        ASSERT_TRUE(Shown()) << k.url;
        // Makes sure that the panel carries this case's address before the tap is judged.
        ASSERT_EQ(Video().url, k.url);
        opened.clear();
        platform::AnalyticsLog::ClearRecent();
        Click(Video().panel.get());  // a real press on the panel
        // A refused address must leave no trace at all: nothing opened and no click in the
        // analytics. An accepted one gives exactly one of each, so a press that was handled twice
        // would fail.
        EXPECT_EQ(opened.size(), k.opens ? 1u : 0u) << k.url;
        EXPECT_EQ(ClickEvents(), k.opens ? 1 : 0) << k.url;
        if (k.opens) {
            EXPECT_EQ(opened[0], k.url);
            bool named = false;
            for (const auto& e : platform::AnalyticsLog::Recent())
                named |= e.name == "ClickCPVideo" && e.parameters["GameName"] == "Apple Run";
            EXPECT_TRUE(named);
        }
    }
}

TEST_F(CrossPromotion, AVideoThatDoesNotDecodeOrAStreamThatStallsStopsThePanelCleanly) {
    struct Case {
        const char* name;
        const char* video;
        bool stall;
    };
    // Three ways to fail: bytes that are no video, a file the server does not have, and a good
    // video whose stream stops. The first two must fail on their own, the third through the stall
    // limit of one second set in Boot.
    for (const Case& k : {Case{"not a video", "broken.ts", false}, Case{"missing", "gone.ts", false},
                          Case{"stalled", "blue-sky.ts", true}}) {
        server->SetList(OneApp("com.kolt.bluesky", "Blue Sky", "https://example.com/b", k.video));
        // The stall is set before the boot, whose own entry to the main screen may already start a
        // video.
        server->SetStallVideos(k.stall);
        Boot();
        ASSERT_TRUE(FetchDone()) << k.name;
        EnterMain();
        ASSERT_TRUE(Shown()) << k.name;
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(RunUntil([&] { return !Shown(); }, 8)) << k.name;
        // The wait above allows 8 seconds so that a late stop is still seen and reported; the rule
        // itself is less than 6.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6)) << k.name;
        EXPECT_FALSE(Video().lastError().empty()) << k.name;
        EXPECT_FALSE(Video().playing()) << k.name;
        if (k.stall) {
            EXPECT_EQ(Video().lastError(), "the stream stalled");
        }
        // The main screen goes on: another show plays again.
        server->SetStallVideos(false);
        // The game is destroyed before its data folder is deleted, and the next round boots
        // without this round's cached list.
        game.reset();
        fs::remove_all(dir / "data");
    }
}

// Mapped into the process? (/proc/self/maps names every shared object.)
bool Mapped(const char* library) {
    // A part of a path is enough, so the name can be given without version or folder. It relies on
    // Linux's /proc.
    std::ifstream maps("/proc/self/maps");
    const std::string all((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return all.find(library) != std::string::npos;
}

// FFmpeg, and the libraries it pulls in, are mapped only once a video plays: a session that
// shows none never pays their memory. In a process of its own, so no other test has played one.
TEST(LazyLibrariesDeathTest, FfmpegIsMappedOnlyOnceAVideoPlays) {
    // In this style the child starts the test program afresh instead of going on from a fork, so
    // it does not inherit libraries that earlier tests have mapped.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs in the child and reports through its exit status: 1 for mapped too early, 2 for no
    // frame, 3 for not mapped even after a frame, 0 for the expected course.
    auto play = [] {
        if (Mapped("libavcodec")) {
            std::fputs("FFmpeg is mapped before any video\n", stderr);
            std::exit(1);
        }
        platform::VideoStream::Options options;
        // The video is a local path here, not a web address, so files have to be allowed
        // explicitly.
        options.allowFiles = true;
        options.loop = false;
        platform::VideoStream video((fs::path(LT_BINARY_DIR) / "cpvideos" / "blue-sky.ts").string(), options);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (video.framesDecoded() == 0 && video.status() != platform::VideoStream::Status::Failed &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The loop also ends on failure or after 20 seconds, so a missing frame is told apart from
        // the library question before that is asked.
        if (video.framesDecoded() == 0) {
            std::fprintf(stderr, "no frame: %s\n", video.error().c_str());
            std::exit(2);
        }
        std::exit(Mapped("libavcodec") ? 0 : 3);
    };
    EXPECT_EXIT(play(), ::testing::ExitedWithCode(0), "");
}

// libcurl, and the TLS and directory libraries behind it, are mapped with the first request:
// a game without a cross-promotion server never makes one.
TEST(LazyLibrariesDeathTest, CurlIsMappedOnlyOnceARequestIsMade) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The same scheme of exit statuses as for the video, with 4 for a server that did not start.
    auto request = [] {
        if (Mapped("libcurl")) {
            std::fputs("libcurl is mapped before any request\n", stderr);
            std::exit(1);
        }
        CrossPromoServer server(CrossPromoServer::Config{});
        if (!server.Start()) std::exit(4);
        platform::WebRequestOptions options;
        options.timeoutSeconds = 5;
        // The request only has to be made, not to succeed: a missing page is enough to bring the
        // library in, and an error must come back with it.
        const platform::WebResult r = platform::WebRequest::Get(server.base() + "/nothing-here", options);
        if (r.ok || r.error.empty()) {
            std::fputs("a missing page answered\n", stderr);
            std::exit(2);
        }
        std::exit(Mapped("libcurl") ? 0 : 3);
    };
    EXPECT_EXIT(request(), ::testing::ExitedWithCode(0), "");
}

TEST(WebRequest, AnswersLimitsAndTheReachabilitySwitch) {
    CrossPromoServer server({});
    ASSERT_TRUE(server.Start());
    const std::string url = server.base() + CrossPromoServer::ENDPOINT + "?pkg=a&plt=1";
    // One second and 64 * 1024 = 65536 bytes, the number that the error for the huge answer has to
    // name.
    platform::WebRequestOptions quick{1.0, 64 * 1024};
    struct Case {
        Mode mode;
        bool ok;
        const char* error;
    };
    // The errors are compared word for word. "Timeout was reached" is libcurl's own text, so this
    // row depends on the library's wording.
    for (const Case& k : {Case{Mode::Normal, true, ""}, Case{Mode::Error500, false, "HTTP status 500"},
                          Case{Mode::Huge, false, "the answer is larger than 65536 bytes"},
                          Case{Mode::Slow, false, "Timeout was reached"}}) {
        server.SetListMode(k.mode, 3);
        const auto r = platform::WebRequest::Get(url, quick);
        EXPECT_EQ(r.ok, k.ok) << r.error;
        EXPECT_EQ(r.error, k.error);
        // A failed request hands over no body, not even the part that had arrived before the
        // limit.
        EXPECT_EQ(r.body.empty(), !k.ok);
    }
    EXPECT_FALSE(platform::WebRequest::Get("file:///etc/hostname", quick).ok) << "only http and https";
    platform::SetNetworkReachable(false);
    server.SetListMode(Mode::Normal);
    const auto off = platform::WebRequest::Get(url, quick);
    // The switch is global, so it goes back on right after the call and before the result is
    // judged.
    platform::SetNetworkReachable(true);
    EXPECT_EQ(off.error, "network unreachable");
    // A request dropped while the server keeps it waiting ends at once.
    server.SetListMode(Mode::Slow, 5);
    const auto start = std::chrono::steady_clock::now();
    {
        // The pause gives the request time to get under way; the closing brace then destroys it.
        // Its own limit is 10 seconds, so finishing in under 3 shows that the destructor cuts the
        // request short instead of waiting for it.
        platform::WebRequest pending(url, {10.0, 1024});
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(WebRequest, TlsCertificatesAreVerified) {
    const std::string dir = std::string(LT_BINARY_DIR) + "/test-tls";
    CrossPromoServer server({{}, "com.longtoss.game", dir + "/cert.pem", dir + "/key.pem"});
    ASSERT_TRUE(server.Start());
    const std::string url = server.base() + CrossPromoServer::ENDPOINT + "?pkg=a&plt=1";
    // Without this check a server that fell back to plain http would make the rest of the test
    // meaningless.
    ASSERT_EQ(url.rfind("https://", 0), 0u);
    // A certificate nobody vouches for is refused...
    const auto untrusted = platform::WebRequest::Get(url, {5.0, 64 * 1024});
    EXPECT_FALSE(untrusted.ok);
    EXPECT_NE(untrusted.error.find("certificate"), std::string::npos) << untrusted.error;
    // ...and the same server with its authority trusted answers: the refusal was the check.
    platform::WebRequestOptions trusting{5.0, 64 * 1024, dir + "/cert.pem"};
    const auto trusted = platform::WebRequest::Get(url, trusting);
    EXPECT_TRUE(trusted.ok) << trusted.error;
    EXPECT_EQ(trusted.body, server.DefaultList());
}

// Waits until `video` shows a frame or fails (at most 20 s).
void WaitFirstFrameOrFailure(const platform::VideoStream& video) {
    // Returns on a frame, on a failure and after the time limit alike without saying which, so the
    // caller has to check the stream's state.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (video.framesDecoded() == 0 && video.status() != platform::VideoStream::Status::Failed &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// The list and the video come over separate connections, so a check on one says nothing about the
// other. The same address is played twice, and only the trusted authority differs between the two
// streams.
TEST(VideoStream, HttpsVideosAreVerifiedLikeTheList) {
    const std::string dir = std::string(LT_BINARY_DIR) + "/test-tls";
    CrossPromoServer server({(fs::path(LT_BINARY_DIR) / "cpvideos").string(), "com.longtoss.game",
                             dir + "/cert.pem", dir + "/key.pem"});
    ASSERT_TRUE(server.Start());
    const std::string url = server.base() + "/videos/blue-sky.ts";
    ASSERT_EQ(url.rfind("https://", 0), 0u);
    platform::VideoStream::Options options;
    options.loop = false;
    // A self-signed certificate nobody vouches for: no video.
    {
        platform::VideoStream untrusted(url, options);
        WaitFirstFrameOrFailure(untrusted);
        EXPECT_EQ(untrusted.status(), platform::VideoStream::Status::Failed);
        // Failing is not enough: no picture from the unverified server may have been decoded
        // before the refusal.
        EXPECT_EQ(untrusted.framesDecoded(), 0);
        EXPECT_FALSE(untrusted.error().empty());
    }
    // The same server with its authority trusted plays: the refusal was the check.
    options.caFile = dir + "/cert.pem";
    platform::VideoStream trusted(url, options);
    WaitFirstFrameOrFailure(trusted);
    EXPECT_GT(trusted.framesDecoded(), 0) << trusted.error();
}

}  // namespace
