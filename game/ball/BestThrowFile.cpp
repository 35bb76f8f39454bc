/*
 * Keeps a single encoded recording on disk and reads it back. Load sorts what it finds: an absent
 * or unreadable file is left alone, an oversized or undecodable one is renamed aside, and the rest
 * comes back decoded. Save encodes the recording and hands the bytes to the shared replace helper.
 * Nothing is cached between calls, so each one goes to the disk.
 */
#include "game/ball/BestThrowFile.h"

#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

namespace lt {

namespace fs = std::filesystem;

namespace {

// The first free "<file>.bad-N".
fs::path AsideName(const fs::path& file) {
    std::error_code ec;
    // With .bad-1 and .bad-2 present the answer is .bad-3, and a gap left by a deleted file is
    // filled first. An error from exists also counts as free, which ends the loop.
    for (int n = 1;; ++n) {
        fs::path p = file.string() + ".bad-" + std::to_string(n);
        if (!fs::exists(p, ec)) return p;
    }
}

}  // namespace

std::optional<FlightRecording> BestThrowFile::Load(fs::path* setAside) const {
    const fs::path file = path();
    if (file.empty()) return std::nullopt;
    const engine::DataFileRead read = engine::ReadDataFile(file, MAX_FILE_BYTES);
    if (read.status == engine::DataFileRead::Status::Missing) return std::nullopt;
    if (read.status == engine::DataFileRead::Status::Refused && !read.tooLarge) {
        // Not a file (a folder, a pipe) or unreadable: left where it is, the game plays on without it.
        engine::Log::Warning("best throw: " + read.error);
        return std::nullopt;
    }
    RecordingError why = RecordingError::None;
    // An oversized file is never decoded, so why stays None and the warning below supplies its own
    // text.
    if (!read.tooLarge) {
        const std::vector<uint8_t> bytes(read.bytes.begin(), read.bytes.end());
        if (auto r = DecodeRecording(bytes, &why)) return r;
    }
    std::error_code ec;
    const fs::path aside = AsideName(file);
    fs::rename(file, aside, ec);
    engine::Log::Warning(
        "best throw: " + file.string() + " is " +
        (read.tooLarge ? std::string("larger than any recording") : RecordingErrorText(why)) +
        "; set aside as " + aside.string());
    // Written only after a rename that worked, so the caller's path otherwise keeps its old value.
    if (setAside && !ec) *setAside = aside;
    return std::nullopt;
}

bool BestThrowFile::Save(const FlightRecording& r) const {
    const fs::path file = path();
    if (file.empty()) return false;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    const std::vector<uint8_t> bytes = EncodeRecording(r);
    std::string error;
    if (!engine::ReplaceDataFile(
            file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error)) {
        engine::Log::Warning("best throw: cannot write " + error + " (the last one is kept)");
        return false;
    }
    return true;
}

}  // namespace lt
