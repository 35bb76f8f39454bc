#include "engine/render/Font.h"

#include <fcntl.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Printable ASCII and Latin-1: what the game's texts use.
constexpr int kFirstA = 32, kCountA = 95, kFirstB = 160, kCountB = 96;
}  // namespace

struct Font::Impl {
    // The file mapped rather than read: stb_truetype reads only the tables and the glyphs it
    // bakes, so most of the file never takes memory, and what it read stays the page cache's.
    const unsigned char* data = nullptr;
    size_t size = 0;
    stbtt_fontinfo info{};
    float emScale = 1;  // font units to an em of one
    std::map<int, std::vector<stbtt_packedchar>> chars;
    ~Impl() {
        if (data) munmap(const_cast<unsigned char*>(data), size);
    }
};

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) close(fd);
        if (error) *error = "cannot open font " + path;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    void* map =
        st.st_size > 0 ? mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    close(fd);  // the mapping keeps the file
    if (map == MAP_FAILED) {
        if (error) *error = st.st_size > 0 ? "cannot read font " + path : "not a TrueType font: " + path;
        return nullptr;
    }
    impl->data = static_cast<const unsigned char*>(map);
    impl->size = size_t(st.st_size);
    const int offset = impl->size < 12 ? -1 : stbtt_GetFontOffsetForIndex(impl->data, 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data, offset)) {
        if (error) *error = "not a TrueType font: " + path;
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    impl->emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl->info, &asc, &desc, &gap);
    font->ascent_ = asc * impl->emScale;
    font->descent_ = -desc * impl->emScale;
    font->lineGap_ = gap * impl->emScale;
    font->impl_ = std::move(impl);
    return font;
}

Font::Atlas& Font::AtlasFor(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 200);
    if (auto it = atlases_.find(pixelSize); it != atlases_.end()) return it->second;
    Atlas atlas;
    atlas.pixelSize = pixelSize;
    std::vector<stbtt_packedchar> chars(kCountA + kCountB);
    std::vector<stbrp_rect> rects(chars.size());
    // Grow the sheet until every glyph fits, doubling one side at a time so that little of it
    // stays empty. Each try places the glyphs' boxes alone; only the sheet they all fit on has
    // them drawn (drawing the font on every sheet too small cost most of a bake, mid-game).
    for (int w = 128, h = 128;; (w == h ? w : h) *= 2) {
        atlas.width = w;
        atlas.height = h;
        atlas.pixels.assign(size_t(w) * h, 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, atlas.pixels.data(), w, h, 0, 1, nullptr)) break;
        stbtt_PackSetOversampling(&pc, 1, 1);
        stbtt_pack_range ranges[2] = {};
        ranges[0].font_size = STBTT_POINT_SIZE(float(pixelSize));
        ranges[0].first_unicode_codepoint_in_range = kFirstA;
        ranges[0].num_chars = kCountA;
        ranges[0].chardata_for_range = chars.data();
        ranges[1].font_size = STBTT_POINT_SIZE(float(pixelSize));
        ranges[1].first_unicode_codepoint_in_range = kFirstB;
        ranges[1].num_chars = kCountB;
        ranges[1].chardata_for_range = chars.data() + kCountA;
        const int n = stbtt_PackFontRangesGatherRects(&pc, &impl_->info, ranges, 2, rects.data());
        stbtt_PackFontRangesPackRects(&pc, rects.data(), n);
        const bool fits =
            std::all_of(rects.begin(), rects.begin() + n, [](const stbrp_rect& r) { return r.was_packed; });
        if (fits || h >= 4096)
            stbtt_PackFontRangesRenderIntoRects(&pc, &impl_->info, ranges, 2, rects.data());
        stbtt_PackEnd(&pc);
        if (fits || h >= 4096) break;
    }
    // The sheet ends below its last row of glyphs (and the one-texel gap the packer keeps):
    // rows past it would only be blank texture.
    int rows = 1;
    for (const stbtt_packedchar& c : chars)
        rows = std::max(rows, int(c.y1) + 1);
    if (rows < atlas.height) {
        atlas.height = rows;
        atlas.pixels.resize(size_t(atlas.width) * rows);
        atlas.pixels.shrink_to_fit();
    }
    impl_->chars[pixelSize] = std::move(chars);
    return atlases_.emplace(pixelSize, std::move(atlas)).first->second;
}

Font::Glyph Font::GlyphFor(const Atlas& atlas, uint32_t cp) const {
    int index = -1;
    if (cp >= uint32_t(kFirstA) && cp < uint32_t(kFirstA + kCountA))
        index = int(cp) - kFirstA;
    else if (cp >= uint32_t(kFirstB) && cp < uint32_t(kFirstB + kCountB))
        index = kCountA + int(cp) - kFirstB;
    else
        index = '?' - kFirstA;
    auto it = impl_->chars.find(atlas.pixelSize);
    if (it == impl_->chars.end()) return {};
    float x = 0, y = 0;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(it->second.data(), atlas.width, atlas.height, index, &x, &y, &q, 0);
    // stb measures y downwards from the baseline.
    return {q.x0, -q.y1, q.x1, -q.y0, q.s0, q.t1, q.s1, q.t0, x};
}

float Font::Advance(uint32_t cp) const {
    int adv = 0, lsb = 0;
    const bool known = (cp >= uint32_t(kFirstA) && cp < uint32_t(kFirstA + kCountA)) ||
                       (cp >= uint32_t(kFirstB) && cp < uint32_t(kFirstB + kCountB));
    stbtt_GetCodepointHMetrics(&impl_->info, known ? int(cp) : '?', &adv, &lsb);
    return adv * impl_->emScale;
}

}  // namespace engine
