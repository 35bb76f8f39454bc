#pragma once
// An asynchronous load in flight. Completion (isDone, asset, callbacks) happens on the main thread
// during ResourceCatalogue::Poll, never on the loader's worker.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resource.h"

namespace engine {

class ResourceRequest {
  public:
    using Callback = std::function<void(ResourceRequest&)>;

    explicit ResourceRequest(std::string path) : path_(std::move(path)) {}
    ResourceRequest(const ResourceRequest&) = delete;
    ResourceRequest& operator=(const ResourceRequest&) = delete;

    const std::string& path() const { return path_; }
    bool isDone() const { return done_; }
    // 0 while queued, between 0 and 1 while the worker is on it, 1 when done. Updated by Poll.
    float progress() const { return progress_; }
    // The loaded resource; null until done, and null for good when the path names nothing.
    const std::shared_ptr<Resource>& asset() const { return asset_; }
    template <class T>
    std::shared_ptr<T> assetAs() const {
        return std::dynamic_pointer_cast<T>(asset_);
    }

    // Called once when the request completes; called at once when it already has.
    void OnCompleted(Callback callback);

  private:
    friend class ResourceCatalogue;
    void SetProgress(float p) {
        if (p > progress_) progress_ = p;
    }
    void Complete(std::shared_ptr<Resource> asset);

    std::string path_;
    bool done_ = false;
    float progress_ = 0;
    std::shared_ptr<Resource> asset_;
    std::vector<Callback> callbacks_;
};

}  // namespace engine
