#include "game/ball/BestThrowFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

namespace lt {

namespace fs = std::filesystem;

namespace {

// The first free "<file>.bad-N".
fs::path AsideName(const fs::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        fs::path p = file.string() + ".bad-" + std::to_string(n);
        if (!fs::exists(p, ec)) return p;
    }
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The folder's entry of a renamed file reaches the disk too.
void SyncFolder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<FlightRecording> BestThrowFile::Load(fs::path* setAside) const {
    const fs::path file = path();
    std::error_code ec;
    if (file.empty() || !fs::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.bad()) {
        RecordingError why = RecordingError::None;
        if (auto r = DecodeRecording(bytes, &why)) return r;
        const fs::path aside = AsideName(file);
        fs::rename(file, aside, ec);
        engine::Log::Warning("best throw: " + file.string() + " is " + RecordingErrorText(why) +
                             "; set aside as " + aside.string());
        if (setAside && !ec) *setAside = aside;
        return std::nullopt;
    }
    engine::Log::Warning("best throw: cannot read " + file.string());
    return std::nullopt;
}

bool BestThrowFile::Save(const FlightRecording& r) const {
    const fs::path file = path();
    if (file.empty()) return false;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    const fs::path part = file.string() + ".part";
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && WriteAll(fd, EncodeRecording(r)) && ::fsync(fd) == 0;
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    if (ok) {
        fs::rename(part, file, ec);
        ok = !ec;
    }
    if (!ok) {
        engine::Log::Warning("best throw: cannot write " + file.string() + " (the last one is kept)");
        fs::remove(part, ec);
        return false;
    }
    SyncFolder(dir_);
    return true;
}

}  // namespace lt
