// A month of play through the script driver: the clock moved day by day, a few throws and
// upgrades a day, every claimable quest and achievement claimed. The login calendar cycles,
// each reward toasts once, and the balances add up to what was earned, paid and spent.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "app/Dump.h"
#include "app/GameApp.h"
#include "app/ScriptDriver.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/UserData.h"
#include "game/rewards/RewardsPopupUI.h"
#include "game/ui/UIManager.h"
#include "tests/support/BootedGame.h"

namespace {

using nlohmann::ordered_json;

class RewardsMonth : public ::testing::Test, public testsupport::BootedGame {
  protected:
    RewardsMonth() : BootedGame("month") {}
    void SetUp() override {
        lt::UserData start;
        start.levelPlayer = 50;  // no level-up screens in between
        start.IsAlreadyShowRateUs = true;
        auto opened = engine::PrefStore::OpenDataDir(dir);
        ASSERT_TRUE(opened.store);
        opened.store->SetString("_data", start.ToJson());  // never logged in
        ASSERT_TRUE(opened.store->Save()) << opened.store->lastError();
        opened.store.reset();
        options.seed = 11;
        options.clock = "2027-03-01T09:00:00";
        Launch();
        if (HasFatalFailure()) return;
        driver = std::make_unique<app::ScriptDriver>(*game, out, err);
        // The simulated ad network runs on real time; without its ads the month plays the same
        // however loaded the machine is.
        Do("ads rewarded none");
        Do("ads interstitial none");
    }
    void TearDown() override {
        driver.reset();
        game.reset();
    }
    void Do(const std::string& line) {
        std::string why;
        ASSERT_TRUE(driver->Execute(line, why)) << line << ": " << why;
    }
    ordered_json D() { return app::Dump(game->world(), {}); }
    // Runs frames, noting every toast that comes on screen, by id.
    template <class Done>
    void Frames(Done done, double seconds) {
        const double end = game->world().time.unscaledTime + seconds;
        while (!done() && game->world().time.unscaledTime < end) {
            game->Frame();
            lt::UIManager* ui = lt::UIManager::Instance();
            lt::InGameNotification* toast = ui ? ui->inGameNotificationUI.get() : nullptr;
            if (toast && toast->visible() && toast->lastId->text != lastToast) {
                lastToast = toast->lastId->text;
                ++toasts[lastToast];
            }
            if (!toast || !toast->visible()) lastToast.clear();
        }
    }
    void Watch(double seconds) {
        Frames([] { return false; }, seconds);
    }
    void WaitState(const char* state, double seconds = 120) {
        Frames(
            [state] {
                lt::UIManager* ui = lt::UIManager::Instance();
                return ui && ui->bootDone && std::string(lt::UIManager::StateName(ui->curState)) == state;
            },
            seconds);
        ASSERT_EQ(D()["state"], state);
    }
    static int Quantity(const ordered_json& row) {
        const std::string label = row["reward"];
        return std::stoi(label.substr(0, label.size() - 1));
    }
    // Claims every claimable row of a tab (they stand at the top), counting what they pay.
    void ClaimAll(const char* tab, const char* list, const char* tabButton) {
        Do(std::string("press RewardsPopupUI/") + tabButton);
        Watch(0.1);
        for (int guard = 0; guard < 40; ++guard) {
            const auto rows = D()["rewards"][list];
            if (rows.empty() || rows[0]["state"] != "claimable") break;
            // What the row says it reached, at the claim: never short of its goal.
            int reached = -1, goal = -1;
            const std::string complete = rows[0]["complete"];
            EXPECT_EQ(std::sscanf(complete.c_str(), "COMPLETE: %d/%d", &reached, &goal), 2) << complete;
            EXPECT_GE(reached, goal) << rows[0]["id"] << " claimed at " << complete;
            (rows[0]["gem"].get<bool>() ? gemsPaid : coinsPaid) += Quantity(rows[0]);
            claimed.push_back(rows[0]["id"]);
            Do(std::string("press RewardsPopupUI/") + tab + "/row/button");
            Watch(0.1);
        }
    }

