/*
 * Keeps two folder paths behind one mutex; the getters return copies, so a caller's path stays
 * whole even while another thread sets a new one.
 */
#include "platform/DataDir.h"

#include <mutex>

namespace platform {

namespace {
std::mutex gMutex;
std::filesystem::path gDir;
std::filesystem::path gStateDir;
}  // namespace

void SetDataDir(const std::filesystem::path& dir) {
    std::lock_guard lock(gMutex);
    gDir = dir;
}

std::filesystem::path DataDir() {
    std::lock_guard lock(gMutex);
    return gDir;
}

void SetStateDir(const std::filesystem::path& dir) {
    std::lock_guard lock(gMutex);
    gStateDir = dir;
}

std::filesystem::path StateDir() {
    std::lock_guard lock(gMutex);
    return gStateDir;
}

}  // namespace platform
