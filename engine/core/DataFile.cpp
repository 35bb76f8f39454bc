/*
 * Reads, appends to and replaces whole files, refusing whatever is not a regular file and giving
 * the reason as text. The three operations open their file through OpenRegular and hold it in an
 * Fd, so early returns close it too. Replacing writes a neighbouring .part file first and renames
 * it over the target, so a failed write leaves the old content in place.
 */
#include "engine/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

std::string Refusal(const std::filesystem::path& file, const std::string& why) {
    return file.string() + ": " + why;
}

// Closes on every path out.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

// Opens without blocking and keeps it only when it is a regular file; -1 with `error` set.
int OpenRegular(const std::filesystem::path& file, int flags, std::string* error, struct stat* st) {
    // Said before opening too: opening a pipe for writing fails with a word that tells nobody much.
    if (stat(file.c_str(), st) == 0 && !S_ISREG(st->st_mode)) {
        if (error) *error = Refusal(file, "is " + KindOf(st->st_mode) + ", not a file");
        return -1;
    }
    // O_NONBLOCK keeps the open from hanging should a pipe have taken the path since the check
    // above. The mode 0644 matters only when flags hold O_CREAT.
    const int fd = open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        if (error) *error = Refusal(file, std::strerror(errno));
        return -1;
    }
    // Asks the descriptor itself, since the path may have changed between stat and open. This also
    // leaves the opened file's size in st for ReadDataFile.
    if (fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
        if (error) *error = Refusal(file, "is " + KindOf(st->st_mode) + ", not a file");
        close(fd);
        return -1;
    }
    return fd;
}

// One write may take only part: of 100 bytes it may accept 60, and the next round sends the other
// 40. On failure errno is left for the caller to report.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

}  // namespace

// Empty means no objection, which covers a missing file and a link whose target cannot be reached
// as well as a regular file.
std::string NotARegularFile(const std::filesystem::path& file) {
    struct stat st {};
    if (lstat(file.c_str(), &st) != 0) return errno == ENOENT ? "" : Refusal(file, std::strerror(errno));
    // A link is followed: what it names must be a file too.
    if (S_ISLNK(st.st_mode) && stat(file.c_str(), &st) != 0) return "";
    return S_ISREG(st.st_mode) ? "" : Refusal(file, "is " + KindOf(st.st_mode) + ", not a file");
}

DataFileRead ReadDataFile(const std::filesystem::path& file, uint64_t maxBytes) {
    DataFileRead out;
    struct stat st {};
    // lstat sees the link itself, so a dangling link is not taken for a missing file; it ends up
    // refused by the open below.
    if (lstat(file.c_str(), &st) != 0 && errno == ENOENT) return out;
    // Set ahead of the checks, so each early return from here on carries it.
    out.status = DataFileRead::Status::Refused;
    Fd f{OpenRegular(file, O_RDONLY, &out.error, &st)};
    if (f.fd < 0) return out;
    if (uint64_t(st.st_size) > maxBytes) {
        out.tooLarge = true;
        out.error = Refusal(file, "is larger than " + std::to_string(maxBytes) + " bytes");
        return out;
    }
    out.bytes.resize(size_t(st.st_size));
    size_t got = 0;
    // Up to the limit only, even if the file grows meanwhile.
    while (got < out.bytes.size()) {
        const ssize_t n = read(f.fd, out.bytes.data() + got, out.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.error = Refusal(file, std::strerror(errno));
            out.bytes.clear();
            return out;
        }
        // The file shrank after its size was taken; the resize below drops the unread rest.
        if (n == 0) break;
        got += size_t(n);
    }
    out.bytes.resize(got);
    out.status = DataFileRead::Status::Ok;
    return out;
}

std::optional<uint64_t> AppendDataFile(const std::filesystem::path& file, std::string_view bytes,
                                       std::string* error) {
    struct stat st {};
    Fd f{OpenRegular(file, O_WRONLY | O_APPEND | O_CREAT, error, &st)};
    if (f.fd < 0) return std::nullopt;
    // A failure can come after some bytes were already appended, and those stay in the file.
    if (!WriteAll(f.fd, bytes)) {
        if (error) *error = Refusal(file, std::strerror(errno));
        return std::nullopt;
    }
    // The bytes are written by now, so a failed fstat still returns success, with 0 in place of
    // the size.
    if (fstat(f.fd, &st) != 0) return uint64_t(0);
    return uint64_t(st.st_size);
}

bool ReplaceDataFile(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
    const std::filesystem::path part = file.string() + ".part";
    std::error_code ec;
    // A leftover of an earlier failure, or anything else in its place, is not ours to keep.
    if (NotARegularFile(part).empty()) std::filesystem::remove(part, ec);
    struct stat st {};
    // O_EXCL insists on creating the file, so nothing already at that path is ever written into.
    Fd f{OpenRegular(part, O_WRONLY | O_CREAT | O_EXCL, error, &st)};
    if (f.fd < 0) return false;
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete content.
    const bool written = WriteAll(f.fd, bytes) && fdatasync(f.fd) == 0;
    // Saved at once, because removing the part file may change errno.
    const int why = errno;
    if (!written) {
        if (error) *error = Refusal(part, std::strerror(why));
        std::filesystem::remove(part, ec);
        return false;
    }
    if (const std::string other = NotARegularFile(file); !other.empty()) {
        if (error) *error = other;
        std::filesystem::remove(part, ec);
        return false;
    }
    std::filesystem::rename(part, file, ec);
    if (ec) {
        if (error) *error = Refusal(file, ec.message());
        std::filesystem::remove(part, ec);
        return false;
    }
    // The folder's entry of the renamed file reaches the disk too.
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
    // The replacement is already done, so a failure to sync the folder does not change the result.
    if (Fd d{open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)}; d.fd >= 0) fsync(d.fd);
    return true;
}

}  // namespace engine
