#pragma once
// Local calendar time as tick counts (100 ns since 0001-01-01 00:00), injectable.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

struct DateTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 9999-12-31 23:59:59.9999999: the calendar's last moment (years 1 to 9999, as parsed).
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    int64_t ticks = 0;

    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // "2026-12-22", "2026-12-22T08:30", "2026-12-22T08:30:15" (a trailing Z is accepted).
    [[nodiscard]] static std::optional<DateTime> Parse(const std::string& iso);
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    DateTime Date() const { return {ticks - ticks % TicksPerDay}; }
    int64_t DayNumber() const { return ticks / TicksPerDay; }
    int DayOfYear() const;
    std::string ToIso() const;
    DateTime AddSeconds(double s) const { return {ticks + static_cast<int64_t>(s * TicksPerSecond)}; }
    auto operator<=>(const DateTime&) const = default;
};

// "+25h", "+90m", "+3d", "+30s", "-2h"; nullopt when malformed. Longer than the calendar reads as
// the whole calendar.
std::optional<int64_t> ParseDurationTicks(const std::string& text);

class Clock {
  public:
    // Follows the system's local time.
    Clock();
    // Starts at a fixed local time and moves on with the world's unscaled time.
    void SetNow(DateTime now);
    void Advance(int64_t ticks);
    // Never before 0001-01-01 nor past 9999-12-31 23:59:59, however far it was moved or ran on.
    DateTime Now() const;
    DateTime Today() const { return Now().Date(); }
    bool followsSystem() const { return !fixed_; }
    // The elapsed-time source (seconds); the world installs its unscaled time.
    std::function<double()> elapsed;

  private:
    bool fixed_ = false;
    int64_t base_ = 0;
    double baseElapsed_ = 0;
    int64_t offset_ = 0;
};

}  // namespace engine
