#pragma once
// Loads the reward database once at start-up: the index "DB/dbs.txt" (lines "file|collection")
// and one JSON file per collection. Bad data never stops the game: a missing or broken file
// leaves its collection empty with one warning.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/resources/ResourceRequest.h"
#include "game/core/SingletonComponent.h"
#include "game/rewards/RewardRecords.h"

namespace lt {

// Subscribers of a float report; adding and removing are safe from any thread.
class ProgressEvent {
  public:
    using Handler = std::function<void(float)>;
    uint64_t Add(Handler h);
    void Remove(uint64_t id);
    void Raise(float percent);

  private:
    std::mutex mutex_;
    uint64_t next_ = 0;
    std::vector<std::pair<uint64_t, Handler>> handlers_;
};

class DatabaseManager : public SingletonComponent<DatabaseManager> {
  public:
    // Collection name → file name, in the order of first appearance (the load order).
    std::vector<std::pair<std::string, std::string>> dbs;
    // The database's folder in the packaged data (the assets folder).
    std::string DBPath;
    B_Achievements achievements;
    B_DailyQuests dailyQuests;
    B_DailyLogins dailyLogins;
    ProgressEvent initProgress;
    bool loaded = false;  // _Init has run to its end

    static constexpr const char* INDEX_FILE = "dbs.txt";

    // Starts the time-sliced load and returns at once.
    void Init();
    engine::Routine _Init();

    // The index text as entries: later duplicates replace the file name and keep the first place.
    static std::vector<std::pair<std::string, std::string>> ParseIndex(const std::string& text);
    // Replaces the named collection with the one parsed from text; a known collection that does
    // not parse is left empty with a warning. Unknown names are read and dropped.
    void LoadCollection(const std::string& name, const std::string& text, const std::string& file);
    // The file of a known collection could not be read.
    void MissingCollection(const std::string& name, const std::string& file);

  private:
    // The read the load waits for (kept here, not in the routine, so it outlives each wait).
    std::shared_ptr<engine::ResourceRequest> pending_;
};

}  // namespace lt
