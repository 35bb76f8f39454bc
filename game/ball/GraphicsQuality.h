#pragma once
// The graphics quality levels, one row each, and the stored choice. The follow camera's switch
// applies a row; the boot picks one from the device when none was ever chosen; the settings
// panel's slider and buttons move between the rows' positions.
#include <array>
#include <optional>

#include "engine/render/RenderSettings.h"

namespace lt {

using QualityLevel = engine::PostProcessProfile::Level;

struct QualityRow {
    QualityLevel level;    // also the number stored and reported: 0 LOW, 1 MID, 2 HIGH
    const char* name;      // the settings panel's caption
    bool fog;              // scene fog while the level is in effect
    float sliderPosition;  // where the switch puts the settings slider, 0..1
    int minGPU, minRAM;    // device memory (MB) the boot's pick asks for this level
};

// In the order of the levels: a row's index is its level's number.
inline constexpr std::array<QualityRow, 3> kQualityLevels{{
    {QualityLevel::LOW, "LOW", false, 0.0f, 0, 0},
    {QualityLevel::MID, "MID", false, 0.5f, 1024, 1024},
    {QualityLevel::HIGH, "HIGH", true, 1.0f, 2048, 2048},
}};

// The preference that holds the player's (or the device check's) choice.
inline constexpr const char* kQualityPreference = "SetGraphics";

// The row of a level number; outside the table, the nearest row (a stored value may be stale).
[[nodiscard]] const QualityRow& QualityRowFor(int q);
[[nodiscard]] constexpr int QualityNumber(const QualityRow& row) {
    return static_cast<int>(row.level);
}
// The post-processing profile of every row, in the table's order.
[[nodiscard]] std::array<engine::PostProcessProfile, kQualityLevels.size()> QualityProfiles();
// The highest level whose memory needs the device meets.
[[nodiscard]] const QualityRow& QualityForDevice(int gpuMB, int ramMB);
// The level whose slider position is nearest to `value`; a value halfway between two positions
// goes to the middle level.
[[nodiscard]] const QualityRow& QualityNearestOnSlider(float value);
// The level stored under the preference, or none when no level was ever chosen.
[[nodiscard]] std::optional<int> StoredQuality();

}  // namespace lt
