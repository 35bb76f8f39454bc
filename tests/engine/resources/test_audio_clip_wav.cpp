/*
 * Checks the WAV reader through AudioClip::FromWav, using byte strings built in memory, so no
 * files or World are involved. One table lists inputs that must decode to 16-bit samples, another
 * lists malformed inputs with a fragment of the expected error text. Both run through Parse, which
 * returns a null clip and fills the error string on failure. Adding a format or a failure usually
 * means adding a row.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "tests/engine/resources/WavBytes.h"

namespace {

using namespace wavtest;
using engine::AudioClip;

std::shared_ptr<AudioClip> Parse(const std::string& bytes, std::string& error) {
    // The span only borrows the string's bytes, which live until the call returns. The clip's name
    // is expected to be the last path segment, "test".
    return AudioClip::FromWav("Sounds/SFX/test",
                              std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), error);
}

struct GoodWav {
    const char* what;
    std::string bytes;
    int frequency;
    int channels;
    // Interleaved samples, so the frame count is the size divided by channels.
    std::vector<int16_t> pcm;
};

TEST(AudioClipWav, ReadsSupportedEncodingsAsSixteenBit) {
    // Expected values follow from scaling to 16 bits. 8-bit data is centred on 128: 0xFF gives
    // (255 - 128) * 256 = 32512. 24-bit bytes 00 34 12 form 0x123400, whose top 16 bits are
    // 0x1234. The 32-bit value 0xFFFF8000 is -32768, and shifting it down by 16 gives -1, where a
    // division rounding toward zero would give 0. Floats scale by 32767, so 0.5 rounds to 16384,
    // -1.0 gives -32767, and 2.0 is clamped to 32767.
    const GoodWav cases[] = {
        {"16-bit stereo",
         Riff({Fmt(1, 2, 22050, 16), Chunk("data", Pcm16({1, -2, 300, -32768, 32767, 0}))}),
         22050,
         2,
         {1, -2, 300, -32768, 32767, 0}},
        {"8-bit unsigned",
         Riff({Fmt(1, 1, 8000, 8), Chunk("data", std::string("\x80\xFF\x00", 3))}),
         8000,
         1,
         {0, 32512, -32768}},
        {"24-bit keeps the top bits",
         Riff({Fmt(1, 1, 48000, 24), Chunk("data", std::string("\x00\x34\x12\xFF\xFF\x80", 6))}),
         48000,
         1,
         {0x1234, static_cast<int16_t>(0x80FF)}},
        {"32-bit integer",
         Riff({Fmt(1, 1, 44100, 32), Chunk("data", Le32(0x7FFF0000u) + Le32(0xFFFF8000u))}),
         44100,
         1,
         {32767, -1}},
        {"32-bit float clamps",
         Riff({Fmt(3, 1, 44100, 32), Chunk("data", Floats({0.5f, -1.0f, 2.0f, 0.0f}))}),
         44100,
         1,
         {16384, -32767, 32767, 0}},
        {"extensible PCM",
         Riff({FmtExtensible(1, 1, 16000, 16), Chunk("data", Pcm16({7, -7}))}),
         16000,
         1,
         {7, -7}},
        {"odd-sized chunk before data is skipped with its pad byte",
         Riff({Fmt(1, 1, 11025, 16), Chunk("LIST", "abc"), Chunk("data", Pcm16({5, 6}))}),
         11025,
         1,
         {5, 6}},
        {"data before fmt", Riff({Chunk("data", Pcm16({9})), Fmt(1, 1, 11025, 16)}), 11025, 1, {9}},
        {"trailing partial frame dropped",
         Riff({Fmt(1, 2, 8000, 16), Chunk("data", Pcm16({1, 2}) + std::string("\x03", 1))}),
         8000,
         2,
         {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto clip = Parse(c.bytes, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_TRUE(error.empty());
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->pcm(), c.pcm);
        // samples() counts frames, not single values: the stereo case has 6 values and 3 frames.
        EXPECT_EQ(clip->samples(), static_cast<int>(c.pcm.size()) / c.channels);
        EXPECT_EQ(clip->name(), "test");
    }
}

TEST(AudioClipWav, LengthIsFramesOverRate) {
    std::string error;
    // 3 stereo frames at 4 Hz: 0.75 s, not 1.5 s.
    auto clip = Parse(Riff({Fmt(1, 2, 4, 16), Chunk("data", Pcm16({0, 0, 0, 0, 0, 0}))}), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FLOAT_EQ(clip->length(), 0.75f);
}

TEST(AudioClipWav, RejectsMalformedFilesWithAReason) {
    const std::string data = Chunk("data", Pcm16({1, 2}));
    // The chunk is appended after Riff has fixed its size, so its false length survives. Adding
    // 0xFFFFFFFF to a 32-bit offset would wrap round and could slip past a bounds check.
    std::string hugeChunk = Riff({Fmt(1, 1, 8000, 16)}) + "data" + Le32(0xFFFFFFFFu) + Pcm16({1});
    // Each row should break one thing only. That is why some pass an explicit block align: zero
    // channels would otherwise also compute an align of 0, and 12-bit mono would round down to 1.
    // In the mismatch row the align is 2 where 16-bit stereo needs 4.
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "too short"},
        {"short", "RIFF\x04", "too short"},
        {"not RIFF", "RIFX" + Le32(4) + "WAVE", "not a RIFF"},
        {"not WAVE", "RIFF" + Le32(4) + "AVI ", "not WAVE"},
        {"no fmt", Riff({data}), "no fmt"},
        {"no data", Riff({Fmt(1, 1, 8000, 16)}), "no data"},
        {"fmt too short", Riff({Chunk("fmt ", Le16(1) + Le16(1)), data}), "fmt chunk too short"},
        {"compressed", Riff({Fmt(2, 1, 8000, 4, 256), data}), "unsupported encoding"},
        {"zero channels", Riff({Fmt(1, 0, 8000, 16, 2), data}), "channel count"},
        {"zero rate", Riff({Fmt(1, 1, 0, 16), data}), "sample rate"},
        {"12-bit", Riff({Fmt(1, 1, 8000, 12, 2), data}), "12-bit"},
        {"16-bit float", Riff({Fmt(3, 1, 8000, 16), data}), "float"},
        {"block align mismatch", Riff({Fmt(1, 2, 8000, 16, 2), data}), "block align"},
        {"data chunk past the end", hugeChunk, "runs past the end"},
        {"truncated data chunk", Riff({Fmt(1, 1, 8000, 16)}) + "data" + Le32(100) + Pcm16({1, 2}),
         "runs past the end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(Parse(c.bytes, error));
        // Matches a fragment, so the wording around it may change freely.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
