// Achievements, daily quests and the daily login on the real game: counters moved through the
// game state, the clock moved by the test, the tabs read as the player sees them.
#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace {

using rewardstest::Midnight;
using rewardstest::RewardsGame;
using Tab = lt::RewardsPopupUI::RewardsMenuTab;

// The three fixtures add nothing to RewardsGame; they give the tests of each tab a suite name of
// their own, so one tab's tests can be run by filter.
class AchievementTab : public RewardsGame {};
class DailyQuestTab : public RewardsGame {};
class DailyLoginTab : public RewardsGame {};

TEST_F(AchievementTab, ADistanceGoalIsHalfwayAtHalfTheDistanceAndClaimableAtIt) {
    // The seeded login is on the day of the boot, so the start grants no login reward and stays on
    // the main screen. A seed from an earlier day would add the login's coins and open the popup.
    Seed(LoggedIn("2026-12-22"));
    Boot("2026-12-22T10:00:00");
    // 500 of the 1000 goal gives 500 / 1000 * 100 = 50 percent, with the label showing the raw
    // counts. The row pointer is kept across the next Settle, which relies on a refresh updating
    // rows in place.
    gm()->SetBestDistance(500);
    Settle();
    lt::ListAchievement* row = AchievementRow("ach_distance_1000");
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(row->reportedPercent, 50.0f);
    EXPECT_FALSE(row->canClaim);
    EXPECT_EQ(row->lableComplete->text, "COMPLETE: 500/1000");
    EXPECT_EQ(row->labelRewardQuantity->text, "2500x");
    // The counter lands exactly on the goal, so reaching it must be enough; a strict "greater
    // than" would leave the row locked here.
    gm()->SetBestDistance(1000);
    Settle();
    EXPECT_TRUE(row->canClaim);
    EXPECT_FALSE(row->claimed);
    EXPECT_FLOAT_EQ(row->reportedPercent, 100.0f);
    EXPECT_TRUE(popup()->notifAchievementButtonSelected->activeSelf());
}

TEST_F(AchievementTab, AClaimPaysOnceAndSinksTheRowGreyedWithItsTick) {
    Seed(LoggedIn("2026-12-22"));
    Boot("2026-12-22T10:00:00");
    gm()->SetThrowCount(10);
    Settle();
    lt::ListAchievement* row = AchievementRow("ach_throw_10");
    ASSERT_TRUE(row && row->canClaim);
    EXPECT_EQ(AchievementRows().front(), row) << "a row waiting to be claimed is at the top";
    OpenTab(Tab::ACHIEVEMENT);
    // Money and the commit count are read after the tab is open and just before the click, so the
    // differences below belong to the claim alone.
    const int before = gm()->Money();
    const uint64_t commits = world().prefs().commits();
    row->button->Click();
    EXPECT_EQ(world().prefs().commits(), commits + 1) << "the claim mark and its coins in one commit";
    EXPECT_EQ(gm()->Money(), before + 500);
    // No frame runs between the click and this check: the HUD label has to be rewritten inside the
    // claim itself, not by a later refresh.
    EXPECT_EQ(ui()->igui->coinText->text, std::to_string(before + 500));
    EXPECT_TRUE(row->claimed);
    EXPECT_FALSE(row->button->interactable);
    EXPECT_TRUE(row->claimedIcon->activeSelf());
    EXPECT_EQ(AchievementRows().back(), row);
    // Three ways to a second payment are tried: a click on the button that is no longer
    // interactable, a direct Claim() that goes round the button, and a refresh that judges the
    // reached goal again. The comparison with the whole list below also catches an id stored
    // twice.
    row->button->Click();
    row->Claim();
    Refresh();
    EXPECT_EQ(gm()->Money(), before + 500) << "paid exactly once";
    EXPECT_EQ(gm()->UnlockedAchievements(), std::vector<std::string>{"ach_throw_10"});
    EXPECT_FALSE(popup()->notifAchievementButtonSelected->activeSelf());
}

