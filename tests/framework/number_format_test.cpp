/*
 * Checks how a float amount becomes the text a player reads. A table of values and formats runs
 * through CustomTextCounter::ConvertValue, and a list of unsupported formats must be refused by
 * NumberFormat::FormatComposite. The CounterTest fixture then builds a real counter component from
 * a JSON template, so its tests also cover the preset text, the FREE case and the error log kept
 * by TestWorld.
 */
#include "framework/number_format.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/custom_text_counter.h"
#include "platform/scene/resources.h"
#include "support/test_world.h"
#include "ui_test_support.h"

namespace game {
namespace {

struct Case {
    float value;
    const char* format;
    const char* expected;
};

// ConvertValue: the composite format, shortened from 10000 on, never "FREE".
TEST(NumberFormatTest, AmountsAndFormats) {
    // The rows sit around the 10000 threshold and the unit steps. 999999 is still counted in
    // thousands, so 999.999 with one decimal rounds to 1000K, not 1M. The negative rows are not
    // shortened. Large values carry seven significant digits, so -2147483647 prints as
    // -2,147,484,000.
    const Case cases[] = {
        {9999, "{0}", "9999"},
        {9999, "{0:0.#}", "9999"},
        {9999.5f, "{0:0}", "10000"},  // below the threshold the format alone decides
        {10000, "{0}", "10K"},
        {10000, "{0:0.#}", "10K"},
        {12345, "{0:0.#}", "12.3K"},
        {12355, "{0:0.#}", "12.4K"},
        {999999, "{0}", "999.999K"},
        {999999, "{0:0.#}", "1000K"},
        {1000000, "{0:0.#}", "1M"},
        {1500000, "{0:0.##}", "1.5M"},
        {1000000000, "{0:0.#}", "1B"},
        {2147483647.0f, "{0:0.#}", "2.1B"},
        {2147483647.0f, "{0}", "2.147484B"},
        {-5, "{0}", "-5"},
        {-25000, "{0:0.#}", "-25000"},
        {-2147483647.0f, "{0:#,0}", "-2,147,484,000"},
        {-2147483647.0f, "{0}", "-2.147484E+09"},
        {-0.04f, "{0:0.#}", "0"},
        {0, "{0}", "0"},
        {0, "{0:0.#}", "0"},
        {1234, "+{0:#,0}", "+1,234"},
        {1234.5f, "{0:N0}", "1,235"},
        {1234.5f, "{0:N}", "1,234.50"},
        {2.25f, "{0:F1}", "2.3"},
        {99, "{0}%", "99%"},
        {0.5f, "{0:0%}", "50%"},
        {5, "{0:00}", "05"},
        {1.5f, "{0:0.00}", "1.50"},
        {0.25f, "{0:#.##}", ".25"},
        {7, "x{0,3}|{0,-3}|", "x  7|7  |"},
        {5, "{{{0}}}", "{5}"},
        {3, "{0:'#'0}", "#3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " of " + std::to_string(c.value));
        EXPECT_EQ(CustomTextCounter::ConvertValue(c.value, c.format), c.expected);
    }
}

TEST(NumberFormatTest, UnknownFormatsAreNotFormatted) {
    // One entry for each way to be refused, among them an index past the single argument, an
    // unclosed brace, a stray closing brace, sections and exponents. The result is an empty
    // optional, not a guess at the text.
    for (const char* format : {"{0:X}", "{0:D}", "{1}", "{0", "{0:0;0}", "{0:0.0E+0}", "a}b", "{0:E}"}) {
        SCOPED_TRACE(format);
        EXPECT_FALSE(NumberFormat::FormatComposite(format, 12.5f).has_value());
    }
}

struct CounterTest : ::testing::Test {
    testing_support::TestWorld world;
    void SetUp() override { ui_test::RegisterTypes(); }

    // Both strings are spliced into the JSON as they are, so they must not hold quotes or
    // backslashes. The flag lets a zero read as FREE.
    CustomTextCounter* Counter(const std::string& text, const std::string& format, bool free = true) {
        const engine::Template t = ui_test::TemplateOf(
            "Test/Counter", R"([{"id": 1, "name": "Amount", "components": [{"type": "RectTransform"},
                {"type": "Text", "text": ")" +
                                text + R"("},
                {"type": "CustomTextCounter", "format": ")" +
                                format + R"(", "useTextRepresentation": )" + (free ? "true" : "false") + "}]}]");
        engine::GameObject* go = engine::Instantiate(t);
        return go ? go->GetComponent<CustomTextCounter>() : nullptr;
    }
};

TEST_F(CounterTest, ZeroShowsFreeOnlyWhereTheTextAllowsIt) {
    CustomTextCounter* free = Counter("", "{0:0.#}");
    CustomTextCounter* plain = Counter("", "{0:0.#}", false);
    free->UpdateValue(0);
    plain->UpdateValue(0);
    EXPECT_EQ(free->Shown(), "FREE");
    EXPECT_EQ(plain->Shown(), "0");
    free->UpdateValue(10000);
    EXPECT_EQ(free->Shown(), "10K");
    free->UpdateValue(-3);
    EXPECT_EQ(free->Shown(), "-3");
}

TEST_F(CounterTest, APresetWholeNumberIsShortenedAtCreation) {
    // 25000 is over the threshold and is rewritten at creation. 9000 is under it and GET is no
    // number, so both stay until the first UpdateValue.
    EXPECT_EQ(Counter("25000", "{0:0.#}")->Shown(), "25K");
    CustomTextCounter* small = Counter("9000", "{0:0.#}");
    EXPECT_EQ(small->Shown(), "9000");
    EXPECT_FALSE(small->wasInitialized);
    CustomTextCounter* words = Counter("GET", "{0:0.#}");
    EXPECT_EQ(words->Shown(), "GET");
    words->UpdateValue(150);
    EXPECT_EQ(words->Shown(), "150");
}

TEST_F(CounterTest, AnUnknownFormatShowsThePlainNumberAndIsLoggedOnce) {
    CustomTextCounter* counter = Counter("", "{0:Q}");
    counter->UpdateValue(42);
    // The second update meets the same bad format again: the text follows the new value, but the
    // error count stays at one.
    counter->UpdateValue(43);
    EXPECT_EQ(counter->Shown(), "43");
    EXPECT_EQ(world.errors().size(), 1u);
    EXPECT_TRUE(world.LoggedError("{0:Q}"));
}

}  // namespace
}  // namespace game
