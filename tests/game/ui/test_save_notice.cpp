// A session whose saves start failing: the notice says so once, the game keeps trying, and
// when the disk takes writes again the next save gets everything through and the notice goes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UI.h"
#include "game/core/UserData.h"
#include "game/ui/SaveNotice.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/support/FaultyVfs.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::PrefStore;
using lt::SaveNotice;
using lt::UserData;
using Op = testsupport::FaultyVfs::Op;

class SaveNoticeTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        auto opened = PrefStore::Open(dir / PrefStore::FILE_NAME);
        ASSERT_TRUE(opened.ok()) << opened.error;
        world.SetPrefs(std::move(opened.store));
        notice = SaveNotice::Build(engine::UI::CreateCanvas(world, "Canvas"));
        ASSERT_NE(notice, nullptr);
        Frames(1);
    }
    int MoneyOnDisk() {
        auto opened = PrefStore::Open(dir / PrefStore::FILE_NAME);
        return opened.store ? UserData::FromJson(opened.store->GetString(UserData::PREF_KEY)).money : -1;
    }
    void SaveMoney(int money) {
        UserData u;
        u.money = money;
        u.Save();
    }

    lttest::TempDir dir;
    testsupport::FaultyVfs vfs;  // before the store opens
    SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeTest, ToldOnceKeepsTryingAndGoesWhenSavesWorkAgain) {
    SaveMoney(100);
    Frames(3);
    EXPECT_FALSE(notice->shown());

    for (int code : {SQLITE_FULL, SQLITE_IOERR}) {
        SCOPED_TRACE(code);
        const int streaks = notice->timesShown();
        vfs.Arm(Op::Write, 1, code);
        SaveMoney(200);
        Frames(1);
        EXPECT_TRUE(notice->shown());
        EXPECT_EQ(
            notice->message->text,
            SaveNotice::MessageFor(code == SQLITE_FULL ? "the disk is full" : "the disk reported an error"));
        // More failing saves and retries in the same streak: still told only once.
        SaveMoney(300);
        Seconds(SaveNotice::RETRY_SECONDS * 2 + 1);
        EXPECT_GE(vfs.failures(), 3) << "the notice did not retry";
        EXPECT_EQ(notice->timesShown(), streaks + 1);
        EXPECT_EQ(MoneyOnDisk(), 100);  // nothing reached the disk

        // The player may close it; it stays closed for this streak.
        ASSERT_TRUE(notice->close->Click());
        Frames(2);
        EXPECT_FALSE(notice->shown());

        // Space comes back: the next retry saves the latest state and the notice is gone.
        vfs.Disarm();
        Seconds(SaveNotice::RETRY_SECONDS + 1);
        EXPECT_TRUE(world.prefs().lastError().empty());
        EXPECT_FALSE(world.prefs().HasUnsavedChanges());
        EXPECT_FALSE(notice->shown());
        EXPECT_EQ(MoneyOnDisk(), 300);
        SaveMoney(100);  // the next round starts from 100 on disk
    }
    EXPECT_EQ(notice->timesShown(), 2);
}

// A browser whose storage will not keep the profile (full, denied): the file beneath still
// takes every commit, yet the notice says once that progress cannot be saved, stays closed once
// closed while the storage refuses, and goes when the storage takes the profile again.
TEST_F(SaveNoticeTest, StorageBeneathTheFileThatRefusesIsToldOnce) {
    PrefStore& store = world.prefs();
    store.SetOuterFault(PrefStore::Fault::DiskFull, "the browser's storage is full");
    Frames(1);
    ASSERT_TRUE(notice->shown());
    EXPECT_EQ(notice->message->text,
              SaveNotice::MessageFor(PrefStore::FaultWords(PrefStore::Fault::DiskFull)));

    SaveMoney(300);  // the file commits; the storage under it still refuses
    Frames(1);
    EXPECT_EQ(store.lastError(), "the browser's storage is full");
    ASSERT_TRUE(notice->close->Click());
    Frames(2);
    SaveMoney(400);
    Seconds(SaveNotice::RETRY_SECONDS * 2 + 1);
    EXPECT_FALSE(notice->shown());
    EXPECT_EQ(notice->timesShown(), 1);
    EXPECT_EQ(MoneyOnDisk(), 400);

    store.SetOuterFault(PrefStore::Fault::None, "");
    Frames(1);
    EXPECT_TRUE(store.lastError().empty());
    EXPECT_FALSE(notice->shown());
}

}  // namespace
