/*
 * Holds one process-wide folder path behind a mutex; readers get a copy, so a later set cannot
 * disturb them.
 */
#include "platform/DataDir.h"

#include <mutex>

namespace platform {

namespace {
std::mutex gMutex;
std::filesystem::path gDir;
}  // namespace

void SetDataDir(const std::filesystem::path& dir) {
    std::lock_guard lock(gMutex);
    gDir = dir;
}

std::filesystem::path DataDir() {
    std::lock_guard lock(gMutex);
    return gDir;
}

}  // namespace platform
