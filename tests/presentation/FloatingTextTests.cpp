/*
 * Plays floating messages through their life: popping up, rising, fading and hiding. A template
 * helper builds the animated object and its label for two kinds of animation, and the fixture
 * makes a new one for each of its tests. Static Animate calls reach that object through the shared
 * instance; the tests then step the world and read scale, position and alpha at chosen times.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/FloatingTextAnimation.h"
#include "presentation/ScreenTextAnimation.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// A floating message as the main canvas has it: the animated object and its label below it.
template <class T> T* MakeFloating(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    GameObject* label = GameObject::Create("Message");
    label->transform()->SetParent(go->transform(), false);
    label->AddComponent<RectTransform>();
    Text* text = label->AddComponent<Text>();
    T* animation = go->AddComponent<T>();
    // The label is handed over after the component was added. By then the object is already hidden
    // and registered as the instance, as the first test finds both without stepping a frame.
    animation->messageText = text;
    return animation;
}

class FloatingTextTest : public ::testing::Test {
protected:
    // Members are built in the order they stand in: the world has to exist before objects are made
    // in it, and object needs floating. The world is destroyed last.
    test::TestWorld world;
    FloatingTextAnimation* floating = MakeFloating<FloatingTextAnimation>("FloatingText");
    Ref<GameObject> object = floating->gameObject();
    Text& label() { return *floating->messageText; }
    glm::vec3 position() { return object->transform()->position(); }
};

TEST_F(FloatingTextTest, AMessagePopsUpAtItsPlaceRisesFadesAndHides) {
    EXPECT_FALSE(object->activeSelf()) << "hidden until a message comes";
    EXPECT_EQ(FloatingTextAnimation::Instance(), floating);
    FloatingTextAnimation::Animate("Not enough money!", {270, 480});
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(label().text(), "Not enough money!");
    EXPECT_EQ(position(), glm::vec3(270, 480, 0));
    EXPECT_EQ(object->transform()->localScale(), glm::vec3(0));

    // The message pops to full size by 0.2 s, has risen by 100 to 580 by 1.7 s, and fades from 2.4
    // s until some time before 2.95 s. The steps below add up to 0.2, 1.7, 2.65 and 2.95 s.
    world.StepSeconds(0.2);
    EXPECT_NEAR(object->transform()->localScale().x, 1, 1e-4);
    EXPECT_NEAR(position().y, 480, 1e-3) << "the rise starts once it has popped up";
    world.StepSeconds(1.5);
    EXPECT_NEAR(position().y, 580, 1e-3);
    EXPECT_FLOAT_EQ(label().color().a, 1) << "still fully shown until 2.4 s";
    world.StepSeconds(0.95);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_LT(label().color().a, 0.5f);
    world.StepSeconds(0.3);
    EXPECT_FALSE(object->activeSelf()) << "the object hides when the fade has ended";
    EXPECT_FLOAT_EQ(label().color().a, 0);
}

TEST_F(FloatingTextTest, ASecondMessageReplacesTheFirstAndStartsAgain) {
    FloatingTextAnimation::Animate("Board is full!", {270, 480});
    world.StepSeconds(2.6); // the first is fading
    FloatingTextAnimation::Animate("Slots full!", {100, 200});
    EXPECT_EQ(label().text(), "Slots full!");
    EXPECT_FLOAT_EQ(label().color().a, 1);
    EXPECT_EQ(position(), glm::vec3(100, 200, 0));
    EXPECT_EQ(object->transform()->localScale(), glm::vec3(0));
    // 2.6 + 0.6 = 3.2 s is past the end of the first message. A fade left over from it would hide
    // the object or lower the alpha here.
    world.StepSeconds(0.6); // when the first would have ended
    EXPECT_TRUE(object->activeSelf());
    EXPECT_FLOAT_EQ(label().color().a, 1);
    world.StepSeconds(1.2);
    EXPECT_NEAR(position().y, 300, 1e-3) << "rises from the new place only";
    world.StepSeconds(1.2);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(FloatingTextTest, ItIsDrawnAboveItsSiblingsAndDeactivateStopsIt) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    object->transform()->SetParent(canvas->transform(), false);
    GameObject* panel = GameObject::Create("Panel");
    panel->transform()->SetParent(canvas->transform(), false);
    floating->Initialize("You can't hide your last unit", {10, 10});
    EXPECT_EQ(canvas->transform()->GetChild(1), object->transform());
    // After 0.1 s the pop is still under way, so a tween left running would change the scale.
    world.StepSeconds(0.1);
    floating->Deactivate();
    EXPECT_FALSE(object->activeSelf());
    const glm::vec3 scale = object->transform()->localScale();
    world.StepSeconds(0.5);
    EXPECT_EQ(object->transform()->localScale(), scale) << "nothing plays on";
}

TEST_F(FloatingTextTest, ALaterFloatingTextRemovesItselfAndTheFirstStaysTheInstance) {
    Ref<FloatingTextAnimation> second = MakeFloating<FloatingTextAnimation>("Another");
    // The Ref turns empty once the duplicate is gone, which has happened after one frame.
    world.StepFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(FloatingTextAnimation::Instance(), floating);
}

TEST(ScreenTextTest, APercentPositionIsTakenOfTheScreenInPixels) {
    test::TestWorld world;
    Screen::SetSize(1080, 1920);
    ScreenTextAnimation* text = MakeFloating<ScreenTextAnimation>("ScreenText");
    EXPECT_FALSE(text->gameObject()->activeSelf());
    // The position is a share of the screen: 0.5 × 1080 = 540 and 0.5 × 1920 = 960.
    ScreenTextAnimation::Animate("DeveloperModeForced set to 1", {0.5f, 0.5f});
    EXPECT_TRUE(text->gameObject()->activeSelf());
    EXPECT_EQ(text->transform()->position(), glm::vec3(540, 960, 0));
    EXPECT_EQ(text->messageText->text(), "DeveloperModeForced set to 1");
    world.StepSeconds(3);
    EXPECT_FALSE(text->gameObject()->activeSelf());
}

} // namespace
} // namespace ostrel
