#include "game/ball/GraphicsQuality.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/PlayerPrefs.h"

namespace lt {

namespace {

constexpr size_t kMiddle = kQualityLevels.size() / 2;

static_assert(
    [] {
        for (size_t i = 0; i < kQualityLevels.size(); ++i)
            if (static_cast<size_t>(kQualityLevels[i].level) != i) return false;
        return true;
    }(),
    "a quality row's index is its level's number");

}  // namespace

const QualityRow& QualityRowFor(int q) {
    const int last = static_cast<int>(kQualityLevels.size()) - 1;
    return kQualityLevels[static_cast<size_t>(std::clamp(q, 0, last))];
}

std::array<engine::PostProcessProfile, kQualityLevels.size()> QualityProfiles() {
    std::array<engine::PostProcessProfile, kQualityLevels.size()> profiles;
    for (size_t i = 0; i < kQualityLevels.size(); ++i)
        profiles[i] = engine::PostProcessProfile::Preset(QualityNumber(kQualityLevels[i]));
    return profiles;
}

const QualityRow& QualityForDevice(int gpuMB, int ramMB) {
    for (auto row = kQualityLevels.rbegin(); row != kQualityLevels.rend(); ++row)
        if (gpuMB >= row->minGPU && ramMB >= row->minRAM) return *row;
    return kQualityLevels.front();
}

const QualityRow& QualityNearestOnSlider(float value) {
    // From the middle, and only a strictly nearer row wins: the halfway points stay in the middle.
    size_t best = kMiddle;
    for (size_t i = 0; i < kQualityLevels.size(); ++i)
        if (std::abs(value - kQualityLevels[i].sliderPosition) <
            std::abs(value - kQualityLevels[best].sliderPosition))
            best = i;
    return kQualityLevels[best];
}

std::optional<int> StoredQuality() {
    // Older builds read a missing choice as 4, so a stored 4 means "never chosen" as well; so
    // does a value that is not an integer.
    constexpr int kOldNeverChosen = 4;
    if (!engine::PlayerPrefs::HasKey(kQualityPreference)) return std::nullopt;
    const int stored = engine::PlayerPrefs::GetInt(kQualityPreference, kOldNeverChosen);
    if (stored == kOldNeverChosen) return std::nullopt;
    return stored;
}

}  // namespace lt
