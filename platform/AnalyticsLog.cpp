/*
 * Stamps each reported event and sends it two ways: into a bounded in-memory ring and, when a
 * state folder is set, as one JSON line appended to a file there. The event and its line are built
 * before the mutex is taken; the lock then covers ring, append and rotation together, so threads
 * cannot interleave and the file keeps the ring's order. Readers copy the ring under the same lock
 * and format from that copy.
 */
#include "platform/AnalyticsLog.h"

#include <mutex>

#include "engine/core/Clock.h"
#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/DataDir.h"

namespace platform {

namespace {
std::mutex gMutex;
std::deque<AnalyticsEvent> gRing;
std::filesystem::path gFailedFile;  // the file we already complained about
std::string NowIso() {
    // The world's clock is read on the world's thread only; a worker-thread event takes the system time.
    if (engine::World* w = engine::World::CurrentOrNull(); w && w->OnWorldThread())
        return w->clock().Now().ToIso();
    return engine::Clock().Now().ToIso();
}
}  // namespace

nlohmann::ordered_json AnalyticsEvent::ToJson() const {
    nlohmann::ordered_json j;
    j["time"] = time;
    j["service"] = service;
    j["kind"] = kind;
    j["name"] = name;
    // Parameters that are not an object, null included, are written as {}, so every line has the
    // same shape.
    j["parameters"] = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
    return j;
}

void AnalyticsLog::Record(const std::string& service, const std::string& kind, const std::string& name,
                          nlohmann::ordered_json parameters) {
    AnalyticsEvent e{NowIso(), service, kind, name, std::move(parameters)};
    if (!e.parameters.is_object()) e.parameters = nlohmann::ordered_json::object();
    // Invalid UTF-8 in a name must not throw out of a sender: replace it.
    const std::string line =
        e.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    const std::filesystem::path dir = StateDir();
    std::lock_guard lock(gMutex);
    gRing.push_back(std::move(e));
    while (gRing.size() > kRingSize)
        gRing.pop_front();
    if (dir.empty()) return;
    const std::filesystem::path file = dir / kFileName;
    std::string error;
    const auto size = engine::AppendDataFile(file, line + '\n', &error);
    if (!size) {
        // The path is remembered, so repeated failures on one file warn once, while a failure on
        // another path warns again.
        if (gFailedFile != file) engine::Log::Warning("analytics: cannot append (" + error + ")");
        gFailedFile = file;
        return;
    }
    std::error_code ec;
    // Rotation follows the append, so the line that reaches the limit stays in the old file. A
    // failed rename is ignored.
    if (*size >= kRotateBytes) std::filesystem::rename(file, dir / kPreviousFileName, ec);
}

std::vector<AnalyticsEvent> AnalyticsLog::Recent() {
    std::lock_guard lock(gMutex);
    return {gRing.begin(), gRing.end()};
}

std::string AnalyticsLog::Dump() {
    std::string out;
    for (const auto& e : Recent())
        out += e.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    return out;
}

void AnalyticsLog::ClearRecent() {
    std::lock_guard lock(gMutex);
    gRing.clear();
}

}  // namespace platform
