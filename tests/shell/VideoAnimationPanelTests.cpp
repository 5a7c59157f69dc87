/*
 * Plays the panel's animation from one press of W in a scene written as JSON, then samples it at
 * three moments: one frame in, 0.35 s later, and another 0.75 s later, when the scales and the
 * backdrop have settled.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTypes.h"
#include "shell/ShellTypes.h"
#include "shell/VideoAnimationPanel.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

TEST(VideoAnimationPanel, WSpinsTheCircleInPopsTheButtonAfterItAndDarkensTheBackdrop) {
    // The scene names its components by type, so both sets of types are registered before the
    // content is loaded.
    RegisterUiTypes();
    RegisterShellTypes();
    test::TestWorld world;
    ASSERT_EQ(world.LoadContent({{"scenes/S", R"({"objects": [{"name": "Panel", "components": [
        {"type": "RectTransform"}, {"type": "Image", "color": "#00000000"},
        {"type": "VideoAnimationPanel", "circle": "#Panel/Circle", "button": "#Panel/Button", "bg": "#Panel:Image"}],
        "children": [{"name": "Circle", "components": [{"type": "RectTransform"}]},
                     {"name": "Button", "components": [{"type": "RectTransform"}]}]}]})"}}),
              "");
    ASSERT_TRUE(world.LoadScene("S"));
    world.StepFrames(1);
    auto* panel = world.engine().FindObjectOfType<VideoAnimationPanel>();
    ASSERT_NE(panel, nullptr);
    Transform* circle = panel->circle->transform();
    Transform* button = panel->button->transform();
    Input::QueueKey(KeyCode::W, true);
    world.StepFrames(1);
    Input::QueueKey(KeyCode::W, false);
    EXPECT_LT(circle->localScale().x, 0.5f);
    EXPECT_EQ(button->localScale().x, 0.0f);
    world.StepSeconds(0.35);
    float z = circle->localEulerAngles().z; // read back within a turn
    // A clockwise turn of 160 degrees reads back as 200, and taking off 360 gives -160, which
    // passes; a turn of only -30 would fail.
    if (z > 0) z -= 360;
    EXPECT_LT(z, -90.0f) << "turning clockwise, the long way";
    EXPECT_GT(z, -359.0f);
    EXPECT_EQ(button->localScale().x, 0.0f) << "the button waits 0.8 s";
    // Brings the total to about 1.1 s: the button's wait of 0.8 s and some 0.3 s for it to reach
    // full size.
    world.StepSeconds(0.75);
    EXPECT_NEAR(circle->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(button->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(panel->bg->alpha(), 0.8f, 1e-4f);
}

} // namespace
} // namespace ostrel
