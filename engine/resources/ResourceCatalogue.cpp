/*
 * Maps case-insensitive paths to registered prefabs and indexed files, and loads them at once or
 * through a worker thread. Each lookup goes through ResourcePath::Normalize, then tries prefabs
 * before files; ReadText skips the prefabs. Parsed files land in a cache that every re-index
 * empties. An asynchronous load gets an id in pending_ and either an immediate entry in ready_ or
 * a job in queue_; the worker moves finished jobs to done_, and Poll merges both lists and
 * completes the requests in id order. Only the queue, done list, running id and stop flag are
 * shared with the worker, under mutex_.
 */
#include "engine/resources/ResourceCatalogue.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/ResourcePath.h"

namespace engine {

namespace fs = std::filesystem;

// One unit of worker work. The worker touches nothing else; the main thread reads it back
// only after the worker has handed it over under the mutex.
struct ResourceCatalogue::Job {
    uint64_t id = 0;
    // The index generation when the job was queued. Prefab jobs leave it at 0, as Poll puts only
    // files in the cache.
    uint64_t generation = 0;
    Resource::Kind as = Resource::Kind::TextAsset;
    fs::path file;
    std::string path;
    std::string fileKey;
    std::shared_ptr<Prefab> prefab;
    // Results
    std::shared_ptr<Resource> result;
    // Empty means success; Poll checks this before it looks at the prefab or the result.
    std::string error;
};

namespace {

// 128 * 1,048,576 = 134,217,728 bytes. A file of exactly this size is still accepted.
constexpr uintmax_t kMaxFileBytes = 128u << 20;
constexpr int kMaxDepth = 64;

std::optional<Resource::Kind> KindOfExtension(const std::string& lowerExt) {
    static const std::set<std::string> text{".txt",  ".json", ".csv",  ".tsv", ".xml", ".bytes",
                                            ".html", ".htm",  ".yaml", ".yml", ".md",  ".fnt"};
    if (text.count(lowerExt)) return Resource::Kind::TextAsset;
    if (lowerExt == ".wav") return Resource::Kind::AudioClip;
    return std::nullopt;
}

// The kind is part of the key because ReadText can load any file as text: "sfx/hit.wav|audio clip"
// and "sfx/hit.wav|text asset" are two separate objects.
std::string CacheKey(const std::string& fileKey, Resource::Kind kind) {
    return fileKey + '|' + ToString(kind);
}

// Fills out with the whole file, or returns false with a reason in error. The size is checked
// before the buffer is allocated, so an oversized file costs no memory. An empty file succeeds
// with an empty string.
bool ReadFile(const fs::path& file, std::string& out, std::string& error) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        error = "cannot read the file: " + ec.message();
        return false;
    }
    if (size > kMaxFileBytes) {
        error = "file too large (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    out.resize(static_cast<size_t>(size));
    in.read(out.data(), static_cast<std::streamsize>(size));
    // Catches a file that shrank between the size query and the read; without it the tail of the
    // buffer would be zero bytes passed off as content.
    if (in.gcount() != static_cast<std::streamsize>(size)) {
        error = "short read";
        return false;
    }
    return true;
}

// Reads and parses one file; runs on either thread and touches only its arguments.
std::shared_ptr<Resource> ParseFile(Resource::Kind as, const fs::path& file, const std::string& path,
                                    std::string& error) {
    std::string bytes;
    if (!ReadFile(file, bytes, error)) return nullptr;
    if (as == Resource::Kind::AudioClip) {
        std::string why;
        auto clip = AudioClip::FromWav(
            path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), why);
        if (!clip) error = "malformed WAV file: " + why;
        return clip;
    }
    // Editors like to leave a UTF-8 byte order mark; the JSON readers do not want it.
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    // An empty file, or one holding only the mark, still gives an asset with empty text; null is
    // kept for failure.
    return std::make_shared<TextAsset>(path, std::move(bytes));
}

void Refused(const std::string& path, const ResourcePath& p) {
    Log::Warning("Resources: refused path '" + path + "': " + p.error);
}

}  // namespace

