// The online games service in the running game: sign-in that can be refused, the HUD's trophy
// and leaderboard buttons pressed with real pointer events, the service's screens closed by
// their control and by the back key, and what is reported (clamped progress, only new bests).
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameApp.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/hud/InGameUI.h"
#include "game/services/GamesServiceScreen.h"
#include "game/services/SocialManager.h"
#include "game/ui/UIManager.h"
#include "platform/AnalyticsLog.h"
#include "platform/GamesService.h"
#include "tests/support/BootedGame.h"
#include "tests/support/ProfileSeed.h"

namespace {

namespace fs = std::filesystem;
using lt::UIManager;
using Screen = platform::GamesService::Screen;
using SignIn = platform::LocalGamesService::SignIn;

class GamesServiceInGame : public ::testing::Test, public testsupport::BootedGame {
  protected:
    GamesServiceInGame() : BootedGame("games") {}
    void TearDown() override {
        game.reset();
        platform::ResetGamesService();
    }
    // Boots with the player accepting or turning down the sign-in of the last boot step.
    void Boot(SignIn signIn) {
        // The day's login reward claimed already: the boot ends on the main screen.
        if (!fs::exists(dir)) testsupport::SeedLoggedInProfile(options.dataDir, options.clock);
        Launch();
        if (HasFatalFailure()) return;
        Service().signIn = signIn;
        PlayBoot();
        if (HasFatalFailure()) return;
        ASSERT_EQ(Service().signInAttempts(), 1) << "the boot's last step signs in";
    }
    platform::LocalGamesService& Service() { return *platform::LocalGames(); }
    lt::SocialManager& Social() { return *lt::SocialManager::Instance(); }
    lt::InGameUI& Hud() { return *UIManager::Instance()->igui.get(); }
    engine::Vector2 CentreOf(engine::GameObject* go) {
        auto* rt = go->GetComponent<engine::RectTransform>();
        return rt->canvas()->CanvasToScreen(rt->frame().ToCanvas(rt->rect().center()));
    }
    // A press and release on the widget, one frame each, through the event system's hit-test.
    void Click(engine::GameObject* go) {
        const auto at = CentreOf(go);
        auto& in = game->world().input();
        in.QueuePointer({engine::PointerEvent::Type::Down, at, 0});
        Frames(1);
        in.QueuePointer({engine::PointerEvent::Type::Up, at, 0});
        Frames(1);
    }
    lt::GamesServiceScreen& ScreenPanel() {
        return *game->world().FindObjectOfType<lt::GamesServiceScreen>(true);
    }
    bool ScreenShown() { return ScreenPanel().sheet->activeInHierarchy(); }
    // Each shown row as {name, detail, value}.
    std::vector<std::vector<std::string>> Rows() {
        std::vector<std::vector<std::string>> out;
        auto& s = ScreenPanel();
        for (size_t i = 0; i < s.rowLeft.size(); ++i)
            if (s.rowLeft[i]->gameObject().activeInHierarchy())
                out.push_back({s.rowLeft[i]->text, s.rowDetail[i]->text, s.rowRight[i]->text});
        return out;
    }
    static int Events(const std::string& name) {
        int n = 0;
        for (const auto& e : platform::AnalyticsLog::Recent())
            n += e.service == "social" && e.name == name;
        return n;
    }
};

TEST_F(GamesServiceInGame, SignedOutTheLeaderboardButtonSignsInAndOpensNothingTheNextPressOpensIt) {
    Boot(SignIn::Refuse);
    EXPECT_FALSE(Social().isAuthenticated);
    engine::GameObject* board = &Hud().leaderboardButton->gameObject();

    Click(board);  // refused again: still signed out, nothing open
    EXPECT_EQ(Service().signInAttempts(), 2);
    EXPECT_FALSE(Social().isAuthenticated);
    EXPECT_FALSE(ScreenShown());

    Service().signIn = SignIn::Accept;
    Click(board);  // signs in, opens nothing
    EXPECT_EQ(Service().signInAttempts(), 3);
    EXPECT_TRUE(Social().isAuthenticated);
    EXPECT_FALSE(ScreenShown());

    Click(board);  // opens
    EXPECT_EQ(Service().signInAttempts(), 3);
    ASSERT_TRUE(ScreenShown());
    EXPECT_EQ(Service().openScreen(), Screen::Leaderboard);
    EXPECT_EQ(Service().openLeaderboard(), Social().LEADERBOARD_ID);
    EXPECT_EQ(ScreenPanel().title->text, "Leaderboard");

    // A press on the HUD behind the sheet reaches nothing of the game.
    Click(&Hud().settings->gameObject());
    EXPECT_EQ(UIManager::Instance()->curState, UIManager::STATES::MAIN);
    Click(&ScreenPanel().close->gameObject());
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(Service().openScreen(), Screen::None);
}

TEST_F(GamesServiceInGame, TheTrophyButtonOpensTheAchievementsAndTheBackKeyClosesThemAndNothingElse) {
    Boot(SignIn::Accept);
    ASSERT_TRUE(Social().isAuthenticated);
    Click(&Hud().achievementButton->gameObject());
    ASSERT_TRUE(ScreenShown());
    EXPECT_EQ(ScreenPanel().title->text, "Achievements");
    game->world().input().QueueKey(engine::Key::Throw);
    Frames(2);
    EXPECT_EQ(lt::GameManager::Instance()->ThrowCount(), 0) << "the throw key does not reach past the screen";
    game->world().input().QueueKey(engine::Key::Back);
    Frames(2);
    EXPECT_FALSE(ScreenShown());
    // The key was the screen's: the main screen did not take it for "leave the game".
    EXPECT_EQ(UIManager::Instance()->curState, UIManager::STATES::MAIN);
    // With the screen gone the back key is the game's again.
    game->world().input().QueueKey(engine::Key::Back);
    Frames(2);
    EXPECT_EQ(UIManager::Instance()->curState, UIManager::STATES::LEAVE);
}

// The rewards' achievement rows report their progress at every refresh while signed in.
TEST_F(GamesServiceInGame, TheAchievementRowsReportTheirProgressWhileSignedIn) {
    Boot(SignIn::Accept);
    ASSERT_TRUE(Social().isAuthenticated);
    lt::GameManager::Instance()->SetThrowCount(5);  // half of the first throw goal
    Frames(90);
    bool found = false;
    for (const auto& a : Service().Achievements())
        if (a.percent >= 50 - 1e-6 && a.percent < 100) found = true;
    EXPECT_TRUE(found) << "the first throw goal's half reached the service";
}

TEST_F(GamesServiceInGame, AchievementProgressIsClampedAndOnlyFinishedOnesSendTheUnlockEvent) {
    Boot(SignIn::Accept);
    struct Case {
        const char* id;
        double progress;
        double stored;
        int unlockEvents;
    };
    const Case cases[] = {
        {"ach_far", 150, 100, 1},
        {"ach_half", 45.5, 45.5, 0},
        {"ach_none", -5, 0, 0},
        {"ach_exact", 100, 100, 1},
    };
    for (const auto& k : cases) {
        platform::AnalyticsLog::ClearRecent();
        Social().SetAchievement(k.id, "ios." + std::string(k.id), k.progress, std::string("Name ") + k.id);
        EXPECT_EQ(Events("UnlockAchievements"), k.unlockEvents) << k.id;
        bool found = false;
        for (const auto& a : Service().Achievements())
            if (a.id == k.id) {
                found = true;
                EXPECT_DOUBLE_EQ(a.percent, k.stored) << k.id;
                EXPECT_EQ(a.unlocked.has_value(), k.stored >= 100) << k.id;
                EXPECT_EQ(a.title, std::string("Name ") + k.id);
            }
        EXPECT_TRUE(found) << k.id;
    }
    // A finished one reported again sends its event again (every refresh reports everything).
    platform::AnalyticsLog::ClearRecent();
    Social().SetAchievement("ach_far", "", 150, "Name ach_far");
    EXPECT_EQ(Events("UnlockAchievements"), 1);

    Social().ShowAchievement();
    Frames(1);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    using Row = std::vector<std::string>;
    EXPECT_EQ(rows[0], (Row{"Name ach_far", "Unlocked 2026-12-22", "100 %"}));
    EXPECT_EQ(rows[1], (Row{"Name ach_half", "", "45 %"}));
    EXPECT_EQ(rows[2], (Row{"Name ach_none", "", "0 %"}));
    EXPECT_EQ(ScreenPanel().subtitle->text, "2 of 4 unlocked");
}

TEST_F(GamesServiceInGame, SignedOutReportsAreDroppedForASignInAttempt) {
    Boot(SignIn::Refuse);
    Social().SetAchievement("ach_far", "", 100, "Far");
    Social().SetLeaderboard(500);
    Social().ShowAchievement();
    EXPECT_EQ(Service().signInAttempts(), 4);
    EXPECT_TRUE(Service().Achievements().empty());
    EXPECT_FALSE(Service().Best(Social().LEADERBOARD_ID).has_value());
    EXPECT_EQ(Service().openScreen(), Screen::None);
}

TEST_F(GamesServiceInGame, OnlyAThrowThatBeatsTheBestPostsAndTheBoardListsThemWithDates) {
    Boot(SignIn::Accept);
    auto* gm = lt::GameManager::Instance();
    const std::string board = Social().LEADERBOARD_ID;
    // A throw that came to rest at `metres`: the HUD's copy of the ball's distance and the fixed one.
    auto throwOf = [&](int metres) {
        Hud().curDistance = static_cast<float>(metres);
        gm->SetDistance(static_cast<float>(metres));
        gm->UpdateBestPosition();
    };
    platform::AnalyticsLog::ClearRecent();
    throwOf(300);
    ASSERT_EQ(Service().Best(board), 300);
    EXPECT_EQ(Events("SetLeaderboard"), 1);
    throwOf(300);  // equal: not a new best
    throwOf(120);
    EXPECT_EQ(Service().Scores(board).size(), 1u);
    EXPECT_EQ(Events("SetLeaderboard"), 1);
    game->world().clock().Advance(engine::DateTime::TicksPerDay);
    throwOf(451);
    EXPECT_EQ(Service().Best(board), 451);
    EXPECT_EQ(Events("SetLeaderboard"), 2);

    Click(&Hud().leaderboardButton->gameObject());
    ASSERT_TRUE(ScreenShown());
    EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{{"1.  451 m", "", "2026-12-23"},
                                                             {"2.  300 m", "", "2026-12-22"}}));
}

