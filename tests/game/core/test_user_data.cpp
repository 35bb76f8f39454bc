/*
 * Checks how a player profile is turned into JSON, stored under PREF_KEY and read back, including
 * texts that are malformed or hold impossible values. Save and Load take no store argument, so a
 * World holding the preferences has to be alive before either is called. Load reports EMPTY,
 * LOADED, REPAIRED or BROKEN, and lists members that fell back to a default apart from members
 * moved into range. For REPAIRED and BROKEN the tests expect a copy of the stored text under
 * BROKEN_KEY.
 */
#include "game/core/UserData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/TempDir.h"

using lt::UserData;
using Outcome = UserData::LoadReport::Outcome;

namespace {

// GoogleTest builds a new fixture object for each test, so each one starts with its own World and
// keys stored by one test cannot show up in the next.
class UserDataTest : public ::testing::Test {
  protected:
    engine::World world;  // in-memory preferences
    engine::PrefStore& prefs() { return world.prefs(); }
};

// Every field away from its default, so a member that is dropped or swapped shows.
UserData Distinct() {
    // The values must also stay inside the range rules, for example levels of at least 1,
    // lastDayLogin up to 7 and savedSkin entries of 0 or 1. Otherwise Load would change them and
    // the round trips would no longer compare equal. A member added to the profile needs a value
    // here too.
    UserData u;
    u.bestDistance = 1234;
    u.levelPlayer = 7;
    u.powerLevel = 12;
    u.moneyLevel = 13;
    u.bounceLevel = 14;
    u.money = INT_MAX;
    u.gem = 5;
    u.highScore = 99;
    // The bytes c3 a9 are one two-byte UTF-8 character, so the round trip also covers text outside
    // ASCII.
    u.unlockedAchievements = {"ach_throw_10", "ach_hit_\xc3\xa9"};
    u.unlockedDailyQuests = {"dq_1"};
    u.unlockedDailyLogins = {"dl_1", "dl_2", "dl_3"};
    u.loginCount = 3;
    u.lastLogin = INT_MIN;
    u.skinUnlocked = 2;
    u.hitCount = 40;
    u.eagleRideCount = 41;
    u.throwCount = 42;
    u.suprisedBird = 43;
    u.IsAlreadyShowRateUs = true;
    u.dailyHitCount = 4;
    u.dailyEagleRideCount = 5;
    u.dailyThrowCount = 6;
    u.dailyPowerLevel = 2;
    u.dailyMoneyLevel = 3;
    u.dailyBounceLevel = 4;
    u.lastDayLogin = 3;
    // This is odd and far above 2^53. Doubles of this size lie 128 apart, so a path through
    // floating point would lose the final 1.
    u.lastDateLogin = 638700000000000001;
    u.savedSkin = {1, 0, 1, 1};
    u.savedSkinUsed = 2;
    u.sound = false;
    u.vibrate = false;
    u.isFinishTutorial = true;
    return u;
}

}  // namespace

TEST_F(UserDataTest, EmptyStoreLoadsAFreshProfileWithoutWriting) {
    UserData::LoadReport report;
    const UserData u = UserData::Load(&report);
    EXPECT_EQ(report.outcome, Outcome::EMPTY);
    EXPECT_EQ(u.levelPlayer, 1);
    EXPECT_EQ(u.powerLevel, 1);
    EXPECT_EQ(u.moneyLevel, 1);
    EXPECT_EQ(u.bounceLevel, 1);
    EXPECT_EQ(u.money, 225);
    EXPECT_EQ(u.gem, 0);
    EXPECT_TRUE(u.sound);
    EXPECT_TRUE(u.vibrate);
    EXPECT_EQ(u.dailyPowerLevel, 1);
    EXPECT_EQ(u.dailyMoneyLevel, 1);
    EXPECT_EQ(u.dailyBounceLevel, 1);
    // These members all default to zero. A failure here prints only the value, not which member it
    // came from.
    for (int counter : {u.bestDistance, u.highScore, u.loginCount, u.lastLogin, u.skinUnlocked, u.hitCount,
                        u.eagleRideCount, u.throwCount, u.suprisedBird, u.dailyHitCount,
                        u.dailyEagleRideCount, u.dailyThrowCount, u.lastDayLogin, u.savedSkinUsed})
        EXPECT_EQ(counter, 0);
    EXPECT_EQ(u.lastDateLogin, 0);
    EXPECT_TRUE(u.unlockedAchievements.empty() && u.unlockedDailyQuests.empty() &&
                u.unlockedDailyLogins.empty() && u.savedSkin.empty());
    EXPECT_FALSE(u.IsAlreadyShowRateUs);
    EXPECT_FALSE(u.isFinishTutorial);
    // An empty key list shows that Load neither stored the defaults nor left a copy under
    // BROKEN_KEY.
    EXPECT_TRUE(prefs().Keys().empty());
}

TEST_F(UserDataTest, StoredFormIsCompactJsonInTableOrder) {
    UserData{}.Save();
    const std::string text = prefs().GetString(UserData::PREF_KEY);
    // With a start position of 0, rfind can match only at the beginning of the text, so a result
    // of 0 means the text starts with this prefix and anything else gives npos.
    EXPECT_EQ(
        text.rfind(
            R"({"bestDistance":0,"levelPlayer":1,"powerLevel":1,"moneyLevel":1,"bounceLevel":1,"money":225,)",
            0),
        0u)
        << text;
    EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos);
    EXPECT_NE(text.find(R"("unlockedAchievements":[],)"), std::string::npos);
    EXPECT_NE(text.find(R"("savedSkin":[],)"), std::string::npos);

    std::vector<std::string> names;
    // ordered_json keeps the members in the order of the text. Plain json would sort them by name
    // and hide a change of order.
    const auto parsed = nlohmann::ordered_json::parse(text);
    for (const auto& [k, v] : parsed.items())
        names.push_back(k);
    // The comparison covers names, order and count, so a member added to the stored form must be
    // added here at the same position.
    const std::vector<std::string> expected = {"bestDistance",
                                               "levelPlayer",
                                               "powerLevel",
                                               "moneyLevel",
                                               "bounceLevel",
                                               "money",
                                               "gem",
                                               "highScore",
                                               "unlockedAchievements",
                                               "unlockedDailyQuests",
                                               "unlockedDailyLogins",
                                               "loginCount",
                                               "lastLogin",
                                               "skinUnlocked",
                                               "hitCount",
                                               "eagleRideCount",
                                               "throwCount",
                                               "suprisedBird",
                                               "IsAlreadyShowRateUs",
                                               "dailyHitCount",
                                               "dailyEagleRideCount",
                                               "dailyThrowCount",
                                               "dailyPowerLevel",
                                               "dailyMoneyLevel",
                                               "dailyBounceLevel",
                                               "lastDayLogin",
                                               "lastDateLogin",
                                               "savedSkin",
                                               "savedSkinUsed",
                                               "sound",
                                               "vibrate",
                                               "isFinishTutorial"};
    EXPECT_EQ(names, expected);
    // Save commits at once: nothing is left pending in the store.
    EXPECT_FALSE(prefs().HasUnsavedChanges());
}

TEST_F(UserDataTest, EveryFieldRoundTripsAndTicksStayExact) {
    const UserData saved = Distinct();
    saved.Save();
    const std::string text = prefs().GetString(UserData::PREF_KEY);
    // The digits are checked in the text itself, because a number written in exponent form would
    // be a different stored form even if it read back close to the original.
    EXPECT_NE(text.find(R"("lastDateLogin":638700000000000001,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("IsAlreadyShowRateUs":true,)"), std::string::npos) << text;

    UserData::LoadReport report;
    const UserData loaded = UserData::Load(&report);
    EXPECT_EQ(report.outcome, Outcome::LOADED);
    EXPECT_TRUE(loaded == saved) << loaded.ToJson();
    EXPECT_EQ(loaded.lastDateLogin, 638700000000000001);
    EXPECT_FALSE(prefs().HasKey(UserData::BROKEN_KEY));
}

TEST_F(UserDataTest, ProfileOfAnOlderBuildGetsDefaultsForNewMembers) {
    UserData old = Distinct();
    // Starting from real output and erasing members keeps the rest of the text valid, so only the
    // missing and the unknown names differ from a current profile.
    auto j = nlohmann::ordered_json::parse(old.ToJson());
    j.erase("sound");
    j.erase("vibrate");
    j.erase("dailyPowerLevel");
    j["someFutureMember"] = {{"nested", {1, 2, 3}}};  // unknown members are ignored
    prefs().SetString(UserData::PREF_KEY, j.dump());

    UserData::LoadReport report;
    const UserData u = UserData::Load(&report);
    EXPECT_EQ(report.outcome, Outcome::LOADED);
    EXPECT_TRUE(u.sound);
    EXPECT_TRUE(u.vibrate);
    EXPECT_EQ(u.dailyPowerLevel, 1);
    // The saved profile is edited into the expected one: the erased members go from false, false
    // and 2 to their defaults true, true and 1. Equality then also proves that the remaining
    // members kept their stored values.
    old.sound = old.vibrate = true;
    old.dailyPowerLevel = 1;
    EXPECT_TRUE(u == old) << u.ToJson();
}

