/*
 * Finishes a request once and hands it to its callbacks in the order they were added. OnCompleted
 * queues a callback until Complete has run and calls it on the spot afterwards; later Complete
 * calls change nothing.
 */
#include "engine/resources/ResourceRequest.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

namespace {
void RunCallback(const ResourceRequest::Callback& cb, ResourceRequest& req) {
    // A throwing handler must not take the frame loop down with it.
    try {
        cb(req);
    } catch (const std::exception& e) {
        Log::Error("Resources: completion handler of '" + req.path() + "' threw: " + e.what());
    } catch (...) {
        Log::Error("Resources: completion handler of '" + req.path() + "' threw");
    }
}
}  // namespace

void ResourceRequest::OnCompleted(Callback callback) {
    if (!callback) return;
    if (done_)
        RunCallback(callback, *this);
    else
        callbacks_.push_back(std::move(callback));
}

void ResourceRequest::Complete(std::shared_ptr<Resource> asset) {
    if (done_) return;
    asset_ = std::move(asset);
    progress_ = 1;
    done_ = true;
    // The result and done_ are already set, so a callback added from inside a handler runs at once
    // instead of growing the list being walked.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks)
        RunCallback(cb, *this);
}

}  // namespace engine