// The outcome travels in the job alone. For a prefab the return value can be ignored, because
// EnsurePrepared fills job.error exactly when it fails, and it does its own locking against a
// main-thread load of the same prefab.
void ResourceCatalogue::RunJob(Job& job) {
    if (job.prefab) {
        job.prefab->EnsurePrepared(job.error);
        return;
    }
    // An exception leaving a thread's function ends the process, so standard ones, such as a
    // failed allocation for a large file, become the job's error text.
    try {
        job.result = ParseFile(job.as, job.file, job.path, job.error);
    } catch (const std::exception& e) {
        job.result = nullptr;
        job.error = e.what();
    }
}

ResourceCatalogue::ResourceCatalogue(World& world) : world_(world) {}

ResourceCatalogue::~ResourceCatalogue() {
    {
        // The flag changes under the mutex so that the worker cannot test its wait condition, miss
        // the change and then sleep through the notification. Join then waits for the job in hand,
        // which may still be using its prefab or file.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    idle_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// ---- index ----

bool ResourceCatalogue::SetAssetsRoot(const fs::path& root) {
    std::error_code ec;
    // An empty root is a valid way to switch files off: Index clears the old entries and stops.
    // Registered prefabs are untouched.
    if (root.empty()) {
        root_.clear();
        Index();
        return true;
    }
    if (!fs::is_directory(root, ec)) {
        Log::Warning("Resources: assets folder '" + root.string() + "' is not a directory");
        root_.clear();
        Index();
        return false;
    }
    root_ = fs::weakly_canonical(root, ec);
    if (ec) root_ = fs::absolute(root);
    Index();
    return true;
}

void ResourceCatalogue::Refresh() {
    Index();
}

// Rebuilds both file maps from the disk. FileEntry pointers and references taken before this call
// are dead afterwards, which is why a job copies the fields it needs. Assets already handed out
// live on through their shared pointers.
void ResourceCatalogue::Index() {
    files_.clear();
    byFile_.clear();
    cache_.clear();
    // Raised even when there is no root, so that a job queued against the old index cannot put its
    // result into the new cache.
    ++generation_;
    if (root_.empty()) return;

    std::set<fs::path> visited;
    // Directory symlinks are followed (a build may link parts of the source assets in), each
    // real directory once, so a link cycle cannot loop.
    auto walk = [&](auto& self, const fs::path& dir, const std::string& rel, int depth) -> void {
        std::error_code ec;
        const fs::path real = fs::canonical(dir, ec);
        // The set holds canonical paths, so a folder reachable under two names is indexed only
        // under the one reached first. The root has depth 0, and folders deeper than 64 are
        // skipped.
        if (ec || !visited.insert(real).second || depth > kMaxDepth) return;
        for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // Hidden files and folders, those starting with a dot, stay out of the index
            // altogether.
            if (name.empty() || name[0] == '.') continue;
            const std::string relPath = rel.empty() ? name : rel + "/" + name;
            std::error_code sec;
            if (it->is_directory(sec)) {
                self(self, it->path(), relPath, depth + 1);
                continue;
            }
            if (!it->is_regular_file(sec)) continue;
            const std::string ext = it->path().extension().string();
            // Only the last extension is cut: "DB/dbs.txt" has 10 characters and ".txt" 4, which
            // leaves "DB/dbs", while "a.b.json" becomes "a.b".
            const std::string noExt = relPath.substr(0, relPath.size() - ext.size());
            const std::string fileKey = ResourcePath::Lower(relPath);
            // Files of every extension go in here, also those no kind matches, so ReadText can
            // open them by full name while Load and Has do not see them.
            byFile_[fileKey] = it->path();
            if (auto kind = KindOfExtension(ResourcePath::Lower(ext)))
                files_[ResourcePath::Lower(noExt)].push_back({it->path(), noExt, fileKey, *kind});
        }
    };
    walk(walk, root_, "", 0);

    for (auto& [key, list] : files_) {
        // The order decides which file wins, since FindFile takes the first match: of "a.txt" and
        // "a.json" the JSON file is used. Directory iteration has no fixed order, so without the
        // sort the choice could differ between machines.
        std::sort(list.begin(), list.end(),
                  [](const FileEntry& a, const FileEntry& b) { return a.fileKey < b.fileKey; });
        for (size_t i = 1; i < list.size(); ++i)
            if (list[i].kind == list[0].kind)
                Log::Warning("Resources: '" + list[0].path + "' names several " + ToString(list[0].kind) +
                             " files; using " + list[0].file.filename().string());
    }
}

const ResourceCatalogue::FileEntry* ResourceCatalogue::FindFile(const std::string& key,
                                                                std::optional<Resource::Kind> kind) const {
    auto it = files_.find(key);
    if (it == files_.end()) return nullptr;
    // Without a kind the first entry wins whatever it is; with one, a path shared by "hit.txt" and
    // "hit.wav" still finds the clip.
    for (auto& e : it->second)
        if (!kind || e.kind == *kind) return &e;
    return nullptr;
}

std::shared_ptr<Prefab> ResourceCatalogue::FindPrefab(const std::string& key,
                                                      std::optional<Resource::Kind> kind) const {
    // Asking for a file kind hides the prefab, so a typed load falls through to a file at the same
    // path and the template's static cast gets the right type.
    if (kind && *kind != Resource::Kind::Prefab) return nullptr;
    auto it = prefabs_.find(key);
    return it == prefabs_.end() ? nullptr : it->second;
}

// ---- prefabs ----

bool ResourceCatalogue::RegisterPrefab(const std::string& path, Prefab::Builder builder,
                                       Prefab::Prepare prepare) {
    const auto p = ResourcePath::Normalize(path);
    if (!p.ok()) {
        Refused(path, p);
        return false;
    }
    if (p.key.empty() || !builder) {
        Log::Warning("Resources: prefab '" + path + "' needs a path and a builder");
        return false;
    }
    // A replaced prefab lives on for those who still hold it, including a queued job.
    prefabs_[p.key] = std::make_shared<Prefab>(p.display, std::move(builder), std::move(prepare));
    return true;
}

bool ResourceCatalogue::UnregisterPrefab(const std::string& path) {
    const auto p = ResourcePath::Normalize(path);
    return p.ok() && prefabs_.erase(p.key) > 0;
}

bool ResourceCatalogue::Has(const std::string& path) const {
    const auto p = ResourcePath::Normalize(path);
    if (!p.ok()) {
        Refused(path, p);
        return false;
    }
    return !p.key.empty() && (prefabs_.count(p.key) || files_.count(p.key));
}

// ---- synchronous loads ----

std::shared_ptr<Resource> ResourceCatalogue::LoadPrefab(const std::shared_ptr<Prefab>& prefab) {
    std::string error;
    if (!prefab->EnsurePrepared(error)) {
        Log::Warning("Resources: prefab '" + prefab->path() + "': " + error);
        return nullptr;
    }
    return prefab;
}

// Returns the cached object when there is one, otherwise parses on the calling thread. Failures
// are not cached, so the next load tries the file again.
std::shared_ptr<Resource> ResourceCatalogue::LoadFile(const FileEntry& entry) {
    const std::string key = CacheKey(entry.fileKey, entry.kind);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    std::string error;
    auto res = ParseFile(entry.kind, entry.file, entry.path, error);
    if (!res) {
        Log::Warning("Resources: cannot load '" + entry.path + "': " + error);
        return nullptr;
    }
    cache_[key] = res;
    return res;
}

std::shared_ptr<Resource> ResourceCatalogue::Load(const std::string& path) {
    return LoadKind(path, std::nullopt);
}

std::shared_ptr<Resource> ResourceCatalogue::LoadKind(const std::string& path,
                                                      std::optional<Resource::Kind> kind) {
    const auto p = ResourcePath::Normalize(path);
    if (!p.ok()) {
        Refused(path, p);
        return nullptr;
    }
    if (p.key.empty()) return nullptr;
    // A prefab whose prepare failed gives null here; the search does not go on to a file of the
    // same path.
    if (auto prefab = FindPrefab(p.key, kind)) return LoadPrefab(prefab);
    if (const FileEntry* f = FindFile(p.key, kind)) return LoadFile(*f);
    return nullptr;
}

std::vector<std::shared_ptr<Resource>> ResourceCatalogue::LoadAll(const std::string& folder) {
    return LoadAllKind(folder, std::nullopt);
}

std::vector<std::shared_ptr<Resource>> ResourceCatalogue::LoadAllKind(const std::string& folder,
                                                                      std::optional<Resource::Kind> kind) {
    const auto p = ResourcePath::Normalize(folder);
    if (!p.ok()) {
        Refused(folder, p);
        return {};
    }
    // The trailing slash keeps siblings out: the prefix "prefabs/ui/" matches "prefabs/ui/result"
    // but not "prefabs/ui2/x". For the top folder the prefix is empty and matches every key.
    const std::string prefix = p.key.empty() ? "" : p.key + "/";
    auto under = [&](const std::string& key) { return key.compare(0, prefix.size(), prefix) == 0; };

    // Points into prefabs_ and files_ instead of copying, so neither map may change until the
    // loads below are done. Exactly one of prefab and file is set.
    struct Item {
        const std::string* key;
        std::shared_ptr<Prefab> prefab;
        const FileEntry* file;
    };
    std::vector<Item> items;
    if (!kind || *kind == Resource::Kind::Prefab)
        for (auto it = prefabs_.lower_bound(prefix); it != prefabs_.end() && under(it->first); ++it)
            items.push_back({&it->first, it->second, nullptr});
    for (auto it = files_.lower_bound(prefix); it != files_.end() && under(it->first); ++it)
        for (auto& e : it->second)
            if (!kind || e.kind == *kind) items.push_back({&it->first, nullptr, &e});
    // Stable: at one path the prefab stays before the files, the files in name order.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return *a.key < *b.key; });

    std::vector<std::shared_ptr<Resource>> out;
    for (auto& item : items)
        if (auto r = item.prefab ? LoadPrefab(item.prefab) : LoadFile(*item.file))
            out.push_back(std::move(r));
    return out;
}

// ---- asynchronous loads ----

std::shared_ptr<ResourceRequest> ResourceCatalogue::NewRequest(const std::string& path,
                                                               ResourceRequest::Callback onDone,
                                                               uint64_t& id) {
    auto req = std::make_shared<ResourceRequest>(path);
    req->OnCompleted(std::move(onDone));
    // Ids start at 1, which leaves 0 free to mean "no job" in running_. They also record the order
    // of the requests, which Poll sorts by.
    id = ++nextId_;
    pending_[id] = req;
    return req;
}

// Used when the outcome is known at once. Waiting for Poll means the caller has its request in
// hand before the completion handler runs.
void ResourceCatalogue::CompleteNextPoll(uint64_t id, std::shared_ptr<Resource> asset) {
    ready_.emplace_back(id, std::move(asset));
}

void ResourceCatalogue::Enqueue(std::unique_ptr<Job> job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        // The thread starts with the first job, so a catalogue that never loads in the background
        // has none. The new thread blocks on the mutex until this scope ends.
        if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
    }
    wake_.notify_one();
}

