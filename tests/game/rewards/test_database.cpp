/*
 * Drives the loading of the reward database, from the dbs.txt index to the records of the JSON
 * files it names, and the text parsers beneath it. Most cases write a small DB folder under a
 * temporary root, call Load, which runs frames until the manager is loaded, and then look at the
 * collections, the progress reports and the logged warnings. Recent log lines outlive a test, so
 * SetUp clears them before anything is counted. The last case loads the source tree's own assets
 * instead of a written folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/rewards/DatabaseManager.h"
#include "game/rewards/JsonParser.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;
using lt::DatabaseManager;

namespace {

// A database folder of our own under a temporary assets root.
class DatabaseTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("lt-db-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run of the same test left behind, since its TearDown never ran.
        fs::remove_all(root);
        fs::create_directories(root / "DB");
        engine::Log::ClearRecent();
    }
    void TearDown() override { fs::remove_all(root); }

    // Binary mode keeps line ends exactly as given, which the carriage return case relies on. The
    // DB folder must already exist, as a stream creates no directories.
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(root / "DB" / file, std::ios::binary) << text;
    }
    // Loads the folder the way the game does at start-up, recording the progress reports.
    DatabaseManager& Load(const fs::path& assets = {}) {
        // An empty path stands for the test's own root. The root is set before Init, which starts
        // reading from it.
        world.resources().SetAssetsRoot(assets.empty() ? root : assets);
        db = world.CreateGameObject("DatabaseManager")->AddComponent<DatabaseManager>();
        // Added before Init so that no early report is missed.
        db->initProgress.Add([this](float p) { progress.push_back(p); });
        db->Init();
        // Loading spreads over frames: each turn lets pending reads finish, then gives the manager
        // a frame to take them up. The limit of 300 turns makes a load that never ends fail below
        // instead of hanging.
        for (int i = 0; i < 300 && !db->loaded; ++i) {
            world.resources().WaitUntilIdle();
            Frames(1);
        }
        EXPECT_TRUE(db->loaded);
        return *db;
    }
    // The count depends on the wording of the log message, so a change to "reward database" there
    // has to be made here too.
    static int Warnings() {
        int n = 0;
        for (const auto& l : engine::Log::Recent())
            n += l.find("reward database") != std::string::npos ? 1 : 0;
        return n;
    }

    fs::path root;
    DatabaseManager* db = nullptr;
    std::vector<float> progress;
};

const char* kLogins =
    R"({"c":[{"day":1,"id":"l1","name":"Day 1","reward":"COIN;100"},{"day":2,"id":"l2","reward":"GEM;5"}]})";
const char* kQuestsA = R"({"c":[{"date":5,"type":3,"id":"qa","name":"A","value":2,"reward":"COIN;10"}]})";
const char* kQuestsB = R"({"c":[{"date":6,"type":1,"id":"qb","name":"B","value":4,"reward":"COIN;20"}]})";

TEST_F(DatabaseTest, AnIndexWithCarriageReturnsLoadsLikeOneWithLineFeeds) {
    const auto lf = DatabaseManager::ParseIndex("a.json|B_DailyLogins\nq.json|B_DailyQuests\n");
    // An index line is file|collection, but the parsed pair is collection first. Spaces around the
    // file name and the carriage return are trimmed, and the blank last line gives no entry.
    const auto crlf = DatabaseManager::ParseIndex("a.json |B_DailyLogins\r\n q.json|B_DailyQuests\r\n\r\n");
    EXPECT_EQ(lf, crlf);
    ASSERT_EQ(crlf.size(), 2u);
    EXPECT_EQ(crlf[0], (std::pair<std::string, std::string>{"B_DailyLogins", "a.json"}));

    Write("dbs.txt", "logins.json|B_DailyLogins\r\nquests.json|B_DailyQuests\r\n");
    Write("logins.json", kLogins);
    Write("quests.json", kQuestsA);
    DatabaseManager& d = Load();
    ASSERT_TRUE(d.dailyLogins.c);
    EXPECT_EQ(d.dailyLogins.c->size(), 2u);
    ASSERT_TRUE(d.dailyQuests.c);
    EXPECT_EQ(d.dailyQuests.c->at(0).id, "qa");
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(DatabaseTest, ACollectionNamedTwiceLoadsTheLaterFileAtTheFirstPlace) {
    Write("dbs.txt",
          "a.json|B_DailyQuests\nlogins.json|B_DailyLogins\nb.json|B_DailyQuests\nnot a line\nx|y|z\n");
    Write("a.json", kQuestsA);
    Write("b.json", kQuestsB);
    Write("logins.json", kLogins);
    DatabaseManager& d = Load();
    // Five lines leave two entries: the third line replaces a.json with b.json in the first
    // entry's place, while the line without a bar and the one with two bars are dropped.
    ASSERT_EQ(d.dbs.size(), 2u);
    EXPECT_EQ(d.dbs[0], (std::pair<std::string, std::string>{"B_DailyQuests", "b.json"}));
    EXPECT_EQ(d.dbs[1].first, "B_DailyLogins");
    ASSERT_TRUE(d.dailyQuests.c);
    ASSERT_EQ(d.dailyQuests.c->size(), 1u);
    EXPECT_EQ(d.dailyQuests.c->at(0).id, "qb");
}

TEST_F(DatabaseTest, AnEntryWithoutAFileCountsInTheTotalButReportsNoProgress) {
    Write("dbs.txt", "logins.json|B_DailyLogins\n|B_Achievements\nother.json|B_Something\n");
    Write("logins.json", kLogins);
    // This is not JSON, yet it brings no warning, because the collection name is unknown.
    Write("other.json", "whatever is in here is read and dropped");
    Load();
    // The total is three entries, and the one without a file is passed over, so the reports are
    // 1/3 and 2/3 and never reach 100. The end of a load therefore shows in the loaded flag, not
    // in the progress.
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_NEAR(progress[0], 33.333f, 0.01f);
    EXPECT_NEAR(progress[1], 66.667f, 0.01f);
    EXPECT_FALSE(db->achievements.c);
    EXPECT_EQ(Warnings(), 0) << "an unknown collection is not a fault";
}

TEST_F(DatabaseTest, AFileThatCannotBeUsedLeavesItsCollectionEmptyWithOneWarning) {
    // One bad record is enough to lose the whole collection, and numbers are not coerced: text, a
    // fraction or a value past the int range rejects the file.
    const std::map<std::string, std::string> cases = {
        {"missing", ""},
        {"not JSON", "{\"c\": [ {\"day\": 1,"},
        {"an array", "[]"},
        {"c not an array", R"({"c": {"day": 1}})"},
        {"a record not an object", R"({"c": [1, 2]})"},
        {"a number as text", R"({"c": [{"day": "1", "id": "l1"}]})"},
        {"a fraction", R"({"c": [{"day": 1.5, "id": "l1"}]})"},
        {"out of range", R"({"c": [{"day": 99999999999, "id": "l1"}]})"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        // GoogleTest calls SetUp once per test, so the loop repeats it by hand. Without the
        // cleared log the warnings of earlier cases would add up.
        TearDown();
        SetUp();
        Write("dbs.txt", "logins.json|B_DailyLogins\nquests.json|B_DailyQuests\n");
        if (what != "missing") Write("logins.json", text);
        Write("quests.json", kQuestsA);
        DatabaseManager& d = Load();
        EXPECT_FALSE(d.dailyLogins.c);
        EXPECT_EQ(d.dailyLogins.GetDailyLoginByID("l1"), nullptr);
        EXPECT_TRUE(d.dailyQuests.c) << "the other collection still loads";
        EXPECT_EQ(Warnings(), 1);
        // TearDown removes only the folder, so the manager is destroyed here, before the next Load
        // adds another to the same world.
        world.DestroyImmediate(&d.gameObject());
    }
}

TEST_F(DatabaseTest, AMissingIndexLeavesEverythingEmptyWithOneWarning) {
    // Even without dbs.txt the manager must reach loaded, or Load itself fails.
    DatabaseManager& d = Load();
    EXPECT_TRUE(d.dbs.empty());
    EXPECT_FALSE(d.achievements.c || d.dailyQuests.c || d.dailyLogins.c);
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(DatabaseTest, RewardsWithoutASemicolonLoadUnpaidUnderOneWarning) {
    Write("dbs.txt", "logins.json|B_DailyLogins\n");
    Write("logins.json",
          R"({"c":[{"day":1,"id":"l1","reward":"GEM25"},{"day":2,"id":"l2","reward":"COIN;x"},)"
          R"({"day":3,"id":"l3","reward":"COIN;30"}]})");
    DatabaseManager& d = Load();
    ASSERT_TRUE(d.dailyLogins.c);
    // Unlike a wrong member type, an unreadable reward text does not cost the record its place:
    // "GEM25" and "COIN;x" both stay, and they share a single warning.
    EXPECT_EQ(d.dailyLogins.c->size(), 3u);
    EXPECT_EQ(Warnings(), 1);
}

TEST(RewardText, KindAndQuantity) {
    struct Case {
        const char* text;
        bool parses;
        bool isGem;
        int quantity;
    };
    // Only the exact word GEM gives gems; "gem" and "STAR" still parse, as the other kind. A sign
    // and spaces around the number are accepted and text after a second semicolon is ignored, but
    // trailing letters or a number too large for int give no value.
    for (const Case& c :
         {Case{"GEM;25", true, true, 25}, Case{"COIN;500;bonus", true, false, 500},
          Case{"gem;7", true, false, 7}, Case{"GEM; -3 ", true, true, -3}, Case{"STAR;+40", true, false, 40},
          Case{"GEM25", false, false, 0}, Case{"", false, false, 0}, Case{"GEM;", false, false, 0},
          Case{"COIN;99999999999", false, false, 0}, Case{"COIN;12abc", false, false, 0}}) {
        SCOPED_TRACE(c.text);
        const auto r = lt::ParseReward(c.text);
        ASSERT_EQ(r.has_value(), c.parses);
        if (!r) continue;
        EXPECT_EQ(r->isGem, c.isGem);
        EXPECT_EQ(r->quantity, c.quantity);
    }
    EXPECT_EQ(lt::RewardLabel(25), "25x");
}

TEST(RewardCollections, LookupsOnAnUnloadedCollectionFindNothingAndOnALoadedOneTheFirstMatch) {
    lt::B_DailyLogins unloaded;
    EXPECT_EQ(unloaded.GetDailyLoginByID("l1"), nullptr);
    // Two records share l1 so that the lookup has to choose, giving day 1 and not 2. The third
    // leaves out its day.
    auto loaded = lt::ParseDailyLogins(R"({"c":[{"day":1,"id":"l1"},{"day":2,"id":"l1"},{"id":"L2"}]})");
    ASSERT_TRUE(loaded);
    ASSERT_NE(loaded->GetDailyLoginByID("l1"), nullptr);
    EXPECT_EQ(loaded->GetDailyLoginByID("l1")->day, 1);
    EXPECT_EQ(loaded->GetDailyLoginByID("l2"), nullptr) << "ids compare case-sensitively";
    EXPECT_EQ(loaded->GetDailyLoginByID("L2")->day, 1) << "a missing member keeps its default";
}

struct StageRow {
    int a = 0;
    std::string b;
};
// The JSON library finds this pair by argument-dependent lookup, so both must stay in the
// namespace of StageRow.
void to_json(nlohmann::json& j, const StageRow& r) {
    j = {{"a", r.a}, {"b", r.b}};
}
// Both at and get throw on a missing member or a wrong type; FromJson must turn that into an empty
// vector, as the "no" row below expects.
void from_json(const nlohmann::json& j, StageRow& r) {
    r.a = j.at("a").get<int>();
    r.b = j.at("b").get<std::string>();
}

TEST(JsonParserTest, StageArraysRoundTripAndOtherTextsGiveNothing) {
    const std::vector<StageRow> rows{{1, "x"}, {2, "y"}};
    const std::string compact = lt::JsonParser::ToJson(rows);
    EXPECT_EQ(compact, R"({"Stage":[{"a":1,"b":"x"},{"a":2,"b":"y"}]})");
    EXPECT_NE(lt::JsonParser::ToJson(rows, true).find('\n'), std::string::npos);
    // FromJson wants an object with a Stage member, so Wrap first puts the bare array into one;
    // the unwrapped [1,2] below gives nothing.
    const auto back =
        lt::JsonParser::FromJson<StageRow>(lt::JsonParser::Wrap(R"([{"a":1,"b":"x"},{"a":2,"b":"y"}])"));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].b, "y");
    EXPECT_TRUE(lt::JsonParser::FromJson<StageRow>("[1,2]").empty());
    EXPECT_TRUE(lt::JsonParser::FromJson<StageRow>(R"({"Stage":[{"a":"no"}]})").empty());
}

// The database the game ships.
TEST_F(DatabaseTest, TheShippedDatabaseIsComplete) {
    DatabaseManager& d = Load(fs::path(LT_SOURCE_DIR) / "assets");
    EXPECT_EQ(Warnings(), 0);
    ASSERT_TRUE(d.achievements.c && d.dailyQuests.c && d.dailyLogins.c);

    // One set serves all three collections, so an id must be unique across them: two rewards with
    // the same id would share one preference key.
    std::set<std::string> ids;
    std::set<int> achievementKinds;
    for (const auto& a : *d.achievements.c) {
        EXPECT_TRUE(ids.insert(a.id).second) << a.id;
        EXPECT_FALSE(a.idgp.empty()) << a.id;
        EXPECT_GT(a.value, 0) << a.id;
        EXPECT_TRUE(lt::ParseReward(a.reward)) << a.id;
        achievementKinds.insert(a.type);
    }
    EXPECT_EQ(d.achievements.c->size(), 25u);
    EXPECT_EQ(achievementKinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));

    std::map<int, int> perDay;
    std::set<int> questKinds;
    for (const auto& q : *d.dailyQuests.c) {
        EXPECT_TRUE(ids.insert(q.id).second) << q.id;
        EXPECT_GT(q.value, 0) << q.id;
        EXPECT_TRUE(lt::ParseReward(q.reward)) << q.id;
        ++perDay[q.date];
        questKinds.insert(q.type);
    }
    EXPECT_EQ(questKinds, (std::set<int>{1, 2, 3, 4, 5, 6}));
    for (int day = 1; day <= 31; ++day) {
        // Indexing adds a missing day with a count of 0, so a day without quests fails here.
        EXPECT_GE(perDay[day], 2) << day;
        EXPECT_LE(perDay[day], 4) << day;
    }
    // The loop has by now put days 1 to 31 into the map, so a larger size means a quest dated
    // outside that range.
    EXPECT_EQ(perDay.size(), 31u);

    ASSERT_EQ(d.dailyLogins.c->size(), 7u);
    // Records must stand in day order: index 0 holds day 1 and index 6 day 7.
    for (int i = 0; i < 7; ++i) {
        const auto& l = d.dailyLogins.c->at(i);
        EXPECT_EQ(l.day, i + 1);
        EXPECT_TRUE(ids.insert(l.id).second) << l.id;
        const auto r = lt::ParseReward(l.reward);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->isGem, i == 6) << "day 7 pays gems, the others coins";
    }
    // Reward ids double as once-only preference keys: none may be one of the game's own keys.
    for (const char* key : {"_data", "_data_broken", "SetGraphics", "FirstPlay", "tutorial", "bouncelevel",
                            "savedofflinetime", "cpvideo"})
        EXPECT_FALSE(ids.count(key)) << key;
}

}  // namespace
