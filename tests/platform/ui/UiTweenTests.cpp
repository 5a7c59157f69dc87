/*
 * Runs fades, a fill and a slider tween side by side in a stepped test world, then checks that
 * each widget has reached its end value or the limit it clamps to. A second part stops a colour
 * tween midway by its widget and checks that the colour stays put.
 */
#include <gtest/gtest.h>

#include <limits>

#include "UiTestScene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTweens.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

TEST(UiTweens, WidgetValuesReachTheirEndsAndKillByWidgetFindsThem) {
    test::TestWorld world;
    Canvas* canvas = test::MakeCanvas();
    Image* image = test::MakeImage(canvas, "Bar", {0, 0}, {100, 20});
    CanvasGroup* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    Slider* slider = GameObject::Create("Odds")->AddComponent<Slider>();

    UiTweens::Fade(group, 0, 0.5f);
    UiTweens::Fade(image, 0.25f, 0.5f);
    UiTweens::FillAmount(image, 2, 0.5f); // clamped by the image
    UiTweens::Value(slider, -std::numeric_limits<float>::infinity(), 0.3f);
    world.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    EXPECT_FLOAT_EQ(slider->value(), slider->minValue())
        << "a tween towards minus infinity ends at the minimum";

    // The 0.5 s fade and fill on this image ended within the 0.6 s step, so Kill below counts just
    // this one.
    UiTweens::ToColor(image, Color{1, 0, 0, 1}, 1);
    world.StepFrames(1);
    EXPECT_EQ(Tween::Kill(image), 1);
    Color halfway = image->color();
    world.StepSeconds(1);
    EXPECT_EQ(image->color(), halfway) << "a killed tween writes nothing more";
}

} // namespace
} // namespace ostrel
