/*
 * Mirrors live images into GL textures by name, with the image's version deciding whether Get
 * uploads again or returns the texture it has.
 */
#include "engine/render/GlLiveImageCache.h"

namespace engine {

GlLiveImageCache::~GlLiveImageCache() {
    for (auto& [name, e] : entries_)
        if (e.texture) api_.DeleteTextures(1, &e.texture);
}

GLuint GlLiveImageCache::Get(const std::string& name) {
    const LiveImages::Entry* live = images_.Find(name);
    if (!live || live->image.empty()) return 0;
    // An entry outlives its image: the texture stays until the destructor, ready if the name
    // returns.
    Entry& e = entries_[name];
    // The texture test makes a new entry upload even when the image's version is 0, the entry's
    // starting value.
    if (e.texture && e.version == live->version) return e.texture;
    if (!e.texture) {
        api_.GenTextures(1, &e.texture);
        api_.BindTexture(GL_TEXTURE_2D, e.texture);
        api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    api_.BindTexture(GL_TEXTURE_2D, e.texture);
    api_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Video frames are opaque, so straight alpha is already premultiplied.
    api_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, live->image.width, live->image.height, 0, GL_RGBA,
                    GL_UNSIGNED_BYTE, live->image.rgba.data());
    e.version = live->version;
    ++uploads_;
    return e.texture;
}

}  // namespace engine