    std::unique_ptr<app::ScriptDriver> driver;
    std::ostringstream out, err;
    std::string lastToast;
    std::map<std::string, int> toasts;
    std::vector<std::string> claimed;
    int64_t coinsPaid = 0, gemsPaid = 0, coinsEarned = 0, coinsSpent = 0;
};

TEST_F(RewardsMonth, ThirtyOneDaysOfLoginsQuestsAchievementsAndToastsAddUp) {
    int64_t loginCoins = 0, loginGems = 0;
    const int64_t startMoney = 225;
    for (int day = 1; day <= 31; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        if (day > 1) {
            Do("clock set 2027-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "T09:00:00");
            Do("restart");
        }
        // The day's login reward opens the popup on its tab at start-up.
        WaitState("REWARDPOPUP");
        ordered_json d = D();
        const int calendarDay = (day - 1) % 7 + 1;
        EXPECT_EQ(d["profile"]["lastDayLogin"], calendarDay);
        EXPECT_EQ(d["profile"]["loginCount"], day);
        EXPECT_EQ(d["rewards"]["tab"], "DAILY_LOGIN");
        EXPECT_EQ(d["rewards"]["dailyLogin"][calendarDay - 1]["state"], "claimed");
        const auto& row = d["rewards"]["dailyLogin"][calendarDay - 1];
        (row["gem"].get<bool>() ? loginGems : loginCoins) += Quantity(row);
        Do("press RewardsPopupUI/closeButton");
        WaitState("MAIN");

        // A few throws, and upgrades of each kind when the coins allow.
        for (int t = 0; t < 6; ++t) {
            const int before = D()["profile"]["money"];
            Do("bar 0.9");
            Do("tap");
            WaitState("RESULT");
            Do("press Result/cont");
            WaitState("MAIN");
            coinsEarned += D()["profile"]["money"].get<int>() - before;
        }
        for (int round = 0; round < 2; ++round)
            for (const char* kind : {"power", "bounce", "money"}) {
                const std::string path = std::string("Upgrade/") + kind;
                d = app::Dump(game->world(), {path});
                const int price = d["game"][std::string(kind) + "price"];
                // An ad offer may stand in for the button (then it is hidden).
                if (d["profile"]["money"].get<int>() < price || !d[path]["active"].get<bool>()) continue;
                const int before = d["profile"]["money"];
                Do("press " + path);
                coinsSpent += before - D()["profile"]["money"].get<int>();
            }
        Watch(4);  // the refresh after the counters, and the toasts it raises
        Do("press Ingame/reward");
        Watch(0.5);
        ClaimAll("dailyQuestUI", "dailyQuests", "tabDailyQuestButton");
        ClaimAll("achievementUI", "achievements", "tabAchievementButton");
        Do("press RewardsPopupUI/closeButton");
        WaitState("MAIN");
        Watch(3.5);
    }
    const ordered_json end = D();
    // The month's pacing, for the record (ctest --output-junit, or --gtest_output).
    RecordProperty("coinsFromThrows", std::to_string(coinsEarned));
    RecordProperty("coinsFromLogins", std::to_string(loginCoins));
    RecordProperty("coinsFromQuestsAndAchievements", std::to_string(coinsPaid));
    RecordProperty("gemsFromQuestsAndAchievements", std::to_string(gemsPaid));
    RecordProperty("coinsOnUpgrades", std::to_string(coinsSpent));
    EXPECT_EQ(end["profile"]["loginCount"], 31);
    EXPECT_EQ(end["profile"]["lastDayLogin"], 3);  // 31 = 4 weeks + 3 days
    // The calendar went round four times: 4 × (300+500+750+1000+1500+2000) + 300+500+750.
    EXPECT_EQ(loginCoins, 4 * 6050 + 1550);
    EXPECT_EQ(loginGems, 4 * 25);
    EXPECT_EQ(end["profile"]["money"].get<int64_t>(),
              startMoney + loginCoins + coinsPaid + coinsEarned - coinsSpent);
    EXPECT_EQ(end["profile"]["gem"].get<int64_t>(), loginGems + gemsPaid);

    // Quests were claimed on many days; the achievements of a kind in the order of their goals.
    int questClaims = 0;
    std::vector<std::string> throwGoals;
    for (const auto& id : claimed) {
        questClaims += id.rfind("dq", 0) == 0 ? 1 : 0;
        if (id.rfind("ach_throw_", 0) == 0) throwGoals.push_back(id);
    }
    EXPECT_GE(questClaims, 20);
    EXPECT_EQ(throwGoals, (std::vector<std::string>{"ach_throw_10", "ach_throw_50"}));
    const std::vector<std::string> unlocked = end["profile"]["unlockedAchievements"];
    EXPECT_GE(unlocked.size(), 5u);
    // Each reward toasted once, and only rewards that became claimable toasted.
    for (const auto& [id, times] : toasts)
        EXPECT_EQ(times, 1) << id;
    for (const auto& id : claimed) {
        if (id.rfind("ach_", 0) == 0) {
            EXPECT_EQ(toasts.count(id), 1u) << id;
        }
    }
}

}  // namespace