void ResourceCatalogue::StartFileJob(uint64_t id, const FileEntry& entry, Resource::Kind as) {
    // A cached file skips the worker. Two requests for the same uncached file both queue a job;
    // Poll then settles on one object.
    if (auto it = cache_.find(CacheKey(entry.fileKey, as)); it != cache_.end())
        return CompleteNextPoll(id, it->second);
    auto job = std::make_unique<Job>();
    job->id = id;
    job->generation = generation_;
    job->as = as;
    job->file = entry.file;
    job->path = entry.path;
    job->fileKey = entry.fileKey;
    Enqueue(std::move(job));
}

std::shared_ptr<ResourceRequest> ResourceCatalogue::LoadAsync(const std::string& path,
                                                              ResourceRequest::Callback onDone) {
    return LoadAsyncKind(path, std::nullopt, std::move(onDone));
}

std::shared_ptr<ResourceRequest> ResourceCatalogue::LoadAsyncKind(const std::string& path,
                                                                  std::optional<Resource::Kind> kind,
                                                                  ResourceRequest::Callback onDone) {
    uint64_t id = 0;
    auto req = NewRequest(path, std::move(onDone), id);
    const auto p = ResourcePath::Normalize(path);
    if (!p.ok()) {
        Refused(path, p);
        CompleteNextPoll(id, nullptr);
    } else if (p.key.empty()) {
        CompleteNextPoll(id, nullptr);
    } else if (auto prefab = FindPrefab(p.key, kind)) {
        if (prefab->prepared()) {
            // Returns without waiting, as prepare has already run; if it failed, the request
            // completes with null.
            CompleteNextPoll(id, LoadPrefab(prefab));
        } else {
            auto job = std::make_unique<Job>();
            job->id = id;
            job->path = prefab->path();
            job->prefab = prefab;
            Enqueue(std::move(job));
        }
    } else if (const FileEntry* f = FindFile(p.key, kind)) {
        StartFileJob(id, *f, f->kind);
    } else {
        CompleteNextPoll(id, nullptr);
    }
    return req;
}

