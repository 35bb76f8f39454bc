// Synthesises the game's eighteen sound effects as 16-bit mono WAV files into one folder.
// The file names start with the catalogue index, so the folder's sorted order is the catalogue.
//
//   sfxsynth OUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2.0 * std::numbers::pi;

using Samples = std::vector<float>;

// Deterministic noise, so every build writes the same bytes.
struct Noise {
    uint32_t state = 0x9E3779B9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

Samples Silence(double seconds) {
    return Samples(static_cast<size_t>(seconds * kRate), 0.0f);
}

// A tone whose frequency moves from f0 to f1 (exponentially), with an attack and an exponential decay.
void Tone(Samples& s, double start, double length, double f0, double f1, float gain, double decay,
          double attack = 0.005, int harmonics = 1) {
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t n = static_cast<size_t>(length * kRate);
    if (s.size() < from + n) s.resize(from + n, 0.0f);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 * std::pow(f1 / f0, t / length);
        phase += kTau * f / kRate;
        double v = 0;
        for (int h = 1; h <= harmonics; ++h)
            v += std::sin(phase * h) / h;
        const double env = std::min(1.0, t / attack) * std::exp(-t * decay);
        s[from + i] += static_cast<float>(v * env * gain);
    }
}

// Noise through a one-pole low-pass; cutoff 0..1 (1 = no filtering).
void NoiseBurst(Samples& s, Noise& rng, double start, double length, float gain, double decay, float cutoff,
                double attack = 0.002) {
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t n = static_cast<size_t>(length * kRate);
    if (s.size() < from + n) s.resize(from + n, 0.0f);
    float lp = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        lp += cutoff * (rng.Next() - lp);
        const double env = std::min(1.0, t / attack) * std::exp(-t * decay);
        s[from + i] += static_cast<float>(lp * env * gain);
    }
}

