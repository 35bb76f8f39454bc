#pragma once
// Pictures that change while the game runs (a video's frames): named RGBA images the game
// replaces from the main thread and the renderer draws wherever an Image names them as its
// sprite, before looking in the sprite library. Each replacement raises the image's version,
// so a renderer uploads it once per change.
#include <cstdint>
#include <map>
#include <string>

#include "engine/render/SpriteLibrary.h"

namespace engine {

class LiveImages {
  public:
    static LiveImages& Shared();

    struct Entry {
        SpriteImage image;  // straight alpha, rows bottom first
        uint64_t version = 0;
    };
    // Takes the pixels (the caller's image is left empty).
    void Set(const std::string& name, SpriteImage&& image);
    void Remove(const std::string& name);
    // Null for a name nobody set.
    const Entry* Find(const std::string& name) const;

  private:
    std::map<std::string, Entry> entries_;
    uint64_t next_ = 1;
};

}  // namespace engine
