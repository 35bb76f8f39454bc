// A kept throw written as a clip through the game's own SAVE CLIP path, offscreen, and read back
// with FFmpeg: the stated size, frame rate and length, and pictures in its first and last frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "app/GameApp.h"
#include "app/SceneView.h"
#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "game/ball/FlightRecorder.h"
#include "game/core/GameManager.h"
#include "game/hud/InGameUI.h"
#include "game/ui/FlightReplay.h"
#include "game/ui/ReplayClip.h"
#include "game/ui/UIManager.h"
#include "platform/SharePlugin.h"
#include "platform/desktop/SdlWindow.h"
#include "tests/support/ProfileSeed.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened, or has no video stream, comes back with these defaults (empty
// codec, 0 frames), so the test's checks on the codec, size and counts fail instead of the reader
// having to report an error.
struct ClipFacts {
    std::string codec;
    int width = 0, height = 0;
    double fps = 0, seconds = 0;
    int frames = 0;
    double firstSpread = 0, lastSpread = 0;  // the luma's standard deviation: 0 is a blank frame
};

// One pass over plane 0, taken as 8-bit luma: the root of the mean square less the squared mean.
// With half the pixels 0 and half 200, the mean is 100 and the mean square 20000, giving
// sqrt(20000 - 10000) = 100.
double Spread(const AVFrame& f) {
    double sum = 0, sq = 0;
    const double n = double(f.width) * f.height;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            // Rows are linesize bytes apart, which may be more than the width because of padding.
            const double v = f.data[0][y * f.linesize[0] + x];
            sum += v;
            sq += v * v;
        }
    // On an even picture rounding can take the difference just below zero, and the root would then
    // be NaN.
    return std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n)));
}

ClipFacts ReadClip(const fs::path& file) {
    ClipFacts facts;
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, file.c_str(), nullptr, nullptr) < 0) return facts;
    avformat_find_stream_info(fmt, nullptr);
    const int si = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (si < 0) {
        avformat_close_input(&fmt);
        return facts;
    }
    AVStream* st = fmt->streams[si];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    facts.codec = avcodec_get_name(st->codecpar->codec_id);
    facts.width = st->codecpar->width;
    facts.height = st->codecpar->height;
    facts.fps = av_q2d(st->avg_frame_rate);
    // The container's duration counts in units of 1/AV_TIME_BASE second, so 2500000 is 2.5 s; an
    // unknown duration is negative and becomes 0.
    facts.seconds = fmt->duration > 0 ? double(fmt->duration) / AV_TIME_BASE : 0;
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(ctx, st->codecpar);
    avcodec_open2(ctx, codec, nullptr);
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // One packet may give no frame or several, so this takes frames until the decoder has none
    // ready. The last spread is overwritten each time and ends as the final frame's.
    auto drain = [&] {
        while (avcodec_receive_frame(ctx, frame) == 0) {
            const double spread = Spread(*frame);
            if (facts.frames == 0) facts.firstSpread = spread;
            facts.lastSpread = spread;
            ++facts.frames;
        }
    };
    while (av_read_frame(fmt, pkt) >= 0) {
        if (pkt->stream_index == si && avcodec_send_packet(ctx, pkt) == 0) drain();
        av_packet_unref(pkt);
    }
    // A null packet ends the input and makes the decoder hand out the frames it still holds for
    // reordering; without it the count could fall short and the last spread belong to an earlier
    // frame.
    avcodec_send_packet(ctx, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&ctx);
    avformat_close_input(&fmt);
    return facts;
}

