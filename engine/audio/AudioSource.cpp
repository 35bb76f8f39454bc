/*
 * Keeps the voice ids a component has started and passes its volume, mute and lifetime on to them.
 * Voice 0 stands for no main voice, and one-shots stay listed until pruned or stopped.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem* AudioSource::Device() const {
    return &gameObject().world().audio();
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    if (auto* d = Device()) {
        // Volumes are recomputed from the stored scales, so unmuting restores each one: volume 0.5
        // with scale 0.8 gives 0.4 again.
        d->SetVolume(main_, Effective(1.0f));
        for (auto& s : oneShots_)
            d->SetVolume(s.voice, Effective(s.scale));
    }
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    // Setting mute to its present value pushes the new volume to the playing voices.
    SetMute(mute_);
}

void AudioSource::Play() {
    auto* d = Device();
    if (!d) return;
    if (main_) d->Stop(main_);
    // Cleared before the early return, so a source without a clip or disabled doesn't keep a
    // stopped voice's id.
    main_ = 0;
    if (!clip || !isActiveAndEnabled()) return;
    main_ = d->Start(*clip, Effective(1.0f), loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& c, float volumeScale) {
    auto* d = Device();
    if (!d || !c || !isActiveAndEnabled()) return;
    // Dropping finished voices here keeps the list from growing with every shot.
    Prune();
    volumeScale = std::max(0.0f, volumeScale);
    if (auto v = d->Start(*c, Effective(volumeScale), false)) oneShots_.push_back({v, volumeScale});
}

void AudioSource::Stop() {
    if (auto* d = Device(); d && main_) d->Stop(main_);
    main_ = 0;
}

bool AudioSource::isPlaying() const {
    auto* d = Device();
    return d && main_ && d->IsPlaying(main_);
}

void AudioSource::Prune() {
    auto* d = Device();
    std::erase_if(oneShots_, [d](const OneShot& s) { return !d || !d->IsPlaying(s.voice); });
}

void AudioSource::StopAll() {
    Stop();
    if (auto* d = Device())
        for (auto& s : oneShots_)
            d->Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}
void AudioSource::OnDisable() {
    StopAll();
}
void AudioSource::OnDestroy() {
    StopAll();
}

}  // namespace engine
