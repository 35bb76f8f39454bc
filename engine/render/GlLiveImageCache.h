#pragma once
// The GL textures of the live images: one texture per name, uploaded again only when the
// image's version moved on. Needs a current GL context.
#include <map>
#include <string>

#include "engine/render/GlApi.h"
#include "engine/render/LiveImages.h"

namespace engine {

class GlLiveImageCache {
  public:
    GlLiveImageCache(const gl::Api& api, const LiveImages& images) : api_(api), images_(images) {}
    ~GlLiveImageCache();
    GlLiveImageCache(const GlLiveImageCache&) = delete;
    GlLiveImageCache& operator=(const GlLiveImageCache&) = delete;

    // The texture of the live image `name`, or 0 when there is none (or it is empty).
    GLuint Get(const std::string& name);
    int uploads() const { return uploads_; }

  private:
    struct Entry {
        GLuint texture = 0;
        uint64_t version = 0;
    };
    const gl::Api& api_;
    const LiveImages& images_;
    std::map<std::string, Entry> entries_;
    int uploads_ = 0;
};

}  // namespace engine
