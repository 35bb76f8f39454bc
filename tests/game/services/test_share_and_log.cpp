// The log front's gates (start-up flag, build type, level) and the share bridge's picture.
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/core/Vessa.h"
#include "game/services/SDKController.h"
#include "game/services/SocialMedia.h"
#include "platform/Analytics.h"
#include "platform/Base64.h"
#include "platform/DataDir.h"
#include "platform/SharePlugin.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using lt::Vessa;

// Every line the engine's logger writes, info included, as "level: text".
class LogCapture {
  public:
    // The order matters: the first message creates the logger, and only then can spdlog::get find
    // it by name. The sink keeps the last 64 lines, so a longer test would lose its earliest ones.
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
        engine::Log::Info("log capture on");  // makes the logger
        logger_ = spdlog::get("longtoss");
        sink_->set_pattern("%l: %v");
        logger_->sinks().push_back(sink_);
        // The logger's level filters before any sink sees a line, so it must let info through for
        // the capture to hold it.
        logger_->set_level(spdlog::level::info);
    }
    // Removes whichever sink is last, so captures must end in the reverse order of their start,
    // with no other sink added in between.
    ~LogCapture() { logger_->sinks().pop_back(); }
    std::vector<std::string> Lines() const { return sink_->last_formatted(); }
    bool Has(const std::string& line) const {
        // Copied by value because the line ending that the sink's formatter adds is trimmed off.
        // The comparison is then exact, so "info: 4" would not match "info: 42".
        for (auto l : Lines()) {
            while (!l.empty() && (l.back() == '\n' || l.back() == '\r'))
                l.pop_back();
            if (l == line) return true;
        }
        return false;
    }

  private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
    std::shared_ptr<spdlog::logger> logger_;
};

class VessaTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        // The flag is a static that start-up and the tests overwrite, so it is kept here and put
        // back in TearDown for the tests that follow.
        saved = Vessa::isDebugBuild;
        platform::ResetAnalyticsServices();
    }
    void TearDown() override {
        if (auto* c = world.FindObjectOfType<lt::SDKController>(true)) c->WaitForAnalyticsCheck();
        Vessa::isDebugBuild = saved;
    }
    bool saved = false;
};

TEST_F(VessaTest, InformationAndWarningsOnlyWithTheDebugFlagErrorsAlways) {
    struct Case {
        bool debug;
        bool infoShown, warningShown;
    };
    for (const Case& k : {Case{false, false, false}, Case{true, true, true}}) {
        // A new capture on each pass keeps lines of one case from satisfying the other. That
        // matters for "error: 2.5", which carries no tag.
        LogCapture log;
        Vessa::isDebugBuild = k.debug;
        const std::string tag = k.debug ? "debug" : "release";
        Vessa::Log("hello " + tag);
        Vessa::LogWarning("careful " + tag);
        Vessa::LogError("broken " + tag);
        Vessa::Log(42);
        Vessa::LogError(2.5);
        Vessa::LogWarning(true);
        EXPECT_EQ(log.Has("info: hello " + tag), k.infoShown) << tag;
        EXPECT_EQ(log.Has("warning: careful " + tag), k.warningShown) << tag;
        EXPECT_EQ(log.Has("info: 42"), k.infoShown) << tag;
        EXPECT_EQ(log.Has("warning: True"), k.warningShown) << tag;
        EXPECT_TRUE(log.Has("error: broken " + tag)) << tag;
        EXPECT_TRUE(log.Has("error: 2.5")) << tag;
    }
}

TEST_F(VessaTest, SilentBeforeTheStartUpsFirstFrameThenAsTheBuildSays) {
    Vessa::isDebugBuild = false;
    LogCapture log;
    // Creation leaves the flag alone and the first frame sets it from the build type. The first
    // warning is therefore dropped in a debug build too, while the error passes.
    lt::SDKController::Instance();  // created: its first frame has not run
    Vessa::LogWarning("before the first frame");
    Vessa::LogError("error before the first frame");
    Frames(1);
    Vessa::LogWarning("after the first frame");
#ifdef NDEBUG
    const bool debugBuild = false;
#else
    const bool debugBuild = true;
#endif
    EXPECT_FALSE(log.Has("warning: before the first frame"));
    EXPECT_TRUE(log.Has("error: error before the first frame"));
    EXPECT_EQ(log.Has("warning: after the first frame"), debugBuild);
}

