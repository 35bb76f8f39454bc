// The wiring guards: a failed check says where and why once per call site and skips the step;
// the checked dereferences stop with a message instead of undefined behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/UI.h"
#include "tests/support/TestWorld.h"

namespace {

int Half(const int* value) {
    LT_FAIL_NULL_V_MSG(value, -1, "no value to halve");
    return *value / 2;
}
void Store(int* into, int value, std::vector<int>& done) {
    LT_FAIL_NULL_MSG(into, "nowhere to store " + std::to_string(value));
    *into = value;
    done.push_back(value);
}
bool Positive(int value) {
    LT_FAIL_COND_V_MSG(value < 0, false, "a count below zero");
    return true;
}
void Count(int value, int& total) {
    LT_FAIL_COND_MSG(value > 100, "more than a hundred at once");
    total += value;
}

std::vector<std::string> ErrorsWith(const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : engine::Log::Recent())
        if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
}

// Each guard returns what it must, logs the function, the file, the expression and the message
// the first time its call site fails, and counts every failure.
TEST(Guard, AFailedCheckReturnsAndLogsOncePerCallSite) {
    engine::Log::SetQuiet(true);
    engine::Log::ClearRecent();
    const uint64_t before = engine::guard::FailureCount();
    const int four = 4;
    int slot = 0, total = 0;
    std::vector<int> done;
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(Half(nullptr), -1);
        EXPECT_EQ(Half(&four), 2);
        Store(nullptr, 7, done);
        Store(&slot, 8, done);
        EXPECT_FALSE(Positive(-1));
        EXPECT_TRUE(Positive(1));
        Count(500, total);
        Count(5, total);
    }
    EXPECT_EQ(slot, 8);
    EXPECT_EQ(done, (std::vector<int>{8, 8, 8}));
    EXPECT_EQ(total, 15);
    EXPECT_EQ(engine::guard::FailureCount() - before, 12u);

    struct Case {
        const char* function;
        const char* what;
        const char* message;
    };
    for (Case c : {Case{"Half", "\"value\" is null", "no value to halve"},
                   Case{"Store", "\"into\" is null", "nowhere to store 7"},
                   Case{"Positive", "condition \"value < 0\" is true", "a count below zero"},
                   Case{"Count", "condition \"value > 100\" is true", "more than a hundred at once"}}) {
        SCOPED_TRACE(c.function);
        const auto lines = ErrorsWith(c.message);
        ASSERT_EQ(lines.size(), 1u);  // once, not every round
        EXPECT_EQ(lines[0].rfind("error: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(std::string(c.function) + " (tests/engine/core/test_guard.cpp:"),
                  std::string::npos)
            << lines[0];
        EXPECT_NE(lines[0].find(std::string(c.what) + ": " + c.message), std::string::npos) << lines[0];
    }
}

// An engine call wired wrong: a widget built with no parent and no world to put it in.
TEST(Guard, AWidgetWithNowhereToGoIsRefusedAloud) {
    ASSERT_EQ(engine::World::CurrentOrNull(), nullptr);
    engine::Log::ClearRecent();
    EXPECT_EQ(engine::UI::CreateText(nullptr, "Orphan", "hi", engine::UI::Centered({0, 0}, {10, 10}), 12),
              nullptr);
    const auto lines = ErrorsWith("UI widget 'Orphan' built with no parent and no current world");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"world\" is null"), std::string::npos) << lines[0];
}

using GuardDeathTest = testsupport::WorldTest;

// Dereferencing a handle whose target is gone, or one never set, names the handle's type.
TEST_F(GuardDeathTest, AnEmptyRefDereferencedStopsWithItsType) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::GameObject* go = Object("Gone");
    engine::Ref<engine::GameObject> ref = go;
    EXPECT_EQ(ref->name(), "Gone");
    world.Destroy(go);
    Frames(1);
    ASSERT_FALSE(ref);
    EXPECT_DEATH((void)ref->name(), "an empty Ref<engine::GameObject> was dereferenced");
    engine::Ref<engine::GameObject> never;
    EXPECT_DEATH((void)(*never).name(), "an empty Ref<engine::GameObject> was dereferenced");
}

// A debug build stops at a broken promise with the message; a release build does not even
// evaluate the condition.
TEST(AssertDeathTest, AnAssertionStopsADebugBuildAndCostsAReleaseBuildNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int evaluated = 0;
    auto holds = [&evaluated](bool result) {
        ++evaluated;
        return result;
    };
    LT_ASSERT(holds(true), "never shown");
#ifdef NDEBUG
    LT_ASSERT(holds(false), "compiled away");
    EXPECT_EQ(evaluated, 0);
#else
    EXPECT_EQ(evaluated, 1);
    EXPECT_DEATH(LT_ASSERT(holds(false), "the rows are out of order"),
                 "assertion \"holds.false.\" failed: the rows are out of order");
#endif
}

TEST(NoWorldDeathTest, TheStaticFrontsWithNoWorldStopWithTheReason) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_EQ(engine::World::CurrentOrNull(), nullptr);
    EXPECT_DEATH((void)engine::World::Current(), "no world is current");
}

}  // namespace