TEST_F(GamesServiceInGame, WhatTheServiceKeptSurvivesARelaunchAndABrokenStoreIsSetAside) {
    Boot(SignIn::Accept);
    Social().SetLeaderboard(777);
    Social().SetAchievement("ach_far", "", 60, "Far");
    std::string error;
    ASSERT_TRUE(game->Restart(&error)) << error;
    Frames(3);
    EXPECT_EQ(Service().Best(Social().LEADERBOARD_ID), 777);
    ASSERT_EQ(Service().Achievements().size(), 1u);
    EXPECT_DOUBLE_EQ(Service().Achievements()[0].percent, 60);

    game.reset();
    std::ofstream(dir / "games-service.json", std::ios::trunc) << "{\"scores\": [{\"board\": 5}]";
    platform::ResetGamesService();
    Service().Initialize(false);
    EXPECT_TRUE(Service().Achievements().empty());
    EXPECT_TRUE(fs::exists(dir / "games-service.json.bad")) << "the broken file is kept, not overwritten";
}

// A refresh of every achievement reports them in one batch: the store is written once, at the
// batch's end, and holds every report of it; a batch left open by a closing game keeps them too.
TEST_F(GamesServiceInGame, ReportsOfABatchReachTheStoreTogetherAtItsEnd) {
    Boot(SignIn::Accept);
    const fs::path store = dir / "games-service.json";
    auto stored = [&] {
        std::ifstream in(store);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    {
        const lt::SocialManager::ReportBatch reports(&Social());
        Social().SetAchievement("ach_one", "", 20, "One");
        Social().SetAchievement("ach_two", "", 40, "Two");
        {
            const lt::SocialManager::ReportBatch inner(&Social());
            Social().SetAchievement("ach_three", "", 100, "Three");
        }
        EXPECT_EQ(stored().find("ach_one"), std::string::npos) << "written before the batch ended";
        EXPECT_EQ(Service().Achievements().size(), 3u) << "the service knows them at once";
    }
    for (const char* id : {"ach_one", "ach_two", "ach_three"})
        EXPECT_NE(stored().find(id), std::string::npos) << id;

    Service().BeginReports();
    Social().SetAchievement("ach_four", "", 10, "Four");
    game.reset();  // the game closes with the batch open
    platform::ResetGamesService();
    EXPECT_NE(stored().find("ach_four"), std::string::npos);
}

// A disk that takes no more bytes (a file size limit of 0: every write fails as on a full disk)
// while a best is posted: nothing half-written stays, and the best reaches the store once the
// disk takes bytes again, at the next report or when the game closes.
TEST_F(GamesServiceInGame, AfterAFullDiskTheStoreIsWrittenAgainOnceThereIsRoom) {
    Boot(SignIn::Accept);
    const fs::path store = dir / "games-service.json";
    auto stored = [&] {
        std::ifstream in(store);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit full = before;
    full.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    Social().SetLeaderboard(451);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(Service().Best(Social().LEADERBOARD_ID), 451) << "the service knows it";
    EXPECT_EQ(stored().find("451"), std::string::npos) << "the disk was full";
    EXPECT_FALSE(fs::exists(dir / "games-service.json.part")) << "no empty leftover";

    // Room again: the game closes, and the store holds the best.
    game.reset();
    platform::ResetGamesService();
    EXPECT_NE(stored().find("451"), std::string::npos) << stored();
    EXPECT_FALSE(fs::exists(dir / "games-service.json.part"));
}

}  // namespace
