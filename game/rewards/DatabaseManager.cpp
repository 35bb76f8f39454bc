/*
 * Loads the reward collections in a coroutine, one file at a time, so that start-up is not held
 * up. Init starts _Init, which reads the index, turns it into name and file pairs with ParseIndex,
 * and hands each text to LoadCollection or each failed read to MissingCollection. After each file
 * it raises initProgress, whose handlers are kept behind a mutex. The loaded flag is set at the
 * end on success and on failure alike.
 */
#include "game/rewards/DatabaseManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/core/Vessa.h"

namespace lt {

using engine::Routine;

namespace {

// Keeps empty pieces, so the result has one piece more than there are separators: "a||b" gives
// "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) return out;
        start = p + 1;
    }
}

void Warn(const std::string& what) {
    engine::Log::Warning("reward database: " + what);
}

// One warning per collection naming the records whose reward cannot be paid.
template <class Record>
void CheckRewards(const std::string& name, const std::vector<Record>& records) {
    std::string bad;
    int count = 0;
    for (const Record& r : records)
        if (!ParseReward(r.reward)) {
            // Counts every bad record but names only the first five: with seven, the warning says
            // 7, lists five ids and ends in ", ...".
            if (count++ < 5) bad += (bad.empty() ? "" : ", ") + r.id;
        }
    if (count > 0)
        Warn(name + ": " + std::to_string(count) + " record(s) with a reward that is not KIND;QUANTITY (" +
             bad + (count > 5 ? ", ..." : "") + "); they pay nothing");
}

// Waits until a request from the loader is complete.
bool Done(const std::shared_ptr<engine::ResourceRequest>& r) {
    // A null request counts as done; otherwise the wait in _Init would never end.
    return !r || r->isDone();
}

}  // namespace

uint64_t ProgressEvent::Add(Handler h) {
    std::lock_guard lock(mutex_);
    // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer
    // handler.
    handlers_.emplace_back(++next_, std::move(h));
    return next_;
}

void ProgressEvent::Remove(uint64_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const auto& p) { return p.first == id; });
}

// Handlers run on a copy, outside the lock, so one may call Add or Remove without deadlocking. A
// handler removed while a report is under way may therefore still get that report.
void ProgressEvent::Raise(float percent) {
    std::vector<std::pair<uint64_t, Handler>> copy;
    {
        std::lock_guard lock(mutex_);
        copy = handlers_;
    }
    for (auto& [id, h] : copy)
        if (h) h(percent);
}

void DatabaseManager::Init() {
    StartCoroutine(_Init());
}

std::vector<std::pair<std::string, std::string>> DatabaseManager::ParseIndex(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& line : Split(text, '\n')) {
        const auto pieces = Split(line, '|');
        // Skips blank lines and lines without exactly one '|'.
        if (pieces.size() != 2) continue;
        std::string key = Trim(pieces[1]);
        std::string value = Trim(pieces[0]);
        // The lines "a.json|X", "b.json|Y", "c.json|X" give X with c.json, then Y with b.json.
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == key; });
        if (it != out.end())
            it->second = std::move(value);
        else
            out.emplace_back(std::move(key), std::move(value));
    }
    return out;
}

void DatabaseManager::MissingCollection(const std::string& name, const std::string& file) {
    // Only the three collections the game uses are worth a warning; other names in the index are
    // passed over silently.
    if (name == "B_Achievements" || name == "B_DailyQuests" || name == "B_DailyLogins")
        Warn(DBPath + file + " cannot be read; " + name + " stays empty");
}

void DatabaseManager::LoadCollection(const std::string& name, const std::string& text,
                                     const std::string& file) {
    std::string error;
    // Captures error by reference, so it reports what the parser wrote after this line.
    auto broken = [&] { Warn(DBPath + file + " (" + name + "): " + error + "; the collection stays empty"); };
    if (name == "B_Achievements") {
        auto parsed = ParseAchievements(text, &error);
        if (!parsed) return broken();
        achievements = std::move(*parsed);
        for (const auto& r : *achievements.c)
            Vessa::Log("Achievemts ID: " + r.id + " - " + r.name);
        // Records with an unreadable reward stay in the collection; this only reports them.
        CheckRewards(name, *achievements.c);
    } else if (name == "B_DailyQuests") {
        auto parsed = ParseDailyQuests(text, &error);
        if (!parsed) return broken();
        dailyQuests = std::move(*parsed);
        for (const auto& r : *dailyQuests.c)
            Vessa::Log("Daily Quest ID: " + r.id + " - " + r.name);
        CheckRewards(name, *dailyQuests.c);
    } else if (name == "B_DailyLogins") {
        auto parsed = ParseDailyLogins(text, &error);
        if (!parsed) return broken();
        dailyLogins = std::move(*parsed);
        for (const auto& r : *dailyLogins.c)
            Vessa::Log("Daily Login ID: " + r.id + " - " + r.name);
        CheckRewards(name, *dailyLogins.c);
    }
}

Routine DatabaseManager::_Init() {
    dbs.clear();
    DBPath = "DB/";
    pending_ = engine::Resources::ReadText(DBPath + INDEX_FILE);
    co_await engine::WaitUntil([this] { return Done(pending_); });
    auto indexText = pending_ ? pending_->assetAs<engine::TextAsset>() : nullptr;
    if (!indexText) {
        Warn(DBPath + INDEX_FILE + " cannot be read; there are no achievements, quests or login days");
        // Set here too, so code waiting for loaded is not left hanging when there is no index.
        loaded = true;
        co_return;
    }
    dbs = ParseIndex(indexText->text());
    const size_t total = dbs.size();
    size_t counter = 0;
    // The loop runs over a copy, as dbs is public and could change while the coroutine is
    // suspended.
    const auto keys = dbs;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].second.empty()) continue;
        pending_ = engine::Resources::ReadText(DBPath + keys[i].second);
        co_await engine::WaitUntil([this] { return Done(pending_); });
        auto asset = pending_ ? pending_->assetAs<engine::TextAsset>() : nullptr;
        if (asset)
            LoadCollection(keys[i].first, asset->text(), keys[i].second);
        else
            MissingCollection(keys[i].first, keys[i].second);
        // Files that could not be read count as well. With three named files the reports are about
        // 33.3, 66.7 and 100.
        ++counter;
        initProgress.Raise(static_cast<float>(counter) / static_cast<float>(total) * 100.0f);
        // Gives control back after each collection, so parsing is spread out instead of falling in
        // one step.
        co_await engine::WaitForFixedUpdate();
    }
    pending_.reset();
    loaded = true;
}

}  // namespace lt
