// The skin shop: the rows and their states, the badge, the level lock, preview and the way
// back, purchase and equip, the Christmas order, and profiles from older or damaged saves.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/ui/SkinShopFixture.h"

namespace {

using skintest::SkinShop;
using skintest::STATEBUTTON;
using STATES = lt::UIManager::STATES;
constexpr auto EQUIPPED = STATEBUTTON::EQUIPPED, CANBUY = STATEBUTTON::CANBUY,
               NOTEQUIPPED = STATEBUTTON::NOTEQUIPPED, CANNOTBUY = STATEBUTTON::CANNOTBUY;

TEST_F(SkinShop, ANewProfileOwnsAndWearsOnlyTheFirstSkinAndTheRestShowWhatTheGemsBuy) {
    // With 25 gems, skin 2 at 20 is within reach and skin 3 is not. The button state follows
    // ownership and gems; the level lock is kept apart from it.
    Open(2, 25);
    EXPECT_EQ(shop->maxSkin(), 6);
    EXPECT_EQ(shop->skinUnlocked(), (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(shop->skinUsed, 0);
    EXPECT_EQ(States(),
              (std::vector<STATEBUTTON>{EQUIPPED, CANBUY, CANBUY, CANNOTBUY, CANNOTBUY, CANNOTBUY}));
    ExpectWearing(0);
    // Each row tells its own skin, and only the controls of its state are up.
    EXPECT_EQ(Row(2).labelName->text, "Skin 2");
    EXPECT_EQ(Row(2).labelPrice->text, "20");
    EXPECT_TRUE(Row(1).buyButton->activeSelf());
    EXPECT_FALSE(Row(1).equipButton->activeSelf());
    EXPECT_TRUE(Row(0).equippedButton->activeSelf());
    EXPECT_FALSE(Row(0).buyButton->activeSelf());
    EXPECT_TRUE(Row(3).notEnoughMoney->activeSelf());
    EXPECT_TRUE(Row(3).imageLocked->gameObject().activeSelf());
    EXPECT_FALSE(Row(3).imageNotSelected->gameObject().activeSelf());
    EXPECT_EQ(lt::ParticleManager::Instance->particleBounceName, "bounce0");
    EXPECT_TRUE(BadgeOn()) << "skins 1 and 2 are affordable at level 2";
    EXPECT_EQ(shop->labelCoinHolder->text, "25");
}

TEST_F(SkinShop, GemsEqualToAPriceBuyItWearItAtOnceAndLeaveNone) {
    // Exactly the price of skin 2, so the comparison must accept equality. The 20 gems become 0,
    // which also turns skin 1 from CANBUY into CANNOTBUY, and skin 0 drops to NOTEQUIPPED because
    // one skin is worn at a time.
    Open(2, 20);
    EXPECT_EQ(Row(2).currentState, CANBUY);
    Row(2).Buy();
    EXPECT_EQ(gm->Gem(), 0);
    EXPECT_EQ(shop->skinUsed, 2);
    EXPECT_EQ(States(),
              (std::vector<STATEBUTTON>{NOTEQUIPPED, CANNOTBUY, EQUIPPED, CANNOTBUY, CANNOTBUY, CANNOTBUY}));
    ExpectWearing(2);
    EXPECT_EQ(lt::ParticleManager::Instance->particleBounceName, "bounce2");
    EXPECT_EQ(shop->labelCoinHolder->text, "0");
    // What a restart finds.
    const lt::UserData stored = Stored();
    EXPECT_EQ(stored.gem, 0);
    EXPECT_EQ(stored.savedSkin, (std::vector<int>{1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(stored.savedSkinUsed, 2);
    // Counts purchases and not owned skins: the list above holds two, but skin 0 was never bought.
    EXPECT_EQ(stored.skinUnlocked, 1);
    EXPECT_FALSE(BadgeOn());
}

TEST_F(SkinShop, TooFewGemsBuyNothingAndChangeNothing) {
    Open(2, 29);
    // The whole stored profile is compared as text, so a refused purchase that changed any stored
    // field would show.
    const std::string before = engine::PlayerPrefs::GetString(lt::UserData::PREF_KEY);
    Row(3).Buy();
    EXPECT_EQ(engine::PlayerPrefs::GetString(lt::UserData::PREF_KEY), before);
    EXPECT_EQ(Row(3).currentState, CANNOTBUY);
    ExpectWearing(0);
}

TEST_F(SkinShop, AnOwnedSkinIsNeverSoldAgain) {
    // 100 gems cover the price, so the unchanged balance shows that ownership stops the sale.
    // Skins handed over by Open() are not purchases, hence the count of 0 below.
    Open(2, 100, {1, 1});
    Row(1).Buy();  // the skin tutorial's claim asks for row 1 whatever it holds
    EXPECT_EQ(gm->Gem(), 100);
    EXPECT_EQ(gm->SkinUnlocked(), 0);
    EXPECT_EQ(Row(1).currentState, NOTEQUIPPED);
}

TEST_F(SkinShop, TheBadgeIsOffAtLevelOneAndCountsLockedSkinsFromLevelTwo) {
    struct Case {
        int level, gems;
        std::vector<int> owned;
        bool badge;
    };
    // The badge needs level 2 or more and at least one skin that is affordable and not owned. A
    // level lock does not count against it, so skin 4 alone turns it on at level 2 with 40 gems,
    // though it opens at 5.
    const Case cases[] = {
        {1, 100, {}, false},                  // rows can buy, the badge waits for level 2
        {2, 100, {}, true},                   //
        {2, 5, {}, false},                    // nothing affordable
        {2, 40, {1, 1, 1, 1, 0, 1}, true},    // only skin 4 is left, affordable but locked until 5
        {3, 100, {1, 1, 1, 1, 1, 1}, false},  // everything owned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.gems << " gems");
        Open(c.level, c.gems, c.owned);
        EXPECT_EQ(BadgeOn(), c.badge);
        if (c.level == 1) {
            EXPECT_EQ(Row(5).currentState, CANBUY);
        }
        // Open() runs five times on the same shop here, so both the list and the children of its
        // parent must be emptied or reused.
        EXPECT_EQ(shop->skinList.size(), 6u) << "opening again does not stack rows";
        EXPECT_EQ(shop->parentList->transform().childCount(), 6);
    }
}

TEST_F(SkinShop, ASkinLockedUntilFiveIsGreyAtFourAndComesBackAtFive) {
    // Lock and button state are independent: 100 gems make row 4 CANBUY at level 4, while the lock
    // still greys its icon and refuses the preview.
    Open(4, 100);
    lt::SkinList& row = Row(4);
    EXPECT_EQ(row.preview->sprite, "grey4");
    EXPECT_EQ(row.lockedText->text, "Unlock at 5");
    EXPECT_TRUE(row.lockedButton->activeSelf());
    EXPECT_TRUE(row.locked());
    row.ShowSkin();
    EXPECT_EQ(shop->skinShowed(), 0) << "a locked skin is not previewed";
    ExpectWearing(0);
    EXPECT_EQ(row.currentState, CANBUY) << "affordable, under its lock";

    gm->SetLevelPlayer(5);
    // The rows have to be refreshed in place: row still refers to the same object afterwards and
    // would dangle if the list were rebuilt.
    shop->RefreshCanBuy();
    EXPECT_EQ(row.preview->sprite, "icon4");
    EXPECT_FALSE(row.lockedButton->activeSelf());
    row.ShowSkin();
    EXPECT_EQ(shop->skinShowed(), 4);
    ExpectWearing(4);
}

TEST_F(SkinShop, APreviewIsTakenOffAgainByBackAndByTheBackKey) {
    // Skins 0 and 2 are owned and 2 is worn. Skin 5 is neither owned nor affordable with 0 gems,
    // yet it can be previewed.
    Open(2, 0, {1, 0, 1}, 2);
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        ui->igui->Shop();
        ASSERT_EQ(ui->curState, STATES::SHOP);
        EXPECT_EQ(shop->skinShowed(), 2) << "the shop opens on the worn skin";
        Row(5).ShowSkin();
        ExpectWearing(5);
        EXPECT_TRUE(Row(5).currentShowed->activeSelf());
        EXPECT_FALSE(Row(2).currentShowed->activeSelf());
        if (key)
            PressBack();
        else
            shop->back->onClick.Invoke();
        EXPECT_EQ(ui->curState, STATES::MAIN);
        EXPECT_FALSE(ui->UISkinGO->activeSelf());
        ExpectWearing(2);
        // A preview changes what is shown and leaves the saved choice alone.
        EXPECT_EQ(Stored().savedSkinUsed, 2);
    }
}

TEST_F(SkinShop, EquippingAnOwnedSkinWearsItAndRemembersIt) {
    Open(2, 0, {1, 1, 0, 1});
    Row(3).Equip();
    EXPECT_EQ(States(), (std::vector<STATEBUTTON>{NOTEQUIPPED, NOTEQUIPPED, CANNOTBUY, EQUIPPED, CANNOTBUY,
                                                  CANNOTBUY}));
    ExpectWearing(3);
    EXPECT_EQ(Stored().savedSkinUsed, 3);
    EXPECT_EQ(lt::ParticleManager::Instance->particleBounceName, "bounce3");
}

TEST_F(SkinShop, ChristmasPutsTheChristmasSkinsFirstInReverseOrderWithTheirArtwork) {
    using EVENT = lt::EventManager::EVENT;
    // An event the game does not know (7) sorts nothing.
    for (EVENT event : {EVENT::NONE, EVENT::CHRISTMAS, static_cast<EVENT>(7)}) {
        const bool christmas = event == EVENT::CHRISTMAS;
        SCOPED_TRACE(static_cast<int>(event));
        // Set before Open(), since the order and the artwork are read from the shop right after it
        // opens.
        lt::EventManager::Instance()->currentEvent = event;
        Open(2, 0);
        std::vector<int> order;
        // The order is read from the children of the list, and each child names its skin by id. At
        // Christmas 5 and 3 move to the front and the others keep their ascending order.
        engine::Transform& list = shop->parentList->transform();
        for (int i = 0; i < list.childCount(); ++i)
            order.push_back(list.GetChild(i)->gameObject().GetComponent<lt::SkinList>()->id);
        EXPECT_EQ(order,
                  christmas ? (std::vector<int>{5, 3, 0, 1, 2, 4}) : (std::vector<int>{0, 1, 2, 3, 4, 5}));
        const std::string sprite = Row(3).imageNotSelected->sprite;
        EXPECT_EQ(sprite == lt::EventManager::Instance()->notSelectedSkin, christmas);
        EXPECT_EQ(Row(3).imageSelected->sprite == lt::EventManager::Instance()->selectedSkin, christmas);
        EXPECT_NE(Row(1).imageNotSelected->sprite, lt::EventManager::Instance()->notSelectedSkin);
        // The first place of the list is drawn first, at its top left.
        auto* first = list.GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
        auto* second = list.GetChild(1)->gameObject().GetComponent<engine::RectTransform>();
        EXPECT_LT(first->anchoredPosition.x, second->anchoredPosition.x);
    }
}

TEST_F(SkinShop, OlderAndDamagedProfilesOpenOnSkinsTheyOwn) {
    struct Case {
        const char* what;
        std::vector<int> owned;
        int used;
        std::vector<int> unlocked;
        int wearing;
    };
    // A short list is filled up with 0, entry 0 is forced to 1, and a worn id that is past the end
    // or not owned falls back to skin 0. For example {0, 1} becomes {1, 1, 0, 0, 0, 0}, and id 99
    // becomes 0.
    const Case cases[] = {
        {"a short owned list is padded", {1, 0, 1}, 2, {1, 0, 1, 0, 0, 0}, 2},
        {"no owned list at all", {}, 0, {1, 0, 0, 0, 0, 0}, 0},
        {"skin 0 is always owned", {0, 1}, 1, {1, 1, 0, 0, 0, 0}, 1},
        {"an equipped id past the catalogue", {1, 1, 1, 1, 1, 1}, 99, {1, 1, 1, 1, 1, 1}, 0},
        {"an equipped skin never bought", {1, 0, 0, 0, 0, 0}, 4, {1, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(2, 0, c.owned, c.used);
        EXPECT_EQ(shop->skinUnlocked(), c.unlocked);
        EXPECT_EQ(shop->skinUsed, c.wearing);
        EXPECT_EQ(Row(c.wearing).currentState, EQUIPPED);
        ExpectWearing(c.wearing);
        // The repair is not just in memory: opening writes the corrected worn id and the
        // full-length list back to the profile.
        const lt::UserData stored = Stored();
        EXPECT_EQ(stored.savedSkinUsed, c.wearing);
        EXPECT_EQ(stored.savedSkin.size(), 6u) << "padded to the catalogue";
    }
}

TEST_F(SkinShop, BuyingDuringTheSkinTutorialReturnsToTheMainScreen) {
    Open(2, 15);
    ui->igui->Shop();
    // The flag goes up with the shop already open, so Buy() must read it at the moment of
    // purchase. The purchase then leaves the shop and ends both the tutorial and the first play.
    gm->SetSkinTutorial(true);
    Row(1).Buy();
    EXPECT_EQ(ui->curState, STATES::MAIN);
    EXPECT_FALSE(gm->isSkinTutorial());
    EXPECT_FALSE(gm->isFirstPlay());
    ExpectWearing(1);
}

// firstPlay counts only when stored is true; otherwise the key is deleted before the shop opens.
// upgradeTutorial is the expected result.
struct FirstPlayCase {
    bool stored;
    int firstPlay;
    bool upgradeTutorial;
};

// Each case is a launch of its own: the game's first play lasts until the shop is first left.
class FirstPlayQuit : public SkinShop, public ::testing::WithParamInterface<FirstPlayCase> {};

TEST_P(FirstPlayQuit, TheRatePanelsLeaveAndTheFirstPlayFlagDecideTheUpgradeTutorial) {
    const FirstPlayCase& c = GetParam();
    if (c.stored)
        engine::PlayerPrefs::SetInt("FirstPlay", c.firstPlay);
    else
        engine::PlayerPrefs::DeleteKey("FirstPlay");
    Open(2, 0);
    ui->igui->Shop();
    // Starts at the opposite of the expected value, so the check fails if leaving the shop does
    // not set the flag.
    gm->SetUpgradeTutorial(!c.upgradeTutorial);
    shop->rateUsPanel->SetActive(true);
    shop->quit->onClick.Invoke();
    EXPECT_EQ(ui->curState, STATES::MAIN);
    EXPECT_FALSE(shop->rateUsPanel->activeSelf());
    EXPECT_EQ(gm->isUpgradeTutorial(), c.upgradeTutorial);
    // Leaving writes 1 in each case, also where the key was missing; -1 would mean that nothing
    // was stored.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstPlay", -1), 1);
    EXPECT_FALSE(gm->isFirstPlay());
}

// Only a stored 0 leads to the upgrade tutorial. A missing key counts as already played, the same
// as a stored 1.
INSTANTIATE_TEST_SUITE_P(StoredFlags, FirstPlayQuit,
                         ::testing::Values(FirstPlayCase{false, 0, false}, FirstPlayCase{true, 1, false},
                                           FirstPlayCase{true, 0, true}));

TEST_F(SkinShop, TheTutorialDimsEveryRowButTheSecond) {
    Open(2, 100);
    shop->ShowTutorial();
    EXPECT_TRUE(shop->dimmerForTutorial->gameObject().activeSelf());
    for (int id = 0; id < 6; ++id)
        for (auto& b : Row(id).allButton)
            EXPECT_EQ(b->interactable, id == 1) << id;
    shop->HideTutorial();
    EXPECT_FALSE(shop->dimmerForTutorial->gameObject().activeSelf());
    for (int id = 0; id < 6; ++id)
        for (auto& b : Row(id).allButton)
            EXPECT_TRUE(b->interactable) << id;
}

}  // namespace
