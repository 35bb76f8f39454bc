/*
 * Packs a FlightRecording into bytes and reads it back, refusing input that does not hold
 * together. EncodeBody predicts every channel from the frames before and stores only the
 * differences as variable-length numbers; EncodeRecording compresses that body with zlib and puts
 * a header with sizes and a checksum in front. DecodeRecording checks the header and inflates the
 * body, then DecodeBody repeats the same predictions on the frames it has already rebuilt. Both
 * directions must therefore agree on field order and on Predict, or existing recordings become
 * unreadable.
 */
#include "game/ball/FlightRecording.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace lt {

namespace {

using Frame = FlightRecording::Frame;
constexpr char kMagic[4] = {'L', 'T', 'R', 'P'};
// Four bytes of magic and four 32-bit numbers: version, body size, packed size and checksum.
constexpr size_t kHeaderBytes = 20;
// Far above any flight's (a 5 km throw's body is some 40 KB), and little to hold for a forged length.
constexpr uint64_t kMaxBodyBytes = 16u << 20;
// Keeps a prediction plus its residual far from overflowing 64 bits, so the range check after the
// addition can be relied on.
constexpr int64_t kMaxResidual = int64_t{1} << 33;

// Poses move smoothly, so the last two steps predict the next; flags and colours jump and stay.
bool SecondOrder(int c) {
    return c != FlightRecording::BIRD_ON && c < FlightRecording::SKY_R;
}

// Continues the last movement in a straight line: after 100 and 130 it expects 160, so a real 163
// is stored as 3. The sum is formed in 64 bits and cut to 32, alike in encoder and decoder, so the
// residual still restores the exact value.
int32_t Predict(const std::vector<Frame>& frames, size_t i, int c) {
    if (i == 0) return 0;
    const int64_t p1 = frames[i - 1][static_cast<size_t>(c)];
    if (i == 1 || !SecondOrder(c)) return static_cast<int32_t>(p1);
    const int64_t p2 = frames[i - 2][static_cast<size_t>(c)];
    return static_cast<int32_t>(2 * p1 - p2);
}

// Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes AC 02 in
// hex.
void PutVarint(std::vector<uint8_t>& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
}

void PutSigned(std::vector<uint8_t>& out, int64_t v) {
    // Folds the sign into the lowest bit so that small negatives stay short: 0, -1, 1, -2 become
    // 0, 1, 2, 3.
    PutVarint(out, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Does no bounds check of its own; DecodeRecording makes sure the whole header is there first.
uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Reads what PutVarint wrote; any overrun or oversized number makes the reader fail for good.
class Reader {
  public:
    // Keeps a reference, so the bytes must outlive the reader.
    explicit Reader(const std::vector<uint8_t>& b) : b_(b) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == b_.size(); }
    uint64_t Varint() {
        uint64_t v = 0;
        // Allows ten bytes at most, enough for 64 bits; a number that still goes on after that
        // fails.
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ >= b_.size()) return Fail();
            const uint8_t byte = b_[at_++];
            v |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return v;
        }
        return Fail();
    }
    int64_t Signed() {
        const uint64_t u = Varint();
        // Undoes the folding of PutSigned: 3 gives 1 xor -1, which is -2.
        return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
    }
    int32_t Int32() {
        const int64_t v = Signed();
        if (v < INT32_MIN || v > INT32_MAX) return static_cast<int32_t>(Fail());
        return static_cast<int32_t>(v);
    }
    uint64_t Count(uint64_t max) {
        const uint64_t v = Varint();
        return v > max ? Fail() : v;
    }
    uint8_t Byte() {
        if (at_ >= b_.size()) return static_cast<uint8_t>(Fail());
        return b_[at_++];
    }

  private:
    // Jumps to the end so that every later read fails too and returns 0. Callers can read several
    // values and test ok() once.
    uint64_t Fail() {
        ok_ = false;
        at_ = b_.size();
        return 0;
    }
    const std::vector<uint8_t>& b_;
    size_t at_ = 0;
    bool ok_ = true;
};

