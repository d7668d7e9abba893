// The calendar clock: local date and time for moments that must survive a closed game (offline income,
// vehicle charge, mission delays), with one fixed text form for the preference store.
//
// `DateTime` is a local wall-clock moment with millisecond resolution, from `DateTime::MinValue()`
// (01/01/0001 00:00:00) to 12/31/9999 23:59:59.999; arithmetic clamps to that range.
//
// Text form: "MM/dd/yyyy HH:mm:ss", the same on every machine and locale. Milliseconds are not
// written, so a moment read back from text has whole seconds.
//
// "Never": a stored moment that is empty text, text that does not parse, or the text of
// `DateTime::MinValue()` means "never". `ParseOrNever` is the one call that reads a stored moment:
// it returns std::nullopt for all three. `TryParse` is the plain parser (MinValue's text parses to
// MinValue).
//
// `Clock::Now()` reads the system's local time, or the test clock after `Clock::SetForTests`. Main
// thread only.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    using Duration = std::chrono::milliseconds;
    using TimePoint = std::chrono::local_time<Duration>;

    // MinValue.
    constexpr DateTime() = default;
    // The parts must form a valid date and time (month 1-12, a day of that month, hour 0-23,
    // minute and second 0-59, millisecond 0-999, year 1-9999).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static DateTime MinValue();
    static DateTime MaxValue();
    static DateTime FromTimePoint(TimePoint point);

    TimePoint ToTimePoint() const { return point_; }

    // A moment `seconds` later (earlier when negative), rounded to the millisecond.
    DateTime AddSeconds(double seconds) const;
    // Seconds from `earlier` to this moment; negative when `earlier` is later.
    double SecondsSince(const DateTime& earlier) const;

    auto operator<=>(const DateTime&) const = default;

private:
    static constexpr TimePoint kMin = TimePoint{std::chrono::local_days{std::chrono::year{1} / 1 / 1}};
    TimePoint point_ = kMin;
};

// "MM/dd/yyyy HH:mm:ss".
std::string ToText(const DateTime& moment);
// Parses exactly the form ToText writes; false (and `out` untouched) for anything else.
bool TryParse(std::string_view text, DateTime& out);
// A stored moment: std::nullopt for empty text, text that does not parse, and MinValue.
std::optional<DateTime> ParseOrNever(std::string_view text);

namespace Clock {
// The current local moment.
DateTime Now();
// Freezes Now() at `moment` until Advance or UseSystem.
void SetForTests(const DateTime& moment);
// Moves the test clock on; the first call while on the system clock freezes it at the current moment.
void Advance(double seconds);
// Back to the system's local time.
void UseSystem();
}  // namespace Clock

}  // namespace engine
