#pragma once
// Resource paths ("Prefabs/UI/Result") to registered prefabs and to files under the assets folder:
// text assets (.txt, .json, .csv, ...) and audio clips (.wav). Paths carry no extension and are
// compared case-insensitively, so "Prefabs/VFX/bounce" and "Prefabs/Vfx/bounce" meet.
//
// Main thread only, except the one worker thread the catalogue owns for LoadAsync: it reads and
// parses files and runs prefab prepare functions on its own job data, and hands results over under
// a mutex; Poll (frame phase 1) completes the requests on the main thread.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/resources/Resource.h"
#include "engine/resources/ResourceRequest.h"

namespace engine {

class World;
class Transform;
class GameObject;

class ResourceCatalogue {
  public:
    explicit ResourceCatalogue(World& world);
    // Joins the worker; requests still pending then never complete.
    ~ResourceCatalogue();
    ResourceCatalogue(const ResourceCatalogue&) = delete;
    ResourceCatalogue& operator=(const ResourceCatalogue&) = delete;

    // Indexes the files under root (directory symlinks followed once). False, with a warning and no
    // files, when root is not a directory. Loaded files are forgotten.
    bool SetAssetsRoot(const std::filesystem::path& root);
    const std::filesystem::path& assetsRoot() const { return root_; }
    // Re-reads the folder after files were added or changed.
    void Refresh();

    // Replaces any prefab at that path. False (with a warning) for an empty or refused path or no builder.
    bool RegisterPrefab(const std::string& path, Prefab::Builder builder, Prefab::Prepare prepare = {});
    bool UnregisterPrefab(const std::string& path);

    bool Has(const std::string& path) const;

    // Synchronous load; null when nothing is there (no warning: callers log their own).
    // A registered prefab comes before a file of the same path. A prefab's prepare runs here if
    // it has not run yet. Loaded files are kept, so the same clip comes back each time.
    std::shared_ptr<Resource> Load(const std::string& path);
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadKind(path, T::kKind));
    }

    // Everything under folder ("" for all), files and prefabs, sorted by path (case-insensitively).
    // Files that fail to load are left out with a warning.
    std::vector<std::shared_ptr<Resource>> LoadAll(const std::string& folder);
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& r : LoadAllKind(folder, T::kKind))
            out.push_back(std::static_pointer_cast<T>(r));
        return out;
    }

    // Asynchronous load: file reading and parsing, or the prefab's prepare, run on the worker.
    // The request completes in a later Poll, on the main thread — also when there is nothing to do
    // (a missing path completes with a null asset on the next Poll).
    std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path,
                                               ResourceRequest::Callback onDone = {});
    template <class T>
    std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path,
                                               ResourceRequest::Callback onDone = {}) {
        return LoadAsyncKind(path, T::kKind, std::move(onDone));
    }

    // Packaged text read "by URL": a file path under the assets folder with its extension
    // ("DB/dbs.txt"), or else a text asset path ("DB/dbs"). The asset is a TextAsset.
    std::shared_ptr<ResourceRequest> ReadText(const std::string& path, ResourceRequest::Callback onDone = {});

    // Runs the prefab's builder under parent inside a build scope, so Awake/OnEnable come after the
    // builder wired every field. A root the builder left elsewhere is moved under parent keeping
    // its local placement. Null (with a warning) when the resource is not a prefab or the builder fails.
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject* Instantiate(const std::shared_ptr<Resource>& resource, Transform* parent = nullptr);

    // Frame phase 1: completes finished asynchronous requests on the main thread.
    void Poll();
    // Blocks until the worker has nothing queued or running (a loading screen, tests). Poll still
    // has to run for the requests to complete.
    void WaitUntilIdle();
    size_t pendingRequests() const { return pending_.size(); }

  private:
    struct FileEntry {
        std::filesystem::path file;
        std::string path;     // display path without extension
        std::string fileKey;  // lower-case path with extension: the cache key
        Resource::Kind kind;
    };
    struct Job;

    std::shared_ptr<Resource> LoadKind(const std::string& path, std::optional<Resource::Kind> kind);
    std::vector<std::shared_ptr<Resource>> LoadAllKind(const std::string& folder,
                                                       std::optional<Resource::Kind> kind);
    std::shared_ptr<ResourceRequest> LoadAsyncKind(const std::string& path,
                                                   std::optional<Resource::Kind> kind,
                                                   ResourceRequest::Callback onDone);
    const FileEntry* FindFile(const std::string& key, std::optional<Resource::Kind> kind) const;
    std::shared_ptr<Prefab> FindPrefab(const std::string& key, std::optional<Resource::Kind> kind) const;
    std::shared_ptr<Resource> LoadFile(const FileEntry& entry);
    std::shared_ptr<Resource> LoadPrefab(const std::shared_ptr<Prefab>& prefab);
    std::shared_ptr<ResourceRequest> NewRequest(const std::string& path, ResourceRequest::Callback onDone,
                                                uint64_t& id);
    void CompleteNextPoll(uint64_t id, std::shared_ptr<Resource> asset);
    void Enqueue(std::unique_ptr<Job> job);
    void StartFileJob(uint64_t id, const FileEntry& entry, Resource::Kind as);
    void WorkerLoop();
    // Worker side: reads only the job.
    static void RunJob(Job& job);
    void Index();

    World& world_;
    std::filesystem::path root_;
    uint64_t generation_ = 0;  // bumped by every re-index so late results do not fill a stale cache
    std::map<std::string, std::vector<FileEntry>> files_;            // key → files, sorted by file name
    std::unordered_map<std::string, std::filesystem::path> byFile_;  // lower-case path with extension → file
    std::map<std::string, std::shared_ptr<Prefab>> prefabs_;
    std::unordered_map<std::string, std::shared_ptr<Resource>> cache_;  // by fileKey

    // Main-thread side of the asynchronous loads.
    uint64_t nextId_ = 0;
    std::map<uint64_t, std::shared_ptr<ResourceRequest>> pending_;
    std::vector<std::pair<uint64_t, std::shared_ptr<Resource>>> ready_;

    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::unique_ptr<Job>> queue_;
    std::vector<std::unique_ptr<Job>> done_;
    uint64_t running_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine
