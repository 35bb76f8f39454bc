// The skin catalogue as shipped and as read: every skin it names can be drawn, worn and
// bounced, and a damaged catalogue text reads to safe values.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/render/SpriteLibrary.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/content/SkinBall.h"
#include "game/content/prefabs/WorldPrefabs.h"
#include "game/ui/SkinSprites.h"
#include "tests/support/TestWorld.h"

namespace {

// Reads the whole file into one string. A file that can't be opened gives an empty text here, not
// an exception, so the trouble shows only once the text is parsed.
std::string ShippedText() {
    std::ifstream in(std::string(LT_SOURCE_DIR) + "/assets/skins.json");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SkinCatalogue, TheShippedSkinsAreWholeAndThreeOfThemAreForChristmas) {
    testsupport::TestWorld t;
    lt::RegisterWorldPrefabs(t.world.resources());
    // The Has() checks in the loop see only what has been registered, so prefabs and sprites both
    // go in before the catalogue is examined.
    lt::sprite::RegisterSkinSprites();
    std::string error;
    const auto skins = lt::ParseSkinCatalogue(ShippedText(), &error);
    // An ASSERT, because skins[0] is read next; the parser's message is printed if it fails.
    ASSERT_GE(skins.size(), 12u) << error;
    EXPECT_EQ(skins[0].Price(), 0) << "skin 0 is everyone's";
    std::set<std::string> names;
    int christmas = 0;
    for (const auto& s : skins) {
        SCOPED_TRACE(s.Name());
        // insert() reports false in second when the name is already in the set, so a duplicate
        // fails at its second owner.
        EXPECT_TRUE(names.insert(s.Name()).second) << "names differ";
        EXPECT_TRUE(t.world.resources().Has(s.Ball()));
        EXPECT_TRUE(t.world.resources().Has(s.PlayerBall()));
        EXPECT_TRUE(t.world.resources().Has("Prefabs/VFX/" + s.BounceParticleName()));
        EXPECT_TRUE(engine::SpriteLibrary::Shared().Has(s.Icon()));
        EXPECT_TRUE(engine::SpriteLibrary::Shared().Has(s.GrayscaleIcon()));
        EXPECT_NE(s.Icon(), s.GrayscaleIcon());
        christmas += s.IsChristmas() ? 1 : 0;
    }
    EXPECT_EQ(christmas, 3);
}

TEST(SkinCatalogue, ADamagedTextReadsToSafeValuesOrToNothing) {
    struct Case {
        const char* text;
        size_t skins;
        int price, unlockAt;  // of the first skin read
        const char* name;
    };
    // Price -5 is raised to 0 and unlockAt 0 to 1. Values of the wrong type, such as price "12" or
    // unlockAt 3.5, give the defaults 0 and 1, and the name 7 gives an empty one. 99999999999 is
    // cut to 2147483647, the largest 32-bit int. Entries that aren't objects are passed over, so
    // after 5 and null the first skin is B.
    const Case cases[] = {
        {R"({"skins":[{"name":"A","price":-5,"unlockAt":0}]})", 1, 0, 1, "A"},
        {R"({"skins":[{"name":7,"price":"12","unlockAt":3.5,"isChristmas":"yes"}]})", 1, 0, 1, ""},
        {R"({"skins":[{"price":99999999999}]})", 1, 2147483647, 1, ""},
        {R"({"skins":[5,null,{"name":"B","price":3}]})", 1, 3, 1, "B"},
        {R"({"skins":[]})", 0, 0, 0, ""},
        {R"({"skins":{"name":"A"}})", 0, 0, 0, ""},
        {"[1,2,3]", 0, 0, 0, ""},
        {"not json at all", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto skins = lt::ParseSkinCatalogue(c.text, &error);
        ASSERT_EQ(skins.size(), c.skins);
        // The error text is set exactly when no skin was read, so a well-formed but empty list
        // counts as an error too.
        EXPECT_EQ(error.empty(), c.skins > 0);
        if (skins.empty()) continue;
        EXPECT_EQ(skins[0].Price(), c.price);
        EXPECT_EQ(skins[0].UnlockAt(), c.unlockAt);
        EXPECT_EQ(skins[0].Name(), c.name);
        EXPECT_FALSE(skins[0].IsChristmas());
        EXPECT_EQ(skins[0].BounceParticleName(), "bounce");
    }
}

TEST(SkinCatalogue, WithoutItsCatalogueTheGameOffersTheClassicBall) {
    testsupport::TestWorld t;
    // Points at a folder that isn't expected to exist, and does so before the build, which is when
    // the catalogue file is looked for.
    t.world.resources().SetAssetsRoot(std::filesystem::temp_directory_path() / "lt-no-such-assets");
    const auto skins = lt::BuildSkinCatalogue(t.world);
    ASSERT_EQ(skins.size(), 1u);
    EXPECT_EQ(skins[0]->skinProperty.Price(), 0);
    EXPECT_EQ(skins[0]->skinProperty.Ball(), lt::FallbackSkin().Ball());
}

}  // namespace