TEST(ReplayClip, SaveClipWritesAnH264ClipOfTheKeptThrow) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::WindowConfig config;
    config.width = 360;
    config.height = 640;
    std::string error;
    auto window = platform::SdlWindow::Open(config, &error);
    if (!window) GTEST_SKIP() << "no GL context: " << error;
    engine::Log::SetQuiet(true);
    app::Options options;
    const fs::path dir = fs::temp_directory_path() / ("lt_render_clip_" + std::to_string(getpid()));
    fs::remove_all(dir);
    options.dataDir = dir.string();
    options.assetsDir = LT_SOURCE_DIR "/assets";
    options.seed = 3;
    options.clock = "2026-12-22T10:00:00";
    testsupport::SeedLoggedInProfile(options.dataDir, options.clock);
    // No videos folder of the player's: the clip goes into the data folder's "shared".
    unsetenv("XDG_VIDEOS_DIR");
    app::GameApp game(options);
    ASSERT_TRUE(game.Boot(&error)) << error;
    auto r = window->CreateRenderer(&error);
    ASSERT_TRUE(r) << error;
    r->viewSource = app::SceneView;
    // The world owns the renderer from here and r is empty, so the view source has to be set
    // before.
    game.world().SetRenderer(std::move(r));
    // The condition is tested before each frame and once more after the last, so one met by the
    // final frame still counts. A condition that is always false simply runs the given number of
    // frames.
    auto run = [&](const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i)
            game.Frame();
        return done();
    };
    auto ui = [] { return lt::UIManager::Instance(); };
    ASSERT_TRUE(run([&] { return ui() && ui()->bootDone && ui()->igui; }, 3000));
    run([] { return false; }, 30);
    ui()->igui->FreezeBarAt(0.5f);
    ui()->igui->Throw();
    ASSERT_TRUE(run([&] { return ui()->curState == lt::UIManager::STATES::RESULT; }, 30 * 120));
    game.Frame();
    lt::FlightRecorder* rec = lt::FlightRecorder::Instance();
    ASSERT_TRUE(rec && rec->best());
    // Taken from the recording itself, so the clip's frame count is later checked against the
    // throw and not against the file.
    const float length = rec->best()->seconds();

    // The new best's own WATCH, then SAVE CLIP on the replay, as the player presses them.
    lt::FlightReplay* player = lt::FlightReplay::Instance();
    // Invoke calls the handlers without any pointer input, so the test checks separately that the
    // button is showing.
    ASSERT_TRUE(player->watchResult && player->watchResult->gameObject().activeInHierarchy());
    player->watchResult->onClick.Invoke();
    ASSERT_TRUE(player->playing());
    run([] { return false; }, 20);
    ASSERT_TRUE(player->saveClip && player->saveClip->gameObject().activeInHierarchy());
    player->saveClip->onClick.Invoke();
    // No frame runs between the press and this check: the export has to start within the click
    // itself.
    ASSERT_TRUE(player->exporting()) << player->clipError();
    ASSERT_TRUE(run([&] { return !player->exporting(); }, 30 * 60));
    const fs::path clip = player->lastClip();
    ASSERT_FALSE(clip.empty()) << player->clipError();
    EXPECT_EQ(clip.parent_path(), dir / "shared");
    EXPECT_NE(player->caption->text.find(clip.string()), std::string::npos) << "it says where";
    EXPECT_EQ(platform::DesktopShare()->lastSharedVideo(), clip);

    const ClipFacts facts = ReadClip(clip);
    EXPECT_EQ(facts.codec, "h264");
    EXPECT_EQ(facts.width, lt::ReplayClip::WIDTH);
    EXPECT_EQ(facts.height, lt::ReplayClip::HEIGHT);
    EXPECT_NEAR(facts.fps, 30.0, 0.01);
    const int expected = lt::ReplayClip::FrameCount(length);
    EXPECT_EQ(facts.frames, expected);
    // At 30 frames a second, 90 expected frames should last 3.0 s, give or take 0.1.
    EXPECT_NEAR(facts.seconds, expected / 30.0, 0.1);
    EXPECT_LE(facts.seconds, lt::ReplayClip::MAX_SECONDS + 0.05);
    EXPECT_GT(facts.firstSpread, 8.0) << "the first frame is blank";
    EXPECT_GT(facts.lastSpread, 8.0) << "the last frame is blank";

    // Leaving puts the main screen back, with nothing paid.
    const int money = lt::GameManager::Instance()->Money();
    // Nothing is pressed here: the replay has to end by itself within 300 frames.
    ASSERT_TRUE(run([&] { return !player->playing(); }, 30 * 10));
    EXPECT_EQ(lt::GameManager::Instance()->Money(), money);
    EXPECT_EQ(ui()->curState, lt::UIManager::STATES::RESULT);
    // The renderer's GL objects must go while the window's context still lives.
    game.world().SetRenderer(nullptr);
    game.Shutdown();
    fs::remove_all(dir);
}

}  // namespace