TEST_F(UserDataTest, TextThatIsNotUtf8IsReplacedNotThrown) {
    UserData u;
    // A lone ff byte is not valid UTF-8, and nlohmann's dump throws on it unless told otherwise.
    // The space after it matters in the literal: a following b would be read as another hex digit
    // of the escape.
    u.unlockedAchievements = {"bad\xff byte"};
    std::string text;
    ASSERT_NO_THROW(text = u.ToJson());
    UserData::LoadReport report;
    const UserData back = UserData::FromJson(text, &report);
    EXPECT_EQ(report.outcome, Outcome::LOADED);
    // The bytes ef bf bd are U+FFFD, the replacement character. Only the bad byte is exchanged;
    // the text on both sides stays.
    EXPECT_EQ(back.unlockedAchievements, std::vector<std::string>{"bad\xef\xbf\xbd byte"});
}

TEST(UserDataFile, SavedProfileSurvivesCloseAndReopen) {
    lttest::TempDir dir;
    const UserData saved = Distinct();
    {
        // The inner block destroys this world and its store before the directory is opened again,
        // so the second load can get the profile only from what reached the disk.
        engine::World world;
        auto opened = engine::PrefStore::OpenDataDir(dir.path());
        ASSERT_TRUE(opened.ok()) << opened.error;
        world.SetPrefs(std::move(opened.store));
        saved.Save();  // no explicit store Save: the profile flushes itself
    }
    engine::World world;
    auto opened = engine::PrefStore::OpenDataDir(dir.path());
    ASSERT_TRUE(opened.ok()) << opened.error;
    world.SetPrefs(std::move(opened.store));
    EXPECT_TRUE(UserData::Load() == saved);
}

// Stored texts that do not load cleanly. The oracle is generic: every member the
// text holds usably must come through, every other one must keep its default.
struct StoredCase {
    // Becomes the suffix of the test name through the lambda at the end of the case list, so it
    // must be unique and made of letters and digits.
    const char* name;
    std::string text;
    Outcome outcome;
    // Members expected in the report's badMembers. The vectors are compared whole, so the order
    // counts as well.
    std::vector<std::string> bad;
};

class UserDataStored : public UserDataTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(UserDataStored, LoadsWhatIsUsableAndKeepsTheTextAside) {
    const StoredCase& c = GetParam();
    prefs().SetString(UserData::PREF_KEY, c.text);
    // Committing the input first means that unsaved changes seen after Load can come only from
    // Load itself.
    ASSERT_TRUE(prefs().Save());
    // The log is reached through static calls and is not part of the fixture, so older entries
    // have to be dropped before the count below can mean anything.
    engine::Log::ClearRecent();

    UserData::LoadReport report;
    const UserData u = UserData::Load(&report);
    EXPECT_EQ(report.outcome, c.outcome) << report.error;
    EXPECT_EQ(report.badMembers, c.bad);
    EXPECT_EQ(prefs().GetString(UserData::PREF_KEY), c.text);  // the profile itself is not rewritten

    const bool clean = c.outcome == Outcome::LOADED;
    if (clean) {
        EXPECT_FALSE(prefs().HasKey(UserData::BROKEN_KEY));
        EXPECT_TRUE(engine::Log::Recent().empty());
    } else {
        EXPECT_EQ(prefs().GetString(UserData::BROKEN_KEY), c.text);
        EXPECT_FALSE(prefs().HasUnsavedChanges());  // the copy aside is committed
        // Load is expected to log a single entry however many members were bad, and that entry
        // must name the key holding the copy.
        ASSERT_EQ(engine::Log::Recent().size(), 1u);
        EXPECT_NE(engine::Log::Recent()[0].find(UserData::BROKEN_KEY), std::string::npos);
    }

