/*
 * Pins the exact texts and numbers that vehicle timers show, including rounding, negative and
 * oversized values.
 */
#include "facilities/vehicle_texts.h"

#include <gtest/gtest.h>

#include <chrono>

#include "facilities/vehicles_popup_button.h"

namespace game {
namespace {

// A part of nine or less gets a leading zero, negative ones too: -65 splits into -1 minute and -5
// seconds, giving "0-1" and "0-5". Fractions are cut, and 90000 s, which is 25 hours, shows only
// the hour beyond the full day.
TEST(VehicleTexts, CountdownPadsEveryPartUpToNine) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {307, "00:05:07"},   {3725.9, "01:02:05"}, {0, "00:00:00"},     {59.99, "00:00:59"},
        {36000, "10:00:00"}, {-5, "00:00:0-5"},    {-65, "00:0-1:0-5"}, {90000, "01:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VehicleCountdownText(std::chrono::duration<double>(c.seconds)), c.text) << c.seconds;
}

// Once hours are set, seconds are dropped, so 3601 gives "1h"; zero parts are left out, except
// that 0 stays "0s".
TEST(VehicleTexts, DurationShowsTheTwoLargestPartsThatAreSet) {
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {
        {90, "1m30s"}, {3600, "1h"}, {45, "45s"}, {3900, "1h5m"}, {3601, "1h"}, {120, "2m"}, {0, "0s"}, {-3, "-3s"},
    };
    for (const Case& c : cases) EXPECT_EQ(VehicleDurationText(c.seconds), c.text) << c.seconds;
}

TEST(VehicleTexts, ButtonTimerClampsToThreeDigits) {
    struct Case {
        double craftLeft;
        int shown;
    };
    // Fractions are cut and full days do not count, so a day and 30 s shows 30.
    const Case craft[] = {{3725, 999}, {998, 998}, {16 * 60 + 38, 998}, {-4, 0}, {0.7, 0}, {86400 + 30, 30}};
    for (const Case& c : craft) EXPECT_EQ(VehiclesPopupButton::CraftTimerValue(c.craftLeft), c.shown) << c.craftLeft;

    struct Ride {
        float left;
        int shown;
    };
    // Ride time is rounded, with halves going to the even number: 42.5 gives 42, 43.5 gives 44.
    const Ride rides[] = {{42.6f, 43}, {42.5f, 42}, {43.5f, 44}, {-3, 0}, {1500, 999}};
    for (const Ride& r : rides) EXPECT_EQ(VehiclesPopupButton::RideTimerValue(r.left), r.shown) << r.left;
}

}  // namespace
}  // namespace game
