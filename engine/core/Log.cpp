/*
 * Sends messages to a stderr logger and keeps the latest warnings and errors in memory, where
 * Recent reads them. Info lines are not kept.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <mutex>

namespace engine {

namespace {
// Guards gRecent, which any logging thread may change.
std::mutex gMutex;
std::deque<std::string> gRecent;
constexpr size_t kRecentMax = 200;

std::shared_ptr<spdlog::logger> Logger() {
    // The static is set up once, even with several threads, and spdlog refuses a second logger of
    // the same name.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("longtoss");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return logger;
}

void Remember(const char* level, const std::string& msg) {
    std::lock_guard lock(gMutex);
    gRecent.push_back(std::string(level) + ": " + msg);
    // The 201st line pushes out the oldest.
    if (gRecent.size() > kRecentMax) gRecent.pop_front();
}
}  // namespace

void Log::Info(const std::string& msg) {
    Logger()->info(msg);
}
void Log::Warning(const std::string& msg) {
    Remember("warning", msg);
    Logger()->warn(msg);
}
void Log::Error(const std::string& msg) {
    Remember("error", msg);
    Logger()->error(msg);
}
std::vector<std::string> Log::Recent() {
    std::lock_guard lock(gMutex);
    // Copied under the lock, so the caller's list does not change later.
    return {gRecent.begin(), gRecent.end()};
}
void Log::ClearRecent() {
    std::lock_guard lock(gMutex);
    gRecent.clear();
}
void Log::SetQuiet(bool quiet) {
    Logger()->set_level(quiet ? spdlog::level::warn : spdlog::level::info);
}

}  // namespace engine
