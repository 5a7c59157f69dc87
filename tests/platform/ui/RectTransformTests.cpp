/*
 * Checks how anchors, pivot, size delta, anchored position and offsets turn into positions and
 * rects. A table-driven test sets up one child under a 200 x 100 parent, compares its local
 * position and rect with literal numbers, then checks that the offsets agree with them. The other
 * tests build live hierarchies under a screen canvas and compare world positions, which there are
 * pixels from the screen's lower-left corner. Where they resize, reparent, copy or load a
 * hierarchy, the anchored position stays as set and the parent's current size decides where it
 * lands.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"
#include "platform/core/Instantiate.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// Between 1024 and 2048 neighbouring floats lie about 1.2e-4 apart, so for the 1080 x 1920 screen
// this tolerance accepts only the exact value.
void ExpectVec(glm::vec2 expected, glm::vec2 actual, const std::string& what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-4f) << what;
}

// local is where the pivot lies in the parent's space, while rectMin is measured from the pivot
// and so equals minus the pivot times the size: a pivot of (1, 1) on a 30 x 30 rect gives (-30,
// -30).
struct RectCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    bool setOffsets; // then offsetMin/offsetMax below are set after the rest
    glm::vec2 offsetMin, offsetMax;
    // Expected, in the parent's local space (the parent is 200 x 100 with its pivot at its centre).
    glm::vec2 local, rectMin, rectSize;
};

// The size is the parent's size times the anchor span plus the size delta: in the stretched-across
// case 200 * 1 - 20 = 180 wide and 100 * 0 + 30 = 30 high. The pivot lies at the parent's
// lower-left corner, plus the point it picks between the two anchors, plus the anchored position:
// in the upper-right case -100 + 200 - 10 = 90 and -50 + 100 - 5 = 45.
const RectCase kRectCases[] = {
    {"point anchor at the centre",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {40, 20},
     {0, 0},
     false,
     {},
     {},
     {0, 0},
     {-20, -10},
     {40, 20}},
    {"stretched over the parent",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {0, 0},
     false,
     {},
     {},
     {0, 0},
     {-100, -50},
     {200, 100}},
    {"upper-right corner, pivot on the corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {30, 30},
     {-10, -5},
     false,
     {},
     {},
     {90, 45},
     {-30, -30},
     {30, 30}},
    {"lower-left corner, pivot on the corner",
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 10},
     {5, 5},
     false,
     {},
     {},
     {-95, -45},
     {0, 0},
     {10, 10}},
    {"stretched across, narrower by the size delta",
     {0, .5f},
     {1, .5f},
     {.5f, .5f},
     {-20, 30},
     {0, 0},
     false,
     {},
     {},
     {0, 0},
     {-90, -15},
     {180, 30}},
    {"stretched with a top-left pivot",
     {0, 0},
     {1, 1},
     {0, 1},
     {0, 0},
     {0, 0},
     false,
     {},
     {},
     {-100, 50},
     {0, -100},
     {200, 100}},
    {"stretched, then inset by offsets",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {0, 0},
     true,
     {10, 20},
     {-30, -40},
     {-10, -10},
     {-80, -20},
     {160, 40}},
    {"offsets zeroed on a centred panel",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {-50, -50},
     {30, 7},
     true,
     {0, 0},
     {0, 0},
     {0, 0},
     {-100, -50},
     {200, 100}},
};

class RectMath : public ::testing::TestWithParam<RectCase> {
protected:
    test::TestWorld world;
};

TEST_P(RectMath, PlacesTheRectInsideItsParent) {
    const RectCase& c = GetParam();
    GameObject* parentGo = GameObject::Create("Parent");
    auto* parent = parentGo->AddComponent<RectTransform>();
    parent->SetSizeDelta({200, 100});
    GameObject* go = GameObject::Create("Child");
    go->transform()->SetParent(parent, false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    // Offsets replace what size delta and anchored position gave. For (10, 20) and (-30, -40) on
    // the stretched case the corners land at (-90, -30) and (70, 10), which makes 160 x 40 with
    // the centre at (-10, -10). Both are read back after both are set, so this also shows that the
    // second call leaves the first one's corner alone.
    if (c.setOffsets) {
        rt->SetOffsetMin(c.offsetMin);
        rt->SetOffsetMax(c.offsetMax);
        ExpectVec(c.offsetMin, rt->offsetMin(), "offsetMin");
        ExpectVec(c.offsetMax, rt->offsetMax(), "offsetMax");
    }
    ExpectVec(c.local, glm::vec2(rt->localPosition()), "local position");
    ExpectVec(c.rectMin, rt->rect().min, "rect min");
    ExpectVec(c.rectSize, rt->rect().size, "rect size");
    // The offsets always name the corners relative to their anchors.
    glm::vec2 parentMin = parent->rect().min, parentSize = parent->rect().size;
    // rect() is relative to the pivot, so adding the local position brings the corner into the
    // parent's space; this holds because the child has no rotation or scale.
    glm::vec2 cornerMin = glm::vec2(rt->localPosition()) + rt->rect().min;
    ExpectVec(parentMin + parentSize * rt->anchorMin() + rt->offsetMin(), cornerMin, "lower-left corner");
    ExpectVec(parentMin + parentSize * rt->anchorMax() + rt->offsetMax(), cornerMin + rt->rect().size,
              "upper-right corner");
}

// googletest needs unique names made of letters, digits and underscores, so two cases whose names
// differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Table, RectMath, ::testing::ValuesIn(kRectCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

class RectLayout : public ::testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(RectLayout, ScreenCanvasCoversTheScreenInPixelsAndFollowsItsSize) {
    Canvas* canvas = test::MakeCanvas("Canvas", 0, 540, 960);
    RectTransform* corner = test::MakeRect(canvas, "Corner", {-20, -20}, {40, 40}, {1, 1});
    ExpectVec({270, 480}, glm::vec2(canvas->transform()->position()), "canvas centre");
    ExpectVec({540, 960}, canvas->rectTransform()->rect().size, "canvas size");
    ExpectVec({520, 940}, glm::vec2(corner->position()), "corner child");

    Screen::SetSize(1080, 1920); // as the backend reports a new window size
    // The canvas is checked one frame after the size change. The corner child moves with it
    // although nothing writes to the child: 1080 - 20 = 1060 and 1920 - 20 = 1900.
    world.StepFrames(1);
    ExpectVec({1080, 1920}, canvas->rectTransform()->rect().size, "resized canvas");
    ExpectVec({1060, 1900}, glm::vec2(corner->position()), "corner child after the resize");
    ExpectVec({-20, -20}, corner->anchoredPosition(), "anchored position kept");
}

TEST_F(RectLayout, ResizingAParentKeepsTheAnchoredPositionsBelowIt) {
    Canvas* canvas = test::MakeCanvas();
    RectTransform* panel = test::MakeRect(canvas, "Panel", {0, 0}, {200, 100});
    // A bar stretched across the panel's top, holding a button at its right end.
    RectTransform* bar = test::MakeRect(panel, "Bar", {0, -10}, {0, 20}, {0, 1});
    bar->SetAnchorMax({1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetAnchoredPosition({0, -10});
    RectTransform* button = test::MakeRect(bar, "Button", {-5, 0}, {10, 10}, {1, 0.5f});
    // The terms are the panel's centre, half its size, then the insets of bar and button: the
    // bar's top lies at 480 + 50 - 10, and its middle, where the button hangs, another 10 below,
    // which gives (365, 510).
    ExpectVec({270 + 100 - 5, 480 + 50 - 10 - 10}, glm::vec2(button->position()), "before");

    panel->SetSizeDelta({400, 300});
    ExpectVec({0, -10}, bar->anchoredPosition(), "bar keeps its anchored position");
    ExpectVec({400, 20}, bar->rect().size, "bar follows the panel's width");
    ExpectVec({270 + 200 - 5, 480 + 150 - 10 - 10}, glm::vec2(button->position()),
              "button follows the corner");
}

TEST_F(RectLayout, WorldMovesWriteTheAnchoredPosition) {
    Canvas* canvas = test::MakeCanvas();
    RectTransform* rt = test::MakeRect(canvas, "Hand", {0, 0}, {10, 10}, {0, 0});
    rt->SetPosition({100, 200, 0}); // pixels in a screen-space canvas
    ExpectVec({100, 200}, rt->anchoredPosition(), "anchored from the lower-left corner");
    glm::vec3 corners[4];
    rt->GetWorldCorners(corners);
    ExpectVec({95, 195}, glm::vec2(corners[0]), "lower-left corner");
    ExpectVec({105, 205}, glm::vec2(corners[2]), "upper-right corner");
}

TEST_F(RectLayout, TemplateChildrenTakeTheirAnchoredPositionsAgainstTheCopysParent) {
    Canvas* canvas = test::MakeCanvas();
    // The dialog's root stretches over whatever it is put under; in the template it has no size at all.
    auto root = GameObject::NewDetached("Dialog");
    auto* rootRect =
        static_cast<RectTransform*>(root->AddComponentUnhooked(ComponentTypeOf<RectTransform>()));
    rootRect->SetAnchorMin({0, 0});
    rootRect->SetAnchorMax({1, 1});
    rootRect->SetSizeDelta({0, 0});
    GameObject* close = root->AttachChild(GameObject::NewDetached("Close"));
    auto* closeRect =
        static_cast<RectTransform*>(close->AddComponentUnhooked(ComponentTypeOf<RectTransform>()));
    closeRect->SetAnchorMin({1, 1});
    closeRect->SetAnchorMax({1, 1});
    closeRect->SetPivot({1, 1});
    closeRect->SetSizeDelta({40, 40});
    // Against the 0 x 0 root this puts the button at a local (-20, -20). A copy that kept that
    // local position would show it near the screen's centre, at (250, 460), so the anchored
    // position has to be resolved again under the canvas.
    closeRect->SetAnchoredPosition({-20, -20});
    GameObject* tmpl = world.engine().resources().AddTemplate("templates/Dialog", std::move(root));

    GameObject* copy = Instantiate(tmpl, canvas->transform());
    auto* copyClose = static_cast<RectTransform*>(copy->transform()->Find("Close"));
    ASSERT_NE(copyClose, nullptr);
    ExpectVec({520, 940}, glm::vec2(copyClose->position()), "close button in the screen's corner");
    // Showing a dialog zeroes its offsets; the button stays in the corner.
    static_cast<RectTransform*>(copy->transform())->SetOffsetMin({0, 0});
    static_cast<RectTransform*>(copy->transform())->SetOffsetMax({0, 0});
    ExpectVec({520, 940}, glm::vec2(copyClose->position()), "after zeroing the offsets");
}

TEST_F(RectLayout, AStretchingCopyMadeAtTheSceneRootKeepsItsChildrenPlacedWhenParented) {
    Canvas* canvas = test::MakeCanvas();
    // Made at the root, the stretching dialog is 0 x 0 and its corner button is placed against that.
    GameObject* dialog = GameObject::Create("Dialog");
    auto* dialogRect = dialog->AddComponent<RectTransform>();
    dialogRect->SetAnchorMin({0, 0});
    dialogRect->SetAnchorMax({1, 1});
    dialogRect->SetSizeDelta({0, 0});
    RectTransform* close = test::MakeRect(dialogRect, "Close", {-20, -20}, {40, 40}, {1, 1});
    RectTransform* bar = test::MakeRect(dialogRect, "Bar", {0, 0}, {0, 50}, {0, 0});
    // Moving only the right anchor makes the bar as wide as the dialog: 0 now, 540 once under the
    // canvas. BarEnd hangs on the bar's right end, so the change of width has to travel two levels
    // down.
    bar->SetAnchorMax({1, 0});
    RectTransform* barEnd = test::MakeRect(bar, "BarEnd", {-10, 0}, {20, 20}, {1, 0.5f});

    dialog->transform()->SetParent(canvas->transform());
    dialog->transform()->SetLocalScale(glm::vec3(1));
    dialog->transform()->SetLocalPosition(glm::vec3(0));
    // The offsets come last because moving a rect writes its anchored position; zeroing them then
    // pins the dialog to the canvas's corners whatever the steps before left behind.
    dialogRect->SetOffsetMin({0, 0});
    dialogRect->SetOffsetMax({0, 0});
    ExpectVec({-20, -20}, close->anchoredPosition(), "close button's anchored position");
    ExpectVec({520, 940}, glm::vec2(close->position()), "close button in the screen's corner");
    // x is 540 - 10; y is 0 because the bar's pivot is its middle and sits on the bottom edge.
    ExpectVec({530, 0}, glm::vec2(barEnd->position()), "the end of a bar stretched along the bottom edge");
}

TEST_F(RectLayout, ContentAnchoredPositionsLoadAndPlaceInTheScene) {
    // The content below names its components by type, so the types have to be registered before it
    // is loaded.
    RegisterUiTypes();
    std::string errors = world.LoadContent({{"templates/Hud", R"({
      "name": "Hud",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
      "children": [{"name": "Coins", "position": [0, 0, 5],
                    "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
                                    "pivot": [0, 1], "anchoredPosition": [16, -16], "sizeDelta": [120, 40]},
                                   {"type": "Image", "color": "#FFCC00FF", "raycastTarget": false}]}]
    })"}});
    ASSERT_EQ(errors, "");
    Canvas* canvas = test::MakeCanvas();
    GameObject* hud =
        Instantiate(world.engine().resources().Load<GameObject>("templates/Hud"), canvas->transform());
    Transform* coins = hud->transform()->Find("Coins");
    ASSERT_NE(coins, nullptr);
    // The pivot is the panel's upper-left corner, 16 pixels in from the screen's.
    EXPECT_NEAR(coins->position().x, 16, 1e-4f);
    EXPECT_NEAR(coins->position().y, 960 - 16, 1e-4f);
    // Anchors place x and y only; the z from the content's "position" is kept.
    EXPECT_NEAR(coins->localPosition().z, 5, 1e-4f);
    auto* image = coins->gameObject()->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->raycastTarget);
    // The green byte CC is 204, and 204 / 255 = 0.8.
    EXPECT_NEAR(image->color().g, 0.8f, 1e-4f);
}

} // namespace
} // namespace ostrel
