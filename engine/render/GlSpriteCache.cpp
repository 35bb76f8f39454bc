/*
 * Get turns the asked scale into a power-of-two level per axis, looks up name and levels, and on a
 * miss rasterises, premultiplies and uploads. A changed library revision empties the cache first,
 * so an Entry pointer holds only until a later Get sees a new revision.
 */
#include "engine/render/GlSpriteCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kMaxTextureSide = 2048;
constexpr int kMinLevel = -8, kMaxLevel = 4;  // 1/256 .. 16 pixels per unit
}  // namespace

GlSpriteCache::~GlSpriteCache() {
    Clear();
}

void GlSpriteCache::Clear() {
    // Entry does not free its texture itself, so the names must be deleted before the map is
    // emptied.
    for (auto& [key, e] : entries_)
        api_.DeleteTextures(1, &e.texture);
    entries_.clear();
}

const GlSpriteCache::Entry* GlSpriteCache::Get(const std::string& name, const SpriteDef& def, Vector2 scale) {
    if (library_.revision() != revision_) {
        // A sprite was added or replaced: what is cached may show the old recipe.
        Clear();
        revision_ = library_.revision();
    }
    // A scale of 3 rounds up to level 2 (4 pixels per unit); with a side of 1000 that makes 4000
    // pixels, over the cap, so it drops to level 1 and 2000. The 1e-4 keeps a scale a hair above a
    // power of two from doubling the texture.
    auto levelFor = [](float s, float side) {
        if (!(s > 0) || !std::isfinite(s)) s = 1;
        int level = std::clamp(int(std::ceil(std::log2(s) - 1e-4f)), kMinLevel, kMaxLevel);
        side = std::max(side, 1e-3f);
        while (level > kMinLevel && side * std::ldexp(1.0f, level) > float(kMaxTextureSide))
            --level;
        return level;
    };
    const int lx = levelFor(scale.x, def.size.x), ly = levelFor(scale.y, def.size.y);
    const auto key = std::make_tuple(name, lx, ly);
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;

    const SpriteImage img =
        SpriteLibrary::Rasterise(def, Vector2(std::ldexp(1.0f, lx), std::ldexp(1.0f, ly)));
    // Nothing is stored for an empty image, so the next call rasterises again.
    if (img.empty()) return nullptr;
    std::vector<uint8_t> premul(img.rgba.size());
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        const unsigned a = img.rgba[i + 3];
        // Adding 127 rounds to nearest: 255 at alpha 128 becomes 128.
        for (int c = 0; c < 3; ++c)
            premul[i + c] = uint8_t((img.rgba[i + c] * a + 127) / 255);
        premul[i + 3] = uint8_t(a);
    }
    Entry e;
    e.width = img.width;
    e.height = img.height;
    api_.GenTextures(1, &e.texture);
    api_.BindTexture(GL_TEXTURE_2D, e.texture);
    api_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    api_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    premul.data());
    api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ++rasterisations_;
    return &entries_.emplace(key, e).first->second;
}

}  // namespace engine
