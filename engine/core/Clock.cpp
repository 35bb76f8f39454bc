/*
 * Converts calendar dates to tick counts and back, parses and prints them, and tells the time from
 * the system clock or from a fixed start. Both conversions pass through a day number relative to
 * 1970-01-01, which kEpochDays shifts to the origin of the ticks. SetNow switches to a base that
 * runs on with the elapsed source, and Advance shifts either mode through offset_. Install elapsed
 * before SetNow: Now subtracts the reading taken there, so both must come from one source.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
// Years start in March here, so the leap day comes last and one formula gives the month starts. An
// era is 400 years, or 146097 days. For 1 January of year 1, y becomes 0, doy is 306 and the
// result is 306 - 719468 = -719162.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the era's leap days out first, so that dividing by 365 gives the right year up to its
    // last day.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}
const int64_t kEpochDays = DaysFromCivil(1, 1, 1);

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// Checks no ranges: a day past the month's end runs on into the next month, which Parse relies on.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochDays;
    return {days * TicksPerDay + ((hour * 60LL + minute) * 60LL + second) * TicksPerSecond};
}

std::optional<DateTime> DateTime::Parse(const std::string& iso) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail[8] = {0};
    const int n =
        std::sscanf(iso.c_str(), "%4d-%2d-%2d%*1[T ]%2d:%2d:%2d%7s", &y, &mo, &d, &h, &mi, &s, tail);
    // Separators are not counted: n is 3 for a date alone, 4 to 6 as hour, minute and second are
    // found, and 7 with text after the seconds. Parts not found stay 0.
    if (n < 3) return std::nullopt;
    if (n >= 7 && std::string(tail) != "Z") return std::nullopt;
    // Turns away trailing text and unpadded dates such as 2026-1-2.
    if (n == 3 && iso.size() != 10) return std::nullopt;
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 ||
        s < 0 || s > 59)
        return std::nullopt;
    // 31 February 2026 comes out as 3 March, so comparing the day exposes it.
    DateTime dt = FromParts(y, mo, d, h, mi, s);
    if (dt.day() != d) return std::nullopt;  // 31 February and friends
    return dt;
}

int DateTime::year() const {
    int y, m, d;
    CivilFromDays(DayNumber() + kEpochDays, y, m, d);
    return y;
}
int DateTime::month() const {
    int y, m, d;
    CivilFromDays(DayNumber() + kEpochDays, y, m, d);
    return m;
}
int DateTime::day() const {
    int y, m, d;
    CivilFromDays(DayNumber() + kEpochDays, y, m, d);
    return d;
}
int DateTime::hour() const {
    return static_cast<int>((ticks % TicksPerDay) / (3600 * TicksPerSecond));
}
int DateTime::minute() const {
    return static_cast<int>((ticks % (3600 * TicksPerSecond)) / (60 * TicksPerSecond));
}
int DateTime::second() const {
    return static_cast<int>((ticks % (60 * TicksPerSecond)) / TicksPerSecond);
}
int DateTime::DayOfYear() const {
    return static_cast<int>(DayNumber() - FromParts(year(), 1, 1).DayNumber()) + 1;
}

std::string DateTime::ToIso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year(), month(), day(), hour(), minute(),
                  second());
    return buf;
}

std::optional<int64_t> ParseDurationTicks(const std::string& text) {
    if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    const char unit = text.back();
    const std::string number = text.substr(1, text.size() - 2);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 9)
        return std::nullopt;
    const int64_t n = std::stoll(number);
    int64_t per = 0;
    switch (unit) {
        case 's':
            per = DateTime::TicksPerSecond;
            break;
        case 'm':
            per = 60 * DateTime::TicksPerSecond;
            break;
        case 'h':
            per = 3600 * DateTime::TicksPerSecond;
            break;
        case 'd':
            per = DateTime::TicksPerDay;
            break;
        default:
            return std::nullopt;
    }
    // The count is capped before multiplying, so the product fits 64 bits: +25h gives
    // 900,000,000,000 ticks, while +999999999d is cut to 3652058 days.
    return (text[0] == '-' ? -1 : 1) * std::min(n, DateTime::MaxTicks / per) * per;
}

Clock::Clock() = default;

namespace {
DateTime InCalendar(int64_t ticks) {
    return {std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks)};
}
}  // namespace

void Clock::Advance(int64_t ticks) {
    // Both within the calendar's length: the sum cannot overflow.
    offset_ = std::clamp(offset_ + std::clamp(ticks, -DateTime::MaxTicks, DateTime::MaxTicks),
                         -DateTime::MaxTicks, DateTime::MaxTicks);
}

void Clock::SetNow(DateTime now) {
    fixed_ = true;
    base_ = InCalendar(now.ticks).ticks;
    baseElapsed_ = elapsed ? elapsed() : SteadySeconds();
    offset_ = 0;
}

DateTime Clock::Now() const {
    if (fixed_) {
        const double e = (elapsed ? elapsed() : SteadySeconds()) - baseElapsed_;
        // A source that steps back counts as no time passed, and the upper bound keeps the cast in
        // range. Below, base_ + offset_ is clamped before run is added, so a clock moved back past
        // year 1 runs on from there at once.
        const double run = std::clamp(e * DateTime::TicksPerSecond, 0.0, double(DateTime::MaxTicks));
        // Each sum stays within twice the calendar's length: no overflow.
        return InCalendar(InCalendar(base_ + offset_).ticks + static_cast<int64_t>(run));
    }
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    const auto sub = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
    DateTime dt =
        DateTime::FromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    // The tm fields stop at whole seconds; sub restores the fraction, at 10 ticks per microsecond.
    return InCalendar(dt.ticks + sub * 10 + offset_);
}

}  // namespace engine