std::shared_ptr<ResourceRequest> ResourceCatalogue::ReadText(const std::string& path,
                                                             ResourceRequest::Callback onDone) {
    uint64_t id = 0;
    auto req = NewRequest(path, std::move(onDone), id);
    const auto p = ResourcePath::Normalize(path);
    if (!p.ok()) {
        Refused(path, p);
        CompleteNextPoll(id, nullptr);
        return req;
    }
    // The full name with extension is tried first, then the plain text asset path. Prefabs are not
    // considered.
    if (auto it = byFile_.find(p.key); it != byFile_.end()) {
        // Named with its extension: read whatever the file holds as text.
        const std::string& rel = it->first;
        const std::string ext = it->second.extension().string();
        // Cuts the extension from the name as the caller spelled it: "DB/dbs.txt" gives "DB/dbs".
        // The min keeps the subtraction from wrapping below zero.
        const std::string display =
            p.display.substr(0, p.display.size() - std::min(ext.size(), p.display.size()));
        // A local entry is enough, because StartFileJob copies its fields into the job. The kind
        // is forced to text whatever the extension says.
        FileEntry entry{it->second, display, rel, Resource::Kind::TextAsset};
        StartFileJob(id, entry, Resource::Kind::TextAsset);
    } else if (const FileEntry* f = FindFile(p.key, Resource::Kind::TextAsset)) {
        StartFileJob(id, *f, Resource::Kind::TextAsset);
    } else {
        CompleteNextPoll(id, nullptr);
    }
    return req;
}

