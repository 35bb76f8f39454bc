#include "platform/SharePlugin.h"

#include <chrono>
#include <fstream>
#include <system_error>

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
    auto bytes = Base64Decode(base64Img);
    // A JPEG starts with the SOI marker and ends with EOI; anything else is not shared.
    const bool jpeg = bytes && bytes->size() >= 4 && (*bytes)[0] == 0xFF && (*bytes)[1] == 0xD8 &&
                      (*bytes)[bytes->size() - 2] == 0xFF && (*bytes)[bytes->size() - 1] == 0xD9;
    if (!jpeg) {
        engine::Log::Warning("share: the picture is not a base64 JPEG; nothing shared");
        return false;
    }
    if (const ShareTarget& target = Target()) return target(*bytes, text);
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = DataDir().empty() ? fs::temp_directory_path(ec) / "longtoss-shared" : DataDir() / "shared";
    fs::create_directories(dir, ec);
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const fs::path file =
        dir / ("share-" + std::to_string(stamp) + "-" + std::to_string(++shareCount_) + ".jpg");
    const fs::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        if (!out.good()) {
            engine::Log::Warning("share: cannot write the picture into " + dir.string());
            fs::remove(part, ec);
            return false;
        }
    }
    fs::rename(part, file, ec);
    if (ec) {
        engine::Log::Warning("share: cannot write the picture into " + dir.string());
        fs::remove(part, ec);
        return false;
    }
    lastShared_ = file;
    engine::Log::Info("Shared picture saved to " + file.string());
    return true;
}

}  // namespace platform
