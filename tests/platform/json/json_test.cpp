/*
 * Exercises the JSON layer from both ends: C++ values go through ToJsonText and FromJsonText,
 * which follow the fields a type names in its Describe, and raw text goes through ParseJson and
 * DumpJson. Enums declared with ENGINE_ENUM supply the names and numbers that the record tests
 * write and read. The later tests hand one text to ParseJson and to json_detail::ParseLenient and
 * require the same outcome, error and value. They meet in ExpectSameAsLenientReading, which relies
 * on Identical for a stricter comparison than plain equality.
 */
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

using namespace engine;

namespace {

enum class Currency { money = 0, oil = 1 };
ENGINE_ENUM(Currency, money, oil)

enum class Zone { None = 0, First = 1, Cabinet = 4, Seventh = 9 };
// The numbers leave gaps, so a value's place in the list is not its number: Seventh stands fourth
// but is 9, and 5 has no name at all.
ENGINE_ENUM(Zone, None, First, Cabinet, Seventh)

struct Cost {
    int value = 0;
    Currency currency = Currency::money;
    static void Describe(Fields<Cost>& f) { f("value", &Cost::value)("currency", &Cost::currency); }
    // The round trip compares whole vectors of Cost, which needs equality on the element.
    bool operator==(const Cost&) const = default;
};

struct Base {
    std::string id;
    static void Describe(Fields<Base>& f) { f("id", &Base::id); }
};

struct Record : Base {
    std::vector<Cost> costs;
    std::map<Zone, int> byZone;
    float factor = 1;
    bool on = false;
    static void Describe(Fields<Record>& f) {
        // Inherit comes first, which puts id ahead of the record's own fields. The round trip
        // compares the text character by character, so reordering this chain changes the expected
        // string.
        f.Inherit<Base>()("costs", &Record::costs)("byZone", &Record::byZone)("factor", &Record::factor)("on",
                                                                                                         &Record::on);
    }
};

TEST(EnumTraitsTest, NamesInDeclaredOrderAndParsing) {
    EXPECT_EQ(EnumName(Zone::Cabinet), "Cabinet");
    EXPECT_EQ(EnumName(Zone(5)), "5");  // no name: the number
    EXPECT_EQ(EnumValues<Zone>(), (std::vector<Zone>{Zone::None, Zone::First, Zone::Cabinet, Zone::Seventh}));
    struct Case {
        const char* text;
        bool ignoreCase;
        bool ok;
        Zone expected;
    };
    // A number in text form is accepted, so "9" gives Seventh. A mere beginning of a name is
    // refused even when case is ignored, as "Cab" shows.
    const Case cases[] = {
        {"Cabinet", false, true, Zone::Cabinet}, {"cabinet", false, false, Zone::None},
        {"cabinet", true, true, Zone::Cabinet},  {"9", false, true, Zone::Seventh},
        {"", false, false, Zone::None},          {"Cab", true, false, Zone::None},
    };
    for (const Case& c : cases) {
        Zone z = Zone::None;
        EXPECT_EQ(EnumParse(c.text, z, c.ignoreCase), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(z, c.expected) << c.text;
        }
    }
}

TEST(JsonRecordTest, RoundTripWithEnumsByNumberAndByName) {
    Record r;
    r.id = "First_Reception";
    r.costs = {{150, Currency::money}, {40, Currency::oil}};
    r.byZone = {{Zone::First, 3}, {Zone::Cabinet, 5}};
    r.factor = 0.25f;
    r.on = true;

    // By default enum values are written as numbers, yet map keys appear as names, since a JSON
    // key has to be a string. The factor 0.25 is exact in binary, so its text has no rounding
    // digits.
    std::string numbers = ToJsonText(r);
    EXPECT_EQ(numbers, R"({"id":"First_Reception","costs":[{"value":150,"currency":0},{"value":40,"currency":1}],)"
                       R"("byZone":{"First":3,"Cabinet":5},"factor":0.25,"on":true})");
    std::string names = ToJsonText(r, true);
    EXPECT_NE(names.find(R"("currency":"oil")"), std::string::npos);

    // One reading call must take both forms without being told which it gets: "currency":1 and
    // "currency":"oil" both give oil.
    for (const std::string& text : {numbers, names}) {
        Record back;
        EXPECT_EQ(FromJsonText(text, back), "");
        EXPECT_EQ(back.id, r.id);
        EXPECT_EQ(back.costs, r.costs);
        EXPECT_EQ(back.byZone, r.byZone);
        EXPECT_EQ(back.factor, r.factor);
        EXPECT_TRUE(back.on);
    }
}

TEST(JsonRecordTest, ColoursReadFromTextOrNumbers) {
    struct Case {
        const char* json;
        bool ok;
        Color expected;
    };
    // Six hex digits leave alpha at 1, and eight set it: 80 is 128, so alpha is 128/255, about
    // 0.502. "#-12345" has the right length but holds a sign, which a general number reader would
    // let through.
    const Case cases[] = {
        {R"("#FF0000")", true, {1, 0, 0, 1}},
        {R"("00FF0080")", true, {0, 1, 0, 128 / 255.0f}},
        {"[0, 0, 1]", true, {0, 0, 1, 1}},
        {"[0.5, 0.5, 0.5, 0.25]", true, {0.5f, 0.5f, 0.5f, 0.25f}},
        {R"("#12zz56")", false, {}},
        {R"("#-12345")", false, {}},
        {R"("#FFF")", false, {}},
        {"[1, 2]", false, {}},
    };
    for (const Case& c : cases) {
        // Starting from white exposes a component that was never written: the second case wants r
        // = 0, while white has 1.
        Color v = Color::White();
        std::string error = FromJsonText(c.json, v);
        EXPECT_EQ(error.empty(), c.ok) << c.json << ": " << error;
        if (c.ok) {
            EXPECT_NEAR(v.r, c.expected.r, 1e-6) << c.json;
            EXPECT_NEAR(v.a, c.expected.a, 1e-6) << c.json;
        }
    }
}

TEST(JsonRecordTest, KeyOrderIsKept) {
    // Sorted keys would come out as alpha, mid, zeta, so this input tells insertion order from
    // alphabetical order.
    JsonParseResult p = ParseJson(R"({"zeta": 1, "alpha": 2, "mid": 3})");
    ASSERT_TRUE(p);
    EXPECT_EQ(DumpJson(p.value), R"({"zeta":1,"alpha":2,"mid":3})");
}

TEST(JsonRecordTest, LenientAndBrokenTexts) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {R"({"a": [1, 2, ], })", true},
        {R"({"s": "a, }"})", true},  // a comma inside a string stays
        {R"({"a": 1 // note
           })",
         true},
        {R"({"a": )", false},
        {"", false},
        {"not json", false},
    };
    for (const Case& c : cases) {
        JsonParseResult p = ParseJson(c.text);
        EXPECT_EQ(p.ok, c.ok) << c.text;
        if (!c.ok) {
            EXPECT_FALSE(p.error.empty()) << c.text;
        }
    }
    // Accepting the text is not enough: dropping the comma before a brace must leave this string's
    // own ", }" untouched.
    EXPECT_EQ(ParseJson(R"({"s": "a, }"})").value["s"], "a, }");
}

