/*
 * Checks that date-times survive a round trip through one fixed text format, that adding seconds
 * respects the calendar and the ends of the range, and that the clock can be switched between
 * system time and a settable test time. The text and arithmetic tests work on plain values. The
 * clock tests go through static state in Clock, so their fixture puts the system clock back after
 * each one.
 */
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

TEST(DateTimeText, WritesTheFixedFormatAndReadsItBack) {
    struct Case {
        DateTime moment;
        const char* text;
    };
    const Case cases[] = {
        {DateTime::MinValue(), "01/01/0001 00:00:00"},
        {DateTime(2024, 2, 29, 23, 59, 59), "02/29/2024 23:59:59"},
        {DateTime(2000, 1, 1), "01/01/2000 00:00:00"},
        {DateTime(1969, 12, 31, 23, 0, 5), "12/31/1969 23:00:05"},
        {DateTime(9999, 12, 31, 23, 59, 59), "12/31/9999 23:59:59"},
        {DateTime(987, 7, 4, 9, 8, 7), "07/04/0987 09:08:07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToText(c.moment), c.text);
        // Starts at a date that is in none of the cases, so a TryParse that returned true without
        // writing its result would fail the comparison below.
        DateTime parsed(1999, 1, 1);
        ASSERT_TRUE(TryParse(c.text, parsed));
        EXPECT_EQ(parsed, c.moment);
    }
}

TEST(DateTimeText, DropsMillisecondsInText) {
    const DateTime moment(2024, 5, 6, 7, 8, 9, 750);
    EXPECT_EQ(ToText(moment), "05/06/2024 07:08:09");
    // The 750 milliseconds are cut off, not rounded up to second 10, so text and back gives the
    // moment at the start of its second.
    EXPECT_EQ(ParseOrNever(ToText(moment)), DateTime(2024, 5, 6, 7, 8, 9));
}

TEST(DateTimeText, EmptyBadAndSmallestTextReadAsNever) {
    // The rows fail either by shape (missing zero padding, other separators, a space at either
    // end, a sign, missing seconds) or by a field out of range. 02/29/2023 is well formed but 2023
    // is not a leap year.
    const char* unparsable[] = {
        "",
        "never",
        "2024-05-06 07:08:09",
        "5/6/2024 7:08:09",
        "13/01/2024 00:00:00",
        "00/10/2024 00:00:00",
        "02/29/2023 00:00:00",
        "04/31/2024 00:00:00",
        "01/01/0000 00:00:00",
        "01/01/2024 24:00:00",
        "01/01/2024 23:60:00",
        "01/01/2024 23:00:60",
        "01/01/2024 00:00",
        "01/01/2024 00:00:00 ",
        " 01/01/2024 00:00:00",
        "01/01/2024T00:00:00",
        "+1/01/2024 00:00:00",
        "01/01/2024 00:00:0x",
    };
    for (const char* text : unparsable) {
        SCOPED_TRACE(text);
        DateTime untouched(2020, 1, 1);
        EXPECT_FALSE(TryParse(text, untouched));
        // A failed parse has to leave the output argument as it was, so callers can preset a
        // default.
        EXPECT_EQ(untouched, DateTime(2020, 1, 1));
        EXPECT_EQ(ParseOrNever(text), std::nullopt);
    }
    DateTime smallest(2020, 1, 1);
    EXPECT_TRUE(TryParse(ToText(DateTime::MinValue()), smallest));
    EXPECT_EQ(smallest, DateTime::MinValue());
    // The smallest date doubles as "never": TryParse accepts its text, while ParseOrNever turns it
    // into nullopt. One second later already counts as a real moment.
    EXPECT_EQ(ParseOrNever(ToText(DateTime::MinValue())), std::nullopt);
    EXPECT_EQ(ParseOrNever("01/01/0001 00:00:01"), DateTime(1, 1, 1, 0, 0, 1));
    EXPECT_EQ(DateTime(), DateTime::MinValue());
}

TEST(DateTimeArithmetic, AddSecondsCrossesCalendarBoundaries) {
    struct Case {
        DateTime start;
        double seconds;
        const char* expected;
    };
    // In the fractional row, 250 ms plus 0.75 s lands exactly on second 1. In the last row, 365
    // days from 1 January 2024 reach only 31 December, because that year has 366 days.
    const Case cases[] = {
        {DateTime(2023, 12, 31, 23, 59, 59), 1, "01/01/2024 00:00:00"},
        {DateTime(2024, 2, 28, 23, 0, 0), 3600, "02/29/2024 00:00:00"},
        {DateTime(2023, 2, 28, 12, 0, 0), 86400, "03/01/2023 12:00:00"},
        {DateTime(2024, 3, 1, 0, 0, 0), -1, "02/29/2024 23:59:59"},
        {DateTime(2024, 1, 1, 0, 0, 0, 250), 0.75, "01/01/2024 00:00:01"},
        {DateTime(2024, 1, 1), 365.0 * 86400, "12/31/2024 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ToText(c.start.AddSeconds(c.seconds)), c.expected);
    }
}

TEST(DateTimeArithmetic, DifferencesKeepMillisecondsAndOrder) {
    const DateTime start(2024, 6, 1, 12, 0, 0);
    const DateTime later = start.AddSeconds(1.5);
    EXPECT_DOUBLE_EQ(later.SecondsSince(start), 1.5);
    EXPECT_DOUBLE_EQ(start.SecondsSince(later), -1.5);
    EXPECT_DOUBLE_EQ(DateTime(2024, 1, 1).SecondsSince(DateTime(2023, 1, 1)), 365.0 * 86400);
    EXPECT_LT(start, start.AddSeconds(0.001));
    EXPECT_GT(start, start.AddSeconds(-0.001));
    EXPECT_EQ(start.AddSeconds(0.0004), start);  // below a millisecond rounds away
    EXPECT_LT(DateTime::MinValue(), start);
}

TEST(DateTimeArithmetic, ClampsToTheRepresentableRange) {
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    // A magnitude of 1e300 does not fit any 64-bit integer, so the sum has to be limited before it
    // is converted to an integer count.
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(-1e300), DateTime::MinValue());
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(1e300), DateTime::MaxValue());
    EXPECT_EQ(ToText(DateTime::MaxValue()), "12/31/9999 23:59:59");
    const DateTime start(2024, 1, 1);
    // NaN compares false with both limits, so range checks alone do not catch it; the expected
    // result is the unchanged start.
    EXPECT_EQ(start.AddSeconds(std::nan("")), start);
}

