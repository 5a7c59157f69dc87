/*
 * Feeds pointer downs, moves, releases and cancels at pixel positions into the event system and
 * compares the exact sequence of notifications that the UI elements log. Recorder components on
 * the test buttons append to one global list, so the order across different objects is kept, and
 * the fixture empties that list before each test. Tests that compare the log of several presses
 * end the earlier press first and clear the list afterwards, since ending a press can log
 * notifications too. Besides the log, some tests ask the event system directly what a raycast hits
 * and whether the UI took the press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIEventSystem.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

std::vector<std::string> g_events;

// Writes "<object>.<notification>" for every pointer notification it gets.
class PointerRecorder : public Component, public PointerHandler {
public:
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    // A cancel reaches handlers through the same call as a release, so the flag goes into the text
    // to keep the two apart in the expected lists.
    void OnPointerUp(const PointerEventData& d) override { Note(d.canceled ? "up(canceled)" : "up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void Note(const char* what) { g_events.push_back(GetName() + "." + what); }
};

using Events = std::vector<std::string>;

// A 540 x 960 screen with one canvas; buttons are 100 x 100 images with a recorder, placed by their
// centre relative to the screen centre (270, 480).
class PointerDispatch : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }

    Image* Button(Component* parent, const std::string& name, glm::vec2 offset = {0, 0}) {
        Image* image = test::MakeImage(parent, name, offset, {100, 100});
        image->gameObject()->AddComponent<PointerRecorder>();
        return image;
    }
    void Tap(glm::vec2 p) {
        events().PointerDown(p);
        events().PointerUp(p);
    }
    UIEventSystem& events() { return UIEventSystem::Current(); }

    test::TestWorld world;
    const glm::vec2 centre{270, 480};
};

TEST_F(PointerDispatch, TapOnAButtonEntersPressesReleasesClicksAndLeaves) {
    Canvas* canvas = test::MakeCanvas();
    Button(canvas, "A");
    Tap(centre);
    EXPECT_EQ(g_events, (Events{"A.enter", "A.down", "A.up", "A.click", "A.exit"}));
}

TEST_F(PointerDispatch, TheLaterSiblingIsOnTopAndSiblingOrderCanChangeIt) {
    Canvas* canvas = test::MakeCanvas();
    Image* a = Button(canvas, "A");
    Button(canvas, "B", {50, 0}); // overlaps A's right half
    // A covers x from -50 to 50 around the centre and B from 0 to 100, so x = 25 lies on both and
    // sibling order alone decides.
    events().PointerDown(centre + glm::vec2(25, 0));
    EXPECT_EQ(g_events, (Events{"B.enter", "B.down"}));
    events().PointerCancel();

    g_events.clear();
    a->transform()->SetAsLastSibling(); // as a dialog brought to the front
    events().PointerDown(centre + glm::vec2(25, 0));
    EXPECT_EQ(g_events, (Events{"A.enter", "A.down"}));
}

TEST_F(PointerDispatch, AChildIsOverItsParentAndPassesPointersToTheNearestHandler) {
    Canvas* canvas = test::MakeCanvas();
    Image* panel = Button(canvas, "Panel");
    test::MakeImage(panel, "Label", {0, 0}, {50, 50}); // no handler of its own
    Image* badge = Button(panel, "Badge", {40, 40});
    badge->raycastTarget = false; // decoration: the pointer goes through it
    // At the centre three rects overlap: the badge (-10 to 90 on both axes), the label (-25 to 25)
    // and the panel (-50 to 50). The badge is skipped, the label is hit, and the notifications
    // climb from it to the panel's recorder.
    events().PointerDown(centre);
    EXPECT_EQ(g_events, (Events{"Panel.enter", "Panel.down"}));
    EXPECT_TRUE(events().PressTakenByUI());
    // Raycast names the graphic that was hit, not the handler, hence the label at the centre. At
    // (40, 40) the label ends short of the point and the badge is skipped, which leaves the panel.
    EXPECT_EQ(events().Raycast(centre).graphic->GetName(), "Label");
    EXPECT_EQ(events().Raycast(centre + glm::vec2(40, 40)).graphic->GetName(), "Panel");
}

TEST_F(PointerDispatch, GroupsThatDoNotBlockRaycastsLetPointersThrough) {
    Canvas* canvas = test::MakeCanvas();
    Button(canvas, "Under");
    RectTransform* overlay = test::MakeRect(canvas, "Overlay", {0, 0}, {300, 300});
    Button(overlay, "Over");
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();

    struct Case {
        bool outerBlocks;
        bool innerGroup, innerBlocks, innerIgnoresParents;
        const char* expected;
    };
    // Columns: outer blocks, inner group enabled, inner blocks, inner ignores parents. In the
    // fourth row the outer group says false, but the inner one sits on the button itself, blocks
    // and ignores its parents, so the press stops at Over. In the last row the outer true does not
    // help because the inner group says false.
    const Case cases[] = {
        {true, false, true, false, "Over.down"},  {false, false, true, false, "Under.down"},
        {false, true, true, false, "Under.down"}, // a nested group cannot undo its parent's false
        {false, true, true, true, "Over.down"},   // unless it ignores its parents
        {true, true, false, false, "Under.down"},
    };
    GameObject* over = overlay->transform()->Find("Over")->gameObject();
    auto* inner = over->AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        group->blocksRaycasts = c.outerBlocks;
        inner->SetEnabled(c.innerGroup);
        inner->blocksRaycasts = c.innerBlocks;
        inner->ignoreParentGroups = c.innerIgnoresParents;
        g_events.clear();
        events().PointerDown(centre);
        ASSERT_EQ(g_events.size(), 2u);
        EXPECT_EQ(g_events[1], c.expected) << "outer " << c.outerBlocks << " inner " << c.innerGroup
                                           << c.innerBlocks << c.innerIgnoresParents;
        events().PointerCancel();
    }
}

TEST_F(PointerDispatch, ANonInteractableGroupSilencesItsButtonsButStillBlocks) {
    Canvas* canvas = test::MakeCanvas();
    Button(canvas, "Under");
    RectTransform* dialog = test::MakeRect(canvas, "Dialog", {0, 0}, {300, 300});
    Button(dialog, "Ok");
    auto* group = dialog->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false; // still fading in

    // Blocking and notifying are separate: the press counts as taken by the UI, yet neither Ok nor
    // the button under the dialog hears of it.
    events().PointerDown(centre);
    EXPECT_TRUE(events().PressTakenByUI());
    // The dialog becomes interactable while the finger is down: that press still brings nothing.
    group->interactable = true;
    events().PointerUp(centre);
    EXPECT_EQ(g_events, Events{});

    g_events.clear();
    Tap(centre);
    EXPECT_EQ(g_events, (Events{"Ok.enter", "Ok.down", "Ok.up", "Ok.click", "Ok.exit"}));

    // Made non-interactable during a press (the closing animation): no click.
    g_events.clear();
    events().PointerDown(centre);
    // After this the release brings neither the up nor the exit, so a handler cannot count on one
    // of them to undo what it did at the down.
    group->interactable = false;
    events().PointerUp(centre);
    EXPECT_EQ(g_events, (Events{"Ok.enter", "Ok.down"}));
}

TEST_F(PointerDispatch, PointerUpGoesToTheElementThatGotTheDownWhereverTheReleaseHappens) {
    Canvas* canvas = test::MakeCanvas();
    Button(canvas, "A", {-150, 0});
    Button(canvas, "B", {150, 0});
    // A covers x from -200 to -100 and B from 100 to 200, so the first move lands in the gap and
    // already leaves A. The up still goes to A while the hover follows the pointer to B; as the
    // two differ at the release, neither gets a click.
    events().PointerDown(centre + glm::vec2(-150, 0));
    events().PointerMove(centre + glm::vec2(0, 0));
    events().PointerMove(centre + glm::vec2(150, 0));
    events().PointerUp(centre + glm::vec2(150, 0));
    EXPECT_EQ(g_events, (Events{"A.enter", "A.down", "A.exit", "B.enter", "A.up", "B.exit"}));

    // Coming back onto the pressed element before the release still gives no click.
    g_events.clear();
    events().PointerDown(centre + glm::vec2(-150, 0));
    events().PointerMove(centre);
    events().PointerMove(centre + glm::vec2(-150, 0));
    events().PointerUp(centre + glm::vec2(-150, 0));
    EXPECT_EQ(g_events, (Events{"A.enter", "A.down", "A.exit", "A.enter", "A.up", "A.exit"}));
}

TEST_F(PointerDispatch, ASystemCancelReleasesWithoutAClick) {
    Canvas* canvas = test::MakeCanvas();
    Button(canvas, "A");
    events().PointerDown(centre);
    events().PointerCancel();
    EXPECT_EQ(g_events, (Events{"A.enter", "A.down", "A.up(canceled)", "A.exit"}));
    EXPECT_FALSE(events().IsPointerDown());
}

TEST_F(PointerDispatch, InactiveObjectsAndDisabledComponentsTakeNoPart) {
    Canvas* canvas = test::MakeCanvas();
    Button(canvas, "Under");
    Image* over = Button(canvas, "Over");

    struct Case {
        const char* what;
        std::function<void(bool)> toggle; // false: switch the thing off
        const char* expected;
    };
    // An empty expectation means no notification, which has two possible reasons: a disabled
    // recorder leaves the image to swallow the press, while without the raycaster or the canvas
    // nothing is hit at all. The PressTakenByUI check in the loop tells them apart.
    const std::vector<Case> cases = {
        {"inactive object", [&](bool on) { over->gameObject()->SetActive(on); }, "Under.down"},
        {"disabled image", [&](bool on) { over->SetEnabled(on); }, "Under.down"},
        {"disabled handler: the image still blocks",
         [&](bool on) { over->GetComponent<PointerRecorder>()->SetEnabled(on); }, ""},
        {"disabled raycaster", [&](bool on) { canvas->GetComponent<CanvasRaycaster>()->SetEnabled(on); }, ""},
        {"disabled canvas", [&](bool on) { canvas->SetEnabled(on); }, ""},
    };
    for (const Case& c : cases) {
        c.toggle(false);
        g_events.clear();
        events().PointerDown(centre);
        std::string got = g_events.size() == 2 ? g_events[1] : g_events.empty() ? "" : g_events.front();
        EXPECT_EQ(got, c.expected) << c.what;
        // The expectation is taken from the case's text: "disabled ca" matches "disabled canvas"
        // and "raycaster" matches "disabled raycaster", so rewording these texts can change what
        // is expected.
        bool uiExpected = std::string(c.what).find("disabled ca") == std::string::npos &&
                          std::string(c.what).find("raycaster") == std::string::npos;
        EXPECT_EQ(events().PressTakenByUI(), uiExpected) << c.what;
        events().PointerCancel();
        c.toggle(true);
    }
}

TEST_F(PointerDispatch, CanvasesStackBySortingOrderThenByEnableOrder) {
    Canvas* front = test::MakeCanvas("Front", 5);
    Canvas* back = test::MakeCanvas("Back", 0); // made later, but lower
    Button(front, "FrontButton");
    Button(back, "BackButton");
    events().PointerDown(centre);
    EXPECT_EQ(g_events.back(), "FrontButton.down");
    events().PointerCancel();

    back->sortingOrder = 5; // equal orders: the canvas enabled later is on top
    g_events.clear();
    events().PointerDown(centre);
    EXPECT_EQ(g_events.back(), "BackButton.down");
    // The list runs from the bottom canvas to the top one, so its last entry is the one a pointer
    // meets first.
    EXPECT_EQ(events().RootCanvasesInDrawOrder(), (std::vector<Canvas*>{front, back}));
}

TEST_F(PointerDispatch, PressTakenByUiTellsTheWorldWhetherToIgnoreTheTouch) {
    Canvas* canvas = test::MakeCanvas();
    Button(canvas, "A");
    events().PointerDown({10, 10}); // empty screen: the world's touch
    EXPECT_FALSE(events().PressTakenByUI());
    events().PointerUp({10, 10});
    events().PointerDown(centre);
    events().PointerUp(centre);
    EXPECT_TRUE(events().PressTakenByUI()) << "kept after the release, for a press and release in one frame";
    EXPECT_FALSE(events().IsPointerOverUI({10, 10}));
}

TEST_F(PointerDispatch, AnElementDestroyedDuringAPressGetsNothingMore) {
    Canvas* canvas = test::MakeCanvas();
    Image* a = Button(canvas, "A");
    events().PointerDown(centre);
    Destroy(a->gameObject());
    // One frame runs so that the press outlives its target: the calls below arrive when the
    // element is gone, and not even an exit or an up is logged.
    world.StepFrames(1);
    events().PointerMove(centre + glm::vec2(5, 0));
    events().PointerUp(centre);
    EXPECT_EQ(g_events, (Events{"A.enter", "A.down"}));
}

TEST_F(PointerDispatch, WorldSpaceCanvasesNeedAScreenRayAndLieUnderScreenOnes) {
    GameObject* go = GameObject::Create("HealthBar");
    auto* rt = go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    rt->SetSizeDelta({2, 1});
    rt->SetPosition({0, 0, 10});
    go->AddComponent<CanvasRaycaster>();
    Button(canvas, "Bar")->transform()->SetLocalScale(glm::vec3(0.01f)); // 1 x 1 world units

    // Until a screen ray is set, a pixel position cannot be turned into a ray, so the world-space
    // canvas is not hit.
    EXPECT_FALSE(events().IsPointerOverUI(centre));
    // A camera at the origin looking down +z, 100 pixels per world unit around the screen centre.
    events().SetScreenRay([&](const glm::vec2& p, glm::vec3& origin, glm::vec3& direction) {
        origin = glm::vec3(0);
        // The canvas stands at z = 10, so the ray meets it at (p - centre) / 100: 40 pixels give
        // 0.4, inside the bar's half size of 0.5, and 60 pixels give 0.6, outside the bar although
        // still on the canvas, which is 2 units wide.
        direction = glm::vec3((p - centre) / 100.0f / 10.0f, 1);
        return true;
    });
    EXPECT_TRUE(events().IsPointerOverUI(centre + glm::vec2(40, 40)));
    EXPECT_FALSE(events().IsPointerOverUI(centre + glm::vec2(60, 0)));

    Canvas* screen = test::MakeCanvas();
    Button(screen, "Overlay");
    EXPECT_EQ(events().Raycast(centre).graphic->GetName(), "Overlay");
}

} // namespace
} // namespace ostrel