TEST_F(AchievementTab, AfterARefreshWaitingRowsLeadLockedRowsKeepTheirOrderAndClaimedRowsTrail) {
    lt::UserData p = LoggedIn("2026-12-22");
    p.throwCount = 10;                          // ach_throw_10 reached...
    p.unlockedAchievements = {"ach_throw_10"};  // ...and claimed
    p.hitCount = 25;                            // ach_hit_25 reached, waiting
    Seed(p);
    Boot("2026-12-22T10:00:00");
    Refresh();
    const auto rows = AchievementRows();
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows.front()->id, "ach_hit_25");
    EXPECT_EQ(rows.back()->id, "ach_throw_10");
    // The locked ones between them in database order.
    std::vector<std::string> locked, expected;
    // Index 0 is the waiting row and the last index the claimed one, so of 25 rows this takes the
    // 23 from 1 to 23.
    for (size_t i = 1; i + 1 < rows.size(); ++i)
        locked.push_back(rows[i]->id);
    // Besides the two rows checked above, ach_login_1 is left out, because the comparison holds
    // only while the tab has no row for it.
    for (const auto& a : *db()->achievements.c)
        if (a.id != "ach_hit_25" && a.id != "ach_throw_10" && a.id != "ach_login_1") expected.push_back(a.id);
    EXPECT_EQ(locked, expected);
}

// Many goals reached at once: every row's first notice (its toast key) of a refresh is one
// commit, not one each, and the waiting rows lead with the last of them on top.
TEST_F(AchievementTab, ARefreshThatReachesManyGoalsCommitsOnce) {
    Seed(LoggedIn("2026-12-22"));
    Boot("2026-12-22T10:00:00");
    Settle();
    {
        // The batch needs a name: it lasts to the end of the block and groups the writes of the
        // four setters, while an unnamed temporary would end on this line. The commit count is
        // read after the block, so closing the batch is not charged to the refresh.
        const engine::PlayerPrefs::Batch counters;
        gm()->SetThrowCount(1'000'000);
        gm()->SetHitCount(1'000'000);
        gm()->SetEagleRideCount(1'000'000);
        gm()->SetBestDistance(1'000'000);
    }
    const uint64_t commits = world().prefs().commits();
    Refresh();
    std::vector<std::string> waiting;
    for (const auto* row : AchievementRows())
        if (row->canClaim && !row->claimed) waiting.push_back(row->id);
    ASSERT_GE(waiting.size(), 10u);
    for (const auto& id : waiting)
        EXPECT_EQ(engine::PlayerPrefs::GetInt(id, 0), 1) << id << " was noticed";
    // One for the achievements' pass, one for the daily quests'.
    EXPECT_LE(world().prefs().commits(), commits + 2);
    // Rows reached in one refresh end up in reverse database order: goals A, B and C reached
    // together are listed as C, B, A. Reversing the database order of the same ids gives the
    // expected list without naming any of them.
    std::vector<std::string> inDatabaseOrder;
    for (const auto& a : *db()->achievements.c)
        if (std::find(waiting.begin(), waiting.end(), a.id) != waiting.end()) inDatabaseOrder.push_back(a.id);
    std::reverse(inDatabaseOrder.begin(), inDatabaseOrder.end());
    EXPECT_EQ(std::vector<std::string>(waiting.begin(), waiting.end()), inDatabaseOrder);
}

TEST_F(AchievementTab, LoginGoalsCountClaimedLoginDaysNotStarts) {
    // The second argument seeds two login days already claimed. The boot and two restarts on that
    // same date must leave the count at 2, one short of the goal of ach_login_3.
    Seed(LoggedIn("2026-12-22", 2));
    Boot("2026-12-22T10:00:00");
    Restart();
    Restart();
    Refresh();
    EXPECT_EQ(gm()->LoginCount(), 2);
    EXPECT_FALSE(AchievementRow("ach_login_3")->canClaim) << "three starts on one day are one login";
    // The next calendar day adds one login, 2 + 1 = 3, which is the goal. The restart makes the
    // start-up login run under the new date before the rows are refreshed.
    SetClock("2026-12-23T09:00:00");
    Restart();
    Refresh();
    EXPECT_EQ(gm()->LoginCount(), 3);
    EXPECT_TRUE(AchievementRow("ach_login_3")->canClaim);
}

