/*
 * Looks up the share plugin by class name and implements it for the desktop. A picture arrives as
 * base64, is decoded and checked for JPEG markers, then goes either to the installed share target
 * or into a new file under the data folder. A video is only checked for existence and remembered,
 * since it is already on disk.
 */
#include "platform/SharePlugin.h"

#include <chrono>
#include <string_view>
#include <system_error>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "platform/Base64.h"
#include "platform/DataDir.h"

namespace platform {

namespace {
ShareTarget& Target() {
    static ShareTarget target;
    return target;
}
}  // namespace

void SetShareTarget(ShareTarget target) {
    Target() = std::move(target);
}

std::shared_ptr<DesktopSharePlugin> DesktopShare() {
    // One shared instance, so the counters and last paths read through DesktopShare() are those of
    // the plugin the game found by name.
    static auto plugin = std::make_shared<DesktopSharePlugin>();
    return plugin;
}

std::shared_ptr<SharePlugin> FindPluginClass(const std::string& className) {
    if (className == DesktopSharePlugin::CLASS_NAME) return DesktopShare();
    return nullptr;
}

void DesktopSharePlugin::Init() {
    ++initCount_;
}

bool DesktopSharePlugin::ShareMe(const std::string& base64Img, const std::string& text) {
    // An empty result means the text was not valid base64. The size test must come before the
    // marker tests: it keeps size() - 2 from wrapping below zero, and four bytes are the least
    // that hold both markers.
    auto bytes = Base64Decode(base64Img);
    // A JPEG starts with the SOI marker and ends with EOI; anything else is not shared.
    const bool jpeg = bytes && bytes->size() >= 4 && (*bytes)[0] == 0xFF && (*bytes)[1] == 0xD8 &&
                      (*bytes)[bytes->size() - 2] == 0xFF && (*bytes)[bytes->size() - 1] == 0xD9;
    if (!jpeg) {
        engine::Log::Warning("share: the picture is not a base64 JPEG; nothing shared");
        return false;
    }
    // An installed target replaces the file entirely: its answer is returned, and lastShared_ and
    // shareCount_ stay as they were.
    if (const ShareTarget& target = Target()) return target(*bytes, text);
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = DataDir().empty() ? fs::temp_directory_path(ec) / "longtoss-shared" : DataDir() / "shared";
    fs::create_directories(dir, ec);
    // The counter keeps names apart within one second: two quick shares end in -1.jpg and -2.jpg
    // after the same stamp.
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const fs::path file =
        dir / ("share-" + std::to_string(stamp) + "-" + std::to_string(++shareCount_) + ".jpg");
    std::string error;
    if (!engine::ReplaceDataFile(
            file, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error)) {
        engine::Log::Warning("share: cannot write the picture into " + dir.string() + " (" + error + ")");
        return false;
    }
    // Set only after the write succeeded, so it keeps naming the previous picture when a later
    // share fails.
    lastShared_ = file;
    engine::Log::Info("Shared picture saved to " + file.string());
    return true;
}

bool DesktopSharePlugin::ShareVideo(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        engine::Log::Warning("share: no clip at " + file.string());
        return false;
    }
    lastSharedVideo_ = file;
    engine::Log::Info("Shared clip at " + file.string());
    return true;
}

}  // namespace platform
