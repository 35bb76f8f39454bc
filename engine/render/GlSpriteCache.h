#pragma once
// The GL textures of the sprite library's sprites, rasterised on first use at a power-of-two
// scale at or above the one asked for, along each axis apart: a sprite drawn a little larger
// reuses its texture (at most halved when sampled), one drawn twice as large gets a sharper
// copy, and one stretched over a wide rect is not painted at its wide side's scale on both. Textures hold
// premultiplied alpha, so their filtered edges do not darken. Needs a current GL context.
#include <map>
#include <string>
#include <tuple>

#include "engine/render/GlApi.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

class GlSpriteCache {
  public:
    struct Entry {
        GLuint texture = 0;
        int width = 0, height = 0;
    };
    GlSpriteCache(const gl::Api& api, const SpriteLibrary& library) : api_(api), library_(library) {}
    ~GlSpriteCache();
    GlSpriteCache(const GlSpriteCache&) = delete;
    GlSpriteCache& operator=(const GlSpriteCache&) = delete;

    // The sprite's texture at no less than `scale` pixels per design unit along x and y
    // (capped so no side passes 2048), or null for a name the library does not know.
    const Entry* Get(const std::string& name, const SpriteDef& def, Vector2 scale);
    // Textures made so far (each a rasterisation).
    int rasterisations() const { return rasterisations_; }

  private:
    void Clear();
    const gl::Api& api_;
    const SpriteLibrary& library_;
    uint64_t revision_ = 0;
    std::map<std::tuple<std::string, int, int>, Entry> entries_;
    int rasterisations_ = 0;
};

}  // namespace engine