    // A BROKEN text yields a complete default profile. The return is needed because several of
    // these texts do not parse, and the parse below would throw on them.
    if (c.outcome == Outcome::BROKEN) {
        EXPECT_TRUE(u == UserData{});
        return;
    }
    const auto input = nlohmann::json::parse(c.text);
    const auto defaults = nlohmann::json::parse(UserData{}.ToJson());
    const auto out = nlohmann::json::parse(u.ToJson());
    // Walking the output rather than the input checks members that the text never mentioned. For
    // {"money":"lots","gem":7}, money is bad and must be the default 225, gem must be 7, and the
    // others must equal their defaults.
    for (const auto& [name, value] : out.items()) {
        const bool isBad = std::find(c.bad.begin(), c.bad.end(), name) != c.bad.end();
        if (isBad || !input.contains(name)) {
            // Indexing a const json object requires the key to exist. It does here, since defaults
            // and out both come from ToJson and so carry the same members.
            EXPECT_EQ(value, defaults[name]) << name;
        } else {
            const auto& given = input[name];
            // A null list counts as an empty one and is not reported, as in NullAndEmptyLists. A
            // null number such as MoneyNull is listed as bad and has already taken the branch
            // above.
            EXPECT_EQ(value, given.is_null() ? nlohmann::json::array() : given) << name;
        }
    }
}

