/*
 * Runs a local games service whose achievements and scores live in memory and are mirrored to one
 * JSON file. The file is read once, on initialization or the first call that needs it, and each
 * accepted change rewrites it whole, at once or when the outermost batch of reports ends. A write
 * that fails leaves a flag that later changes, batch ends and the destructor act on. Reports and
 * screens need a signed-in player, so Authenticate has to come first.
 */
#include "platform/GamesService.h"

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "platform/DataDir.h"

namespace platform {

namespace {
// Returned by reference so that relaunch and reset can swap the instance; callers still holding
// the old shared_ptr keep the old service alive.
std::shared_ptr<LocalGamesService>& Current() {
    static auto s = std::make_shared<LocalGamesService>();
    return s;
}
}  // namespace

std::shared_ptr<LocalGamesService> LocalGames() {
    return Current();
}
void RelaunchGamesService() {
    const auto signIn = Current()->signIn;
    const bool supported = Current()->supported;
    // The new service does not read the store until it is used, so if nobody else holds the old
    // one, its destructor writes pending changes first. The `now` clock is not carried over.
    Current() = std::make_shared<LocalGamesService>();
    Current()->signIn = signIn;
    Current()->supported = supported;
}

void ResetGamesService() {
    Current() = std::make_shared<LocalGamesService>();
}

std::filesystem::path LocalGamesService::StorePath() {
    return DataDir().empty() ? std::filesystem::path() : DataDir() / "games-service.json";
}

engine::DateTime LocalGamesService::Now() const {
    if (now) return now();
    return engine::Clock().Now();
}

void LocalGamesService::Initialize(bool) {
    initialized_ = true;
    Load();
}

void LocalGamesService::Load() {
    if (loaded_) return;
    // Set before the work, so a load that fails is not repeated and a second call cannot append
    // the same records again.
    loaded_ = true;
    const auto path = StorePath();
    if (path.empty()) return;
    const engine::DataFileRead file = engine::ReadDataFile(path, MAX_STORE_BYTES);
    if (file.status == engine::DataFileRead::Status::Missing) return;
    std::error_code ec;
    // The lists are cleared because the entries before a bad one are already in them: if the third
    // achievement has no id, two were added before the exception.
    auto setAside = [&](const std::string& why) {
        engine::Log::Warning("games service: " + why + "; set aside as .bad, starting empty");
        std::filesystem::rename(path, path.string() + ".bad", ec);
        achievements_.clear();
        achievementAt_.clear();
        scores_.clear();
    };
    if (file.status == engine::DataFileRead::Status::Refused) {
        if (file.tooLarge) return setAside(file.error);
        // Not ours to replace: what the session reports stays in memory.
        memoryOnly_ = true;
        engine::Log::Warning("games service: " + file.error + "; keeping this session's results in memory");
        return;
    }
    // With exceptions off, broken text gives a discarded value; the at() and get() calls below
    // still throw on a missing key or wrong type, hence the try.
    auto j = nlohmann::json::parse(file.bytes, nullptr, false);
    const std::string unreadable = path.string() + " is unreadable";
    if (j.is_discarded() || !j.is_object()) return setAside(unreadable);
    try {
        for (const auto& a : j.value("achievements", nlohmann::json::array())) {
            AchievementRecord r;
            r.id = a.at("id").get<std::string>();
            r.title = a.value("title", r.id);
            r.percent = std::clamp(a.at("percent").get<double>(), 0.0, 100.0);
            if (a.contains("unlocked") && a["unlocked"].is_number_integer())
                r.unlocked = engine::DateTime{a["unlocked"].get<int64_t>()};
            // The index is taken before the push, so it is the position the record is about to
            // get.
            achievementAt_[r.id] = achievements_.size();
            achievements_.push_back(r);
        }
        for (const auto& s : j.value("scores", nlohmann::json::array()))
            scores_.push_back(
                {s.at("board").get<std::string>(),
                 ScoreRecord{s.at("score").get<int64_t>(), engine::DateTime{s.at("date").get<int64_t>()}}});
    } catch (const nlohmann::json::exception&) {
        setAside(unreadable);
    }
}

bool LocalGamesService::Save() const {
    const auto path = StorePath();
    // Memory-only counts as success, so nothing is marked as unsaved and no retry follows.
    if (path.empty() || memoryOnly_) return true;
    nlohmann::ordered_json j;
    j["achievements"] = nlohmann::ordered_json::array();
    for (const auto& a : achievements_) {
        nlohmann::ordered_json o{{"id", a.id}, {"title", a.title}, {"percent", a.percent}};
        if (a.unlocked) o["unlocked"] = a.unlocked->ticks;
        j["achievements"].push_back(o);
    }
    j["scores"] = nlohmann::ordered_json::array();
    for (const auto& [board, s] : scores_)
        j["scores"].push_back({{"board", board}, {"score", s.score}, {"date", s.date.ticks}});
    std::string error;
    if (engine::ReplaceDataFile(path, j.dump(1), &error)) return true;
    engine::Log::Warning("games service: cannot save (" + error + "); trying again later");
    return false;
}

void LocalGamesService::Authenticate(std::function<void(bool)> done) {
    ++signInAttempts_;
    // Once signed in, this object stays so: a later Refuse does not sign the player out.
    authenticated_ = authenticated_ || signIn == SignIn::Accept;
    if (done) done(authenticated_);
}

void LocalGamesService::LoadAchievements(std::function<void(std::vector<AchievementRecord>)> done) {
    Load();
    if (done) done(authenticated_ ? achievements_ : std::vector<AchievementRecord>{});
}

void LocalGamesService::SaveOrDefer() {
    if (reportDepth_ > 0) {
        unsaved_ = true;
        return;
    }
    unsaved_ = !Save();
}

void LocalGamesService::EndReports() {
    // An unmatched call is ignored. With two nested pairs the first end takes the depth from 2 to
    // 1 and returns; the second reaches 0 and saves if something changed.
    if (reportDepth_ == 0 || --reportDepth_ > 0 || !unsaved_) return;
    unsaved_ = !Save();
}

LocalGamesService::~LocalGamesService() {
    // A batch left open, or a save the disk refused, keeps nothing back.
    if (unsaved_) (void)Save();
}

void LocalGamesService::ReportProgress(const std::string& id, double percent, const std::string& title,
                                       std::function<void(bool)> done) {
    // The service refuses reports of a player who is not signed in, and nonsense.
    if (!authenticated_ || id.empty() || !(percent >= 0 && percent <= 100)) {
        if (done) done(false);
        return;
    }
    Load();
    // Looked up by id: a refresh reports every achievement, and a long list must not cost its square.
    auto [at, added] = achievementAt_.try_emplace(id, achievements_.size());
    if (added) achievements_.push_back(AchievementRecord{id, title, 0, {}});
    auto it = achievements_.begin() + static_cast<std::ptrdiff_t>(at->second);
    if (!title.empty()) it->title = title;
    // Must be worked out before percent and unlocked are updated. With 40 stored, a report of 25
    // leaves 40, writes nothing and still answers true. A new title alone does not trigger a save
    // either.
    const bool changed = percent > it->percent || (percent >= 100 && !it->unlocked);
    it->percent = std::max(it->percent, percent);
    if (it->percent >= 100 && !it->unlocked) it->unlocked = Now();
    if (changed) SaveOrDefer();
    if (done) done(true);
}

void LocalGamesService::ReportScore(int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> done) {
    if (!authenticated_ || leaderboardId.empty() || score < 0) {
        if (done) done(false);
        return;
    }
    Load();
    // Every accepted score is kept, not only the best one; ranking happens when the scores are
    // read.
    scores_.push_back({leaderboardId, ScoreRecord{score, Now()}});
    SaveOrDefer();
    if (done) done(true);
}

void LocalGamesService::ShowLeaderboardUI(const std::string& leaderboardId) {
    if (!authenticated_) return;
    screen_ = Screen::Leaderboard;
    screenBoard_ = leaderboardId;
}

void LocalGamesService::ShowAchievementsUI() {
    if (!authenticated_) return;
    screen_ = Screen::Achievements;
}

std::vector<ScoreRecord> LocalGamesService::Scores(const std::string& leaderboardId, size_t limit) const {
    std::vector<ScoreRecord> out;
    for (const auto& [board, s] : scores_)
        if (board == leaderboardId) out.push_back(s);
    // Scores equal in both value and date keep the order they were reported in.
    std::stable_sort(out.begin(), out.end(), [](const ScoreRecord& a, const ScoreRecord& b) {
        return a.score != b.score ? a.score > b.score : a.date < b.date;
    });
    if (out.size() > limit) out.resize(limit);
    return out;
}

std::optional<int64_t> LocalGamesService::Best(const std::string& leaderboardId) const {
    // The limit is applied after sorting, so one entry is the top score; a board without scores
    // gives nullopt.
    auto s = Scores(leaderboardId, 1);
    if (s.empty()) return std::nullopt;
    return s.front().score;
}

}  // namespace platform