std::vector<uint8_t> EncodeBody(const FlightRecording& r) {
    std::vector<uint8_t> out;
    out.reserve(r.frames.size() * 4 + 256);
    PutSigned(out, r.distance);
    PutVarint(out, r.worldPieces);
    PutVarint(out, r.frames.size());
    PutVarint(out, r.events.size());
    PutVarint(out, r.tiles.size());
    std::array<int64_t, FlightRecording::CHANNEL_COUNT> residual{};
    for (size_t i = 0; i < r.frames.size(); ++i) {
        // One bit per channel that missed its prediction. A frame that was predicted perfectly is
        // a single zero byte. The mask is tested by shifting it by CHANNEL_COUNT, so there must be
        // fewer than 64 channels.
        uint64_t mask = 0;
        for (int c = 0; c < FlightRecording::CHANNEL_COUNT; ++c) {
            residual[static_cast<size_t>(c)] =
                static_cast<int64_t>(r.frames[i][static_cast<size_t>(c)]) - Predict(r.frames, i, c);
            if (residual[static_cast<size_t>(c)] != 0) mask |= uint64_t{1} << c;
        }
        PutVarint(out, mask);
        for (int c = 0; c < FlightRecording::CHANNEL_COUNT; ++c)
            if (mask & (uint64_t{1} << c)) PutSigned(out, residual[static_cast<size_t>(c)]);
    }
    uint32_t step = 0;
    for (const auto& e : r.events) {
        // Steps are stored as distances from the one before, so the events must be in step order.
        // A step backwards would wrap to a huge number, which the decoder refuses.
        PutVarint(out, e.step - step);
        step = e.step;
        out.push_back(static_cast<uint8_t>(e.kind));
        // A cloud event stores its position in place of a, so a is not kept for this kind.
        if (e.kind == FlightRecording::EventKind::CloudMoved)
            for (int32_t v : e.at)
                PutSigned(out, v);
        else
            PutSigned(out, e.a);
    }
    step = 0;
    for (const auto& t : r.tiles) {
        PutVarint(out, t.step - step);
        step = t.step;
        out.push_back(t.tile);
        PutSigned(out, t.z);
        PutVarint(out, t.placements.size());
        for (const auto& p : t.placements) {
            out.push_back(p.present ? 1 : 0);
            for (int32_t v : p.local)
                PutSigned(out, v);
        }
    }
    return out;
}

std::optional<FlightRecording> DecodeBody(const std::vector<uint8_t>& body) {
    Reader in(body);
    FlightRecording r;
    r.distance = in.Int32();
    r.worldPieces = static_cast<uint32_t>(in.Count(UINT32_MAX));
    // Every frame, event and tile pass takes a byte at least: counts beyond the body are forged.
    const uint64_t frames = in.Count(std::min<uint64_t>(FlightRecording::MAX_FRAMES, body.size()));
    const uint64_t events = in.Count(body.size());
    const uint64_t tiles = in.Count(body.size());
    if (!in.ok()) return std::nullopt;
    r.frames.resize(frames);
    for (size_t i = 0; i < frames && in.ok(); ++i) {
        const uint64_t mask = in.Varint();
        // A bit beyond the known channels has no value to go with it, so the body is refused.
        if (mask >> FlightRecording::CHANNEL_COUNT) return std::nullopt;
        for (int c = 0; c < FlightRecording::CHANNEL_COUNT; ++c) {
            const int64_t residual = (mask & (uint64_t{1} << c)) ? in.Signed() : 0;
            // What the encoder writes stays within 2^33 of the prediction.
            if (residual < -kMaxResidual || residual > kMaxResidual) return std::nullopt;
            // Reads the frames already rebuilt in r, so they have to be decoded in order. A
            // channel without its bit takes the prediction as it is.
            const int64_t v = Predict(r.frames, i, c) + residual;
            if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
            r.frames[i][static_cast<size_t>(c)] = static_cast<int32_t>(v);
        }
    }
    uint64_t step = 0;
    for (size_t i = 0; i < events && in.ok(); ++i) {
        FlightRecording::Event e;
        // The limit shrinks as step grows, so it cannot go below zero: with 500 frames and step
        // 498 the distance may be 2 at most. Step 500, just past the last frame, is allowed.
        step += in.Count(frames - step);  // in step order, within the frames
        e.step = static_cast<uint32_t>(step);
        const uint8_t kind = in.Byte();
        if (kind >= static_cast<uint8_t>(FlightRecording::EventKind::EVENT_KIND_COUNT)) return std::nullopt;
        e.kind = static_cast<FlightRecording::EventKind>(kind);
        if (e.kind == FlightRecording::EventKind::CloudMoved)
            for (auto& v : e.at)
                v = in.Int32();
        else
            e.a = in.Int32();
        r.events.push_back(e);
    }
    step = 0;
    for (size_t i = 0; i < tiles && in.ok(); ++i) {
        FlightRecording::TilePass t;
        step += in.Count(frames - step);
        t.step = static_cast<uint32_t>(step);
        // Any byte is accepted here; FlightPieces::Place ignores a tile number beyond its own.
        t.tile = in.Byte();
        t.z = in.Int32();
        const uint64_t n = in.Count(body.size());
        // The list grows only as bytes are read, so a false count ends with the data instead of
        // reserving memory up front.
        for (size_t k = 0; k < n && in.ok(); ++k) {
            FlightRecording::Placement p;
            p.present = in.Byte() != 0;
            for (auto& v : p.local)
                v = in.Int32();
            t.placements.push_back(p);
        }
        r.tiles.push_back(std::move(t));
    }
    // A failed reader also stands at the end, so both tests are needed. Bytes left over count as
    // damage.
    if (!in.ok() || !in.atEnd()) return std::nullopt;
    return r;
}

}  // namespace

