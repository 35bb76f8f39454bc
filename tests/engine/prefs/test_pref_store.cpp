/*
 * Tests the preference store in three settings: typed values held in memory, the same values kept
 * in an SQLite file, and the static front that works on the current world's store. The file tests
 * mostly save through one store, destroy it and open the path again, so that what they check has
 * come from disk. Sql goes round the store on a second connection to look at rows or plant them,
 * and WriteBytes spoils whole files. A store must be closed before the raw bytes of its file are
 * read, since commits may sit in the write-ahead log until then.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/TempDir.h"

using engine::PlayerPrefs;
using engine::PrefStore;

namespace {

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file through a connection of its own; returns the rows as "a|b|c".
std::vector<std::string> Sql(const std::filesystem::path& file, const std::string& sql) {
    // sqlite3_open creates a missing file, so this helper can also build a database from nothing.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    std::vector<std::string> rows;
    char* err = nullptr;
    // The lambda captures nothing, which lets it convert to the plain C callback sqlite3_exec
    // takes; the row vector travels through the void pointer instead. A NULL column arrives as a
    // null pointer and becomes the text "NULL".
    auto collect = [](void* out, int n, char** cols, char**) {
        std::string row;
        for (int i = 0; i < n; ++i)
            row += (i ? "|" : "") + std::string(cols[i] ? cols[i] : "NULL");
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        // Any value but 0 would make sqlite3_exec stop with SQLITE_ABORT.
        return 0;
    };
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), collect, &rows, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
    return rows;
}

// For files that must open without complaint: a store that comes with an error, as after a bad
// file was moved aside, fails the test here. ASSERT macros need a void function, so the check is
// an EXPECT and the caller may still receive a null pointer.
std::unique_ptr<PrefStore> OpenClean(const std::filesystem::path& file) {
    auto r = PrefStore::Open(file);
    EXPECT_TRUE(r.ok()) << r.error;
    return std::move(r.store);
}

}  // namespace

TEST(PrefStore, GettersReturnTheDefaultForAbsentKeysAndOtherTypes) {
    auto s = PrefStore::InMemory();
    s->SetInt("i", 7);
    s->SetFloat("f", 2.5f);
    s->SetString("s", "12");

    EXPECT_EQ(s->GetInt("missing", -3), -3);
    EXPECT_EQ(s->GetInt("s", -3), -3);  // a string that looks like a number is still a string
    EXPECT_EQ(s->GetInt("f", -3), -3);
    EXPECT_EQ(s->GetFloat("i", 9.0f), 9.0f);
    EXPECT_EQ(s->GetString("i", "d"), "d");
    EXPECT_EQ(s->GetInt("i"), 7);
    EXPECT_EQ(s->GetFloat("f"), 2.5f);
    EXPECT_EQ(s->GetString("s"), "12");

    // A setter of another type replaces value and type.
    s->SetString("i", "now text");
    EXPECT_EQ(s->GetInt("i", -1), -1);
    EXPECT_EQ(s->GetString("i"), "now text");
    // Keys come back sorted, not in the order they were set (i, f, s).
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"f", "i", "s"}));
    EXPECT_STREQ(PrefStore::TypeName(s->Snapshot().at("i")), "string");
    EXPECT_EQ(s->TypeOf("i"), PrefStore::Type::String);
    EXPECT_EQ(s->TypeOf("f"), PrefStore::Type::Float);
    EXPECT_EQ(s->TypeOf("missing"), PrefStore::Type::None);
}

TEST(PrefStore, DeleteKeyAndDeleteAll) {
    auto s = PrefStore::InMemory();
    s->SetInt("a", 1);
    s->SetInt("b", 2);
    s->DeleteKey("a");
    // Deleting an absent key is allowed and changes nothing.
    s->DeleteKey("never there");
    EXPECT_FALSE(s->HasKey("a"));
    EXPECT_TRUE(s->HasKey("b"));
    s->DeleteAll();
    EXPECT_TRUE(s->Keys().empty());
    // Save succeeds on a store without a file too, and clears the unsaved mark.
    EXPECT_TRUE(s->Save());
    EXPECT_FALSE(s->HasUnsavedChanges());
}

TEST(PrefStore, ValueTextForDumps) {
    // 2147483648 does not fit an int, so the literal -2147483648 would have a wider type; the
    // subtraction reaches INT_MIN while staying an int.
    EXPECT_EQ(PrefStore::ValueText(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(PrefStore::ValueText(0.1f), "0.1");
    EXPECT_EQ(PrefStore::ValueText(std::string("638700000000000001")), "638700000000000001");
}

class PrefStoreFile : public ::testing::Test {
  protected:
    // dir has to be declared before file, whose initializer uses it. Stores local to a test body
    // are gone before the fixture removes the folder.
    lttest::TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";
};

TEST_F(PrefStoreFile, SavedValuesSurviveReopenExactly) {
    // The explicit length keeps the text from ending at its first zero byte. It counts 33
    // characters and the literal's closing NUL, so the value has a zero inside and another at its
    // end.
    const std::string bytes("zero\0inside \xc3\xa9 638700000000000001", 34);
    {
        auto s = OpenClean(file);
        s->SetInt("min", INT_MIN);
        s->SetInt("max", INT_MAX);
        s->SetFloat("tenth", 0.1f);
        s->SetFloat("negzero", -0.0f);
        s->SetFloat("inf", std::numeric_limits<float>::infinity());
        s->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        s->SetString("bytes", bytes);
        s->SetString("empty", "");
        ASSERT_TRUE(s->Save()) << s->lastError();
    }
    auto s = OpenClean(file);
    EXPECT_EQ(s->GetInt("min"), INT_MIN);
    EXPECT_EQ(s->GetInt("max"), INT_MAX);
    EXPECT_EQ(s->GetFloat("tenth"), 0.1f);
    // -0.0f compares equal to 0.0f and NaN equals nothing, itself included, so these two are
    // checked by sign bit and by isnan.
    EXPECT_TRUE(std::signbit(s->GetFloat("negzero")));
    EXPECT_EQ(s->GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(s->GetFloat("nan")));
    EXPECT_EQ(s->GetString("bytes"), bytes);
    EXPECT_TRUE(s->HasKey("empty"));
    // An empty string is a stored value, so the default "d" must not replace it.
    EXPECT_EQ(s->GetString("empty", "d"), "");
    EXPECT_EQ(s->Keys().size(), 8u);
}

TEST_F(PrefStoreFile, OnlySavedChangesReachTheDisk) {
    {
        auto s = OpenClean(file);
        s->SetInt("kept", 1);
        s->SetInt("deleted", 2);
        s->SetInt("changed", 3);
        ASSERT_TRUE(s->Save());
        // The second save has to carry a deletion, a change of type and a new key onto rows that
        // are already in the file.
        s->DeleteKey("deleted");
        s->SetString("changed", "three");
        s->SetInt("added", 4);
        ASSERT_TRUE(s->Save());
        // These two changes are dropped with the store: destroying it does not save. That is why
        // "kept" reads 1 below, not 100, and "unsaved" is absent.
        s->SetInt("unsaved", 5);
        s->SetInt("kept", 100);
        EXPECT_TRUE(s->HasUnsavedChanges());
    }
    auto s = OpenClean(file);
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"added", "changed", "kept"}));
    EXPECT_EQ(s->GetInt("kept"), 1);
    EXPECT_EQ(s->GetString("changed"), "three");

    // The clearing and the later key go into one save, which must remove the old rows without
    // losing "after".
    s->DeleteAll();
    s->SetInt("after", 6);
    ASSERT_TRUE(s->Save());
    s.reset();
    EXPECT_EQ(OpenClean(file)->Keys(), (std::vector<std::string>{"after"}));
}

TEST_F(PrefStoreFile, OnDiskSchemaAndJournal) {
    {
        auto s = OpenClean(file);
        s->SetInt("i", 42);
        s->SetFloat("f", 1.5f);
        s->SetString("s", "638700000000000001");
        ASSERT_TRUE(s->Save());
        // While open, commits sit in the write-ahead log.
        EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite-wal"));
        EXPECT_EQ(Sql(file, "PRAGMA journal_mode"), (std::vector<std::string>{"wal"}));
    }
    EXPECT_EQ(Sql(file, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid"),
              (std::vector<std::string>{"key", "type", "value"}));
    // typeof shows how SQLite really stored each value. The digits of "s" must stay text; turned
    // into a number, they would no longer load as a string.
    EXPECT_EQ(Sql(file, "SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"f|float|real|1.5", "i|int|integer|42",
                                        "s|string|text|638700000000000001"}));
}

TEST_F(PrefStoreFile, RowsThatDoNotFitAreSkippedAndTheRestLoads) {
    // Opening and closing is enough to create the prefs table, which the INSERT needs.
    OpenClean(file).reset();
    Sql(file,
        "INSERT INTO prefs VALUES('good', 'int', 5), ('text as int', 'int', 'abc'), ('odd type', 'bool', 1),"
        "('too big', 'int', 5000000000), ('blob string', 'string', x'6869')");
    // Emptied so that the count below covers this open alone: one entry for each of the three
    // skipped rows, namely text under 'int', the unknown type 'bool', and 5000000000, which is
    // above INT_MAX (2147483647).
    engine::Log::ClearRecent();
    auto s = OpenClean(file);
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"blob string", "good"}));
    // A blob under 'string' is accepted byte for byte: 0x68 0x69 is "hi".
    EXPECT_EQ(s->GetString("blob string"), "hi");
    EXPECT_EQ(engine::Log::Recent().size(), 3u);
}

TEST_F(PrefStoreFile, MissingFolderIsAnErrorWithoutAStore) {
    // Open does not create parent folders, while OpenDataDir below does and adds the file name
    // itself.
    auto r = PrefStore::Open(dir / "no" / "such" / "prefs.sqlite");
    EXPECT_EQ(r.store, nullptr);
    EXPECT_NE(r.error.find("cannot open"), std::string::npos) << r.error;
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));

    auto made = PrefStore::OpenDataDir(dir / "made" / "here");
    ASSERT_TRUE(made.ok()) << made.error;
    EXPECT_EQ(made.store->path(), dir / "made" / "here" / "prefs.sqlite");
}

TEST_F(PrefStoreFile, FailedSaveKeepsTheChangesPending) {
    auto s = OpenClean(file);
    s->SetInt("n", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, so the store's save finds the database locked
    // although nothing has been written.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(s->Save());
    EXPECT_NE(s->lastError().find("locked"), std::string::npos) << s->lastError();
    EXPECT_TRUE(s->HasUnsavedChanges());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Nothing is set again before this save; the value can only come from the change kept after
    // the failure.
    EXPECT_TRUE(s->Save()) << s->lastError();
    s.reset();
    EXPECT_EQ(OpenClean(file)->GetInt("n"), 1);
}

// Each case spoils the file in its own way; every one must end with the bad file
// kept aside and a fresh, working store in its place.
struct BadFileCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // Called before the test opens the store; the path does not exist yet, so each case creates
    // the file it spoils.
    std::function<void(const std::filesystem::path& file)> spoil;
};

class PrefStoreBadFile : public PrefStoreFile, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(PrefStoreBadFile, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().spoil(file);
    const std::string before = ReadBytes(file);

    auto r = PrefStore::Open(file);
    ASSERT_NE(r.store, nullptr) << r.error;
    // A store and an error come back together here: ok() is false though the store works, so
    // callers must check both.
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("unusable"), std::string::npos) << r.error;
    EXPECT_TRUE(r.store->Keys().empty());
    EXPECT_EQ(r.movedAside, dir / "prefs.sqlite.corrupt-1");
    // Compared inside EXPECT_TRUE, so a mismatch does not print kilobytes of binary data.
    EXPECT_TRUE(ReadBytes(r.movedAside) == before) << "the file set aside was changed";

    r.store->SetString("fresh", "yes");
    ASSERT_TRUE(r.store->Save()) << r.store->lastError();
    r.store.reset();
    EXPECT_EQ(OpenClean(file)->GetString("fresh"), "yes");

    // A second accident keeps the first one's file.
    std::filesystem::remove(file);
    WriteBytes(file, "again not a database, and long enough to have a header ...............");
    auto again = PrefStore::Open(file);
    ASSERT_NE(again.store, nullptr);
    // The number moves on to 2 because corrupt-1 is still in the folder.
    EXPECT_EQ(again.movedAside, dir / "prefs.sqlite.corrupt-2");
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite.corrupt-1"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefStoreBadFile,
    ::testing::Values(
        BadFileCase{"Garbage",
                    [](const auto& f) { WriteBytes(f, std::string(8192, '\x5a') + "not sqlite at all"); }},
        BadFileCase{"TextFile", [](const auto& f) { WriteBytes(f, "{\"money\":225}\n"); }},
        BadFileCase{"Truncated",
                    [](const auto& f) {
                        {
                            // The inner scope closes the store, which brings the logged commits
                            // into the main file; 400 values of 200 bytes make at least 80,000
                            // bytes to cut in half.
                            auto s = OpenClean(f);
                            for (int i = 0; i < 400; ++i)
                                s->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
                            ASSERT_TRUE(s->Save());
                        }
                        const std::string whole = ReadBytes(f);
                        ASSERT_GT(whole.size(), 8192u);
                        WriteBytes(f, whole.substr(0, whole.size() / 2));
                    }},
        BadFileCase{"DamagedPage",
                    [](const auto& f) {
                        {
                            auto s = OpenClean(f);
                            for (int i = 0; i < 400; ++i)
                                s->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
                            ASSERT_TRUE(s->Save());
                        }
                        std::string whole = ReadBytes(f);
                        ASSERT_GT(whole.size(), 3u * 4096u);
                        // Overwrites bytes 8192 to 8255, the start of the third 4096-byte page.
                        // The file header on the first page stays intact, so the damage lies
                        // deeper than a header check would see.
                        for (size_t i = 2 * 4096; i < 2 * 4096 + 64; ++i)
                            whole[i] = '\xff';
                        WriteBytes(f, whole);
                    }},
        BadFileCase{"ForeignTable", [](const auto& f) { Sql(f, "CREATE TABLE prefs(name, payload)"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerPrefs, FrontUsesTheCurrentWorldAndSurvivesReopen) {
    lttest::TempDir dir;
    {
        engine::World world;
        // The world takes over the store, and the static calls below reach it without being handed
        // the world.
        world.SetPrefs(OpenClean(dir / "prefs.sqlite"));
        PlayerPrefs::SetInt("SetGraphics", 2);
        PlayerPrefs::SetFloat("volume", 0.75f);
        PlayerPrefs::SetString("savedofflinetime", "638700000000000001");
        PlayerPrefs::SetInt("gone", 1);
        PlayerPrefs::DeleteKey("gone");
        EXPECT_EQ(world.prefs().GetInt("SetGraphics"), 2);
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    // The first world and its store are gone by now, so these values come from the file.
    engine::World world;
    world.SetPrefs(OpenClean(dir / "prefs.sqlite"));
    EXPECT_EQ(PlayerPrefs::GetInt("SetGraphics", 4), 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("savedofflinetime", "0"), "638700000000000001");
    EXPECT_EQ(PlayerPrefs::GetInt("savedofflinetime", -1), -1);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("SetGraphics"));
}

TEST(PlayerPrefs, WithoutAWorldReadsDefaultsAndDropsWrites) {
    // Holds only if every World made by earlier tests in this process has been destroyed.
    ASSERT_EQ(engine::World::CurrentOrNull(), nullptr);
    PlayerPrefs::SetInt("x", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("x", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("x", "d"), "d");
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    // With no store, writes vanish silently; Save returning false is the sign of it.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::Store(), nullptr);
}