// Holds the mutex except while RunJob works, so the main thread can queue and poll during a long
// load.
void ResourceCatalogue::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        // On shutdown the queued jobs are dropped; only the one in hand is finished.
        if (stop_) break;
        std::unique_ptr<Job> job = std::move(queue_.front());
        queue_.pop_front();
        // Set before the mutex is released; otherwise WaitUntilIdle could see an empty queue and
        // no running job while this one is still being worked on.
        running_ = job->id;
        lock.unlock();
        RunJob(*job);
        lock.lock();
        running_ = 0;
        // Moved, not copied: the job (and what it holds) is released on the main thread.
        done_.push_back(std::move(job));
        idle_.notify_all();
    }
}

// When this returns without a shutdown, the finished jobs are already in done_, since the worker
// clears running_ and hands the job over under one lock. A single Poll then picks them all up.
void ResourceCatalogue::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stop_ || (queue_.empty() && running_ == 0); });
}

void ResourceCatalogue::Poll() {
    std::vector<std::unique_ptr<Job>> done;
    uint64_t running = 0;
    {
        std::lock_guard lock(mutex_);
        // Takes the whole list in one swap, so the worker is held up only briefly and the handlers
        // run without the mutex.
        done.swap(done_);
        running = running_;
    }
    if (auto it = pending_.find(running); running && it != pending_.end()) it->second->SetProgress(0.5f);

    // Requests made by the handlers below complete on a later Poll.
    auto completions = std::move(ready_);
    ready_.clear();
    for (auto& job : done) {
        std::shared_ptr<Resource> asset;
        // A failed job still completes its request, with a null asset, so that the caller is not
        // left waiting.
        if (!job->error.empty()) {
            Log::Warning("Resources: cannot load '" + job->path + "': " + job->error);
        } else if (job->prefab) {
            asset = std::move(job->prefab);
        } else if (job->result) {
            asset = std::move(job->result);
            // A result from before a re-index still goes to its request, but not into the cache,
            // where it could hide newer file contents.
            if (job->generation == generation_) {
                // A sync load of the same file may have got there first: keep one object.
                auto [it, inserted] = cache_.emplace(CacheKey(job->fileKey, job->as), asset);
                if (!inserted) asset = it->second;
            }
        }
        completions.emplace_back(job->id, std::move(asset));
    }
    done.clear();
    // Merges immediate and worker results into request order: if request 3 was ready at once and
    // job 1 has just finished, 1 completes before 3. A request whose job is still running does not
    // hold back later ones.
    std::sort(completions.begin(), completions.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [id, asset] : completions) {
        auto it = pending_.find(id);
        if (it == pending_.end()) continue;
        // Taken out of the map before Complete runs, because a handler may start new loads and so
        // change pending_. The local pointer keeps the request alive through the call.
        auto req = std::move(it->second);
        pending_.erase(it);
        req->Complete(std::move(asset));
    }
}