void FlightRecording::SetRotation(Frame& f, Channel w, engine::Quaternion q, const Frame* previous) {
    if (previous) {
        const float dot = q.w * Rot((*previous)[w]) + q.x * Rot((*previous)[w + 1]) +
                          q.y * Rot((*previous)[w + 2]) + q.z * Rot((*previous)[w + 3]);
        // q and -q are the same rotation. Taking the sign nearer to the previous frame keeps the
        // channels smooth: a w going from 0.9 to -0.9 is stored as 0.9, so the prediction holds.
        if (dot < 0) q = -q;
    }
    f[w] = Rot(q.w);
    f[w + 1] = Rot(q.x);
    f[w + 2] = Rot(q.y);
    f[w + 3] = Rot(q.z);
}

std::vector<uint8_t> EncodeRecording(const FlightRecording& r) {
    const std::vector<uint8_t> body = EncodeBody(r);
    // The worst-case size goes in as the buffer's capacity; compress2 replaces it with the length
    // really used.
    uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, body.data(), static_cast<uLong>(body.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    PutU32(out, FlightRecording::VERSION);
    PutU32(out, static_cast<uint32_t>(body.size()));
    PutU32(out, static_cast<uint32_t>(packed.size()));
    // Covers the packed bytes, so damage is found before anything is inflated.
    PutU32(out, static_cast<uint32_t>(crc32(0, packed.data(), static_cast<uInt>(packed.size()))));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

const char* RecordingErrorText(RecordingError e) {
    switch (e) {
        case RecordingError::None:
            return "fine";
        case RecordingError::NotARecording:
            return "not a throw recording";
        case RecordingError::FutureVersion:
            return "made by a newer version of the game";
        case RecordingError::Damaged:
            return "damaged";
    }
    return "damaged";
}

std::optional<FlightRecording> DecodeRecording(const std::vector<uint8_t>& bytes, RecordingError* error) {
    auto fail = [error](RecordingError e) -> std::optional<FlightRecording> {
        if (error) *error = e;
        return std::nullopt;
    };
    if (error) *error = RecordingError::None;
    // The length is tested first, which keeps memcmp and the header reads below inside the buffer.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, 4) != 0)
        return fail(RecordingError::NotARecording);
    const uint32_t version = GetU32(bytes.data() + 4);
    // Checked ahead of sizes and checksum, so a newer file is reported as newer and not as
    // damaged. Versions from 1 up to VERSION share one DecodeBody, so a change of layout needs a
    // branch there.
    if (version > FlightRecording::VERSION) return fail(RecordingError::FutureVersion);
    if (version == 0) return fail(RecordingError::Damaged);
    const uint32_t bodySize = GetU32(bytes.data() + 8);
    const uint32_t packedSize = GetU32(bytes.data() + 12);
    const uint32_t crc = GetU32(bytes.data() + 16);
    // The packed size must match exactly, which refuses both cut-off and lengthened files. The
    // body size is capped before memory is taken for it.
    if (packedSize != bytes.size() - kHeaderBytes || bodySize > kMaxBodyBytes)
        return fail(RecordingError::Damaged);
    const uint8_t* packed = bytes.data() + kHeaderBytes;
    if (crc32(0, packed, packedSize) != crc) return fail(RecordingError::Damaged);
    std::vector<uint8_t> body(bodySize);
    uLongf size = bodySize;
    // A body larger than announced makes uncompress fail; a smaller one is caught by comparing the
    // size.
    if (uncompress(body.data(), &size, packed, packedSize) != Z_OK || size != bodySize)
        return fail(RecordingError::Damaged);
    auto r = DecodeBody(body);
    if (!r) return fail(RecordingError::Damaged);
    return r;
}

}  // namespace lt
