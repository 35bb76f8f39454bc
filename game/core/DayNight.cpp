/*
 * Converts colours between floats and 8-bit channels, blends them, and reads the day-night colour
 * tables from the settings text. LoadDayNightSettings parses the text and passes it to
 * ParseDayNight, which reads three lists through ParseTable and ParseColor. A failure travels back
 * up as an empty result plus a reason, is logged at the top, and leaves the game state's tables as
 * they were.
 */
#include "game/core/DayNight.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/core/GameManager.h"
#include "game/core/Vessa.h"

namespace lt {

Color32 ToColor32(const engine::Color& c) {
    auto ch = [](float v) {
        return static_cast<uint8_t>(std::clamp(engine::math::RoundToInt(v * 255.0f), 0, 255));
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

engine::Color FromColor32(const Color32& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

Color32 LerpColor32(const Color32& a, const Color32& b, float t) {
    t = engine::math::Clamp01(t);
    auto ch = [t](uint8_t x, uint8_t y) {
        // The subtraction is done in int, so blending downwards works too: from 13 to 10 at t 0.5
        // gives 13 - 1.5 = 11.5, cut to 11.
        const float v = static_cast<float>(x) + static_cast<float>(y - x) * t;
        return static_cast<uint8_t>(std::clamp(static_cast<int>(v), 0, 255));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<engine::Color> ParseColor(const nlohmann::json& j) {
    Color32 c;
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
        uint8_t* out[4] = {&c.r, &c.g, &c.b, &c.a};
        // Two hex digits per channel: in "#FF8000", k = 2 reads '8' and '0', giving 8 * 16 + 0 =
        // 128 for green. With seven characters the loop ends after blue, and alpha keeps its
        // default 255.
        for (size_t k = 0; k + 1 < s.size(); k += 2) {
            const int hi = HexDigit(s[k + 1]), lo = HexDigit(s[k + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            *out[k / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        return FromColor32(c);
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        uint8_t* out[4] = {&c.r, &c.g, &c.b, &c.a};
        for (size_t k = 0; k < j.size(); ++k) {
            // Only whole numbers pass: 0.5 or 255.0 makes the colour invalid. The range is tested
            // before narrowing, since 256 would otherwise wrap to 0.
            if (!j[k].is_number_integer()) return std::nullopt;
            const int64_t v = j[k].get<int64_t>();
            if (v < 0 || v > 255) return std::nullopt;
            *out[k] = static_cast<uint8_t>(v);
        }
        return FromColor32(c);
    }
    return std::nullopt;
}

bool ParseTable(const nlohmann::json& dn, const char* key, std::array<engine::Color, 4>& table,
                std::string& error) {
    if (!dn.contains(key)) {
        error = std::string("dayNight.") + key + " is missing";
        return false;
    }
    const auto& list = dn[key];
    if (!list.is_array() || list.empty() || list.size() > table.size()) {
        error = std::string("dayNight.") + key + " must list 1 to 4 colours";
        return false;
    }
    // A list of two colours thus leaves entries 2 and 3 white.
    table.fill(engine::Color::White());
    for (size_t k = 0; k < list.size(); ++k) {
        auto c = ParseColor(list[k]);
        if (!c) {
            error = std::string("dayNight.") + key + "[" + std::to_string(k) + "] is not a colour";
            return false;
        }
        table[k] = *c;
    }
    return true;
}
}  // namespace

std::optional<DayNightTables> ParseDayNight(const nlohmann::json& settings, std::string* error) {
    std::string why;
    DayNightTables t;
    if (!settings.is_object() || !settings.contains("dayNight") || !settings["dayNight"].is_object()) {
        why = "no dayNight object";
    } else {
        const auto& dn = settings["dayNight"];
        if (ParseTable(dn, "fogColor", t.fogColor, why) && ParseTable(dn, "camColor", t.camColor, why) &&
            ParseTable(dn, "lightColor", t.lightColor, why))
            return t;
    }
    if (error) *error = why;
    return std::nullopt;
}

bool LoadDayNightSettings(GameManager& gm, engine::ResourceCatalogue& resources) {
    auto text = resources.Load<engine::TextAsset>("settings");
    if (!text) {
        Vessa::LogError("Day-night colours: no settings file; the scene's colours stay");
        return false;
    }
    const auto json = nlohmann::json::parse(text->text(), nullptr, false);
    // The false above turns parse exceptions off, so broken text arrives as a discarded value and
    // this reason stands. When the text does parse, ParseDayNight replaces it on failure.
    std::string error = "settings is not JSON";
    auto tables = json.is_discarded() ? std::nullopt : ParseDayNight(json, &error);
    if (!tables) {
        Vessa::LogError("Day-night colours: " + error + "; the scene's colours stay");
        return false;
    }
    // Reached only when the three lists were good, so the state does not end up with a mix of new
    // and old tables.
    gm.fogColor = tables->fogColor;
    gm.camColor = tables->camColor;
    gm.lightColor = tables->lightColor;
    return true;
}

// The light held by the game state wins; the world is searched only when that is missing, and
// again on the next such call, as the result is not kept.
engine::Light* DayNightLight() {
    if (GameManager* gm = GameManager::Instance())
        if (engine::Light* l = gm->lg.get()) return l;
    auto* w = engine::World::CurrentOrNull();
    return w ? w->FindObjectOfType<engine::Light>(true) : nullptr;
}

}  // namespace lt
