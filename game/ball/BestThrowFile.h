#pragma once
// The recording of the throw that set the best distance, kept in a file of its own in the data
// folder ("best-throw.ltrp"), never in the profile. Written beside and renamed over, flushed to
// the disk first, so a crash leaves the old recording or the new one. A file that does not read
// back (damaged, cut short, not ours, or from a newer game) is set aside as
// "best-throw.ltrp.bad-N" with a warning, and the game goes on without a recording; one that is
// not a file at all (a folder, a pipe) is left where it is. Read and written through the data
// folder's own file helpers (engine/core/DataFile.h).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/ball/FlightRecording.h"

namespace lt {

class BestThrowFile {
  public:
    static constexpr const char* FILE_NAME = "best-throw.ltrp";
    // The deflated body of the longest recording stays far below this; a larger file is not ours.
    static constexpr uint64_t MAX_FILE_BYTES = 16u << 20;

    // In `dir`; an empty folder keeps nothing on disk.
    explicit BestThrowFile(std::filesystem::path dir) : dir_(std::move(dir)) {}
    std::filesystem::path path() const { return dir_.empty() ? dir_ : dir_ / FILE_NAME; }

    // The kept recording; none when there is no file or it was set aside (then `*setAside` is
    // where it went).
    std::optional<FlightRecording> Load(std::filesystem::path* setAside = nullptr) const;
    // False (with the reason logged and the old file left as it was) when it could not be written.
    bool Save(const FlightRecording& r) const;

  private:
    std::filesystem::path dir_;
};

}  // namespace lt
