// Fuzz entry for the kept throw's file form: any bytes must decode without a crash, or be refused
// with a reason; what decodes must encode and decode back to the same recording. The bytes are
// tried twice: as a file, and as the body of a file with a valid header and checksum (so the
// mutations reach the body's reader past the CRC).
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/ball/FlightRecording.h"

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The file form around a body: "LTRP", version, body length, packed length, CRC-32, deflated body.
std::vector<uint8_t> Wrap(const std::vector<uint8_t>& body) {
    uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, body.data(), static_cast<uLong>(body.size()), 1);
    packed.resize(packedSize);
    std::vector<uint8_t> out{'L', 'T', 'R', 'P'};
    PutU32(out, lt::FlightRecording::VERSION);
    PutU32(out, static_cast<uint32_t>(body.size()));
    PutU32(out, static_cast<uint32_t>(packed.size()));
    PutU32(out, static_cast<uint32_t>(crc32(0, packed.data(), static_cast<uInt>(packed.size()))));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

void Check(const std::vector<uint8_t>& bytes) {
    lt::RecordingError why = lt::RecordingError::None;
    const auto r = lt::DecodeRecording(bytes, &why);
    if (!r) {
        if (why == lt::RecordingError::None) {
            std::fprintf(stderr, "fuzz_replay: refused without a reason\n");
            std::abort();
        }
        return;
    }
    const auto again = lt::DecodeRecording(lt::EncodeRecording(*r));
    if (!again || !(*again == *r)) {
        std::fprintf(stderr, "fuzz_replay: a decoded recording does not read back the same\n");
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    Check(bytes);
    Check(Wrap(bytes));
    return 0;
}