TEST_F(DailyQuestTab, TheTabShowsTheQuestsOfTheDayOfTheMonth) {
    for (const char* day : {"2026-12-05", "2026-12-06", "2026-12-31"}) {
        SCOPED_TRACE(day);
        // Each day starts from an empty directory. The running game is released before its files
        // are deleted, and the seed comes after the deletion, since it would otherwise be wiped
        // along with the old profile.
        game.reset();
        std::filesystem::remove_all(dir);
        Seed(LoggedIn(day));
        Boot(std::string(day) + "T10:00:00");
        Refresh();
        std::vector<std::string> shown;
        for (auto* r : QuestRows())
            shown.push_back(r->id);
        EXPECT_EQ(shown, QuestIdsOfDay(engine::DateTime::Parse(day)->day()));
        // Two empty lists would compare equal, so the list must also be shown to hold something.
        EXPECT_FALSE(shown.empty());
    }
}

TEST_F(DailyQuestTab, AnUpgradeQuestCountsTheDaysPurchasesAndItsKeyCarriesTheDate) {
    lt::UserData p = LoggedIn("2027-03-05");
    // Enough coins for the three purchases below, so that a refused purchase cannot be what holds
    // the quest back.
    p.money = 100000;
    Seed(p);
    Boot("2027-03-05T10:00:00");
    // The key is the id followed by day, month and year without padding or separators: q7, 5, 3
    // and 2027 join to q7532027. Changing the format would orphan the claims already stored in
    // profiles.
    EXPECT_EQ(lt::DailyQuestUI::ClaimKey("q7"), "q7532027");
    // The visit to 2025 shows that the year comes from the current clock. The clock is back on the
    // day of the boot before anything is bought, so the purchases count for that day.
    SetClock("2025-03-05T10:00:00");
    EXPECT_EQ(lt::DailyQuestUI::ClaimKey("q7"), "q7532025");
    SetClock("2027-03-05T10:00:01");
    for (int i = 0; i < 2; ++i)
        gm()->BuyPower();
    Settle();
    lt::ListDailyQuest* power = nullptr;
    for (auto* r : QuestRows())
        if (r->id == "dq05_1") power = r;
    ASSERT_NE(power, nullptr);
    EXPECT_FALSE(power->canClaim);
    EXPECT_EQ(power->lableComplete->text, "COMPLETE: 2/3");
    gm()->BuyPower();
    Settle();
    // The daily level starts at 1, not 0, so progress is the level minus one: three purchases give
    // level 4 and the label 3/3.
    EXPECT_EQ(gm()->DailyPowerLevel(), 4);
    EXPECT_TRUE(power->canClaim);
    EXPECT_EQ(power->lableComplete->text, "COMPLETE: 3/3");
    EXPECT_EQ(QuestRows().front(), power);
    OpenTab(Tab::DAILY_QUEST);
    const int before = gm()->Money();
    power->button->Click();
    EXPECT_EQ(gm()->Money(), before + 900);
    // The claim is stored under the dated key, dq05_1 followed by 5, 3 and 2027, not under the
    // bare quest id.
    EXPECT_EQ(gm()->UnlockedDailyQuests(), std::vector<std::string>{"dq05_1532027"});
}

TEST_F(DailyQuestTab, GemQuestsPayGemsAndLeaveTheCoinLabelCoinQuestsUpdateIt) {
    Seed(LoggedIn("2026-12-07"));
    Boot("2026-12-07T10:00:00");
    gm()->SetDailyThrowCount(20);
    gm()->SetDailyHitCount(50);
    gm()->SetDailyEagleRideCount(5);
    Settle();
    lt::ListDailyQuest *gemRow = nullptr, *coinRow = nullptr;
    // The day must offer a reached quest of both kinds, and the assertion after the loop stops the
    // test if either is missing. Where several match, the last one in row order is used.
    for (auto* r : QuestRows()) {
        if (r->isGem && r->canClaim) gemRow = r;
        if (!r->isGem && r->canClaim) coinRow = r;
    }
    ASSERT_TRUE(gemRow && coinRow);
    OpenTab(Tab::DAILY_QUEST);
    const int coins = gm()->Money(), gems = gm()->Gem();
    // A marker that no claim would write: any update of the label shows up, even one that repeats
    // the same amount. The gem row is clicked first because the coin claim overwrites the marker.
    ui()->igui->coinText->text = "untouched";
    gemRow->button->Click();
    EXPECT_EQ(gm()->Gem(), gems + gemRow->rewardQuantity);
    EXPECT_EQ(gm()->Money(), coins);
    EXPECT_EQ(ui()->igui->coinText->text, "untouched");
    coinRow->button->Click();
    EXPECT_EQ(gm()->Money(), coins + coinRow->rewardQuantity);
    EXPECT_EQ(ui()->igui->coinText->text, std::to_string(coins + coinRow->rewardQuantity));
}