// ---- instantiation ----

GameObject* ResourceCatalogue::Instantiate(const std::shared_ptr<Resource>& resource, Transform* parent) {
    if (!resource) {
        Log::Warning("Resources: nothing to instantiate");
        return nullptr;
    }
    if (resource->kind() != Resource::Kind::Prefab) {
        Log::Warning("Resources: '" + resource->path() + "' is a " + ToString(resource->kind()) +
                     ", not a prefab");
        return nullptr;
    }
    // The kind check above is what makes this cast valid.
    return Instantiate(static_cast<const Prefab&>(*resource), parent);
}

GameObject* ResourceCatalogue::Instantiate(const Prefab& prefab, Transform* parent) {
    // Checked before prepare and the build scope, so a refused parent costs no work and leaves the
    // world untouched.
    if (parent && (&parent->gameObject().world() != &world_ || parent->gameObject().IsDestroyed())) {
        Log::Warning("Resources: cannot instantiate '" + prefab.path() +
                     "' under a parent of another world or a destroyed one");
        return nullptr;
    }
    std::string error;
    // Must come before the builder, which uses the data that prepare produced. An instance made
    // right after registration therefore pays for prepare here, on the main thread.
    if (!prefab.EnsurePrepared(error)) {
        Log::Warning("Resources: prefab '" + prefab.path() + "': " + error);
        return nullptr;
    }
    // Inside the scope the builder wires its fields; Awake/OnEnable follow at EndBuild.
    world_.BeginBuild();
    GameObject* root = nullptr;
    try {
        root = prefab.builder()(world_, parent);
        // Only a root with no parent at all is moved; one the builder attached somewhere itself
        // stays there.
        if (root && parent && !root->parent()) root->transform().SetParent(parent, false);
    } catch (const std::exception& e) {
        Log::Error("Resources: builder of '" + prefab.path() + "' threw: " + e.what());
        root = nullptr;
    } catch (...) {
        Log::Error("Resources: builder of '" + prefab.path() + "' threw");
        root = nullptr;
    }
    // Reached on success and failure alike, as both handlers swallow the exception; an early
    // return in between would leave the build scope open.
    world_.EndBuild();
    return root;
}

}  // namespace engine