// The numbers sit on the edges of the types: 2147483647 loads, 2147483648 is one too many for 32
// bits, and 4294967296 would become 0 if its upper bits were cut off. 9223372036854775808 is one
// past the signed 64-bit maximum. Types are strict, so 5.0 is no integer and 0 is no bool, and a
// single bad element sends its whole list back to the default. 1e400 exceeds a double and makes
// the parse itself fail, hence BROKEN rather than REPAIRED.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserDataStored,
    ::testing::Values(
        StoredCase{"NotJson", "{\"money\":12", Outcome::BROKEN, {}},
        StoredCase{"TrailingGarbage", "{\"money\":12} and more", Outcome::BROKEN, {}},
        StoredCase{"Whitespace", "   ", Outcome::BROKEN, {}},
        StoredCase{"Array", "[1,2,3]", Outcome::BROKEN, {}},
        StoredCase{"String", "\"money\"", Outcome::BROKEN, {}},
        StoredCase{"Number", "225", Outcome::BROKEN, {}}, StoredCase{"Null", "null", Outcome::BROKEN, {}},
        StoredCase{"HugeExponent", "{\"money\":1e400}", Outcome::BROKEN, {}},
        StoredCase{"EmptyObject", "{}", Outcome::LOADED, {}},
        StoredCase{"MoneyAsText", R"({"money":"lots","gem":7})", Outcome::REPAIRED, {"money"}},
        StoredCase{"MoneyAsFloat", R"({"money":1e20,"gem":7})", Outcome::REPAIRED, {"money"}},
        StoredCase{"MoneyWholeFloat", R"({"money":5.0})", Outcome::REPAIRED, {"money"}},
        StoredCase{"MoneyOver32Bits", R"({"money":4294967296})", Outcome::REPAIRED, {"money"}},
        StoredCase{"MoneyJustOver", R"({"money":2147483648})", Outcome::REPAIRED, {"money"}},
        StoredCase{"MoneyUnder32Bits", R"({"money":-2147483649})", Outcome::REPAIRED, {"money"}},
        StoredCase{"MoneyNull", R"({"money":null})", Outcome::REPAIRED, {"money"}},
        StoredCase{
            "RangeEdges",
            R"({"money":2147483647,"gem":0,"lastDateLogin":9223372036854775807,"lastLogin":-2147483648})",
            Outcome::LOADED,
            {}},
        StoredCase{"TicksOver64Bits",
                   R"({"lastDateLogin":9223372036854775808})",
                   Outcome::REPAIRED,
                   {"lastDateLogin"}},
        StoredCase{"TicksAsFloat", R"({"lastDateLogin":6.387e17})", Outcome::REPAIRED, {"lastDateLogin"}},
        StoredCase{"BoolAsNumber", R"({"sound":0,"vibrate":false})", Outcome::REPAIRED, {"sound"}},
        StoredCase{"MixedList",
                   R"({"unlockedAchievements":[1,"a"],"money":3})",
                   Outcome::REPAIRED,
                   {"unlockedAchievements"}},
        StoredCase{
            "ListAsText", R"({"unlockedDailyLogins":"dl_1"})", Outcome::REPAIRED, {"unlockedDailyLogins"}},
        StoredCase{"SkinListWithText", R"({"savedSkin":[1,0,"1"]})", Outcome::REPAIRED, {"savedSkin"}},
        StoredCase{"SkinListOver32Bits", R"({"savedSkin":[1,4294967296]})", Outcome::REPAIRED, {"savedSkin"}},
        StoredCase{"NullAndEmptyLists",
                   R"({"unlockedDailyQuests":null,"savedSkin":null,"unlockedAchievements":[],"gem":4})",
                   Outcome::LOADED,
                   {}},
        StoredCase{"SeveralBad",
                   R"({"levelPlayer":true,"money":9,"savedSkin":{},"isFinishTutorial":"yes"})",
                   Outcome::REPAIRED,
                   {"levelPlayer", "savedSkin", "isFinishTutorial"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Values a damaged file may hold that no play can reach: every one comes back within the
// range rules, named in the report, and the text is kept aside.
TEST_F(UserDataTest, ValuesOutOfRangeAreBroughtIntoRange) {
    // These values have the right type and fit their members, so they belong in clampedMembers
    // while badMembers stays empty. The outcome is REPAIRED all the same.
    const struct {
        const char* text;
        // The expected order is neither that of the text nor that of the stored form. The last
        // case shows it: the int members come first, then lastDateLogin, then the savedSkin list.
        std::vector<std::string> clamped;
        std::function<bool(const UserData&)> expect;
    } cases[] = {
        {R"({"levelPlayer":0,"powerLevel":-5,"money":-500,"gem":-1})",
         {"levelPlayer", "powerLevel", "money", "gem"},
         [](const UserData& u) {
             // Levels have a floor of 1, so 0 and -5 both become 1, while money and gem stop at 0.
             return u.levelPlayer == 1 && u.powerLevel == 1 && u.money == 0 && u.gem == 0;
         }},
        {R"({"levelPlayer":2147483647,"powerLevel":2147483647,"moneyLevel":10001,"bounceLevel":10000,"dailyBounceLevel":-2147483648})",
         {"levelPlayer", "powerLevel", "moneyLevel", "dailyBounceLevel"},
         [](const UserData& u) {
             // The two neighbours pin the ceiling: 10001 is clamped and reported, while 10000 is
             // kept and missing from the list.
             return u.levelPlayer == UserData::MAX_PLAYER_LEVEL && u.powerLevel == UserData::MAX_LEVEL &&
                    u.moneyLevel == UserData::MAX_LEVEL && u.bounceLevel == 10000 && u.dailyBounceLevel == 1;
         }},
        {R"({"hitCount":-3,"throwCount":-2147483648,"bestDistance":-1,"lastDayLogin":9,"lastDateLogin":-5,"savedSkin":[1,-1,2],"savedSkinUsed":-2,"lastLogin":-7})",
         {"bestDistance", "hitCount", "throwCount", "lastDayLogin", "savedSkinUsed", "lastDateLogin",
          "savedSkin"},
         [](const UserData& u) {
             // The savedSkin entries are clamped one by one, so [1,-1,2] becomes {1, 0, 1} with
             // its length unchanged. The day 9 comes down to 7.
             return u.hitCount == 0 && u.throwCount == 0 && u.bestDistance == 0 && u.lastDayLogin == 7 &&
                    u.lastDateLogin == 0 && u.savedSkin == std::vector<int>{1, 0, 1} &&
                    u.savedSkinUsed == 0 && u.lastLogin == -7;  // nothing reads it: kept as it is
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The cases share one store within this test, so without clearing it a BROKEN_KEY copy
        // from the case before could remain.
        prefs().DeleteAll();
        prefs().SetString(UserData::PREF_KEY, c.text);
        UserData::LoadReport report;
        const UserData u = UserData::Load(&report);
        EXPECT_EQ(report.outcome, Outcome::REPAIRED);
        EXPECT_TRUE(report.badMembers.empty());
        EXPECT_EQ(report.clampedMembers, c.clamped);
        EXPECT_TRUE(c.expect(u)) << u.ToJson();
        // InRange has to agree with the limits that Load applies, so a profile that was just
        // clamped must pass it.
        EXPECT_TRUE(u.InRange());
        EXPECT_EQ(prefs().GetString(UserData::BROKEN_KEY), c.text);
    }
}