TEST_F(DailyQuestTab, AQuestClaimedOnTheFifthCanBeClaimedOnTheFifthOfNextMonthWithoutASecondToast) {
    Seed(LoggedIn("2027-03-05"));
    Boot("2027-03-05T10:00:00");
    gm()->SetDailyEagleRideCount(1);  // dq05_2: ride 1 eagle
    Settle();
    // The row is looked up afresh at each use, because the restart further down replaces the game
    // and a pointer kept from before it would no longer be valid.
    auto row = [&]() -> lt::ListDailyQuest* {
        for (auto* r : QuestRows())
            if (r->id == "dq05_2") return r;
        return nullptr;
    };
    ASSERT_TRUE(row() && row()->canClaim);
    // The toast is remembered under the bare id, the claim under the dated key. So in April the
    // claim key changes from dq05_2532027 to dq05_2542027 and the quest can be claimed again,
    // while the toast key is already set and keeps it quiet.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("dq05_2", 0), 1) << "announced once";
    OpenTab(Tab::DAILY_QUEST);
    row()->button->Click();
    EXPECT_TRUE(row()->claimed);
    const size_t queued = ui()->inGameNotificationUI->ids.size();

    SetClock("2027-04-05T10:00:00");
    Restart();  // the login of the new day resets the daily counters and claims
    // The ride has to be counted again, as the new day's login has put the daily counter back to
    // zero.
    gm()->SetDailyEagleRideCount(1);
    Settle();
    ASSERT_NE(row(), nullptr);
    EXPECT_TRUE(row()->canClaim);
    EXPECT_FALSE(row()->claimed);
    EXPECT_TRUE(row()->button->interactable);
    EXPECT_TRUE(ui()->inGameNotificationUI->ids.empty() || ui()->inGameNotificationUI->ids.size() <= queued);
    for (const auto& t : ui()->inGameNotificationUI->ids)
        EXPECT_NE(t.id, "dq05_2");
    OpenTab(Tab::DAILY_QUEST);
    const int before = gm()->Money();
    row()->button->Click();
    EXPECT_EQ(gm()->Money(), before + row()->rewardQuantity);
}

TEST_F(DailyQuestTab, MidnightWhileRunningRebuildsTheTabFromTheNewDaysQuests) {
    Seed(LoggedIn("2026-12-05"));
    Boot("2026-12-05T23:58:00");
    gm()->SetDailyThrowCount(5);  // dq05_4: throw 5 times
    Settle();
    OpenTab(Tab::DAILY_QUEST);
    // One quest of the 5th is claimed before midnight, so the rebuilt tab has a claimed mark and
    // tick that it could wrongly carry over to the new rows.
    for (auto* r : QuestRows())
        if (r->id == "dq05_4") r->button->Click();
    ASSERT_EQ(QuestRows().size(), 4u);

    // Three minutes later it is another date, but the clock alone changes nothing on the tab; the
    // counter change after it starts the refresh that notices the new day.
    SetClock("2026-12-06T00:01:00");
    gm()->SetThrowCount(gm()->ThrowCount() + 1);  // any counter change refreshes
    Settle();
    std::vector<std::string> shown;
    for (auto* r : QuestRows()) {
        shown.push_back(r->id);
        EXPECT_FALSE(r->claimed);
        EXPECT_FALSE(r->claimedIcon->activeSelf());
    }
    EXPECT_EQ(shown, QuestIdsOfDay(6));
    EXPECT_EQ(gm()->DailyThrowCount(), 0) << "the new day's login reset the daily counters";
    EXPECT_TRUE(gm()->UnlockedDailyQuests().empty());
}

