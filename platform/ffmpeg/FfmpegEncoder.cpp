// The clip encoder of the video module: RGBA frames to H.264 in an MP4 file with libavcodec,
// libavformat and libswscale (platform/ClipEncoder.h).
#include <cstdio>
#include <string>

#include "platform/ClipEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace platform {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// H.264 by libx264 when the library has it, else any H.264 encoder, else MPEG-4 Visual.
const AVCodec* PickEncoder() {
    if (const AVCodec* c = avcodec_find_encoder_by_name("libx264")) return c;
    if (const AVCodec* c = avcodec_find_encoder(AV_CODEC_ID_H264)) return c;
    return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

// Owns one clip from Open through AddFrame calls to Finish. Everything is written to a ".part"
// file that takes the real name only at the end. The first failure sticks in error_, after which
// AddFrame and Finish refuse to work.
class FfmpegClip final : public ClipEncoder {
  public:
    // Close comes first so the file is no longer open when it is removed. A clip that was dropped
    // or failed before Finish completed leaves no partial file behind.
    ~FfmpegClip() override {
        Close();
        if (!finished_ && !part_.empty()) std::remove(part_.c_str());
    }

    bool Open(const std::string& path, int width, int height, int fps) {
        path_ = path;
        part_ = path + ".part";
        width_ = width;
        height_ = height;
        av_log_set_level(AV_LOG_FATAL);  // its statistics are not the player's business; errors come back
        const AVCodec* codec = PickEncoder();
        if (!codec) return Fail("libavcodec has no H.264 or MPEG-4 encoder");
        codecName_ = codec->name;
        // The container is named outright because the ".part" ending would not tell the library
        // which one to use.
        int rc = avformat_alloc_output_context2(&format_, nullptr, "mp4", part_.c_str());
        if (rc < 0 || !format_) return Fail("no MP4 writer: " + AvError(rc));
        ctx_ = avcodec_alloc_context3(codec);
        if (!ctx_) return Fail("out of memory");
        ctx_->width = width;
        ctx_->height = height;
        // One tick is one frame, so at 30 fps a pts of 45 means 1.5 seconds.
        ctx_->time_base = {1, fps};
        ctx_->framerate = {fps, 1};
        ctx_->pix_fmt = AV_PIX_FMT_YUV420P;
        // Puts keyframes at most one second apart, which keeps seeking quick.
        ctx_->gop_size = fps;
        // Without B-frames, packets leave the encoder in display order.
        ctx_->max_b_frames = 0;
        ctx_->thread_count = 4;  // the game keeps running beside it
        // libx264 aims at constant quality, so its file size varies with the picture. The other
        // encoders get a fixed average of 2.5 Mbit/s, roughly 19 MB a minute.
        if (codecName_ == "libx264") {
            av_opt_set(ctx_->priv_data, "preset", "veryfast", 0);
            av_opt_set(ctx_->priv_data, "crf", "23", 0);
        } else {
            ctx_->bit_rate = 2'500'000;
        }
        // MP4 keeps the codec's parameter sets in its header, not in the stream. The flag must be
        // set before avcodec_open2, which produces them.
        if (format_->oformat->flags & AVFMT_GLOBALHEADER) ctx_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((rc = avcodec_open2(ctx_, codec, nullptr)) < 0)
            return Fail("cannot open " + codecName_ + ": " + AvError(rc));
        stream_ = avformat_new_stream(format_, nullptr);
        if (!stream_) return Fail("out of memory");
        stream_->time_base = ctx_->time_base;
        stream_->avg_frame_rate = ctx_->framerate;
        // Must follow avcodec_open2, since the parameters copied here include the header data made
        // there.
        avcodec_parameters_from_context(stream_->codecpar, ctx_);
        if ((rc = avio_open(&format_->pb, part_.c_str(), AVIO_FLAG_WRITE)) < 0)
            return Fail("cannot write " + part_ + ": " + AvError(rc));
        if ((rc = avformat_write_header(format_, nullptr)) < 0)
            return Fail("cannot start the MP4: " + AvError(rc));
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        if (!frame_ || !packet_) return Fail("out of memory");
        frame_->format = ctx_->pix_fmt;
        frame_->width = width;
        frame_->height = height;
        if ((rc = av_frame_get_buffer(frame_, 0)) < 0) return Fail("out of memory: " + AvError(rc));
        scale_ = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                                SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scale_) return Fail("no colour converter");
        return true;
    }

    bool AddFrame(const uint8_t* rgba) override {
        if (!error_.empty() || finished_) return false;
        // The encoder may still hold a reference to the previous picture's buffer; this gives the
        // frame a fresh one in that case.
        int rc = av_frame_make_writable(frame_);
        if (rc < 0) return Fail(AvError(rc));
        // Rows come bottom first: start at the last one and step back, so the clip stands upright.
        const uint8_t* src[1] = {rgba + static_cast<size_t>(height_ - 1) * width_ * 4};
        // For 640x480 the source starts 479 * 2560 = 1,226,240 bytes in, and each step goes back
        // 2560 bytes.
        const int stride[1] = {-width_ * 4};
        sws_scale(scale_, src, stride, 0, height_, frame_->data, frame_->linesize);
        frame_->pts = pts_++;
        return Send(frame_);
    }

    bool Finish() override {
        if (finished_) return error_.empty();
        if (!error_.empty()) return false;
        // A null frame flushes the encoder, so frames it still holds reach the file before the
        // trailer.
        if (!Send(nullptr)) return false;
        const int rc = av_write_trailer(format_);
        if (rc < 0) return Fail("cannot end the MP4: " + AvError(rc));
        // Closes the file before the rename and nulls pb, so Close does not close it again.
        avio_closep(&format_->pb);
        Close();
        if (std::rename(part_.c_str(), path_.c_str()) != 0) return Fail("cannot rename " + part_);
        finished_ = true;
        return true;
    }

    const std::string& error() const override { return error_; }
    const std::string& codecName() const override { return codecName_; }

  private:
    // Feeds one frame, or null to flush, and writes out every packet that is ready. A frame may
    // yield none or several.
    bool Send(const AVFrame* frame) {
        int rc = avcodec_send_frame(ctx_, frame);
        if (rc < 0) return Fail("cannot encode: " + AvError(rc));
        while ((rc = avcodec_receive_packet(ctx_, packet_)) == 0) {
            // The muxer may have replaced the stream's time base in the header. If it chose
            // 1/15360, pts 45 at 30 fps becomes 23040.
            av_packet_rescale_ts(packet_, ctx_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            rc = av_interleaved_write_frame(format_, packet_);
            av_packet_unref(packet_);
            if (rc < 0) return Fail("cannot write the MP4: " + AvError(rc));
        }
        // EAGAIN means the encoder wants another frame, EOF that the flush is complete; both are
        // normal ends.
        if (rc != AVERROR(EAGAIN) && rc != AVERROR_EOF) return Fail("cannot encode: " + AvError(rc));
        return true;
    }

    bool Fail(const std::string& why) {
        // Keeps the first reason, as later failures tend to follow from it.
        if (error_.empty()) error_ = why;
        return false;
    }

    // Can run twice, from Finish and then the destructor, because each pointer is null once freed.
    void Close() {
        if (scale_) sws_freeContext(scale_);
        scale_ = nullptr;
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&ctx_);
        if (format_) {
            if (format_->pb) avio_closep(&format_->pb);
            avformat_free_context(format_);
        }
        format_ = nullptr;
    }

    std::string path_, part_, error_, codecName_;
    int width_ = 0, height_ = 0;
    int64_t pts_ = 0;
    bool finished_ = false;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* ctx_ = nullptr;
    // Belongs to format_ and is freed with it.
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scale_ = nullptr;
};

}  // namespace

}  // namespace platform

extern "C" __attribute__((visibility("default"))) platform::ClipEncoder* lt_open_clip(const char* path,
                                                                                      int width, int height,
                                                                                      int fps,
                                                                                      std::string& error) {
    // Never let an exception cross into the program that loaded us.
    try {
        auto clip = std::make_unique<platform::FfmpegClip>();
        // The caller owns the released clip. On failure the message is copied out before the clip
        // is destroyed.
        if (clip->Open(path, width, height, fps)) return clip.release();
        error = clip->error();
    } catch (const std::exception& e) {
        error = e.what();
    }
    return nullptr;
}
