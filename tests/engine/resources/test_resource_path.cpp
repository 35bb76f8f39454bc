/*
 * Checks that ResourcePath::Normalize yields a display path that keeps its case and a lower-case
 * key, and that it refuses paths leading out of the assets folder, with an error state and an
 * empty key.
 */
#include <gtest/gtest.h>

#include "engine/resources/ResourcePath.h"

namespace {

using engine::ResourcePath;

TEST(ResourcePath, NormalisesSeparatorsAndFoldsCase) {
    const struct {
        const char* raw;
        const char* display;
        const char* key;
    } cases[] = {
        {"Prefabs/UI/Result", "Prefabs/UI/Result", "prefabs/ui/result"},
        {"Prefabs\\Vfx\\bounce", "Prefabs/Vfx/bounce", "prefabs/vfx/bounce"},
        {"Prefabs//VFX/./bounce/", "Prefabs/VFX/bounce", "prefabs/vfx/bounce"},
        {"./raw_data/in_game_events", "raw_data/in_game_events", "raw_data/in_game_events"},
        {"Sounds/SFX/", "Sounds/SFX", "sounds/sfx"},
        {"..hidden/x..y", "..hidden/x..y", "..hidden/x..y"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        const auto p = ResourcePath::Normalize(c.raw);
        EXPECT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(p.display, c.display);
        EXPECT_EQ(p.key, c.key);
    }
}

TEST(ResourcePath, RefusesPathsThatLeaveTheAssetsFolder) {
    // "a/.." never climbs above its start and is still refused, so a ".." segment fails wherever
    // it stands. "..hidden" is accepted above because its dots are part of a longer name.
    for (const char* raw : {"../secret", "DB/../../secret", "a/..", "..\\secret", "/etc/passwd",
                            "\\server\\x", "C:/x", "c:\\x"}) {
        SCOPED_TRACE(raw);
        const auto p = ResourcePath::Normalize(raw);
        EXPECT_FALSE(p.ok());
        EXPECT_TRUE(p.key.empty());
    }
}

}  // namespace