// Yesterday's counters stored above every goal, the game started the next morning as a player
// starts it: the login's reset comes before the new day's quests are judged.
TEST_F(DailyQuestTab, TheFirstStartOfANewDayJudgesItsQuestsFromZero) {
    lt::UserData p = LoggedIn("2027-03-04");
    // All six daily values are far above any goal, so a single quest judged before the reset would
    // show up as claimable. The stored claim key is dq04_1 with 4, 3 and 2027, a claim made the
    // day before.
    p.dailyHitCount = p.dailyEagleRideCount = p.dailyThrowCount = 1000;
    p.dailyPowerLevel = p.dailyBounceLevel = p.dailyMoneyLevel = 1000;
    p.unlockedDailyQuests = {"dq04_1432027"};
    Seed(p);
    Boot("2027-03-05T10:00:00");
    EXPECT_EQ(State(), "REWARDPOPUP") << "the day's login popup opens";
    EXPECT_EQ(popup()->currentTab, static_cast<int>(Tab::DAILY_LOGIN));
    EXPECT_EQ(gm()->LastDayLogin(), 2);
    EXPECT_EQ(gm()->DailyThrowCount(), 0);
    Settle();
    const auto rows = QuestRows();
    ASSERT_EQ(rows.size(), QuestIdsOfDay(5).size());
    for (auto* r : rows) {
        SCOPED_TRACE(r->id);
        EXPECT_FALSE(r->canClaim);
        EXPECT_EQ(r->lableComplete->text, "COMPLETE: 0/" + std::to_string(r->value));
        // A row judged too early would have set this key to 1 and used up its toast, even if the
        // row itself were corrected later.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(r->id, 0), 0) << "its once-only toast is still to come";
    }
    EXPECT_TRUE(ui()->inGameNotificationUI->ids.empty());
    EXPECT_FALSE(ui()->inGameNotificationUI->visible());
    EXPECT_FALSE(popup()->notifDailyQuestButtonSelected->activeSelf());
    OpenTab(Tab::DAILY_QUEST);
    const int coins = gm()->Money(), gems = gm()->Gem();
    // Clicking the unreached rows must pay nothing in either currency and must leave no claim key
    // behind.
    for (auto* r : rows)
        r->button->Click();
    EXPECT_EQ(gm()->Money(), coins);
    EXPECT_EQ(gm()->Gem(), gems);
    EXPECT_TRUE(gm()->UnlockedDailyQuests().empty());
}

// A row lit by an earlier refresh whose counter has since fallen short (no refresh in between)
// pays nothing: the goal is judged again at the claim.
TEST_F(DailyQuestTab, AClaimPaysOnlyWhenTheGoalStillHoldsAtThatMoment) {
    Seed(LoggedIn("2027-03-05"));
    Boot("2027-03-05T10:00:00");
    gm()->SetThrowCount(10);
    gm()->SetDailyEagleRideCount(1);  // dq05_2: ride 1 eagle
    Settle();
    lt::ListAchievement* achievement = AchievementRow("ach_throw_10");
    lt::ListDailyQuest* quest = nullptr;
    for (auto* r : QuestRows())
        if (r->id == "dq05_2") quest = r;
    ASSERT_TRUE(achievement && achievement->canClaim && quest && quest->canClaim);
    // The counts fall back behind the rows' backs (a stored profile read again).
    lt::UserData behind = gm()->profile();
    // The throw count is put one below its goal of 10 and the ride count one below its goal of 1,
    // the smallest shortfall that must refuse payment.
    behind.throwCount = 9;
    behind.dailyEagleRideCount = 0;
    // Saving the copy and loading it again changes the counts without a refresh, so both rows stay
    // lit and their buttons still react. The coins and gems are read after the load, so the
    // comparison starts from the reloaded profile.
    behind.Save();
    gm()->LoadProfile();
    const int coins = gm()->Money(), gems = gm()->Gem();
    OpenTab(Tab::ACHIEVEMENT);
    achievement->button->Click();
    OpenTab(Tab::DAILY_QUEST);
    quest->button->Click();
    EXPECT_EQ(gm()->Money(), coins);
    EXPECT_EQ(gm()->Gem(), gems);
    EXPECT_TRUE(gm()->UnlockedAchievements().empty());
    EXPECT_TRUE(gm()->UnlockedDailyQuests().empty());
}

TEST_F(DailyLoginTab, TheFirstStartGrantsDayOneAndOpensThePopupOnItsTab) {
    // Nothing is seeded, so this is a start without a stored profile.
    Boot("2026-12-22T10:00:00");
    EXPECT_EQ(State(), "REWARDPOPUP");
    EXPECT_TRUE(popup()->gameObject().activeSelf());
    EXPECT_EQ(popup()->currentTab, 2);
    EXPECT_TRUE(logins()->gameObject().activeSelf());
    EXPECT_EQ(gm()->LastDayLogin(), 1);
    EXPECT_EQ(gm()->LoginCount(), 1);
    EXPECT_EQ(gm()->LastDateLogin(), Midnight("2026-12-22"));
    // A new profile holds 225 coins and login day one adds 300.
    EXPECT_EQ(gm()->Money(), 225 + 300);
    EXPECT_TRUE(logins()->listDailyLogin[0]->claimed);
    EXPECT_TRUE(logins()->listDailyLogin[0]->claimedIcon->activeSelf());
    EXPECT_FALSE(logins()->listDailyLogin[1]->claimed);
}