Samples Bounce() {  // a low thud: falling sine plus a dull knock
    Samples s;
    Noise rng;
    Tone(s, 0, 0.25, 140, 50, 0.9f, 18);
    NoiseBurst(s, rng, 0, 0.06, 0.4f, 60, 0.15f);
    return s;
}
Samples Pose(double base, double top) {  // an upgrade pose: a rising swell with a bright top
    Samples s;
    Tone(s, 0, 0.35, base, top, 0.5f, 4, 0.05, 3);
    Tone(s, 0.25, 0.3, top, top, 0.4f, 9, 0.005, 2);
    return s;
}
Samples Click(double f0, double f1) {
    Samples s;
    Tone(s, 0, 0.09, f0, f1, 0.6f, 35, 0.002, 2);
    return s;
}
Samples Upgrade() {  // two quick rising notes
    Samples s;
    Tone(s, 0, 0.12, 660, 660, 0.5f, 14, 0.003, 2);
    Tone(s, 0.09, 0.25, 990, 990, 0.5f, 10, 0.003, 2);
    return s;
}
Samples Charge() {  // a riser for the slow motion
    Samples s;
    Noise rng;
    Tone(s, 0, 0.9, 150, 1200, 0.45f, 0.5, 0.6, 3);
    NoiseBurst(s, rng, 0, 0.9, 0.15f, 0.2, 0.3f, 0.7);
    return s;
}
Samples Cheer() {  // a crowd: overlapping filtered noise bursts
    Samples s = Silence(1.4);
    Noise rng;
    for (int i = 0; i < 24; ++i) {
        const double at = 0.02 * i + 0.3 * std::abs(rng.Next());
        NoiseBurst(s, rng, at, 0.9, 0.12f, 2.5, 0.25f + 0.2f * std::abs(rng.Next()), 0.08);
    }
    return s;
}
Samples Unused() {
    Samples s;
    Tone(s, 0, 0.1, 440, 440, 0.2f, 20);
    return s;
}
Samples Coin() {  // a ding: a short high note and its fifth
    Samples s;
    Tone(s, 0, 0.08, 1318, 1318, 0.45f, 25, 0.002, 1);
    Tone(s, 0.06, 0.4, 1976, 1976, 0.45f, 8, 0.002, 1);
    return s;
}
Samples Explode() {  // noise with a long decay over a dropping rumble
    Samples s;
    Noise rng;
    NoiseBurst(s, rng, 0, 1.0, 0.9f, 4, 0.5f);
    NoiseBurst(s, rng, 0, 1.0, 0.6f, 2.5, 0.05f);
    Tone(s, 0, 0.8, 90, 35, 0.5f, 4);
    return s;
}
Samples Levelup() {  // a major arpeggio
    Samples s;
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i)
        Tone(s, 0.1 * i, i == 3 ? 0.6 : 0.2, notes[i], notes[i], 0.4f, i == 3 ? 4 : 10, 0.003, 3);
    return s;
}
Samples Perfect() {  // a bright chime: stacked partials ringing out
    Samples s;
    for (double f : {1568.0, 2093.0, 3136.0})
        Tone(s, 0, 0.9, f, f, 0.25f, 4, 0.002);
    return s;
}
Samples Result() {  // a short jingle
    Samples s;
    const double notes[] = {392.0, 523.25, 659.25, 587.33, 783.99};
    const double at[] = {0, 0.12, 0.24, 0.36, 0.5};
    for (int i = 0; i < 5; ++i)
        Tone(s, at[i], i == 4 ? 0.6 : 0.16, notes[i], notes[i], 0.4f, i == 4 ? 4 : 9, 0.003, 2);
    return s;
}
Samples Throw() {  // a whoosh: noise swelling and fading with a sweeping filter
    Samples s = Silence(0.45);
    Noise rng;
    float lp = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float cutoff = static_cast<float>(0.05 + 0.35 * std::sin(std::numbers::pi * t / 0.45));
        lp += cutoff * (rng.Next() - lp);
        s[i] = static_cast<float>(lp * std::sin(std::numbers::pi * t / 0.45) * 0.9);
    }
    return s;
}
Samples Wohoo() {  // a voice-like "woo-hoo": two gliding vowels with harmonics
    Samples s;
    Tone(s, 0, 0.3, 260, 420, 0.45f, 2, 0.03, 5);
    Tone(s, 0.32, 0.45, 380, 560, 0.45f, 3, 0.03, 5);
    return s;
}
Samples Notification() {  // a short two-tone blip
    Samples s;
    Tone(s, 0, 0.06, 1200, 1200, 0.4f, 20, 0.002);
    Tone(s, 0.06, 0.08, 1600, 1600, 0.4f, 20, 0.002);
    return s;
}

void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

bool WriteWav(const std::filesystem::path& file, Samples s) {
    // Normalise to just under full scale and fade the last 5 ms so nothing clicks.
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::abs(v));
    const float gain = peak > 0 ? 0.9f / peak : 0.0f;
    const size_t fade = std::min<size_t>(s.size(), kRate / 200);
    for (size_t i = 0; i < fade; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write("RIFF", 4);
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float v : s)
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * gain * 32767.0f))));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argc > 0 ? argv[0] : "sfxsynth");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "sfxsynth: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    const std::pair<const char*, std::function<Samples()>> clips[] = {
        {"00_bounce", Bounce},
        {"01_bounce_upgrade", [] { return Pose(220, 440); }},
        {"02_negative", [] { return Click(420, 260); }},
        {"03_positive", [] { return Click(700, 1100); }},
        {"04_upgrade", Upgrade},
        {"05_charge", Charge},
        {"06_cheer", Cheer},
        {"07_unused", Unused},
        {"08_coin", Coin},
        {"09_explode", Explode},
        {"10_levelup", Levelup},
        {"11_money_upgrade", [] { return Pose(330, 880); }},
        {"12_perfect", Perfect},
        {"13_power_upgrade", [] { return Pose(165, 660); }},
        {"14_result", Result},
        {"15_throw", Throw},
        {"16_wohoo", Wohoo},
        {"17_notification", Notification},
    };
    for (const auto& [name, make] : clips) {
        const auto file = dir / (std::string(name) + ".wav");
        if (!WriteWav(file, make())) {
            std::fprintf(stderr, "sfxsynth: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
