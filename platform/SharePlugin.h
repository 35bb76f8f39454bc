#pragma once
// The publisher's share plugin as the game calls it: a class found by its name with the static
// methods "Init" (no arguments) and "ShareMe" (base64 picture text, a second text). On the
// desktop the class "com.kolt.vessa.sdk.Vessa_SDK" is our own: ShareMe checks that the text is a
// JPEG, writes it into the "shared" folder of the data folder (the system's temporary folder when
// the services keep no files) and says where in the log.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SharePlugin {
  public:
    virtual ~SharePlugin() = default;
    virtual void Init() = 0;
    // True when the picture went somewhere the player can find it.
    virtual bool ShareMe(const std::string& base64Img, const std::string& text) = 0;
    // A video file offered to the platform's share sheet; false where there is none.
    virtual bool ShareVideo(const std::filesystem::path& /*file*/) { return false; }
};

// The plugin class bound by its name; null for a class this platform does not have.
std::shared_ptr<SharePlugin> FindPluginClass(const std::string& className);

class DesktopSharePlugin : public SharePlugin {
  public:
    static constexpr const char* CLASS_NAME = "com.kolt.vessa.sdk.Vessa_SDK";
    void Init() override;
    bool ShareMe(const std::string& base64Img, const std::string& text) override;
    // The desktop has no share sheet: the clip stays where it was saved and the log says where.
    bool ShareVideo(const std::filesystem::path& file) override;

    int initCount() const { return initCount_; }
    // The clip last offered (empty when none was).
    const std::filesystem::path& lastSharedVideo() const { return lastSharedVideo_; }
    // The file the last share wrote (empty when none did).
    const std::filesystem::path& lastShared() const { return lastShared_; }

  private:
    int initCount_ = 0;
    int shareCount_ = 0;
    std::filesystem::path lastShared_;
    std::filesystem::path lastSharedVideo_;
};

// Where a checked picture goes in place of the data folder: a host's own sharing (the browser's
// share sheet, else a download). True when it went; empty (the default) writes the file.
using ShareTarget = std::function<bool(const std::vector<uint8_t>& jpeg, const std::string& text)>;
void SetShareTarget(ShareTarget target);

// The process's plugin (the one FindPluginClass binds to).
std::shared_ptr<DesktopSharePlugin> DesktopShare();

// The built-in share picture: our logo, a 512 x 512 JPEG as base64, made at build time.
const char* SharePictureBase64();

}  // namespace platform