TEST_F(DailyLoginTab, TheCalendarMovesOneDayPerCalendarDayPlayed) {
    struct Step {
        const char* clock;
        int lastDay, loginCount, money;
        bool popup;
    };
    // Twice the same day grants once; three days later grants the next day only; the clock
    // set back grants nothing.
    const Step steps[] = {
        {"2026-12-22T10:00:00", 1, 1, 525, true},   {"2026-12-22T18:00:00", 1, 1, 525, false},
        {"2026-12-25T09:00:00", 2, 2, 1025, true},  {"2026-12-24T09:00:00", 2, 2, 1025, false},
        {"2026-12-25T23:00:00", 2, 2, 1025, false}, {"2026-12-26T00:30:00", 3, 3, 1775, true},
    };
    bool booted = false;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.clock);
        // The first step boots on an empty profile; the later ones restart on what the steps
        // before them saved, so their order matters.
        if (!booted) {
            Boot(s.clock);
            booted = true;
        } else {
            SetClock(s.clock);
            Restart();
        }
        EXPECT_EQ(gm()->LastDayLogin(), s.lastDay);
        EXPECT_EQ(gm()->LoginCount(), s.loginCount);
        EXPECT_EQ(gm()->Money(), s.money);
        EXPECT_EQ(State() == "REWARDPOPUP", s.popup);
    }
}

TEST_F(DailyLoginTab, AfterDaySevenTheCycleStartsAgainAtDayOneWithTheListEmptied) {
    // Six days are claimed up to the 21st, so the boot on the 22nd grants the seventh.
    Seed(LoggedIn("2026-12-21", 6));
    Boot("2026-12-22T10:00:00");
    EXPECT_EQ(gm()->LastDayLogin(), 7);
    EXPECT_EQ(gm()->Gem(), 25) << "day 7 pays gems";
    EXPECT_EQ(gm()->UnlockedDailyLogins().size(), 7u);
    EXPECT_EQ(logins()->listDailyLogin[6]->buttonImage->sprite, logins()->claimedSpriteDay7);
    SetClock("2026-12-23T10:00:00");
    Restart();
    EXPECT_EQ(gm()->LastDayLogin(), 1);
    // The calendar goes from 7 back to 1 and its list holds just the new day, while the login
    // count carries on from 7 to 8, so the login achievements keep their progress.
    EXPECT_EQ(gm()->UnlockedDailyLogins(), std::vector<std::string>{"login_day1"});
    EXPECT_EQ(gm()->LoginCount(), 8);
    EXPECT_EQ(logins()->listDailyLogin[6]->buttonImage->sprite, logins()->lockedSpriteDay7);
    EXPECT_FALSE(logins()->listDailyLogin[1]->claimed);
}

TEST_F(DailyLoginTab, ANewDayWhileRunningGrantsWithoutThePopupAndResetsTheDailyCounters) {
    Seed(LoggedIn("2026-12-22"));
    Boot("2026-12-22T23:50:00");
    ASSERT_EQ(State(), "MAIN");
    gm()->SetDailyThrowCount(7);
    gm()->SetDailyPowerLevel(3);
    Settle();
    // Fifteen minutes later the date has changed. The hit count is set so that a refresh runs, and
    // that refresh grants the login without a restart.
    SetClock("2026-12-23T00:05:00");
    gm()->SetHitCount(1);
    Settle();
    EXPECT_EQ(gm()->LastDayLogin(), 2);
    // The seeded profile holds 225 coins and login day two pays 500.
    EXPECT_EQ(gm()->Money(), 225 + 500);
    EXPECT_EQ(State(), "MAIN");
    EXPECT_FALSE(popup()->gameObject().activeSelf());
    EXPECT_EQ(gm()->DailyThrowCount(), 0);
    // A daily level resets to 1, its value with no purchase made, while the daily counters reset
    // to 0.
    EXPECT_EQ(gm()->DailyPowerLevel(), 1);
}

}  // namespace
