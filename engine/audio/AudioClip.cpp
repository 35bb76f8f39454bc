/*
 * Turns the bytes of a WAV file into a clip of interleaved 16-bit samples. FromWav walks the chunk
 * list once, noting the format fields and where the sample data lies, then checks them and
 * converts sample by sample. Conversion relies on those checks having passed: they fix the sample
 * size and rule out a zero divisor. A failure returns null with its reason in error.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr uint32_t kMaxRate = 768000;

uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    // Each byte is widened before shifting, since a top byte of 128 or more shifted by 24 would
    // not fit a signed int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
bool Is(const uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}
// Makes a chunk id fit for an error message: bytes outside printable ASCII become '?'.
std::string Tag(const uint8_t* p) {
    std::string s(reinterpret_cast<const char*>(p), 4);
    for (char& c : s)
        if (c < 32 || c > 126) c = '?';
    return s;
}

// NaN and infinities become silence. The rest is clamped first, so 1.5 gives 32767 and -1.0 gives
// -32767, and the cast can't overflow.
int16_t FromFloat(float f) {
    if (!std::isfinite(f)) return 0;
    f = std::clamp(f, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(f * 32767.0f));
}

}  // namespace

// Rate and channel count are forced to at least 1 because samples() and length() divide by them.
AudioClip::AudioClip(std::string path, int frequency, int channels, std::vector<int16_t> pcm)
    : Resource(kKind, std::move(path)),
      frequency_(frequency > 0 ? frequency : 1),
      channels_(channels > 0 ? channels : 1),
      pcm_(std::move(pcm)) {}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string path, std::span<const uint8_t> bytes,
                                              std::string& error) {
    error.clear();
    const uint8_t* b = bytes.data();
    const size_t size = bytes.size();
    if (size < 12) {
        error = "file too short for a RIFF header (" + std::to_string(size) + " bytes)";
        return nullptr;
    }
    if (!Is(b, "RIFF")) {
        error = "not a RIFF file";
        return nullptr;
    }
    if (!Is(b + 8, "WAVE")) {
        error = "RIFF file of type '" + Tag(b + 8) + "', not WAVE";
        return nullptr;
    }

    bool haveFmt = false;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    // The RIFF size field is often wrong in the wild; chunk bounds are what we trust.
    size_t pos = 12;
    // pos can end up one past size after a padded last chunk, so the test adds to pos rather than
    // subtracting it from size.
    while (pos + 8 <= size) {
        const uint8_t* id = b + pos;
        const size_t chunkSize = U32(b + pos + 4);
        pos += 8;
        // The loop condition guarantees pos <= size here, so the subtraction can't wrap, and every
        // chunk accepted lies wholly inside the buffer.
        if (chunkSize > size - pos) {
            error = "chunk '" + Tag(id) + "' of " + std::to_string(chunkSize) +
                    " bytes runs past the end of the file (" + std::to_string(size - pos) + " left)";
            return nullptr;
        }
        // The first fmt chunk wins, as does the first data chunk; later ones and unknown ids are
        // skipped.
        if (Is(id, "fmt ") && !haveFmt) {
            if (chunkSize < 16) {
                error = "fmt chunk too short (" + std::to_string(chunkSize) + " bytes)";
                return nullptr;
            }
            const uint8_t* f = b + pos;
            format = U16(f);
            channels = U16(f + 2);
            rate = U32(f + 4);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            // The extensible header names the real encoding in its sub-format GUID.
            if (format == kFormatExtensible && chunkSize >= 40) format = U16(f + 24);
            haveFmt = true;
        } else if (Is(id, "data") && !data) {
            data = b + pos;
            dataSize = chunkSize;
        }
        // A 5-byte chunk advances pos by 6.
        pos += chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }

    // Checked after the walk, so fmt and data may come in either order.
    if (!haveFmt) {
        error = "no fmt chunk";
        return nullptr;
    }
    if (!data) {
        error = "no data chunk";
        return nullptr;
    }
    // An extensible header shorter than 40 bytes keeps its 0xFFFE tag and is refused here.
    if (format != kFormatPcm && format != kFormatFloat) {
        error =
            "unsupported encoding (format tag " + std::to_string(format) + "); only PCM and float are read";
        return nullptr;
    }
    if (channels == 0 || channels > kMaxChannels) {
        error = "bad channel count " + std::to_string(channels);
        return nullptr;
    }
    if (rate == 0 || rate > kMaxRate) {
        error = "bad sample rate " + std::to_string(rate);
        return nullptr;
    }
    const bool bitsOk =
        format == kFormatFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) {
        error = "unsupported " + std::to_string(bits) + "-bit " + (format == kFormatFloat ? "float" : "PCM") +
                " samples";
        return nullptr;
    }
    const size_t bytesPerSample = bits / 8u;
    // 16-bit stereo must give 2 * 2 = 4. Channels and sample size are both nonzero by now, so a
    // match also makes blockAlign a safe divisor.
    if (blockAlign != channels * bytesPerSample) {
        error = "block align " + std::to_string(blockAlign) + " does not match " + std::to_string(channels) +
                " channels of " + std::to_string(bits) + " bits";
        return nullptr;
    }

    // A trailing partial frame (a truncated write) is dropped.
    const size_t frames = dataSize / blockAlign;
    // With a blockAlign of 4, 10 data bytes give 2 frames and, in stereo, 4 samples; the last 2
    // bytes go unread.
    const size_t count = frames * channels;
    std::vector<int16_t> pcm(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = data + i * bytesPerSample;
        switch (bits) {
            case 8:  // unsigned, centred on 128
                // 0 maps to -32768, 128 to 0 and 255 to 32512.
                pcm[i] = static_cast<int16_t>((static_cast<int>(s[0]) - 128) * 256);
                break;
            case 16:
                pcm[i] = static_cast<int16_t>(U16(s));
                break;
            case 24:  // keep the top 16 bits
                // Samples are little-endian, so skipping the first byte drops the lowest 8 bits.
                pcm[i] = static_cast<int16_t>(U16(s + 1));
                break;
            default:
                if (format == kFormatFloat) {
                    float f;
                    const uint32_t u = U32(s);
                    // Copies the bit pattern into the float; a pointer cast would break the
                    // aliasing rules.
                    std::memcpy(&f, &u, sizeof f);
                    pcm[i] = FromFloat(f);
                } else {
                    pcm[i] = static_cast<int16_t>(U16(s + 2));
                }
        }
    }
    return std::make_shared<AudioClip>(std::move(path), static_cast<int>(rate), channels, std::move(pcm));
}

}  // namespace engine
