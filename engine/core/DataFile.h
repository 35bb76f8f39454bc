#pragma once
// The files a game keeps in its data folder, touched so that nothing a player (or an accident)
// puts in their place can hang or abort it: opened without blocking (a FIFO there has no writer
// to wait for), taken only when they are regular files, and read only up to a size limit. Every
// refusal comes back as words, never as an exception.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DataFileRead {
    enum class Status { Ok, Missing, Refused };
    Status status = Status::Missing;
    std::string bytes;  // the whole file when Ok
    std::string error;  // why it was refused: not a regular file, larger than the limit, a read error
    bool tooLarge = false;
};

// The whole of `file` when it is a regular file of at most `maxBytes`.
[[nodiscard]] DataFileRead ReadDataFile(const std::filesystem::path& file, uint64_t maxBytes);

// Appends `bytes` to `file` (created when missing); the file's size afterwards, or nullopt with
// `error` set.
[[nodiscard]] std::optional<uint64_t> AppendDataFile(const std::filesystem::path& file,
                                                     std::string_view bytes, std::string* error);

// Writes `bytes` to FILE.part, flushes it to the disk and renames it over `file` (the folder
// flushed too), so a crash leaves the old file or the new one, never half of one. A failed write leaves no
// .part behind.
[[nodiscard]] bool ReplaceDataFile(const std::filesystem::path& file, std::string_view bytes,
                                   std::string* error);

// Empty when `file` is missing or a regular file; otherwise what it is instead.
[[nodiscard]] std::string NotARegularFile(const std::filesystem::path& file);

}  // namespace engine
