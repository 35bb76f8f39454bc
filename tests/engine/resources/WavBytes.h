/*
 * Assembles WAV files in memory from the inside out: sample helpers make a body, Chunk wraps it
 * with an id and size, and Riff joins the chunks under one header. Sizes are computed from the
 * bodies, so a test that needs a wrong size appends raw bytes itself. Numbers are written low byte
 * first by shifting, whatever the byte order of the host.
 */
#pragma once
// Builds small RIFF/WAVE byte strings for the resource tests.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace wavtest {

inline std::string Le16(uint16_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
inline std::string Le32(uint32_t v) {
    return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16));
}

inline std::string Chunk(const std::string& id, const std::string& body) {
    std::string c = id + Le32(static_cast<uint32_t>(body.size())) + body;
    // Chunks start on even offsets. The pad byte is left out of the stored size: "abc" stores 3
    // but takes 4 bytes of body.
    if (body.size() & 1) c += '\0';
    return c;
}

inline std::string Riff(std::initializer_list<std::string> chunks) {
    std::string body = "WAVE";
    for (auto& c : chunks)
        body += c;
    // The size counts the WAVE tag and the chunks, but not the 8 bytes of RIFF tag and size.
    return "RIFF" + Le32(static_cast<uint32_t>(body.size())) + body;
}

// A plain fmt chunk; blockAlign 0 means the consistent value.
inline std::string Fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                       uint16_t blockAlign = 0) {
    // For 16-bit stereo this gives 2 * 16 / 8 = 4 bytes per frame.
    if (blockAlign == 0) blockAlign = static_cast<uint16_t>(channels * bits / 8);
    return Chunk("fmt ", Le16(format) + Le16(channels) + Le32(rate) + Le32(rate * blockAlign) +
                             Le16(blockAlign) + Le16(bits));
}

// WAVE_FORMAT_EXTENSIBLE header whose sub-format names subFormat.
inline std::string FmtExtensible(uint16_t subFormat, uint16_t channels, uint32_t rate, uint16_t bits) {
    const auto align = static_cast<uint16_t>(channels * bits / 8);
    std::string body =
        Le16(0xFFFE) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits);
    // 22 is the length of what follows it: 2 + 4 + 2 + 14 bytes. The explicit 14 is needed because
    // the literal contains zero bytes, which would otherwise end the string early.
    body += Le16(22) + Le16(bits) + Le32(0) + Le16(subFormat) +
            std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    return Chunk("fmt ", body);
}

inline std::string Pcm16(std::initializer_list<int16_t> samples) {
    std::string s;
    for (int16_t v : samples)
        s += Le16(static_cast<uint16_t>(v));
    return s;
}

inline std::string Floats(std::initializer_list<float> samples) {
    std::string s;
    for (float f : samples) {
        uint32_t u;
        // Copies the bit pattern; a cast would convert the value instead.
        std::memcpy(&u, &f, 4);
        s += Le32(u);
    }
    return s;
}

// A valid 16-bit mono clip of the given samples.
inline std::string Mono16(uint32_t rate, std::initializer_list<int16_t> samples) {
    return Riff({Fmt(1, 1, rate, 16), Chunk("data", Pcm16(samples))});
}

}  // namespace wavtest
