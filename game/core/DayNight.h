#pragma once
// Helpers of the day-night colour moods: 8-bit colour arithmetic, the colour tables
// read from assets/settings.json ("dayNight"), and where the colours go.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {
class Light;
class ResourceCatalogue;
}  // namespace engine

namespace lt {

class GameManager;

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color32&) const = default;
};
// Rounded to the nearest step and clamped to 0..255.
Color32 ToColor32(const engine::Color& c);
engine::Color FromColor32(const Color32& c);
// Per channel a + (b - a) * t in single precision, the fraction dropped.
Color32 LerpColor32(const Color32& a, const Color32& b, float t);

struct DayNightTables {
    std::array<engine::Color, 4> fogColor{};
    std::array<engine::Color, 4> camColor{};
    std::array<engine::Color, 4> lightColor{};
};
// Reads the "dayNight" member of the settings: three lists ("fogColor", "camColor",
// "lightColor") of up to four colours, each "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in
// 0..255. Entries left out stay white. Nothing on a missing member or bad data, with
// the reason in *error.
std::optional<DayNightTables> ParseDayNight(const nlohmann::json& settings, std::string* error = nullptr);
// Fills the game state's tables from the "settings" text asset; false (tables kept, the
// reason logged) when the file or its "dayNight" member is missing or malformed.
bool LoadDayNightSettings(GameManager& gm, engine::ResourceCatalogue& resources);

// The light the moods colour: the first light of the running world; null when there is none.
// Their camera is links::SceneCamera().
engine::Light* DayNightLight();

}  // namespace lt
