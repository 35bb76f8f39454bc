// A purchase is one change of the game's state: it commits once, and a disk that refuses the
// commit leaves the purchase out entirely (coins, level, daily level, "bouncelevel") until a
// later save gets it through.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <limits>
#include <memory>

#include "engine/prefs/PrefStore.h"
#include "game/core/UserData.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/game/core/EconomyFixture.h"
#include "tests/support/FaultyVfs.h"

namespace {

using economytest::EconomyTest;
using engine::PrefStore;
using lt::UserData;
using Op = testsupport::FaultyVfs::Op;

// The economy fixture on a store in a real file, holding a profile with coins for any upgrade.
class PurchaseOnDiskTest : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        auto opened = PrefStore::Open(dir / PrefStore::FILE_NAME);
        ASSERT_TRUE(opened.ok()) << opened.error;
        world.SetPrefs(std::move(opened.store));
        UserData u;
        u.money = 10000;
        u.Save();
        gm->LoadProfile();
        gm->ComputeDerivedValues();
        up->SetAll();
    }
    PrefStore& store() { return world.prefs(); }
    // The profile as a new launch would find it on disk.
    UserData OnDisk() {
        auto opened = PrefStore::Open(dir / PrefStore::FILE_NAME);
        EXPECT_TRUE(opened.ok()) << opened.error;
        return UserData::FromJson(opened.store ? opened.store->GetString(UserData::PREF_KEY) : "");
    }
    int BounceLevelPrefOnDisk() {
        auto opened = PrefStore::Open(dir / PrefStore::FILE_NAME);
        return opened.store ? opened.store->GetInt("bouncelevel", 0) : -1;
    }

    lttest::TempDir dir;
    // Installed before the store opens, so that the store's connection goes through it.
    testsupport::FaultyVfs vfs;
};

struct Purchase {
    const char* name;
    std::function<void(lt::GameManager&)> buy;
    int UserData::*level;
    int UserData::*daily;
    int price;
};

const Purchase kPurchases[] = {
    {"Power", [](lt::GameManager& gm) { gm.BuyPower(); }, &UserData::powerLevel, &UserData::dailyPowerLevel,
     250},
    {"Bounce", [](lt::GameManager& gm) { gm.BuyBounce(); }, &UserData::bounceLevel,
     &UserData::dailyBounceLevel, 300},
    {"Money", [](lt::GameManager& gm) { gm.BuyMoney(); }, &UserData::moneyLevel, &UserData::dailyMoneyLevel,
     750},
};

TEST_F(PurchaseOnDiskTest, EachPurchaseIsOneCommit) {
    for (const Purchase& p : kPurchases) {
        SCOPED_TRACE(p.name);
        const uint64_t before = store().commits();
        const int money = gm->Money();
        p.buy(*gm);
        EXPECT_EQ(store().commits(), before + 1);
        const UserData disk = OnDisk();
        EXPECT_EQ(disk.money, money - p.price);
        EXPECT_EQ(disk.*p.level, 2);
        EXPECT_EQ(disk.*p.daily, 2);
    }
    EXPECT_EQ(BounceLevelPrefOnDisk(), 2);
    // A refused purchase commits nothing.
    gm->SetMoney(0);
    const uint64_t before = store().commits();
    gm->BuyMoney();
    EXPECT_EQ(store().commits(), before);
}

// Every way the purchase's commit can be refused (each write and sync, each code): the disk
// keeps the profile from before, the session keeps the purchase and says what went wrong, and
// the first save once the disk works again writes all of it.
TEST_F(PurchaseOnDiskTest, RefusedCommitLeavesNoHalfPurchaseAndTheNextSaveBringsItAll) {
    const struct {
        Op op;
        int calls;
    } kinds[] = {{Op::Write, 2}, {Op::Sync, 1}};
    int level = 1;
    for (const auto& k : kinds)
        for (int code : {SQLITE_FULL, SQLITE_IOERR, SQLITE_READONLY})
            for (int n = 1; n <= k.calls; ++n) {
                SCOPED_TRACE(testing::Message()
                             << "op " << static_cast<int>(k.op) << " call " << n << " code " << code);
                const UserData before = OnDisk();
                const int prefBefore = BounceLevelPrefOnDisk();
                {
                    vfs.Arm(k.op, n, code);
                    gm->BuyBounce();
                    ASSERT_GT(vfs.failures(), 0) << "the fault never struck";
                    EXPECT_EQ(gm->BounceLevel(), level + 1);  // the session has it
                    EXPECT_FALSE(store().lastError().empty());
                    EXPECT_NE(store().lastFault(), PrefStore::Fault::None);
                    EXPECT_NE(store().lastFault(), PrefStore::Fault::Corrupt);
                    vfs.Disarm();
                    EXPECT_TRUE(OnDisk() == before) << "half a purchase reached the disk";
                    EXPECT_EQ(BounceLevelPrefOnDisk(), prefBefore);
                    ASSERT_TRUE(store().Save()) << store().lastError();
                }
                ++level;
                const UserData after = OnDisk();
                EXPECT_EQ(after.bounceLevel, level);
                EXPECT_EQ(after.dailyBounceLevel, level);
                EXPECT_EQ(after.money, before.money - (level - 1 == 1 ? 300 : 200 * (level - 1)));
                EXPECT_EQ(BounceLevelPrefOnDisk(), level);
            }
}

}  // namespace

namespace {

// The price clamp lives twice (start-up prices, purchase prices); at every tier edge and at the
// ends of the range both give the same price, and none is negative or wrapped.
TEST_F(EconomyTest, StartUpAndPurchasePricesAgreeAtEveryTierAndEdge) {
    for (int level : {1, 2, 100, 101, 150, 151, 175, 176, 190, 191, 5000, UserData::MAX_LEVEL}) {
        SCOPED_TRACE(level);
        gm->SetPowerLevel(level - 1 < 1 ? 1 : level - 1);
        gm->SetMoneyLevel(level - 1 < 1 ? 1 : level - 1);
        gm->SetMoney(std::numeric_limits<int>::max());
        gm->ComputeDerivedValues();
        if (level > 1) {
            gm->BuyPower();
            gm->BuyMoney();
        }
        ASSERT_EQ(gm->PowerLevel(), level);
        ASSERT_EQ(gm->MoneyLevel(), level);
        const int boughtPower = gm->powerprice(), boughtMoney = gm->moneyprice();
        gm->ComputeDerivedValues();
        EXPECT_EQ(gm->powerprice(), boughtPower);
        EXPECT_EQ(gm->moneyprice(), boughtMoney);
        EXPECT_EQ(static_cast<int64_t>(gm->moneyprice()), int64_t{lt::GameManager::SetPrice(level)} * 750);
        EXPECT_GT(gm->powerprice(), 0);
    }
    // Past the top a purchase is refused and nothing is paid.
    const int money = gm->Money();
    gm->BuyPower();
    EXPECT_EQ(gm->PowerLevel(), UserData::MAX_LEVEL);
    EXPECT_EQ(gm->Money(), money);
    // Out-of-range levels handed to the tier formula stay in range.
    EXPECT_EQ(lt::GameManager::SetPrice(-5), 1);
    EXPECT_EQ(lt::GameManager::SetPrice(std::numeric_limits<int>::max()), 32 * UserData::MAX_LEVEL);
}

}  // namespace
