// The game state announces the figures the screens show, and the screens follow: in the whole
// game, booted on yesterday's stored profile, through the owners' operations only.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/UserData.h"
#include "game/hud/InGameUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISkin.h"
#include "game/world/DestructReward.h"
#include "tests/support/BootedGame.h"
#include "tests/support/ProfileSeed.h"

namespace {

namespace fs = std::filesystem;

// Boots the whole game on a seeded profile and checks that a change made through the game manager
// is announced as an event and reaches the labels on screen. The profile below is the baseline for
// the figures the tests expect: 500 coins, 40 gems, level 3 and a best of 120. The fixture stores
// it before the first boot, the tests change figures through the manager, and the results are read
// back from event listeners, HUD and shop labels, and the count of preference commits. The helpers
// that reach the manager and the HUD go through live instances, so they need a finished boot.
lt::UserData Yesterday() {
    lt::UserData u;
    u.money = 500;
    u.gem = 40;
    u.levelPlayer = 3;
    u.bestDistance = 120;
    return u;
}

// GoogleTest builds a new fixture for each test, so the profile is seeded once per test and not
// once per boot. A second Boot() in the same test therefore finds what the first game stored.
class ModelAnnounces : public ::testing::Test, public testsupport::BootedGame {
  protected:
    ModelAnnounces() : BootedGame("announces") {
        fs::create_directories(dir);
        // The folder has to be set before the seeding, which writes the profile to it.
        options.dataDir = (dir / "data").string();
        testsupport::SeedLoggedInProfile(options.dataDir, options.clock, Yesterday());
    }
    void Boot() {
        Launch();
        // A fatal assertion returns only from the function it stands in, so a failed launch has to
        // be checked for here before the boot is played. The tests check again after Boot() for
        // the same reason.
        if (HasFatalFailure()) return;
        PlayBoot();
    }
    static lt::GameManager& Gm() { return *lt::GameManager::Instance(); }
    static lt::InGameUI& Hud() { return *lt::UIManager::Instance()->igui; }
    // A label that was never wired reads as "(no label)", so the comparison fails with a readable
    // text instead of dereferencing null.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text : "(no label)"; }
    uint64_t Commits() { return game->world().prefs().commits(); }
};

// The test changes nothing after the boot, so these texts can only come from the stored profile.
TEST_F(ModelAnnounces, TheHudAndTheShopShowTheStoredFiguresOnceBuilt) {
    Boot();
    if (HasFatalFailure()) return;
    EXPECT_EQ(TextOf(Hud().coinText), "500");
    EXPECT_EQ(TextOf(Hud().gemText), "40");
    EXPECT_EQ(TextOf(Hud().levelText), "Level 3");
    EXPECT_EQ(TextOf(Hud().bestText), "Best: 120m");
    EXPECT_EQ(TextOf(lt::UIManager::Instance()->skinScript->labelCoinHolder), "40");
}

// Each change is heard once, with the new value, and the label that shows it follows; nobody
// but the HUD (and the shop, for its own counter) writes the label.
TEST_F(ModelAnnounces, EachFigureIsAnnouncedOnceWithItsNewValueAndItsLabelsFollow) {
    Boot();
    if (HasFatalFailure()) return;
    // One row of the table: the event is a pointer to member, looked up on the live manager when
    // the row runs, and labels is a function so that the texts are read after the change.
    struct Case {
        const char* figure;
        engine::UnityEvent<int> lt::GameManager::*event;
        std::function<void(lt::GameManager&)> change;
        int expected;
        std::function<std::vector<std::string>()> labels;
        std::vector<std::string> shown;
    };
    // Turns a HUD label member into a reader that fetches the HUD and its text at each call, for
    // the rows that check a single label.
    auto hud = [](engine::Ref<engine::Text> lt::InGameUI::*label) {
        return [label] { return std::vector<std::string>{TextOf(Hud().*label)}; };
    };
    // The rows share one running game, so their order matters: coins go 500 + 75 = 575, then 575 -
    // 200 = 375, and the hit's 750 on top makes the coin label 1125. Moving or adding a money row
    // changes the figures after it.
    const Case cases[] = {
        {"a payment",
         &lt::GameManager::onMoneyChanged,
         [](lt::GameManager& gm) { gm.AddMoney(75); },
         575,
         hud(&lt::InGameUI::coinText),
         {"575"}},
        {"a purchase",
         &lt::GameManager::onMoneyChanged,
         [](lt::GameManager& gm) { gm.SetMoney(gm.Money() - 200); },
         375,
         hud(&lt::InGameUI::coinText),
         {"375"}},
        {"gems",
         &lt::GameManager::onGemChanged,
         [](lt::GameManager& gm) { gm.AddGem(-15); },
         25,
         [] {
             return std::vector<std::string>{TextOf(Hud().gemText),
                                             TextOf(lt::UIManager::Instance()->skinScript->labelCoinHolder)};
         },
         {"25", "25"}},
        {"a level",
         &lt::GameManager::onLevelChanged,
         [](lt::GameManager& gm) { gm.LevelupPlayer(); },
         4,
         hud(&lt::InGameUI::levelText),
         {"Level 4"}},
        {"the best",
         &lt::GameManager::onBestChanged,
         [](lt::GameManager& gm) { gm.SetBestDistance(333); },
         333,
         [] {
             return std::vector<std::string>{TextOf(Hud().bestText), TextOf(Hud().bestText2)};
         },
         {"Best: 333m", "Best: 333m"}},
        {"a hit's coins",
         &lt::GameManager::onHitPaid,
         [](lt::GameManager&) { lt::PayHitReward(); },
         750,
         [] {
             return std::vector<std::string>{TextOf(Hud().coinText),
                                             Hud().hitCoin->activeSelf() ? "pop shown" : "no pop"};
         },
         {"1125", "pop shown"}},
        {"the worn skin",
         &lt::GameManager::onSkinChanged,
         [](lt::GameManager& gm) { gm.SetSavedSkinUsed(2); },
         2,
         [] { return std::vector<std::string>{}; },
         {}},
    };
    // Hidden first, so that "pop shown" in the hit's row has to come from the hit.
    Hud().hitCoin->SetActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        std::vector<int> heard;
        // The reference matters: the listener must be added to the manager's own event.
        auto& event = Gm().*c.event;
        const auto id = event.AddListener([&heard](int v) { heard.push_back(v); });
        c.change(Gm());
        // The listener writes to a vector that lives for one pass of the loop, and two rows use
        // the money event, so it has to be removed before the next row.
        event.RemoveListener(id);
        // Comparing the whole list checks count and value together: no announcement, a second one
        // or a wrong figure each fail.
        EXPECT_EQ(heard, std::vector<int>{c.expected});
        EXPECT_EQ(c.labels(), c.shown);
    }
}

