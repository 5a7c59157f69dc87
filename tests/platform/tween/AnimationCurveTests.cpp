/*
 * Checks how a curve turns a time into a value, how it orders its keys, and how it travels through
 * content files and component copies. The first two tests build curves directly from keys of time,
 * value, in tangent and out tangent. The last two load a component holding curves from a JSON
 * template, so they need a world and the component's type registered before the content is loaded.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/core/Instantiate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/AnimationCurve.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsTheEndsOutsideTheKeys) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 1);
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // With flat tangents a segment follows 3t² - 2t³, so a quarter of the way gives 0.1875 -
    // 0.03125 = 0.15625.
    const AnimationCurve bump({{0, 0, 0, 2}, {1, 0, 0, 0}});
    const AnimationCurve three({{0, 0, 0, 0}, {1, 2, 0, 0}, {3, -1, 0, 0}});
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent makes the segment a step: the left key's value holds up to, but not
    // including, the right key's time.
    const AnimationCurve step({{0, 1, 0, inf}, {1, 3, inf, 0}});
    const CurveCase cases[] = {
        {"line start", line, 0, 0},
        {"line inside", line, 0.5f, 0.25f},
        {"line end", line, 2, 1},
        {"before the first key", line, -3, 0},
        {"after the last key", line, 9, 1},
        {"smooth step quarter", smooth, 0.25f, 0.15625f},
        {"smooth step half", smooth, 0.5f, 0.5f},
        {"out tangent lifts the segment", bump, 0.5f, 0.25f},
        {"third key, second segment", three, 2, 0.5f},
        {"third key exactly", three, 1, 2},
        {"stepped key holds", step, 0.99f, 1},
        {"stepped key reaches the next", step, 1, 3},
        {"no key", AnimationCurve(), 0.5f, 0},
        {"one key", AnimationCurve({{1, 7, 0, 0}}), -1, 7},
    };
    for (const CurveCase& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5) << c.name;
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrder) {
    // The keys are given out of order on purpose; evaluation looks for the segment around a time,
    // so the constructor has to sort them.
    AnimationCurve curve({{1, 10, 0, 0}, {0, 0, 0, 0}});
    EXPECT_EQ(curve.keys().front().time, 0);
    // AddKey returns the index where the key landed: 0.5 goes between the keys at 0 and 1, while 2
    // goes after all three.
    EXPECT_EQ(curve.AddKey(0.5f, 4), 1);
    EXPECT_EQ(curve.AddKey(2, 1), 3);
    EXPECT_EQ(curve.length(), 4);
    EXPECT_NEAR(curve.Evaluate(0.5f), 4, 1e-6);
}

// A component that holds curves, as game components do.
class CurveHolder : public Component {
public:
    AnimationCurve height;
    std::vector<AnimationCurve> axes;
    void Fields(FieldVisitor& v) override {
        v("height", height);
        v("axes", axes);
    }
};

TEST(AnimationCurveTest, LoadsFromContentAndIsCopiedWithItsComponent) {
    test::TestWorld world;
    TypeRegistry::RegisterComponent<CurveHolder>();
    const char* kTemplate = R"({"components": [{"type": "CurveHolder",
        "height": {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2},
                            {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]},
        "axes": [{"keys": [{"time": 0, "value": 5}]}]}]})";
    ASSERT_EQ(world.LoadContent({{"templates/Arc", kTemplate}}), "");
    auto* holder = Resources::Load<CurveHolder>("templates/Arc");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->height.length(), 2);
    EXPECT_EQ(holder->height.keys()[0].outTangent, 2);
    EXPECT_NEAR(holder->height.Evaluate(0.5f), 0.75f, 1e-5); // 0.5 from the values, 0.25 from the tangent
    // This key leaves out its tangents, which content may do, and a single key holds its value at
    // any time.
    EXPECT_EQ(holder->axes.at(0).Evaluate(3), 5);

    CurveHolder* copy = Instantiate(holder);
    EXPECT_EQ(copy->height, holder->height);
    EXPECT_EQ(copy->axes, holder->axes);
}

TEST(AnimationCurveTest, ContentWithAMisspelledKeyFieldIsRefused) {
    test::TestWorld world;
    TypeRegistry::RegisterComponent<CurveHolder>();
    std::string report = world.LoadContent(
        {{"templates/Bad",
          R"({"components": [{"type": "CurveHolder", "height": {"keys": [{"tim": 0}]}}]})"}});
    // The report has to name the unknown field, so that whoever wrote the content can find the
    // typo.
    EXPECT_NE(report.find("tim"), std::string::npos) << report;
}

} // namespace
} // namespace ostrel