TEST(JsonRecordTest, WrongTypesAreReportedAndLeaveDefaults) {
    Record r;
    // One bad field does not end the reading. The id is refused and keeps its default, while
    // factor, described after it, still takes the integer 2 as a float.
    std::string error = FromJsonText(R"({"id": 5, "factor": 2, "costs": [{"value": "x"}]})", r);
    EXPECT_NE(error.find("id"), std::string::npos);
    EXPECT_NE(error.find("expected a string"), std::string::npos);
    EXPECT_EQ(r.id, "");
    EXPECT_EQ(r.factor, 2.0f);

    // The third argument decides whether a key that matches no field is an error or is passed
    // over.
    Record strict;
    EXPECT_NE(FromJsonText(R"({"unknown": 1})", strict, true).find("unknown field 'unknown'"), std::string::npos);
    EXPECT_EQ(FromJsonText(R"({"unknown": 1})", strict, false), "");

    std::map<Zone, int> m;
    // Enum keys of a map match without regard to case, so "first" lands in Zone::First. The
    // unknown key before it is reported but does not keep the good entry out.
    EXPECT_NE(FromJsonText(R"({"Nowhere": 1, "first": 2})", m).find("unknown key"), std::string::npos);
    EXPECT_EQ(m.at(Zone::First), 2);
}