TEST(Base64, RoundTripsEveryLengthAndRefusesWhatIsNotBase64) {
    std::vector<uint8_t> bytes;
    // Encoding comes before the push, so lengths 0 to 9 are tried, which covers no padding, one
    // "=" and two.
    for (int n = 0; n < 10; ++n) {
        const std::string text = platform::Base64Encode(bytes.data(), bytes.size());
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(platform::Base64Decode(text), bytes) << n;
        // The cast keeps the low byte: n = 0 gives 0xF7, and n = 1 gives 0x1EE, stored as 0xEE.
        bytes.push_back(uint8_t(0xF7 * (n + 1)));
    }
    EXPECT_EQ(platform::Base64Encode(reinterpret_cast<const uint8_t*>("Man"), 3), "TWFu");
    // In order: a length that is no multiple of four, a character after padding, a group of
    // padding only, a character outside the alphabet, leading padding, and a good group followed
    // by a bad one.
    for (const char* bad : {"TWF", "TW=u", "TWFu====", "T$Fu", "=WFu", "TWFuTW=u"})
        EXPECT_FALSE(platform::Base64Decode(bad).has_value()) << bad;
}

class ShareTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/lt-share-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        platform::SetDataDir(dir);
    }
    void TearDown() override {
        platform::SetDataDir({});
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(ShareTest, TheBuiltInPictureIsOurSquareJpegAndTheShareWritesItWhereItSays) {
    auto jpeg = platform::Base64Decode(platform::SharePictureBase64());
    ASSERT_TRUE(jpeg.has_value());
    int w = 0, h = 0, channels = 0;
    // This reads the size from the header without decoding the pixels. It accepts other formats as
    // well, so the first two bytes are checked separately.
    ASSERT_TRUE(stbi_info_from_memory(jpeg->data(), int(jpeg->size()), &w, &h, &channels));
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 512);
    EXPECT_EQ(jpeg->at(0), 0xFF);
    EXPECT_EQ(jpeg->at(1), 0xD8);  // a JPEG, not a PNG renamed

    // The plugin is shared between tests and may have been initialised before, so only the
    // increase is compared.
    const int inits = platform::DesktopShare()->initCount();
    LogCapture log;
    lt::SocialMedia share;
    EXPECT_EQ(platform::DesktopShare()->initCount(), inits + 1);  // each bridge initialises the plugin
    ASSERT_TRUE(share.Clicked());
    const fs::path file = platform::DesktopShare()->lastShared();
    EXPECT_EQ(file.parent_path(), dir / "shared");
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written, *jpeg);
    EXPECT_TRUE(log.Has("info: Shared picture saved to " + file.string()));
}

TEST_F(ShareTest, APictureThatIsNotABase64JpegIsRefusedAndNothingIsWritten) {
    lt::SocialMedia share;
    const uint8_t png[] = {0x89, 'P', 'N', 'G', 0, 0};
    // The texts fail at different steps: the first is not Base64, the empty one decodes to no
    // bytes, and the last decodes well but holds a PNG signature.
    for (const std::string& text :
         {std::string("not base64!"), std::string(""), platform::Base64Encode(png, 6)}) {
        EXPECT_FALSE(share.ShareMe(text)) << text;
    }
    // An empty folder is accepted. The exists check comes first because is_empty throws on a
    // missing path.
    EXPECT_FALSE(fs::exists(dir / "shared") && !fs::is_empty(dir / "shared"));
}

// A host with sharing of its own (the browser's) gets the checked picture in place of the file;
// what is not a JPEG never reaches it, and without the host the file is written again.
TEST_F(ShareTest, AHostsShareTargetGetsTheCheckedPictureInPlaceOfTheFile) {
    std::vector<std::vector<uint8_t>> handed;
    platform::SetShareTarget([&handed](const std::vector<uint8_t>& jpeg, const std::string&) {
        // The bytes arrive by reference, so they are copied for the checks after the call.
        handed.push_back(jpeg);
        return true;
    });
    lt::SocialMedia share;
    const uint8_t png[] = {0x89, 'P', 'N', 'G', 0, 0};
    EXPECT_FALSE(share.ShareMe(platform::Base64Encode(png, 6)));
    ASSERT_TRUE(share.Clicked());
    // The target refers to the local vector, so it is removed before that goes out of scope. This
    // also brings back the file route for the last part.
    platform::SetShareTarget(nullptr);
    // One picture and not two: the PNG was refused before the host's target was called.
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], platform::Base64Decode(platform::SharePictureBase64()));
    EXPECT_FALSE(fs::exists(dir / "shared"));

    ASSERT_TRUE(share.Clicked());
    EXPECT_TRUE(fs::exists(platform::DesktopShare()->lastShared()));
}

}  // namespace
