// engine/device/clock.cpp: civil-calendar arithmetic on day numbers and the two sources of the clock.
#include "engine/device/clock.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back: the usual era-based conversion, exact for
// every date an int year can hold.
long long daysFromCivil(int y, int m, int d) {
    // The year is taken to start in March, so a leap day falls at its end; January and February
    // count with the year before.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is shifted first to round down: year -1
    // gives era -1 and year 399 within it.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Days since 1 March: the 153/5 slope yields the uneven month starts 0, 31, 61, 92 and so on.
    // For 1 April, (153 * 1 + 2) / 5 is 31.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01,
    // which therefore comes out as day 0.
    return era * 146097 + doe - 719468;
}

LocalDate civilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes out the leap days so that 365 divides evenly. The last term matters only on an era's
    // final day: 146096 would otherwise give year 400 instead of 399.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

bool validDate(int y, int m, int d) {
    if (m < 1 || m > 12 || d < 1) return false;
    // An impossible day comes back as another date: 2023-02-30 returns as 2 March and is refused.
    // The month is checked beforehand because the conversion expects 1 to 12.
    const LocalDate back = civilFromDays(daysFromCivil(y, m, d));
    return back.year == y && back.month == m && back.day == d;
}

bool number(const std::string& text, size_t at, size_t len, int& out) {
    if (at + len > text.size()) return false;
    const char* first = text.data() + at;
    auto [p, ec] = std::from_chars(first, first + len, out);
    // The number must fill the whole field: "1x" parses as 1 but stops early and fails.
    return ec == std::errc() && p == first + len;
}

}  // namespace

LocalDate addDays(LocalDate date, int days) {
    // The date must already be a real one; builds with NDEBUG drop this check.
    assert(validDate(date.year, date.month, date.day));
    return civilFromDays(daysFromCivil(date.year, date.month, date.day) + days);
}

LocalDateTime localDateTime(std::time_t instant) {
    std::tm t{};
    localtime_r(&instant, &t);
    return {{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday}, t.tm_hour, t.tm_min};
}

std::optional<LocalDateTime> parseDateTime(const std::string& text) {
    LocalDateTime m;
    // The length is tested first, so the fixed positions read after it exist.
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':')
        return std::nullopt;
    if (!number(text, 0, 4, m.date.year) || !number(text, 5, 2, m.date.month) ||
        !number(text, 8, 2, m.date.day) || !number(text, 11, 2, m.hour) || !number(text, 14, 2, m.minute))
        return std::nullopt;
    if (!validDate(m.date.year, m.date.month, m.date.day) || m.hour > 23 || m.minute > 59)
        return std::nullopt;
    return m;
}

std::string formatDateTime(const LocalDateTime& m) {
    char s[32];
    std::snprintf(s, sizeof s, "%04d-%02d-%02dT%02d:%02d", m.date.year, m.date.month, m.date.day, m.hour,
                  m.minute);
    return s;
}

Clock::Clock(std::optional<LocalDateTime> fixed, std::function<double()> elapsedMs)
    : fixed_(fixed), elapsedMs_(std::move(elapsedMs)) {}

LocalDateTime Clock::now() const {
    if (!fixed_) return localDateTime(std::time(nullptr));
    const double ms = elapsedMs_ ? elapsedMs_() : 0;
    // A negative, infinite or NaN time counts as no time passed. Only whole minutes count: 119999
    // ms is 1.
    const long long minutes = std::isfinite(ms) && ms > 0 ? static_cast<long long>(ms / 60000) : 0;
    // A fixed clock knows no time zone: its minutes run on, day after day, as the wall clock's would.
    const long long total = fixed_->hour * 60LL + fixed_->minute + minutes;
    LocalDateTime m;
    // With the clock fixed at 23:50 and 15 minutes gone, total is 1445: one day on, and 5 minutes
    // left make it 00:05.
    m.date = addDays(fixed_->date, static_cast<int>(total / 1440));
    m.hour = static_cast<int>(total % 1440 / 60);
    m.minute = static_cast<int>(total % 60);
    return m;
}

}  // namespace engine