class ClockTest : public ::testing::Test {
protected:
    // Runs even when a test body stops at a failed assertion, so a frozen clock does not leak into
    // the next test.
    void TearDown() override { Clock::UseSystem(); }
};

TEST_F(ClockTest, TestClockStaysFrozenAndAdvancesOnRequest) {
    const DateTime start(2024, 12, 31, 23, 59, 0);
    Clock::SetForTests(start);
    EXPECT_EQ(Clock::Now(), start);
    EXPECT_EQ(Clock::Now(), start);
    Clock::Advance(90.5);
    EXPECT_EQ(Clock::Now(), start.AddSeconds(90.5));
    // 23:59:00 plus 90.5 seconds is 00:00:30.5 on the next day, and the text drops the half
    // second.
    EXPECT_EQ(ToText(Clock::Now()), "01/01/2025 00:00:30");
}

TEST_F(ClockTest, SystemClockReadsLocalTime) {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0. tm_sec may be 60 in a leap second, hence the cap
    // at 59.
    const DateTime expected(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                            std::min(local.tm_sec, 59));
    EXPECT_NEAR(Clock::Now().SecondsSince(expected), 0.0, 5.0);

    Clock::SetForTests(DateTime(2001, 1, 1));
    Clock::UseSystem();
    EXPECT_NEAR(Clock::Now().SecondsSince(expected), 0.0, 5.0);
}

TEST_F(ClockTest, AdvanceFromTheSystemClockFreezesIt) {
    const DateTime before = Clock::Now();
    // With no test time set, Advance takes the current system time, adds the hour and holds the
    // clock there, which is why two later reads are equal.
    Clock::Advance(3600);
    const DateTime frozen = Clock::Now();
    EXPECT_NEAR(frozen.SecondsSince(before), 3600.0, 5.0);
    EXPECT_EQ(Clock::Now(), frozen);
}

}  // namespace
}  // namespace engine
