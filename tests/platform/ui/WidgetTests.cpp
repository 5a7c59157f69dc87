/*
 * Checks how slider, image, canvas group and text widgets turn input into stored or derived
 * values. Slider ranges run as a table with a fresh world per row, while the slicing test needs no
 * world, as it calls a static function with plain numbers. Infinities must clamp to an end,
 * whereas NaN must leave the old value alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct SliderCase {
    const char* what;
    float min, max;
    bool whole;
    float set;
    float value, normalized; // expected, starting from the value 3 (or the range's nearest end)
};

// The normalized value is (value − min) / (max − min), also for a backwards range: from 10 to 0,
// the value 2 gives (2 − 10) / (0 − 10) = 0.8. An empty range would divide by zero, so 0 is
// expected there.
const SliderCase kSliderCases[] = {
    {"inside the range", 0, 10, false, 5, 5, 0.5f},
    {"above the maximum", 0, 10, false, 15, 10, 1},
    {"below the minimum", 0, 10, false, -4, 0, 0},
    {"minus infinity ends at the minimum", 2, 10, false, -kInf, 2, 0},
    {"plus infinity ends at the maximum", 2, 10, false, kInf, 10, 1},
    {"NaN changes nothing", 0, 10, false, kNaN, 3, 0.3f},
    {"whole numbers round", 0, 10, true, 2.6f, 3, 0.3f},
    {"a backwards range clamps between its ends", 10, 0, false, 15, 10, 0},
    {"a backwards range measures from its minimum", 10, 0, false, 2, 2, 0.8f},
    {"an empty range", 5, 5, false, 7, 5, 0},
};

class SliderValues : public ::testing::TestWithParam<SliderCase> {
protected:
    test::TestWorld world;
};

TEST_P(SliderValues, StayInsideTheirRange) {
    const SliderCase& c = GetParam();
    auto* slider = GameObject::Create("Odds")->AddComponent<Slider>();
    // Setting the ordered ends first lets the start value 3 settle in an ordinary range before the
    // row's own ends, which may be backwards, are applied. The NaN row relies on that 3 still
    // being there.
    slider->SetMaxValue(std::max(c.min, c.max));
    slider->SetMinValue(std::min(c.min, c.max));
    slider->SetValue(3);
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.value) << c.what;
    EXPECT_FLOAT_EQ(slider->normalizedValue(), c.normalized) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, SliderValues, ::testing::ValuesIn(kSliderCases));

class Widgets : public ::testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(Widgets, SliderReportsChangesAndStretchesItsFill) {
    Canvas* canvas = test::MakeCanvas();
    RectTransform* bar = test::MakeRect(canvas, "Bar", {0, 0}, {200, 20});
    RectTransform* fill = test::MakeRect(bar, "Fill", {0, 0}, {0, 0});
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    std::vector<float> seen;
    slider->onValueChanged.Add([&](float v) { seen.push_back(v); });

    slider->SetMaxValue(100);
    slider->SetValue(25);
    slider->SetValue(25);    // no change, no event
    slider->SetMaxValue(20); // re-clamps the value
    EXPECT_EQ(seen, (std::vector<float>{25, 20}));
    // A quarter of the range 0 to 20 is 5. The fill has no size of its own, so its width comes
    // from its anchors: 0.25 × 200 = 50.
    slider->SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(slider->value(), 5);
    EXPECT_FLOAT_EQ(fill->rect().size.x, 50); // a quarter of the bar, from its left edge
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
}

TEST_F(Widgets, FillAmountIsClampedAndNaNKeepsTheLastValue) {
    auto* image = GameObject::Create("HealthFill")->AddComponent<Image>();
    image->type = ImageType::Filled;
    const std::pair<float, float> cases[] = {{0.4f, 0.4f}, {-1, 0},      {2, 1},   {-kInf, 0},
                                             {0.7f, 0.7f}, {kNaN, 0.7f}, {kInf, 1}};
    // One image takes the values in turn, so the order of the cases counts: NaN follows 0.7 and
    // has to leave 0.7 behind.
    for (auto [set, expected] : cases) {
        image->SetFillAmount(set);
        EXPECT_FLOAT_EQ(image->fillAmount(), expected) << "after setting " << set;
    }
}

// A sliced 64-pixel sprite with 16-pixel borders on a 200 x 100 rect: corners stay 16 units (32 at a
// multiplier of 0.5), the middle stretches; a rect too small for two borders shrinks them alike.
TEST(SlicedImage, BordersKeepTheirSizeAndShrinkOnlyWhenTheRectIsTooSmall) {
    const glm::vec4 uv{0, 0, 1, 1};
    const glm::vec2 sprite{64, 64};
    const glm::vec4 border{16, 16, 16, 16};
    // With nine slices, index 0 is a corner, 4 the middle and 8 the opposite corner. The middle
    // measures 200 − 2 × 16 by 100 − 2 × 16, and a border takes 16 / 64 = 0.25 of the uv range.
    std::vector<Image::Slice> s = Image::Slices({{0, 0}, {200, 100}}, uv, sprite, border, 1);
    ASSERT_EQ(s.size(), 9u);
    EXPECT_EQ(s[0].rect, (UIRect{{0, 0}, {16, 16}}));
    EXPECT_EQ(s[0].uv, glm::vec4(0, 0, 0.25f, 0.25f));
    EXPECT_EQ(s[4].rect, (UIRect{{16, 16}, {168, 68}})) << "the middle stretches";
    EXPECT_EQ(s[4].uv, glm::vec4(0.25f, 0.25f, 0.75f, 0.75f));
    EXPECT_EQ(s[8].rect, (UIRect{{184, 84}, {16, 16}}));

    s = Image::Slices({{0, 0}, {200, 100}}, uv, sprite, border, 0.5f);
    EXPECT_EQ(s[0].rect, (UIRect{{0, 0}, {32, 32}}));

    // Two 16-unit borders don't fit in a width of 20, so they shrink to 10 apiece and the middle
    // column drops out: 2 columns × 3 rows = 6 slices. The height still has room, so the corner
    // stays 16 tall.
    s = Image::Slices({{10, 0}, {20, 100}}, uv, sprite, border, 1);
    ASSERT_EQ(s.size(), 6u) << "no middle column left";
    EXPECT_EQ(s[0].rect, (UIRect{{10, 0}, {10, 16}}));
    EXPECT_TRUE(Image::Slices({{0, 0}, {20, 20}}, uv, {0, 0}, border, 1).empty()) << "no sprite size";
}

TEST_F(Widgets, CanvasGroupsMultiplyAlphaAndCombineFlags) {
    GameObject* outer = GameObject::Create("Dialog");
    GameObject* inner = GameObject::Create("Panel");
    inner->transform()->SetParent(outer->transform(), false);
    auto* image = inner->AddComponent<Image>();
    image->SetAlpha(0.5f);
    auto* a = outer->AddComponent<CanvasGroup>();
    auto* b = inner->AddComponent<CanvasGroup>();
    a->SetAlpha(0.5f);
    b->SetAlpha(4); // clamped to 1
    a->interactable = false;
    EXPECT_FLOAT_EQ(b->alpha(), 1);
    // The groups multiply to 0.5 × 1 = 0.5; the image's own 0.5 comes in with EffectiveAlpha,
    // giving 0.25. One group with interactable off is enough to turn it off in the result.
    CanvasGroup::State s = CanvasGroup::Resolve(inner);
    EXPECT_FLOAT_EQ(s.alpha, 0.5f);
    EXPECT_FALSE(s.interactable);
    EXPECT_TRUE(s.blocksRaycasts);
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.25f);

    b->ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::Resolve(inner).interactable);
    b->ignoreParentGroups = false;
    a->SetEnabled(false); // a disabled group has no effect
    EXPECT_TRUE(CanvasGroup::Resolve(inner).interactable);
    EXPECT_FLOAT_EQ(CanvasGroup::Resolve(inner).alpha, 1);
}

TEST_F(Widgets, TextSplitsLinesAtNewlines) {
    auto* text = GameObject::Create("Label")->AddComponent<Text>();
    // A text with n newlines has n + 1 lines, so empty text gives one empty line and a trailing
    // newline adds an empty last one.
    const std::pair<const char*, std::vector<std::string_view>> cases[] = {
        {"", {""}},
        {"New Unit!", {"New Unit!"}},
        {"Duplicate!\nUnit upgraded!", {"Duplicate!", "Unit upgraded!"}},
        {"a\n\nb\n", {"a", "", "b", ""}},
    };
    for (const auto& [input, lines] : cases) {
        text->SetText(input);
        EXPECT_EQ(text->Lines(), lines) << input;
    }
}

} // namespace
} // namespace ostrel
