// The local clock at the calendar's edges: it never runs past 9999-12-31 23:59:59 nor before
// 0001-01-01, however long it runs on or however far it is moved.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"

namespace {

using engine::Clock;
using engine::DateTime;

TEST(Clock, TheLastMomentIsTheCalendarsLastSecond) {
    EXPECT_EQ(DateTime{DateTime::MaxTicks}.ToIso(), "9999-12-31T23:59:59");
    EXPECT_EQ(DateTime::MaxTicks + 1, DateTime::FromParts(9999, 12, 31).ticks + DateTime::TicksPerDay)
        << "one tick more is the year 10000";
    EXPECT_EQ(DateTime::Parse("9999-12-31T23:59:59")->ToIso(), "9999-12-31T23:59:59");
    for (const char* outside : {"10000-01-01", "0000-12-31", "0000-01-01T00:00"})
        EXPECT_FALSE(DateTime::Parse(outside).has_value()) << outside;
}

TEST(Clock, RunningOnOrMovingItStopsAtTheCalendarsEnds) {
    double seconds = 0;
    Clock clock;
    clock.elapsed = [&] { return seconds; };
    struct Case {
        const char* start;
        double runSeconds;
        const char* move;  // a driver-style duration, or "" for none
        const char* now;
    };
    for (const Case& c : {
             Case{"9999-12-31T23:59:50", 5, "", "9999-12-31T23:59:55"},
             Case{"9999-12-31T23:59:50", 60, "", "9999-12-31T23:59:59"},
             Case{"9999-12-31T23:59:50", 1e30, "", "9999-12-31T23:59:59"},
             Case{"2026-12-22T10:00", 0, "+999999999d", "9999-12-31T23:59:59"},
             Case{"2026-12-22T10:00", 0, "-999999999d", "0001-01-01T00:00:00"},
             Case{"0001-01-01T00:00:10", 0, "-30s", "0001-01-01T00:00:00"},
         }) {
        seconds = 0;
        clock.SetNow(*DateTime::Parse(c.start));
        seconds = c.runSeconds;
        if (*c.move) {
            // Moved far, four times over: the offset saturates instead of overflowing.
            for (int i = 0; i < 4; ++i)
                clock.Advance(*engine::ParseDurationTicks(c.move));
        }
        EXPECT_EQ(clock.Now().ToIso(), c.now) << c.start << " " << c.runSeconds << " " << c.move;
    }
}

}  // namespace
