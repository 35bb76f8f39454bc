/*
 * Writes log lines, holding information and warnings back unless the debug flag is set and letting
 * errors through. The latest information lines also go into a mutex-guarded queue that can be read
 * back or cleared.
 */
#include "game/core/Vessa.h"

#include <deque>
#include <mutex>

#include "engine/core/Log.h"

namespace lt {

namespace {
std::mutex infoMutex;
std::deque<std::string>& Infos() {
    static std::deque<std::string> lines;
    return lines;
}
}  // namespace

bool Vessa::isDebugBuild = false;

void Vessa::Log(const std::string& message) {
    if (!isDebugBuild) return;
    engine::Log::Info(message);
    std::lock_guard lock(infoMutex);
    Infos().push_back(message);
    // Trimming follows the push, so a 51st line drops the oldest and 50 remain.
    if (Infos().size() > 50) Infos().pop_front();
}
std::vector<std::string> Vessa::RecentInfo() {
    std::lock_guard lock(infoMutex);
    return {Infos().begin(), Infos().end()};
}
void Vessa::ClearRecentInfo() {
    std::lock_guard lock(infoMutex);
    Infos().clear();
}
void Vessa::LogWarning(const std::string& message) {
    if (isDebugBuild) engine::Log::Warning(message);
}
void Vessa::LogError(const std::string& message) {
    engine::Log::Error(message);
}

}  // namespace lt