// Same value, same kinds of number, same key order.
bool Identical(const Json& a, const Json& b) {
    // Kinds are compared before values, so an integer 1 and a float 1.0 differ whatever operator==
    // makes of them.
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        // Both iterators advance together and only x is tested for the end, which is why the sizes
        // must match first. Going by position also makes a different key order count as a
        // difference.
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
            if (x.key() != y.key() || !Identical(x.value(), y.value())) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Identical(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

void ExpectSameAsLenientReading(std::string_view text) {
    // The values are compared for failed texts too, so both readers must leave the same result
    // behind an error. ASSERT_EQ returns from this helper only; the caller goes on to its next
    // text.
    const JsonParseResult quick = ParseJson(text), full = json_detail::ParseLenient(text);
    ASSERT_EQ(quick.ok, full.ok) << text;
    EXPECT_EQ(quick.error, full.error) << text;
    EXPECT_TRUE(Identical(quick.value, full.value)) << text << "\n"
                                                    << DumpJson(quick.value) << "\n"
                                                    << DumpJson(full.value);
}

TEST(JsonParseTest, QuickReadingMatchesTheFullParser) {
    // The numbers sit on the edges of their types: 18446744073709551615 is the largest unsigned
    // 64-bit integer and the next one no longer fits, while 1e400 is beyond a double. The byte
    // strings include overlong, surrogate, out-of-range and cut-off UTF-8.
    const char* cases[] = {
        R"({"a": 1, "b": -1, "c": 1.5, "d": -0, "e": 0, "f": 1e3, "g": 2E-2, "h": -0.0, "i": 1e+2})",
        R"([18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809])",
        R"([1e400, -1e400, 1e-400, 4.9e-324, 0.1, 123456789012345678901234567890])",
        R"([01, 1., .5, -, +1, 1e, 0x10, NaN, Infinity])",
        R"({"a": 1, "a": 2, "b": {"a": [], "a": {}}})",
        R"({"s": "tab\t nl\n quote\" slash\/ back\\ uni\u00e9\u20ac\u0041 nul\u0000"})",
        R"(["\ud83d\ude00", "\ud83d", "\ude00", "\u12", "\x", "\u00G0"])",
        "[\"caf\xC3\xA9\", \"\xE2\x82\xAC\", \"\xF0\x9F\x98\x80\"]",
        "[\"\xC0\xAF\", \"\xED\xA0\x80\", \"\xF4\x90\x80\x80\", \"\xE2\x82\", \"\x80\", \"\xFF\"]",
        "[\"raw\tcontrol\"]",
        "\xEF\xBB\xBF{\"bom\": true}",
        R"({"a": [1, 2, ], "b": {"c": 3, }, })",
        R"([,], [1,,], {,}, {"a":1,,})",
        "[1,\f]",
        "{\"a\":1,\v}",
        R"({"a": 1 /* note */, "b": 2 // note
        })",
        R"({"a": "// not a comment", "b": "/* nor this */"})",
        R"(true)",
        R"(false)",
        R"(null)",
        R"("text")",
        R"(12)",
        R"(  [ ]  )",
        R"({})",
        R"(tru)",
        R"(nul)",
        R"(truex)",
        R"([true false])",
        R"({"a" 1})",
        R"({"a": 1 "b": 2})",
        R"({1: 2})",
        R"([1] [2])",
        R"({"a": 1}})",
        R"("unterminated)",
        "",
        "   ",
        R"({"a": )",
        "[\n\r\t 1 \n]",
    };
    for (const char* text : cases) ExpectSameAsLenientReading(text);

    // Three hundred nested arrays test that both readers treat depth alike.
    std::string deep(300, '[');
    deep += std::string(300, ']');
    ExpectSameAsLenientReading(deep);
    std::string wide = "{";
    // i % 39 repeats one key: k0 arrives with 0 and again with 39, far apart in a large object.
    // The last comma stays in front of the closing brace.
    for (int i = 0; i < 40; ++i) wide += "\"k" + std::to_string(i % 39) + "\": " + std::to_string(i) + ",";
    ExpectSameAsLenientReading(wide + "}");
}

// Every shipped file, and damaged copies of a few: one byte changed, dropped or doubled.
TEST(JsonParseTest, ShippedFilesAndDamagedCopiesReadAsTheFullParserReadsThem) {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HANGAR_ASSETS_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::optional<std::string> text = ReadTextFile(entry.path().string());
        ASSERT_TRUE(text) << entry.path();
        ExpectSameAsLenientReading(*text);
        // The move comes after the comparison because it gives the text away. Only files under
        // 4000 bytes are kept for the damage rounds.
        if (text->size() < 4000) texts.push_back(std::move(*text));
    }
    // With no texts the modulo below would divide by zero.
    ASSERT_FALSE(texts.empty());
    // A fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    // Besides the characters JSON itself uses, three bytes above ASCII are on offer. They are
    // drawn one at a time, so placed among plain ASCII each makes invalid UTF-8.
    const std::string alphabet = "{}[]\",:\\/ \n-+.0123456789eEtrufalsn\x80\xC3\xA9";
    for (int round = 0; round < 3000; ++round) {
        // A copy is damaged, so changes do not pile up from round to round.
        std::string text = texts[rng() % texts.size()];
        if (text.empty()) continue;
        const size_t at = rng() % text.size();
        switch (rng() % 3) {
            case 0:
                text[at] = alphabet[rng() % alphabet.size()];
                break;
            case 1:
                text.erase(at, 1);
                break;
            default:
                text.insert(at, 1, text[at]);
                break;
        }
        ExpectSameAsLenientReading(text);
    }
}

}  // namespace
