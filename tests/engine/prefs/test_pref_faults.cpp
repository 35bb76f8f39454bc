// The store on a disk that refuses: a VFS fails the N-th open, write, sync or truncate with a
// full disk, an I/O error or a read-only file. Whatever fails, no file is moved aside, nothing
// half-applied reaches the disk, the fault is reported in words, and once the disk works
// again the next save gets everything through.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/support/FaultyVfs.h"

using engine::PrefStore;
using Fault = PrefStore::Fault;
using Op = testsupport::FaultyVfs::Op;

namespace {

std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool AnythingSetAside(const std::filesystem::path& dir) {
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

Fault FaultOfCode(int code) {
    switch (code) {
        case SQLITE_FULL:
            return Fault::DiskFull;
        case SQLITE_READONLY:
            return Fault::ReadOnly;
        default:
            return Fault::IoError;
    }
}

const char* OpName(Op op) {
    switch (op) {
        case Op::Open:
            return "Open";
        case Op::Write:
            return "Write";
        case Op::Sync:
            return "Sync";
        case Op::Truncate:
            return "Truncate";
        default:
            return "WriteOrSync";
    }
}

const char* CodeName(int code) {
    return code == SQLITE_FULL ? "Full" : code == SQLITE_READONLY ? "ReadOnly" : "IoError";
}

struct FaultCase {
    Op op;
    int n;
    int code;
    bool atClose = false;  // armed only once the purchase is committed: the close's checkpoint
};

class PrefStoreFault : public ::testing::TestWithParam<FaultCase> {
  protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        auto opened = PrefStore::Open(file);
        ASSERT_TRUE(opened.ok()) << opened.error;
        // A purchase's worth of state before: the profile text and the bounce preference.
        opened.store->SetString("_data", "before");
        opened.store->SetInt("bouncelevel", 1);
        ASSERT_TRUE(opened.store->Save());
    }
    void TearDown() override { engine::Log::SetQuiet(false); }

    // The state on disk as a fresh process would find it.
    std::string OnDisk() {
        auto opened = PrefStore::Open(file);
        EXPECT_TRUE(opened.ok()) << opened.error;
        if (!opened.store) return "unreadable";
        return opened.store->GetString("_data") + "/" + std::to_string(opened.store->GetInt("bouncelevel"));
    }

    lttest::TempDir dir;
    std::filesystem::path file = dir / PrefStore::FILE_NAME;
};

TEST_P(PrefStoreFault, NoFileSetAsideNothingHalfAppliedAndTheFaultIsTold) {
    const FaultCase c = GetParam();
    const std::string bytesBefore = ReadBytes(file);
    testsupport::FaultyVfs vfs;
    if (!c.atClose) vfs.Arm(c.op, c.n, c.code);

    auto opened = PrefStore::Open(file);
    if (!opened.store) {
        // Refused at the open: reported, and every file as it was.
        ASSERT_GT(vfs.failures(), 0);
        EXPECT_NE(opened.fault, Fault::None);
        EXPECT_NE(opened.fault, Fault::Corrupt);
        EXPECT_NE(opened.error.find(PrefStore::FaultWords(opened.fault)), std::string::npos) << opened.error;
        vfs.Disarm();
        EXPECT_FALSE(AnythingSetAside(dir.path()));
        EXPECT_EQ(ReadBytes(file), bytesBefore);
        EXPECT_EQ(OnDisk(), "before/1");
        return;
    }
    ASSERT_TRUE(opened.ok()) << opened.error;
    PrefStore& store = *opened.store;
    {
        PrefStore::Batch purchase(&store);
        store.SetString("_data", "after");
        EXPECT_TRUE(store.Save());  // deferred to the end of the batch
        store.SetInt("bouncelevel", 2);
        EXPECT_TRUE(store.Save());
    }
    const bool saved = !store.HasUnsavedChanges();
    int hits = vfs.failures();
    if (!saved) {
        EXPECT_GT(vfs.failures(), 0);
        EXPECT_EQ(store.lastFault(), FaultOfCode(c.code)) << store.lastError();
        EXPECT_NE(store.lastError().find(PrefStore::FaultWords(store.lastFault())), std::string::npos)
            << store.lastError();
        // A failed save keeps trying: still failing while the disk refuses.
        EXPECT_FALSE(store.Save());
        hits = vfs.failures();
        vfs.Disarm();
        EXPECT_EQ(OnDisk(), "before/1") << "a refused purchase reached the disk in part";
        ASSERT_TRUE(store.Save()) << store.lastError();
        EXPECT_TRUE(store.lastError().empty());
        EXPECT_EQ(store.lastFault(), Fault::None);
    }
    EXPECT_EQ(saved, c.atClose) << "the fault was meant for the " << (c.atClose ? "close" : "commit");
    // A close that fails (its checkpoint into the main file) loses nothing committed.
    if (c.atClose) vfs.Arm(c.op, c.n, c.code);
    opened.store.reset();
    if (c.atClose) hits += vfs.failures();
    vfs.Disarm();
    EXPECT_GT(hits, 0) << "the fault never struck: the case tests nothing";
    EXPECT_FALSE(AnythingSetAside(dir.path()));
    EXPECT_EQ(OnDisk(), "after/2");
}

// Every call of each kind the open and the purchase's commit make: two opens (the file, its
// log), three writes and two syncs (the guard at the end of the test says so when SQLite makes
// fewer); then the close's first write and sync. The store never truncates (the log is reset in
// place and removed on close), so a truncate fault has nothing to strike.
std::vector<FaultCase> AllCases() {
    std::vector<FaultCase> out;
    const struct {
        Op op;
        int calls;
    } kinds[] = {{Op::Open, 2}, {Op::Write, 3}, {Op::Sync, 2}};
    for (const auto& k : kinds)
        for (int code : {SQLITE_FULL, SQLITE_IOERR, SQLITE_READONLY})
            for (int n = 1; n <= k.calls; ++n)
                out.push_back({k.op, n, code});
    // The close checkpoints the log into the main file: its first write and its first sync.
    for (Op op : {Op::Write, Op::Sync})
        for (int code : {SQLITE_FULL, SQLITE_IOERR, SQLITE_READONLY})
            out.push_back({op, 1, code, true});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreFault, ::testing::ValuesIn(AllCases()), [](const auto& info) {
    return std::string(info.param.atClose ? "Close" : "") + OpName(info.param.op) +
           CodeName(info.param.code) + std::to_string(info.param.n);
});

// A file SQLite may only read (as a read-only file opens) is refused at the open instead of
// playing on while every save fails; nothing is moved aside.
TEST(PrefStoreReadOnly, FileThatOpensReadOnlyIsReportedAndLeftAlone) {
    lttest::TempDir dir;
    const auto file = dir / PrefStore::FILE_NAME;
    {
        auto opened = PrefStore::Open(file);
        ASSERT_TRUE(opened.ok());
        opened.store->SetString("_data", "kept");
        ASSERT_TRUE(opened.store->Save());
    }
    const std::string bytes = ReadBytes(file);
    testsupport::FaultyVfs vfs;
    vfs.SetReadOnlyDatabases(true);
    auto opened = PrefStore::Open(file);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_EQ(opened.fault, Fault::ReadOnly);
    EXPECT_NE(opened.error.find("read-only"), std::string::npos) << opened.error;
    EXPECT_FALSE(AnythingSetAside(dir.path()));

    // Playing on: the copy holds what the file holds, refuses to save, and says why.
    auto copy = PrefStore::ReadOnlyCopy(file, opened.fault, opened.error);
    EXPECT_EQ(copy->GetString("_data"), "kept");
    copy->SetString("_data", "changed");
    EXPECT_FALSE(copy->Save());
    EXPECT_EQ(copy->lastFault(), Fault::ReadOnly);
    EXPECT_TRUE(copy->HasUnsavedChanges());
    EXPECT_EQ(ReadBytes(file), bytes);

    // Once the file may be written again, the next save writes the whole state.
    vfs.SetReadOnlyDatabases(false);
    ASSERT_TRUE(copy->Save()) << copy->lastError();
    copy.reset();
    auto again = PrefStore::Open(file);
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_EQ(again.store->GetString("_data"), "changed");
}

// A folder where the file should be is not a damaged database: it stays where it is.
TEST(PrefStoreCannotOpen, DirectoryInPlaceOfTheFileIsReportedNotMoved) {
    lttest::TempDir dir;
    const auto file = dir / PrefStore::FILE_NAME;
    std::filesystem::create_directory(file);
    std::ofstream(file / "inside") << "x";
    auto opened = PrefStore::Open(file);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_NE(opened.fault, Fault::None);
    EXPECT_NE(opened.fault, Fault::Corrupt);
    EXPECT_FALSE(AnythingSetAside(dir.path()));
    EXPECT_TRUE(std::filesystem::exists(file / "inside"));
}

// Batches: one commit for everything saved inside, nested or not.
TEST(PrefStoreBatch, SavesInsideCommitOnceWhenTheOutermostEnds) {
    lttest::TempDir dir;
    auto opened = PrefStore::Open(dir / PrefStore::FILE_NAME);
    ASSERT_TRUE(opened.ok());
    PrefStore& s = *opened.store;
    const uint64_t before = s.commits();
    {
        PrefStore::Batch outer(&s);
        s.SetInt("coins", 750);
        EXPECT_TRUE(s.Save());
        {
            PrefStore::Batch inner(&s);
            s.SetInt("level", 2);
            EXPECT_TRUE(s.Save());
        }
        EXPECT_EQ(s.commits(), before) << "the inner batch committed on its own";
        EXPECT_TRUE(s.HasUnsavedChanges());
        s.SetInt("daily", 2);
        EXPECT_TRUE(s.Save());
    }
    EXPECT_EQ(s.commits(), before + 1);
    EXPECT_FALSE(s.HasUnsavedChanges());
    // A batch in which nothing saved commits nothing.
    { PrefStore::Batch idle(&s); }
    EXPECT_EQ(s.commits(), before + 1);
    PrefStore::Batch none(nullptr);  // no store: allowed
}

}  // namespace
