/*
 * Converts between calendar fields, a millisecond count on the local calendar and the fixed text
 * form, and supplies the current moment from the system or from a frozen value. Fields pass
 * through Parts: IsValid checks them, ToPoint packs them and ToParts unpacks them. FromTimePoint
 * clamps to the supported range, and arithmetic, parsing and the system reading all go through it.
 * No time zone is stored, so differences are between wall-clock readings. The frozen flag and
 * moment are one shared state without a lock.
 */
#include "platform/clock/clock.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

using namespace std::chrono;

struct Parts {
    int year, month, day, hour, minute, second, millisecond;
};

bool IsValid(const Parts& p) {
    const bool inRange = p.year >= 1 && p.year <= 9999 && p.month >= 1 && p.month <= 12 && p.day >= 1 && p.day <= 31 &&
                         p.hour >= 0 && p.hour < 24 && p.minute >= 0 && p.minute < 60 && p.second >= 0 &&
                         p.second < 60 && p.millisecond >= 0 && p.millisecond < 1000;
    // The ranges are tested first because the chrono types hold only small numbers and could turn
    // a large value into a valid one. ok() then catches days the month lacks, such as 02/29/2023.
    return inRange && year_month_day{year{p.year}, month(unsigned(p.month)), day(unsigned(p.day))}.ok();
}

DateTime::TimePoint ToPoint(const Parts& p) {
    const local_days date{year{p.year} / month(unsigned(p.month)) / day(unsigned(p.day))};
    return DateTime::TimePoint{date + hours{p.hour} + minutes{p.minute} + seconds{p.second} +
                               milliseconds{p.millisecond}};
}

Parts ToParts(DateTime::TimePoint point) {
    // floor rounds down before 1970 too: 1 ms before the epoch becomes 12/31/1969 with
    // 23:59:59.999 left over, not a negative time on 01/01/1970.
    const local_days date = floor<days>(point);
    const year_month_day ymd{date};
    const hh_mm_ss time{point - date};
    return {int(ymd.year()),
            int(unsigned(ymd.month())),
            int(unsigned(ymd.day())),
            int(time.hours().count()),
            int(time.minutes().count()),
            int(time.seconds().count()),
            int(time.subseconds().count())};
}

// Reads exactly `width` decimal digits at `pos`.
bool ReadNumber(std::string_view text, size_t pos, size_t width, int& out) {
    if (pos + width > text.size()) return false;
    // from_chars alone would take a minus sign or stop early at a non-digit and still succeed, so
    // "-5" and "1 " are refused here.
    for (size_t i = pos; i < pos + width; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return std::from_chars(text.data() + pos, text.data() + pos + width, out).ec == std::errc{};
}

bool HasChar(std::string_view text, size_t pos, char c) { return pos < text.size() && text[pos] == c; }

DateTime SystemNow() {
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()) % 1000;
    // tm_year counts from 1900 and tm_mon from 0. The milliseconds come from the clock reading
    // itself, since tm has no such field.
    const Parts parts{local.tm_year + 1900,
                      local.tm_mon + 1,
                      local.tm_mday,
                      local.tm_hour,
                      local.tm_min,
                      std::min(local.tm_sec, 59),  // a leap second reads as :59
                      int((millis.count() + 1000) % 1000)};
    return DateTime::FromTimePoint(ToPoint(parts));
}

struct ClockState {
    bool frozen = false;
    DateTime moment;
};

ClockState& State() {
    static ClockState state;
    return state;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const Parts parts{year, month, day, hour, minute, second, millisecond};
    assert(IsValid(parts));
    point_ = ToPoint(parts);
}

DateTime DateTime::MinValue() { return DateTime{}; }

DateTime DateTime::MaxValue() { return DateTime{9999, 12, 31, 23, 59, 59, 999}; }

DateTime DateTime::FromTimePoint(TimePoint point) {
    DateTime moment;
    // MaxValue builds its moment through the constructor, which does not clamp, so this call does
    // not recurse.
    moment.point_ = std::clamp(point, kMin, MaxValue().point_);
    return moment;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN would pass through the clamp below, and converting it to an integer is undefined.
    // Infinities are caught by the clamp.
    if (std::isnan(seconds)) return *this;
    // Steps under half a millisecond round to 0, so repeating AddSeconds(0.0004) does not move the
    // moment.
    const double millis = std::round(seconds * 1000.0);
    const double span = double((MaxValue().point_ - kMin).count());
    // Anything beyond the whole range clamps; inside it the sum fits in 64 bits.
    const double clamped = std::clamp(millis, -span, span);
    return FromTimePoint(point_ + Duration{static_cast<Duration::rep>(clamped)});
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    return duration<double>(point_ - earlier.point_).count();
}

std::string ToText(const DateTime& moment) {
    const Parts p = ToParts(moment.ToTimePoint());
    char text[32];
    // Milliseconds are cut, not rounded: 12.999 seconds is written as 12.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", p.month, p.day, p.year, p.hour, p.minute,
                  p.second);
    return text;
}

bool TryParse(std::string_view text, DateTime& out) {
    // MM/dd/yyyy HH:mm:ss
    if (text.size() != 19) return false;
    Parts p{};
    p.millisecond = 0;
    const bool shaped = ReadNumber(text, 0, 2, p.month) && HasChar(text, 2, '/') && ReadNumber(text, 3, 2, p.day) &&
                        HasChar(text, 5, '/') && ReadNumber(text, 6, 4, p.year) && HasChar(text, 10, ' ') &&
                        ReadNumber(text, 11, 2, p.hour) && HasChar(text, 13, ':') &&
                        ReadNumber(text, 14, 2, p.minute) && HasChar(text, 16, ':') &&
                        ReadNumber(text, 17, 2, p.second);
    if (!shaped || !IsValid(p)) return false;
    out = DateTime::FromTimePoint(ToPoint(p));
    return true;
}

std::optional<DateTime> ParseOrNever(std::string_view text) {
    DateTime moment;
    if (!TryParse(text, moment) || moment == DateTime::MinValue()) return std::nullopt;
    return moment;
}

namespace Clock {

DateTime Now() {
    const ClockState& state = State();
    return state.frozen ? state.moment : SystemNow();
}

void SetForTests(const DateTime& moment) {
    State().frozen = true;
    State().moment = moment;
}

// Now() is read before the freeze, so the step starts from the frozen moment or else from system
// time. A negative value moves back.
void Advance(double seconds) { SetForTests(Now().AddSeconds(seconds)); }

// The old moment stays stored but is not read: a following Advance starts from system time.
void UseSystem() { State().frozen = false; }

}  // namespace Clock

}  // namespace engine
