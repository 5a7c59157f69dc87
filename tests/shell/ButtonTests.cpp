/*
 * Drives a button with pointer events and simulated time, then checks how many clicks and cancels
 * it reports and how large it is drawn. The fixture builds one button, counts its trigger's events
 * and lets a second pass before each test body. A test either calls the event system directly,
 * which acts at once, or queues mouse input and steps a frame to have it handled. The last two
 * tests build their own world: one needs a button's first moments, the other covers decorations
 * that need no click.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/ui/UiTestScene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "shell/ButtonBase.h"
#include "shell/ButtonBaseEventTrigger.h"
#include "shell/ButtonInput.h"
#include "shell/ColorButton.h"
#include "shell/DisabledButtonShake.h"
#include "shell/MaskButtonGlow.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// The 200 x 100 image around this point spans x 170 to 370 and y 430 to 530, so kOff is well
// outside it.
const glm::vec2 kOn{270, 480}; // the button's centre
const glm::vec2 kOff{20, 20};  // far from it

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas* canvas = test::MakeCanvas();
        Image* image = test::MakeImage(canvas, "Button", {0, 0}, {200, 100});
        button = image->gameObject();
        trigger = button->AddComponent<ButtonBaseEventTrigger>();
        base = button->AddComponent<ButtonBase>();
        base->gobToScale = button;
        // The click count rises only when the trigger passes a release on; the tests rely on
        // dropped and cancelled releases not arriving here.
        trigger->AddEntry(UIEventKind::PointerUp).AddListener([this] { ++clicks; });
        trigger->pointerUpCanceled.Add([this] { ++cancels; });
        world.StepSeconds(1); // past the first 0.2 s, in which a click is dropped
    }
    // The source is static, so a lock left in place would carry over into the next test.
    void TearDown() override { ButtonInput::InputLockedSource = nullptr; }

    UIEventSystem& events() { return UIEventSystem::Current(); }
    /// A mouse press and release at the button's centre in one frame, through the input layer.
    void Tap() {
        // The move is queued first so that the press lands on the button; the frame step then
        // handles all three events.
        Input::QueueMouseMove(kOn);
        Input::QueueMouseButton(0, true);
        Input::QueueMouseButton(0, false);
        world.StepFrames(1);
    }
    float Scale() const { return button->transform()->localScale().x; }

    test::TestWorld world;
    GameObject* button = nullptr;
    ButtonBaseEventTrigger* trigger = nullptr;
    ButtonBase* base = nullptr;
    int clicks = 0;
    int cancels = 0;
};

TEST_F(ButtonTest, ShrinksWhileHeldAndGrowsBackOnRelease) {
    events().PointerDown(kOn);
    EXPECT_TRUE(base->IsDown());
    world.StepSeconds(0.1);
    EXPECT_NEAR(Scale(), 0.9f, 1e-4f);
    // Read while x is at 0.9, so a uniform scale would show up here as a z of 0.9.
    EXPECT_NEAR(button->transform()->localScale().z, 1, 1e-6f) << "x and y only";
    events().PointerUp(kOn);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(base->IsDown());
    world.StepSeconds(0.1);
    EXPECT_NEAR(Scale(), 1, 1e-4f);
}

TEST_F(ButtonTest, TwoTapsCountTwiceOnlyWhenAtLeast200MsApart) {
    struct Case {
        double apart;
        int clicks;
    };
    for (Case c : {Case{0.15, 1}, Case{0.25, 2}}) {
        clicks = 0;
        // Both cases share one button, so a second's pause keeps the previous case's last tap from
        // counting against the first tap here.
        world.StepSeconds(1);
        Tap();
        // Tap steps a frame of its own, so the wait is one frame shorter: for 0.15 s it is about
        // 0.133 s, and the second tap's frame makes up the rest.
        world.StepSeconds(c.apart - 1 / 60.0);
        Tap();
        EXPECT_EQ(clicks, c.clicks) << c.apart << " s apart";
        world.StepSeconds(0.1);
        EXPECT_NEAR(Scale(), 1, 1e-4f) << "grows back after a dropped release too";
    }
}

TEST_F(ButtonTest, APressThatLeftTheButtonIsNoClickAndTheNextPressClicks) {
    events().PointerDown(kOn);
    world.StepSeconds(0.05);
    events().PointerMove(kOff);
    events().PointerUp(kOff);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(cancels, 1);
    // No time has passed since the release, so the size has to be set directly here and not
    // animated back.
    EXPECT_NEAR(Scale(), 1, 1e-6f) << "back to full size at once";
    world.StepSeconds(0.5);
    Tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DisabledLockedOrBehindANonInteractableGroupNeitherShrinksNorClicks) {
    // The click count is never reset in this test, so each block must add nothing and the closing
    // tap must bring it to exactly 1. The half-second waits keep the 200 ms limit from being the
    // reason a click is missing.
    trigger->ButtonEnabled = false;
    events().PointerDown(kOn);
    world.StepSeconds(0.1);
    events().PointerUp(kOn);
    EXPECT_EQ(clicks, 0) << "disabled";
    EXPECT_NEAR(Scale(), 1, 1e-6f) << "disabled";
    trigger->ButtonEnabled = true;

    world.StepSeconds(0.5);
    ButtonInput::InputLockedSource = [] { return true; };
    events().PointerDown(kOn);
    world.StepSeconds(0.1);
    events().PointerUp(kOn);
    EXPECT_EQ(clicks, 0) << "input locked";
    EXPECT_FALSE(base->IsDown());
    ButtonInput::InputLockedSource = nullptr;

    world.StepSeconds(0.5);
    // The group goes on the button's parent, not on the button, so this also checks that the block
    // reaches down to children.
    auto* group = button->transform()->parent()->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false; // a dialog still coming in
    Tap();
    EXPECT_EQ(clicks, 0) << "a group that is not interactable blocks its buttons";
    group->interactable = true;
    world.StepSeconds(0.5);
    Tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, WithoutScalingClicksStillWork) {
    base->scaleOnClick = false;
    events().PointerDown(kOn);
    world.StepSeconds(0.1);
    // Compared exactly, since with scaling off the size should not be touched at all.
    EXPECT_EQ(Scale(), 1);
    events().PointerUp(kOn);
    EXPECT_EQ(clicks, 1);
}

TEST(ButtonStartTest, AClickInTheFirst200MsIsDropped) {
    test::TestWorld world;
    Canvas* canvas = test::MakeCanvas();
    GameObject* button = test::MakeImage(canvas, "Button", {0, 0}, {200, 100})->gameObject();
    // There is no ButtonBase here, so the trigger alone must enforce the delay, and the press
    // comes only 0.1 s after it was added.
    auto* trigger = button->AddComponent<ButtonBaseEventTrigger>();
    int clicks = 0;
    trigger->AddEntry(UIEventKind::PointerUp).AddListener([&] { ++clicks; });
    world.StepSeconds(0.1);
    UIEventSystem::Current().PointerDown(kOn);
    UIEventSystem::Current().PointerUp(kOn);
    EXPECT_EQ(clicks, 0);
}

TEST(ButtonDecorationTest, GlowSweepsColourButtonSwitchesAndShakeEndsWhereItBegan) {
    test::TestWorld world;
    Canvas* canvas = test::MakeCanvas();
    RectTransform* glow = test::MakeRect(canvas, "Glow", {-80, 0}, {20, 100});
    glow->gameObject()->AddComponent<MaskButtonGlow>();
    // The start lies left of the centre and is negative, so -startX is the mirrored point on the
    // right.
    const float startX = glow->localPosition().x;
    world.StepFrames(1);
    world.StepSeconds(0.75);
    EXPECT_GT(glow->localPosition().x, startX) << "on its way across";
    EXPECT_LT(glow->localPosition().x, -startX);
    // About 1.5 s in, the strip must be within 8 units of its start again, which a strip still
    // near the right side would fail.
    world.StepSeconds(0.75);
    EXPECT_LT(glow->localPosition().x, startX + 8) << "starts again from the left";

    GameObject* on = GameObject::Create("On");
    GameObject* off = GameObject::Create("Off");
    auto* color = GameObject::Create("Colour")->AddComponent<ColorButton>();
    color->wrapperActive = on;
    color->wrapperInactive = off;
    Text* label = GameObject::Create("Label")->AddComponent<Text>();
    color->texts = {label};
    // No frame is stepped before the checks, so both wrappers must switch inside the call.
    color->ToggleActive(false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    color->SetText("SOLD");
    EXPECT_EQ(label->text(), "SOLD");

    auto* shake = GameObject::Create("Refused")->AddComponent<DisabledButtonShake>();
    shake->Shake();
    world.StepSeconds(0.3);
    // The w of a rotation is the cosine of half its angle and is 1 at rest; below 0.99999 means a
    // turn of more than about half a degree.
    EXPECT_LT(shake->transform()->localRotation().w, 0.99999f) << "shaking";
    world.StepSeconds(0.8);
    EXPECT_NEAR(shake->transform()->localRotation().w, 1, 1e-4f);
}

} // namespace
} // namespace ostrel
