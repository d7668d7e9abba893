#include "platform/json/json.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;

namespace {

enum class Currency { money = 0, oil = 1 };
ENGINE_ENUM(Currency, money, oil)

enum class Zone { None = 0, First = 1, Cabinet = 4, Seventh = 9 };
ENGINE_ENUM(Zone, None, First, Cabinet, Seventh)

struct Cost {
    int value = 0;
    Currency currency = Currency::money;
    static void Describe(Fields<Cost>& f) { f("value", &Cost::value)("currency", &Cost::currency); }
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

    std::string numbers = ToJsonText(r);
    EXPECT_EQ(numbers, R"({"id":"First_Reception","costs":[{"value":150,"currency":0},{"value":40,"currency":1}],)"
                       R"("byZone":{"First":3,"Cabinet":5},"factor":0.25,"on":true})");
    std::string names = ToJsonText(r, true);
    EXPECT_NE(names.find(R"("currency":"oil")"), std::string::npos);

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
    EXPECT_EQ(ParseJson(R"({"s": "a, }"})").value["s"], "a, }");
}

TEST(JsonRecordTest, WrongTypesAreReportedAndLeaveDefaults) {
    Record r;
    std::string error = FromJsonText(R"({"id": 5, "factor": 2, "costs": [{"value": "x"}]})", r);
    EXPECT_NE(error.find("id"), std::string::npos);
    EXPECT_NE(error.find("expected a string"), std::string::npos);
    EXPECT_EQ(r.id, "");
    EXPECT_EQ(r.factor, 2.0f);

    Record strict;
    EXPECT_NE(FromJsonText(R"({"unknown": 1})", strict, true).find("unknown field 'unknown'"), std::string::npos);
    EXPECT_EQ(FromJsonText(R"({"unknown": 1})", strict, false), "");

    std::map<Zone, int> m;
    EXPECT_NE(FromJsonText(R"({"Nowhere": 1, "first": 2})", m).find("unknown key"), std::string::npos);
    EXPECT_EQ(m.at(Zone::First), 2);
}

}  // namespace
