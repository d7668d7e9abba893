/*
 * Pins down the numbers behind tweening: the easing functions against a table of expected values,
 * and keyframe curves against results worked out by hand. The ease tests walk the table and also
 * read an ease by name. The curve tests cover interpolation inside a segment, values outside the
 * keys, key order and loading from JSON text, building most curves through one small helper.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include "platform/json/json.h"
#include "platform/tween/animation_curve.h"

namespace {

using engine::Ease;

struct EaseRow {
    Ease ease;
    float at25, at50, at75;
};

// Values of the standard equations at t = 0.25, 0.5 and 0.75, computed independently.
const EaseRow kEaseTable[] = {
    {Ease::Linear, 0.250000f, 0.500000f, 0.750000f},      {Ease::InSine, 0.076120f, 0.292893f, 0.617317f},
    {Ease::OutSine, 0.382683f, 0.707107f, 0.923880f},     {Ease::InOutSine, 0.146447f, 0.500000f, 0.853553f},
    {Ease::InQuad, 0.062500f, 0.250000f, 0.562500f},      {Ease::OutQuad, 0.437500f, 0.750000f, 0.937500f},
    {Ease::InOutQuad, 0.125000f, 0.500000f, 0.875000f},   {Ease::InCubic, 0.015625f, 0.125000f, 0.421875f},
    {Ease::OutCubic, 0.578125f, 0.875000f, 0.984375f},    {Ease::InOutCubic, 0.062500f, 0.500000f, 0.937500f},
    {Ease::InQuart, 0.003906f, 0.062500f, 0.316406f},     {Ease::OutQuart, 0.683594f, 0.937500f, 0.996094f},
    {Ease::InOutQuart, 0.031250f, 0.500000f, 0.968750f},  {Ease::InQuint, 0.000977f, 0.031250f, 0.237305f},
    {Ease::OutQuint, 0.762695f, 0.968750f, 0.999023f},    {Ease::InOutQuint, 0.015625f, 0.500000f, 0.984375f},
    {Ease::InExpo, 0.005524f, 0.031250f, 0.176777f},      {Ease::OutExpo, 0.823223f, 0.968750f, 0.994476f},
    {Ease::InOutExpo, 0.015625f, 0.500000f, 0.984375f},   {Ease::InCirc, 0.031754f, 0.133975f, 0.338562f},
    {Ease::OutCirc, 0.661438f, 0.866025f, 0.968246f},     {Ease::InOutCirc, 0.066987f, 0.500000f, 0.933013f},
    {Ease::InBack, -0.064137f, -0.087698f, 0.182590f},    {Ease::OutBack, 0.817410f, 1.087697f, 1.064137f},
    {Ease::InOutBack, -0.099682f, 0.500000f, 1.099682f},  {Ease::InElastic, -0.005524f, -0.015625f, 0.088388f},
    {Ease::OutElastic, 0.911612f, 1.015625f, 1.005524f},  {Ease::InOutElastic, 0.011969f, 0.500000f, 0.988031f},
    {Ease::InBounce, 0.027344f, 0.234375f, 0.527344f},    {Ease::OutBounce, 0.472656f, 0.765625f, 0.972656f},
    {Ease::InOutBounce, 0.117188f, 0.500000f, 0.882812f},
};

TEST(Ease, MatchesTheStandardEquationsAtFixedPoints) {
    // A new ease without a row fails here; the loop below would pass over it unnoticed.
    EXPECT_EQ(std::size(kEaseTable), engine::EnumValues<Ease>().size()) << "every ease is in the table";
    for (const EaseRow& row : kEaseTable) {
        SCOPED_TRACE(engine::EnumName(row.ease));
        EXPECT_FLOAT_EQ(engine::Evaluate(row.ease, 0.0f), 0.0f);
        // The table is rounded to six decimals, which sets this tolerance. Results may leave the
        // range 0 to 1: InBack at 0.25 is about -0.064, so time is clamped but the eased value is
        // not.
        EXPECT_NEAR(engine::Evaluate(row.ease, 0.25f), row.at25, 2e-6f);
        EXPECT_NEAR(engine::Evaluate(row.ease, 0.5f), row.at50, 2e-6f);
        EXPECT_NEAR(engine::Evaluate(row.ease, 0.75f), row.at75, 2e-6f);
        EXPECT_FLOAT_EQ(engine::Evaluate(row.ease, 1.0f), 1.0f);
        EXPECT_FLOAT_EQ(engine::Evaluate(row.ease, 1.5f), 1.0f) << "time past the end is clamped";
    }
}

TEST(Ease, ReadsByNameFromData) {
    // Starts on a different ease, so the check below passes only if the parse wrote its result.
    Ease e = Ease::Linear;
    ASSERT_TRUE(engine::EnumParse("OutBack", e));
    EXPECT_EQ(e, Ease::OutBack);
}

engine::AnimationCurve Curve(std::vector<engine::Keyframe> keys) { return engine::AnimationCurve(std::move(keys)); }

TEST(AnimationCurve, EvaluatesHermiteSegmentsBetweenKeys) {
    // Flat tangents: the smoothstep 3s^2 - 2s^3 between the two values.
    engine::AnimationCurve flat = Curve({{0, 0, 0, 0}, {2, 4, 0, 0}});
    // Time 1 of 2 gives s = 0.5, and 3 * 0.25 - 2 * 0.125 = 0.5, half of the way to 4.
    EXPECT_FLOAT_EQ(flat.Evaluate(1.0f), 2.0f);
    // s is the share of the segment, 0.5 / 2 = 0.25, so the factor is 0.15625 and the value 0.625.
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 4.0f * (3 * 0.0625f - 2 * 0.015625f));
    // Tangents equal to the chord's slope give a straight line.
    engine::AnimationCurve line = Curve({{0, 1, 0, 2}, {1, 3, 2, 0}});
    // The chord rises 2 per second, as do the first key's out tangent and the second's in tangent.
    // The outer tangents of 0 play no part: 1 + 2 * 0.25 = 1.5.
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 1.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.75f), 2.5f);
    // Three keys: each segment uses its own pair; the middle key is hit exactly.
    engine::AnimationCurve bump = Curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 1.0f);
    // Halfway through the first segment, which is 0.5 long, s is 0.5 again and the value is half
    // of 1.
    EXPECT_FLOAT_EQ(bump.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(bump.Evaluate(0.75f), 0.5f);
}

TEST(AnimationCurve, HoldsEndValuesOutsideItsKeysAndReadsZeroWhenEmpty) {
    engine::AnimationCurve c = Curve({{1, 5, 0, 0}, {2, 7, 0, 0}});
    EXPECT_FLOAT_EQ(c.Evaluate(-3.0f), 5.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(9.0f), 7.0f);
    EXPECT_FLOAT_EQ(engine::AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurve, KeepsKeysInTimeOrder) {
    // The keys are passed in reverse, so the constructor has to sort them; AddKey then has to
    // insert between them.
    engine::AnimationCurve c = Curve({{1, 10, 0, 0}, {0, 0, 0, 0}});
    c.AddKey({0.5f, 7, 0, 0});
    c.AddKey({1, 8, 0, 0});
    ASSERT_EQ(c.length(), 3u);
    EXPECT_FLOAT_EQ(c.keys[0].time, 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 7.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 8.0f) << "a key at an existing time replaces it";
}

TEST(AnimationCurve, ReadsTheAuthoredForm) {
    engine::AnimationCurve c;
    // The returned text is empty on success and describes the problem otherwise, as the wrongly
    // typed time at the end shows.
    std::string error = engine::FromJsonText(
        R"({"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1},
                     {"time": 1, "value": 1, "inTangent": 1, "outTangent": 0}]})",
        c, true);
    ASSERT_EQ(error, "");
    ASSERT_EQ(c.length(), 2u);
    EXPECT_FLOAT_EQ(c.keys[0].outTangent, 1.0f);
    // Both inner tangents equal the chord's slope of 1, so the loaded curve is a straight line
    // here.
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
    EXPECT_NE(engine::FromJsonText(R"({"keys": [{"time": "soon"}]})", c, true), "");
}

}  // namespace
