#include "platform/desktop/SdlAudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <dlfcn.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "platform/SharedLibrary.h"

namespace platform {

using engine::AudioClip;
using engine::AudioSystem;
using engine::Log;

namespace {

// The device's side of a clip: the mixer chunk, over the clip's own samples when they are
// already in the device's format (the game's are), else over a converted copy.
struct DeviceClip {
    std::vector<uint8_t> bytes;  // the converted copy, when one was needed
    Mix_Chunk* chunk = nullptr;
    ~DeviceClip() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

// ALSA prints its own lines to the terminal when it finds no card; the game says it once, in
// its own words. SDL loads ALSA at run time, so its error hook is found the same way.
extern "C" void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaMessages() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    static const bool done = [] {
        void* alsa = OpenSharedLibrary("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
        if (!alsa) return true;
        using SetHandler = int (*)(Handler);
        if (auto* set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&QuietAlsa);
        return true;
    }();
    (void)done;
}

bool OpenMixer() {
    SilenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(SdlAudioSystem::kRate, AUDIO_S16SYS, 1, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

Mix_Chunk* ChunkOf(const AudioClip& clip) {
    if (auto* d = static_cast<DeviceClip*>(clip.deviceData.get())) return d->chunk;
    const auto& pcm = clip.pcm();
    auto d = std::make_shared<DeviceClip>();
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()),
                                         clip.frequency(), AUDIO_S16SYS, 1, SdlAudioSystem::kRate);
    if (needed < 0) return nullptr;
    const size_t len = pcm.size() * sizeof(int16_t);
    if (needed == 0) {
        // Already the device's format: the mixer plays the clip's samples where they are (the
        // clip lets its chunk go before its samples).
        d->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm.data())),
                                     static_cast<Uint32>(len));
        if (!d->chunk) return nullptr;
        clip.deviceData = d;
        return d->chunk;
    }
    d->bytes.resize(len * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(d->bytes.data(), pcm.data(), len);
    size_t outLen = len;
    if (needed == 1) {
        cvt.buf = d->bytes.data();
        cvt.len = static_cast<int>(len);
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        outLen = static_cast<size_t>(cvt.len_cvt);
    }
    d->chunk = Mix_QuickLoad_RAW(d->bytes.data(), static_cast<Uint32>(outLen));
    if (!d->chunk) return nullptr;
    Mix_Chunk* chunk = d->chunk;
    clip.deviceData = d;
    return chunk;
}

}  // namespace

std::unique_ptr<SdlAudioSystem> SdlAudioSystem::Open(std::string* error) {
    std::unique_ptr<SdlAudioSystem> sys(new SdlAudioSystem());
    if (!OpenMixer()) {
        const std::string why = SDL_GetError();
        // No sound device here: the dummy driver keeps every call working, in silence.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!OpenMixer()) {
            if (error) *error = "no sound at all: " + std::string(SDL_GetError());
            return nullptr;
        }
        sys->dummy_ = true;
        Log::Warning("No sound device here (" + why + "): the game plays on without sound.");
    }
    Mix_AllocateChannels(kChannels);
    return sys;
}

SdlAudioSystem::~SdlAudioSystem() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioSystem::Voice SdlAudioSystem::Start(const AudioClip& clip, float volume, bool loop) {
    if (paused_) return 0;
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const uint64_t gen = ++generation_[static_cast<size_t>(channel)];
    return (gen << 8) | static_cast<uint64_t>(channel + 1);
}

int SdlAudioSystem::ChannelOf(Voice v) const {
    const int channel = static_cast<int>(v & 0xff) - 1;
    if (channel < 0 || channel >= kChannels) return -1;
    return generation_[static_cast<size_t>(channel)] == (v >> 8) ? channel : -1;
}

void SdlAudioSystem::Stop(Voice voice) {
    if (const int c = ChannelOf(voice); c >= 0) Mix_HaltChannel(c);
}

void SdlAudioSystem::SetVolume(Voice voice, float volume) {
    if (const int c = ChannelOf(voice); c >= 0)
        Mix_Volume(c, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool SdlAudioSystem::IsPlaying(Voice voice) const {
    const int c = ChannelOf(voice);
    return c >= 0 && Mix_Playing(c) != 0;
}

void SdlAudioSystem::SetPaused(bool p) {
    if (p == paused_) return;
    paused_ = p;
    if (p)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace platform
