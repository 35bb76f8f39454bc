// analytics.jsonl does not grow without bound: at its size limit it becomes analytics.jsonl.1
// (one previous file kept) and a new file starts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/AnalyticsLog.h"
#include "platform/DataDir.h"
#include "tests/engine/prefs/TempDir.h"

namespace {

using platform::AnalyticsLog;

size_t Lines(const std::filesystem::path& p) {
    std::ifstream in(p);
    size_t n = 0;
    for (std::string line; std::getline(in, line);)
        ++n;
    return n;
}

TEST(AnalyticsRotation, TheLogRotatesAtItsSizeAndKeepsOnePreviousFile) {
    lttest::TempDir dir;
    platform::SetStateDir(dir.path());
    const auto file = dir / AnalyticsLog::kFileName;
    const auto previous = dir / AnalyticsLog::kPreviousFileName;
    const std::string padding(400, 'x');
    size_t written = 0;
    // Enough events for the file to rotate twice.
    while (written < 3 * AnalyticsLog::kRotateBytes) {
        AnalyticsLog::Record("progression", "design", "Upgrade Power", {{"pad", padding}});
        written += padding.size() + 100;
        std::error_code ec;  // right after a rotation there is no file yet
        const auto size = std::filesystem::exists(file) ? std::filesystem::file_size(file, ec) : 0;
        ASSERT_LT(size, AnalyticsLog::kRotateBytes);
    }
    platform::SetStateDir({});
    ASSERT_TRUE(std::filesystem::exists(previous));
    EXPECT_GE(std::filesystem::file_size(previous), AnalyticsLog::kRotateBytes);
    EXPECT_LT(std::filesystem::file_size(previous), AnalyticsLog::kRotateBytes + 1024);
    EXPECT_GT(Lines(file) + Lines(previous), 2000u);
    // No older generations pile up.
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 2u);
    AnalyticsLog::ClearRecent();
}

}  // namespace
