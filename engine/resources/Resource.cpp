/*
 * Holds the named, typed assets that a catalogue hands out, and the one-time preparation of
 * prefabs. A prefab's builder stays on the object, while its prepare function, error text and done
 * flag sit in a shared state that several threads may reach. EnsurePrepared runs the function
 * under the mutex, and the flag then lets callers read the outcome without locking.
 */
#include "engine/resources/Resource.h"

#include <exception>

namespace engine {

Resource::Resource(Kind kind, std::string path) : kind_(kind), path_(std::move(path)) {
    const auto slash = path_.rfind('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

const char* ToString(Resource::Kind kind) {
    switch (kind) {
        case Resource::Kind::Prefab:
            return "prefab";
        case Resource::Kind::TextAsset:
            return "text asset";
        case Resource::Kind::AudioClip:
            return "audio clip";
    }
    return "resource";
}

Prefab::Prefab(std::string path, Builder builder, Prepare prepare)
    : Resource(kKind, std::move(path)),
      builder_(std::move(builder)),
      hasPrepare_(static_cast<bool>(prepare)),
      prepare_(std::make_shared<PrepareState>()) {
    prepare_->fn = std::move(prepare);
    // With no function the flag starts true, so EnsurePrepared never calls an empty std::function,
    // which would throw.
    prepare_->done.store(!prepare_->fn, std::memory_order_release);
}

bool Prefab::prepared() const {
    return prepare_->done.load(std::memory_order_acquire);
}

bool Prefab::EnsurePrepared(std::string& error) const {
    if (prepare_->done.load(std::memory_order_acquire)) {
        error = prepare_->error;
        return error.empty();
    }
    std::lock_guard lock(prepare_->mutex);
    // A second look under the lock: a thread that waited for the mutex finds the work done and
    // skips it. Relaxed is enough, as the mutex gives the ordering.
    if (!prepare_->done.load(std::memory_order_relaxed)) {
        try {
            prepare_->fn();
        } catch (const std::exception& e) {
            prepare_->error = std::string("prepare failed: ") + e.what();
        } catch (...) {
            prepare_->error = "prepare failed with an unknown exception";
        }
        // Drop the captures once they are no longer needed.
        prepare_->fn = nullptr;
        // Set last, so a lock-free reader that sees true also sees the final error text.
        prepare_->done.store(true, std::memory_order_release);
    }
    error = prepare_->error;
    return error.empty();
}

TextAsset::TextAsset(std::string path, std::string text)
    : Resource(kKind, std::move(path)), text_(std::move(text)) {}

}  // namespace engine
