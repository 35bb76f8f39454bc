/*
 * Imitates a sound device using the world's clock. Start logs each request and, unless paused,
 * adds a live voice that lasts for the clip's length; the other calls look voices up by id. The
 * mutex guards both lists and isn't recursive, so a method holding it must not call another that
 * locks.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"

namespace engine {

double SilentAudioSystem::Now(bool scaled) const {
    // Without a current world, time stands at 0.
    const World* w = World::CurrentOrNull();
    if (!w) return 0;
    return scaled ? w->time.time : w->time.unscaledTime;
}

AudioSystem::Voice SilentAudioSystem::Start(const AudioClip& clip, float volume, bool loop) {
    std::lock_guard lock(mutex_);
    // A paused request is still recorded, with played false and voice 0.
    Played p{clip.name(), volume, Now(true), loop, !paused_, 0};
    if (!paused_) {
        p.voice = next_++;
        // Voices end by the clock, as a real device's would by running out of samples.
        live_.push_back({p.voice, Now(false) + clip.length(), loop, volume});
    }
    record_.push_back(p);
    if (record_.size() > kMaxRecord) record_.erase(record_.begin());
    const double now = Now(false);
    // Ended voices are removed only here and in Stop, so IsPlaying has to check the end time
    // itself.
    std::erase_if(live_, [now](const Live& l) { return !l.loop && l.endsAt < now; });
    return p.voice;
}

void SilentAudioSystem::Stop(Voice voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(live_, [voice](const Live& l) { return l.voice == voice; });
}

void SilentAudioSystem::SetVolume(Voice voice, float volume) {
    std::lock_guard lock(mutex_);
    for (auto& l : live_)
        if (l.voice == voice) l.volume = volume;
}

bool SilentAudioSystem::IsPlaying(Voice voice) const {
    if (voice == 0) return false;
    std::lock_guard lock(mutex_);
    const double now = Now(false);
    return std::any_of(live_.begin(), live_.end(),
                       [&](const Live& l) { return l.voice == voice && (l.loop || now <= l.endsAt); });
}

float SilentAudioSystem::VoiceVolume(Voice voice) const {
    // Asked before locking, because IsPlaying takes the same mutex.
    if (!IsPlaying(voice)) return -1.0f;
    std::lock_guard lock(mutex_);
    for (const auto& l : live_)
        if (l.voice == voice) return l.volume;
    // Reached if the voice was removed between the two locks.
    return -1.0f;
}

std::vector<SilentAudioSystem::Played> SilentAudioSystem::played() const {
    std::lock_guard lock(mutex_);
    return record_;
}

void SilentAudioSystem::ClearRecord() {
    std::lock_guard lock(mutex_);
    record_.clear();
}

}  // namespace engine
