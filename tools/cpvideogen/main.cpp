// Makes the short cross-promotion videos the local cross-promotion server plays: per promoted
// game a two-second clip (320 x 180, 15 frames a second) of a ball flying its arc over that game's
// colours, twice: MPEG-4 part 2 in an MPEG transport stream (NAME.ts, which plays while it streams,
// for the game's own decoder) and VP8 in WebM (NAME.webm, which every browser's <video> plays,
// for the web build).
//   cpvideogen OUTDIR
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

struct Clip {
    const char* name;
    uint8_t sky[3], ground[3], ball[3];
};

constexpr int W = 320, H = 180, FPS = 15, FRAMES = 30;

// Overwrites every pixel of rgb, which must already hold W * H * 3 bytes. Later layers cover
// earlier ones: sky or ground, then the stripe, then the ball.
void Paint(const Clip& c, int f, std::vector<uint8_t>& rgb) {
    // Dividing by FRAMES - 1 makes t exactly 0 on the first frame and 1 on the last.
    const float t = float(f) / (FRAMES - 1);
    // y grows downwards and 4t(1 - t) peaks at 1, so the ball starts at (30, 130), tops out near
    // (160, 20) and lands at (290, 130).
    const float bx = 30 + t * 260, by = 130 - 110 * 4 * t * (1 - t);  // the ball's arc
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* p = &rgb[(size_t(y) * W + x) * 3];
            // The ground's edge is a wave between y = 132 and y = 148 that shifts with t.
            const bool ground = y > 140 + 8 * std::sin(x * 0.04f + t * 3);
            const uint8_t* col = ground ? c.ground : c.sky;
            const float shade = ground ? 1.0f : 0.75f + 0.25f * float(y) / H;
            for (int k = 0; k < 3; ++k)
                p[k] = uint8_t(col[k] * shade);
            // A stripe that sweeps across, so every frame differs.
            if (!ground && (x + f * 6) % 80 < 6)
                for (int k = 0; k < 3; ++k)
                    p[k] = uint8_t(std::min(255, p[k] + 40));
            const float dx = x - bx, dy = y - by;
            // Comparing squares tests for a radius of 14 pixels without a square root.
            if (dx * dx + dy * dy < 14 * 14)
                for (int k = 0; k < 3; ++k)
                    p[k] = c.ball[k];
        }
}

struct Format {
    const char* extension;
    const char* container;
    AVCodecID codec;
};
constexpr Format kFormats[] = {{".ts", "mpegts", AV_CODEC_ID_MPEG4}, {".webm", "webm", AV_CODEC_ID_VP8}};

bool Write(const Clip& c, const Format& format, const std::filesystem::path& path) {
    AVFormatContext* fmt = nullptr;
    // The muxer is chosen by the container name, not guessed from the path's extension.
    if (avformat_alloc_output_context2(&fmt, nullptr, format.container, path.c_str()) < 0 || !fmt)
        return false;
    const AVCodec* codec = avcodec_find_encoder(format.codec);
    if (!codec) return false;
    AVStream* st = avformat_new_stream(fmt, nullptr);
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    enc->width = W;
    enc->height = H;
    // One tick is one frame, so the frame number serves directly as the timestamp.
    enc->time_base = {1, FPS};
    enc->framerate = {FPS, 1};
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->gop_size = 10;
    enc->bit_rate = 400'000;
    // Some containers keep the codec's setup data in the file header instead of in the stream. The
    // encoder has to know this before it is opened.
    if (fmt->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(enc, codec, nullptr) < 0) return false;
    // Copied after opening, when the encoder has filled in its final parameters and any setup
    // data.
    avcodec_parameters_from_context(st->codecpar, enc);
    // Only a request: writing the header may replace it with the container's own time base, which
    // is why flush rescales.
    st->time_base = enc->time_base;
    if (avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
    if (avformat_write_header(fmt, nullptr) < 0) return false;

    // Source and target sizes match, so this only converts RGB to the planar YUV the encoder
    // takes.
    SwsContext* sws = sws_getContext(W, H, AV_PIX_FMT_RGB24, W, H, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr,
                                     nullptr, nullptr);
    AVFrame* frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = W;
    frame->height = H;
    // The buffer's size comes from the format, width and height, so they are set first.
    av_frame_get_buffer(frame, 0);
    AVPacket* pkt = av_packet_alloc();
    std::vector<uint8_t> rgb(size_t(W) * H * 3);
    // One frame in can give no packet or several, so this writes packets until the encoder has
    // none ready.
    auto flush = [&](AVFrame* in) {
        avcodec_send_frame(enc, in);
        while (avcodec_receive_packet(enc, pkt) == 0) {
            // For example, frame 15 is one second: 15 in encoder ticks becomes 90000 in a 1/90000
            // time base.
            av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
            pkt->stream_index = st->index;
            av_interleaved_write_frame(fmt, pkt);
        }
    };
    for (int f = 0; f < FRAMES; ++f) {
        Paint(c, f, rgb);
        // The encoder may still hold a reference to the last frame's buffer; this gives the frame
        // a fresh one in that case.
        av_frame_make_writable(frame);
        const uint8_t* src[1] = {rgb.data()};
        const int stride[1] = {W * 3};
        sws_scale(sws, src, stride, 0, H, frame->data, frame->linesize);
        frame->pts = f;
        flush(frame);
    }
    // A null frame tells the encoder that input has ended, so it releases the packets it held
    // back. They must be written before the trailer.
    flush(nullptr);
    av_write_trailer(fmt);
    av_packet_free(&pkt);
    av_frame_free(&frame);
    sws_freeContext(sws);
    avcodec_free_context(&enc);
    // The output handle lives in fmt, so it is closed before fmt is freed.
    avio_closep(&fmt->pb);
    avformat_free_context(fmt);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cpvideogen OUTDIR\n");
        return 2;
    }
    av_log_set_level(AV_LOG_WARNING);  // not the encoders' banners
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const Clip clips[] = {
        {"apple-run", {250, 150, 90}, {120, 70, 40}, {230, 40, 40}},
        {"blue-sky", {90, 150, 240}, {40, 90, 160}, {255, 255, 255}},
        {"cactus-jump", {200, 230, 150}, {60, 140, 60}, {250, 200, 40}},
    };
    for (const Clip& c : clips)
        for (const Format& f : kFormats) {
            const std::filesystem::path path = dir / (std::string(c.name) + f.extension);
            // The first failure ends the run; files already finished stay in the folder.
            if (!Write(c, f, path)) {
                std::fprintf(stderr, "cpvideogen: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    return 0;
}
