// A screen canvas laid out for 540 x 960 on other screens: how many pixels a unit is, and where its
// elements and the safe area land.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiTestScene.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/SafeAreaFitter.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// One screen and the pixels per unit it must give, rounded to four decimals, hence the 1e-3
// tolerance in the test.
struct ScaleCase {
    ScreenMatchMode mode;
    int width, height;
    float factor;
};

// Expand takes the smaller of width / 540 and height / 960, so the whole reference still fits:
// 1536 x 2048 gives 2.8444 and 2.1333, hence 2.1333. The match modes use their one side even when
// it is the larger ratio.
const ScaleCase kScaleCases[] = {
    {ScreenMatchMode::Expand, 540, 960, 1},         // the reference itself
    {ScreenMatchMode::Expand, 1080, 2340, 2},       // a tall phone follows its width
    {ScreenMatchMode::Expand, 1536, 2048, 2.1333f}, // a tablet follows its height
    {ScreenMatchMode::Expand, 2048, 2732, 2.8458f},
    {ScreenMatchMode::MatchWidth, 1536, 2048, 2.8444f},
    {ScreenMatchMode::MatchHeight, 1080, 2340, 2.4375f},
};

class CanvasScaling : public ::testing::TestWithParam<ScaleCase> {
protected:
    test::TestWorld world;
};

TEST_P(CanvasScaling, TheCanvasIsTheReferenceLayoutScaledToTheScreen) {
    const ScaleCase& c = GetParam();
    Canvas* canvas = test::MakeCanvas("Canvas", 0, c.width, c.height);
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = c.mode;
    // The mode is set on a live canvas and no frame is run, so the canvas is synced by hand before
    // its factor is read.
    canvas->SyncToScreen();
    const float factor = canvas->scaleFactor();
    EXPECT_NEAR(factor, c.factor, 1e-3f);
    EXPECT_NEAR(canvas->rectTransform()->rect().width(), c.width / factor, 0.01f);
    EXPECT_NEAR(canvas->rectTransform()->rect().height(), c.height / factor, 0.01f);
    // A 100-unit square anchored at the top-left corner, 10 units in: scaled, and at the corner in pixels.
    RectTransform* box = test::MakeRect(canvas, "Box", {60, -60}, {100, 100}, {0, 1});
    glm::vec3 corners[4];
    // Corner 0 is the bottom left, corner 2 the top right. The centre is 60 units in and half the
    // size is 50, leaving 10; at factor 2 on 1080 x 2340 the left edge is at 20 and the top at
    // 2320.
    box->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x - corners[0].x, 100 * factor, 0.01f);
    EXPECT_NEAR(corners[0].x, 10 * factor, 0.01f);
    EXPECT_NEAR(corners[2].y, c.height - 10 * factor, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling, ::testing::ValuesIn(kScaleCases));

TEST(CanvasScaler, ConstantPixelSizeAndDegenerateReferencesAreOneUnitAPixel) {
    test::TestWorld world;
    CanvasScaler scaler;
    EXPECT_EQ(scaler.ScaleFactorFor({1080, 1920}), 1) << "constant pixel size is the default";
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // A zero reference width cannot be divided by, so the factor falls back to 1, as it does below
    // for an empty screen.
    scaler.referenceResolution = {0, 960};
    EXPECT_EQ(scaler.ScaleFactorFor({1080, 1920}), 1);
    scaler.referenceResolution = {540, 960};
    EXPECT_EQ(scaler.ScaleFactorFor({0, 0}), 1);
}

class SafeArea : public ::testing::Test {
protected:
    // Insets are set through static calls on Screen, so they are cleared here for the next test to
    // start without them.
    void TearDown() override { Screen::SetSafeAreaInsets({}); }
    test::TestWorld world;
};

TEST_F(SafeArea, IsTheScreenLessItsInsetsNeverLessThanNothing) {
    Screen::SetSize(1080, 2340);
    Screen::Area whole = Screen::SafeArea();
    EXPECT_EQ(whole.width, 1080);
    EXPECT_EQ(whole.height, 2340) << "no insets on a desktop";
    // The order is left, right, top, bottom, and y counts up from the bottom: 1080 - 10 - 20 =
    // 1050 wide, 2340 - 130 - 60 = 2150 high.
    Screen::SetSafeAreaInsets({10, 20, 130, 60});
    Screen::Area area = Screen::SafeArea();
    EXPECT_EQ(area.x, 10);
    EXPECT_EQ(area.y, 60);
    EXPECT_EQ(area.width, 1050);
    EXPECT_EQ(area.height, 2150);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Screen::SetSafeAreaInsets({-5, nan, 3000, 0});
    area = Screen::SafeArea();
    EXPECT_EQ(area.x, 0) << "a negative inset counts as none";
    EXPECT_EQ(area.width, 1080) << "and so does one that is not a number";
    EXPECT_EQ(area.height, 0) << "an inset past the screen leaves no area, not a negative one";
}

TEST_F(SafeArea, AFittedElementKeepsItsLayoutInsideTheSafeArea) {
    Canvas* canvas = test::MakeCanvas("Canvas", 0, 1000, 2000);
    // A top bar: the full width, 100 pixels high at the top.
    RectTransform* bar = test::MakeRect(canvas, "Bar", {0, 0}, {0, 100}, {0, 1});
    bar->SetAnchorMax({1, 1});
    bar->SetPivot({0.5f, 1});
    bar->gameObject()->AddComponent<SafeAreaFitter>();
    glm::vec3 c[4];
    bar->GetWorldCorners(c);
    EXPECT_NEAR(c[2].y, 2000, 0.01f) << "no insets: as laid out";
    // 40 off the left and 150 off the top: the bar moves down whole, keeping its 100 height, while
    // its stretched width shrinks to 960.
    Screen::SetSafeAreaInsets({40, 0, 150, 0});
    world.StepFrames(1);
    bar->GetWorldCorners(c);
    EXPECT_NEAR(c[2].y, 1850, 0.01f) << "below the notch";
    EXPECT_NEAR(c[0].y, 1750, 0.01f);
    EXPECT_NEAR(c[0].x, 40, 0.01f) << "clear of the rounded corner";
    EXPECT_NEAR(c[2].x, 1000, 0.01f);
}

} // namespace
} // namespace ostrel