// A HUD that goes takes its listeners with it, and only its own: the game state goes on paying
// and the other listeners (the shop's counter, anyone's) go on hearing.
TEST_F(ModelAnnounces, AHudThatGoesTakesOnlyItsOwnListeners) {
    Boot();
    if (HasFatalFailure()) return;
    using Event = engine::UnityEvent<int> lt::GameManager::*;
    const Event events[] = {&lt::GameManager::onMoneyChanged, &lt::GameManager::onGemChanged,
                            &lt::GameManager::onLevelChanged, &lt::GameManager::onBestChanged,
                            &lt::GameManager::onHitPaid};
    std::vector<int> before;
    int heard = 0;
    for (Event e : events) {
        (Gm().*e).AddListener([&heard](int) { ++heard; });
        // Counted after the test's own listener is added, so the only difference expected later is
        // the HUD's one listener on each event.
        before.push_back((Gm().*e).listenerCount());
    }
    game->world().Destroy(&Hud().gameObject());
    Frames(1);
    for (size_t i = 0; i < std::size(events); ++i)
        EXPECT_EQ((Gm().*events[i]).listenerCount(), before[i] - 1) << "event " << i;
    // One change for each of the five events. The total of 5 below also fails if one of these
    // calls sets off a second of the listed events.
    Gm().AddMoney(10);
    Gm().AddGem(5);
    Gm().SetLevelPlayer(7);
    Gm().SetBestDistance(200);
    Gm().AddHitMoney(1);
    EXPECT_EQ(heard, 5);
    // 500 + 10: the coin paid for the hit is not part of this figure.
    EXPECT_EQ(Gm().Money(), 510);
    // Read from the shop, whose counter has to follow without the HUD: 40 + 5 = 45.
    EXPECT_EQ(TextOf(lt::UIManager::Instance()->skinScript->labelCoinHolder), "45");
}

// The settings switch through their owner: each choice is one commit, and the next start
// (through the real entry point, on the same folder) finds it.
TEST_F(ModelAnnounces, SoundAndVibrationAreOneCommitEachAndSurviveARestart) {
    Boot();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Gm().SoundOn());
    ASSERT_TRUE(Gm().VibrateOn());
    uint64_t commits = Commits();
    Gm().SetSound(false);
    EXPECT_EQ(Commits(), commits + 1);
    // Taken afresh, so that the second choice is measured by itself.
    commits = Commits();
    Gm().SetVibrate(false);
    EXPECT_EQ(Commits(), commits + 1);
    // The first game is closed before the second one boots on the same folder.
    game.reset();
    Boot();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(Gm().SoundOn());
    EXPECT_FALSE(Gm().VibrateOn());
    EXPECT_EQ(Gm().Money(), 500) << "the rest of the profile as it was";
    EXPECT_EQ(Gm().LevelPlayer(), 3);
}

}  // namespace
