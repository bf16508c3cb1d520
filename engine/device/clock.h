// engine/device/clock.h: the local date and time of the device's wall clock, and calendar-day arithmetic on
// dates. A headless run fixes the clock at a given moment so its dates and times repeat.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// A date on the local calendar; month 1 to 12, day 1 to 31.
struct LocalDate {
    int year = 1970, month = 1, day = 1;
    bool operator==(const LocalDate&) const = default;
};

// A local date with its wall-clock time; hour 0 to 23, minute 0 to 59.
struct LocalDateTime {
    LocalDate date;
    int hour = 0, minute = 0;
    bool operator==(const LocalDateTime&) const = default;
};

// The date `days` whole calendar days after `date` (before it when negative). Days are counted on the
// calendar, never as 86400 seconds, so a daylight-saving change neither skips nor repeats a date.
LocalDate addDays(LocalDate date, int days);

// The local date and time of an instant in the process's time zone (TZ).
LocalDateTime localDateTime(std::time_t instant);

// "YYYY-MM-DDTHH:MM" as the command line writes it; nothing for any other text or an impossible date.
std::optional<LocalDateTime> parseDateTime(const std::string& text);
std::string formatDateTime(const LocalDateTime& moment);

class Clock {
public:
    // Unfixed: the machine's wall clock in its time zone. Fixed: `fixed` at the start of the run, moved on by
    // `elapsedMs` (the runtime's clock, virtual in headless runs), so a run lasting two minutes ends two
    // minutes later.
    explicit Clock(std::optional<LocalDateTime> fixed = {}, std::function<double()> elapsedMs = {});

    LocalDateTime now() const;
    // The local date `days` calendar days after today.
    LocalDate daysOn(int days) const { return addDays(now().date, days); }
    bool fixed() const { return fixed_.has_value(); }

private:
    std::optional<LocalDateTime> fixed_;
    std::function<double()> elapsedMs_;
};

}  // namespace engine
