#pragma once
// The shared sink of the analytics stand-ins: every event becomes one JSON object per line in
// "analytics.jsonl" under the data folder (when one is set) and joins a ring of the last 50
// events that the driver dumps. Thread-safe: the app-event service may log from its worker.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

struct AnalyticsEvent {
    std::string time;     // local ISO time of the world's clock ("2026-12-22T10:00:00")
    std::string service;  // "progression", "app", "social", "attribution"
    std::string kind;     // "progression", "design", "event", "app_event", "activation", "start"
    std::string name;
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();

    nlohmann::ordered_json ToJson() const;
};

class AnalyticsLog {
  public:
    static constexpr size_t kRingSize = 50;
    static constexpr const char* kFileName = "analytics.jsonl";
    // Once the file reaches this size it becomes "analytics.jsonl.1" (replacing the one
    // before) and a new file starts, so the log never takes more than twice this.
    static constexpr uintmax_t kRotateBytes = 1u << 20;
    static constexpr const char* kPreviousFileName = "analytics.jsonl.1";

    // Stamps the time and appends the event; a file that cannot be written is reported once
    // through the engine log and the event stays in memory. The file rotates at kRotateBytes.
    static void Record(const std::string& service, const std::string& kind, const std::string& name,
                       nlohmann::ordered_json parameters = nlohmann::ordered_json::object());
    // Oldest first.
    static std::vector<AnalyticsEvent> Recent();
    // The ring as JSON lines, for the driver's "dump analytics".
    static std::string Dump();
    static void ClearRecent();
};

}  // namespace platform
