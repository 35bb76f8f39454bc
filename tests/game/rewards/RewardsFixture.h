#pragma once
// The whole game booted headless on a data folder of its own, for the reward features: the clock
// is the test's to move, the profile may be seeded before boot, and the tabs are read directly.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Clock.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/core/GameManager.h"
#include "game/core/UserData.h"
#include "game/hud/InGameUI.h"
#include "game/rewards/DatabaseManager.h"
#include "game/rewards/RewardTabs.h"
#include "game/rewards/RewardsPopupUI.h"
#include "game/ui/UIManager.h"
#include "tests/support/BootedGame.h"

namespace rewardstest {

namespace fs = std::filesystem;

inline int64_t Midnight(const std::string& isoDay) {
    return engine::DateTime::Parse(isoDay)->Date().ticks;
}

class RewardsGame : public ::testing::Test, public testsupport::BootedGame {
  protected:
    RewardsGame() : BootedGame("rewards") {}
    void TearDown() override { game.reset(); }
    // The stored profile the next boot finds.
    void Seed(const lt::UserData& profile) {
        auto opened = engine::PrefStore::OpenDataDir(dir);
        ASSERT_TRUE(opened.store);
        opened.store->SetString(lt::UserData::PREF_KEY, profile.ToJson());
        ASSERT_TRUE(opened.store->Save()) << opened.store->lastError();
    }
    void SeedPref(const std::string& key, const std::string& value) {
        auto opened = engine::PrefStore::OpenDataDir(dir);
        ASSERT_TRUE(opened.store);
        opened.store->SetString(key, value);
        ASSERT_TRUE(opened.store->Save()) << opened.store->lastError();
    }
    // A profile that claimed the login of `day` (so that day boots to a free main screen).
    static lt::UserData LoggedIn(const std::string& day, int lastDay = 1) {
        lt::UserData p;
        p.lastDayLogin = lastDay;
        p.loginCount = lastDay;
        p.lastDateLogin = Midnight(day);
        for (int d = 1; d <= lastDay; ++d)
            p.unlockedDailyLogins.push_back("login_day" + std::to_string(d));
        return p;
    }
    // Boots and runs until the boot routine has finished.
    void Boot(const std::string& clock) {
        Launch(clock);
        if (HasFatalFailure()) return;
        RunUntil([] { return lt::UIManager::Instance() && lt::UIManager::Instance()->bootDone; }, 60);
        ASSERT_TRUE(ui() && ui()->bootDone);
    }
    // Starts the game; the boot routine is still to run.
    void Launch(const std::string& clock) {
        options.clock = clock;
        BootedGame::Launch();
    }
    void Restart() {
        std::string error;
        ASSERT_TRUE(game->Restart(&error)) << error;
        RunUntil([] { return lt::UIManager::Instance() && lt::UIManager::Instance()->bootDone; }, 60);
    }
    void Run(double seconds) {
        const double end = world().time.unscaledTime + seconds - 1e-9;
        while (world().time.unscaledTime < end) {
            world().resources().WaitUntilIdle();
            game->Frame();
        }
    }
    template <class F>
    bool RunUntil(F done, double seconds) {
        const double end = world().time.unscaledTime + seconds;
        while (!done()) {
            if (world().time.unscaledTime >= end) return false;
            world().resources().WaitUntilIdle();
            game->Frame();
        }
        return true;
    }
    // Lets a started reward refresh run to its end.
    void Settle() { Run(1.6); }
    // A counter change starts a refresh, as play does.
    void Refresh() {
        ui()->RefreshRewarded(false);
        Settle();
    }
    // The player opens the popup on a tab (its rows wire their buttons when first shown).
    void OpenTab(lt::RewardsPopupUI::RewardsMenuTab tab) {
        ui()->StateUpdate(lt::UIManager::STATES::REWARDPOPUP);
        popup()->ChangeTab(static_cast<int>(tab));
        Run(0.1);
    }
    void SetClock(const std::string& iso) { world().clock().SetNow(*engine::DateTime::Parse(iso)); }

    engine::World& world() { return game->world(); }
    lt::GameManager* gm() { return lt::GameManager::Instance(); }
    lt::UIManager* ui() { return lt::UIManager::Instance(); }
    lt::RewardsPopupUI* popup() { return ui()->rewardPopupUI.get(); }
    lt::AchievementUI* achievements() { return popup()->achievementUI.get(); }
    lt::DailyQuestUI* quests() { return popup()->dailyQuestUI.get(); }
    lt::DailyLoginUI* logins() { return popup()->dailyLoginUI.get(); }
    lt::DatabaseManager* db() { return lt::DatabaseManager::Instance(); }
    std::string State() { return lt::UIManager::StateName(ui()->curState); }

    // The rows of a tab's list in display order.
    template <class Row>
    std::vector<Row*> Rows(engine::GameObject* list) {
        std::vector<Row*> out;
        for (auto& c : list->children())
            if (auto* r = c->GetComponent<Row>(); r && c->activeSelf() && !c->IsDestroyed()) out.push_back(r);
        return out;
    }
    std::vector<lt::ListAchievement*> AchievementRows() {
        return Rows<lt::ListAchievement>(achievements()->parentList.get());
    }
    std::vector<lt::ListDailyQuest*> QuestRows() {
        return Rows<lt::ListDailyQuest>(quests()->parentList.get());
    }
    lt::ListAchievement* AchievementRow(const std::string& id) {
        for (auto* r : AchievementRows())
            if (r->id == id) return r;
        return nullptr;
    }
    std::vector<std::string> QuestIdsOfDay(int day) {
        std::vector<std::string> ids;
        for (const auto& q : *db()->dailyQuests.c)
            if (q.date == day) ids.push_back(q.id);
        return ids;
    }
};

}  // namespace rewardstest
