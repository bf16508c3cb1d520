// The local clock: the command line's fixed moment, its minutes running on with the runtime, and dates
// counted in calendar days across the end of a month, a year and a daylight-saving change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "engine/device/clock.h"

using namespace engine;

namespace engine {
void PrintTo(const LocalDate& d, std::ostream* os) {
    *os << d.year << "-" << d.month << "-" << d.day;
}
}  // namespace engine

namespace {

struct ParseCase {
    std::string text;
    std::optional<LocalDateTime> expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << "\"" << c.text << "\"";
}

class ClockParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ClockParse, ReadsOnlyRealMoments) {
    EXPECT_EQ(parseDateTime(GetParam().text), GetParam().expected);
    if (GetParam().expected) {
        EXPECT_EQ(formatDateTime(*GetParam().expected), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clock, ClockParse,
    ::testing::Values(ParseCase{"2026-12-30T09:05", LocalDateTime{{2026, 12, 30}, 9, 5}},
                      ParseCase{"2028-02-29T23:59", LocalDateTime{{2028, 2, 29}, 23, 59}},
                      ParseCase{"2027-02-29T12:00", std::nullopt},  // not a leap year
                      ParseCase{"2026-04-31T12:00", std::nullopt},
                      ParseCase{"2026-13-01T12:00", std::nullopt},
                      ParseCase{"2026-12-30T24:00", std::nullopt},
                      ParseCase{"2026-12-30T09:60", std::nullopt},
                      ParseCase{"2026-12-30 09:05", std::nullopt}, ParseCase{"2026-12-30T9:05", std::nullopt},
                      ParseCase{"2026-12-30T09:05:00", std::nullopt}, ParseCase{"", std::nullopt},
                      ParseCase{"+026-12-30T09:05", std::nullopt}));

struct DaysCase {
    LocalDate from;
    int days;
    LocalDate expected;
};

void PrintTo(const DaysCase& c, std::ostream* os) {
    *os << c.from.year << "-" << c.from.month << "-" << c.from.day << " + " << c.days;
}

class ClockDays : public ::testing::TestWithParam<DaysCase> {};

TEST_P(ClockDays, CountsCalendarDays) {
    EXPECT_EQ(addDays(GetParam().from, GetParam().days), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, ClockDays,
    ::testing::Values(DaysCase{{2026, 12, 30}, 2, {2027, 1, 1}}, DaysCase{{2028, 2, 28}, 1, {2028, 2, 29}},
                      DaysCase{{2027, 2, 28}, 1, {2027, 3, 1}}, DaysCase{{2026, 3, 1}, -1, {2026, 2, 28}},
                      DaysCase{{2026, 1, 31}, 18, {2026, 2, 18}}, DaysCase{{2099, 12, 31}, 1, {2100, 1, 1}}));

TEST(Clock, AFixedMomentRunsOnWithTheRuntime) {
    double ms = 0;
    const Clock clock(LocalDateTime{{2026, 12, 31}, 23, 58}, [&ms] { return ms; });
    EXPECT_TRUE(clock.fixed());
    EXPECT_EQ(clock.now(), (LocalDateTime{{2026, 12, 31}, 23, 58}));
    ms = 59'999;  // a minute not yet full
    EXPECT_EQ(clock.now().minute, 58);
    ms = 2 * 60'000;
    EXPECT_EQ(clock.now(), (LocalDateTime{{2027, 1, 1}, 0, 0}));
    EXPECT_EQ(clock.daysOn(17), (LocalDate{2027, 1, 18}));
    ms = -1;  // a clock never runs backwards
    EXPECT_EQ(clock.now().minute, 58);
}

// A time zone set for one test and put back after it.
class InTimeZone {
public:
    explicit InTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~InTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST(Clock, DaysOnGiveConsecutiveDatesAcrossADaylightSavingChange) {
    // Central Europe leaves summer time at 03:00 on 25 October 2026. The game starts half an hour after
    // midnight the day before; its pages count days on from there.
    const InTimeZone europe("CET-1CEST,M3.5.0,M10.5.0/3");
    std::tm start{};
    start.tm_year = 2026 - 1900;
    start.tm_mon = 9;
    start.tm_mday = 24;
    start.tm_min = 30;
    start.tm_isdst = -1;
    const std::time_t t = std::mktime(&start);
    const LocalDate today = localDateTime(t).date;
    ASSERT_EQ(today, (LocalDate{2026, 10, 24}));
    // Counting in 86400-second days shows the 25th twice here, so this start does cross the change.
    ASSERT_EQ(localDateTime(t + 2 * 86400).date, (LocalDate{2026, 10, 25}));
    for (int n = 0; n < 5; ++n) EXPECT_EQ(addDays(today, n), (LocalDate{2026, 10, 24 + n})) << n;
}

}  // namespace
