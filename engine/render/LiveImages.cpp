/*
 * Keeps named images in one process-wide map, stamping each replacement with a fresh version.
 */
#include "engine/render/LiveImages.h"

#include <utility>

namespace engine {

LiveImages& LiveImages::Shared() {
    static LiveImages images;
    return images;
}

void LiveImages::Set(const std::string& name, SpriteImage&& image) {
    Entry& e = entries_[name];
    e.image = std::move(image);
    image = {};
    // The counter is shared by all names, so a removed and re-set image never repeats a version.
    e.version = next_++;
}

void LiveImages::Remove(const std::string& name) {
    entries_.erase(name);
}

const LiveImages::Entry* LiveImages::Find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace engine
