/*
 * Runs dialogs through the manager from a small JSON scene and checks their order, their motion
 * and when they accept input. Each test makes copies of one template, asks for them to be shown
 * and steps time through entrance and exit. The dialog class under test writes its callbacks to a
 * shared log and its final state to a global, because a closed dialog is destroyed before the test
 * could ask it. Its looks come from static settings, which have to be set before a dialog is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UiTypes.h"
#include "shell/DialogMgr.h"
#include "shell/DialogTypes.h"
#include "shell/ShellTypes.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// Points at the running fixture's list, since dialogs are made by the manager and have no other
// way to reach it. The callbacks use it unchecked, so they may run only between SetUp and
// TearDown.
std::vector<std::string>* g_calls = nullptr;
/// Where the last dialog closed stood, with its alpha and scale then (the dialog itself is gone).
struct Ending {
    glm::vec3 position{0};
    // The -1 defaults match none of the expected results (0, 1 or 1.02), so an exit that was never
    // recorded cannot pass as one.
    float alpha = -1;
    float scale = -1;
} g_ended;

// A dialog that logs each stage it passes through and exposes the positions and the back key rule
// that the tests need to see or vary.
class NoticeDialog : public BaseDialog {
public:
    /// What the next dialog made takes as its looks and whether the back key closes it.
    static inline DialogAnimationType s_type = DialogAnimationType::FADE;
    static inline bool s_hidesOnBack = false;
    /// Hide(true) from inside its own entrance's last step.
    bool closeWhenShown = false;
    glm::vec3 startedAt{0};

    bool HidesOnBackClicked() const override { return _hidesOnBack; }
    using BaseDialog::hidingPosition;
    using BaseDialog::showingPosition;

protected:
    void OnAwake() override {
        _type = s_type;
        // Copied per dialog, so changing the static later does not alter the back key rule of one
        // that already exists.
        _hidesOnBack = s_hidesOnBack;
    }
    DialogAnimationType GetAnimationType() const override { return s_type; }
    Ease AnimationOutEaseType() const override { return Ease::Linear; }
    void OnShow() override { g_calls->push_back("show " + GetName()); }
    void InAnimationStarted() override {
        BaseDialog::InAnimationStarted();
        // Read after the base call, so it holds the place the entrance really starts from.
        startedAt = transform()->localPosition();
    }
    void InAnimationEnded() override {
        BaseDialog::InAnimationEnded();
        g_calls->push_back("shown " + GetName());
        // Hiding comes last, after the base class has finished its step and "shown" is in the log,
        // so the log keeps the true order even when the dialog closes from inside this call.
        if (closeWhenShown) Hide(true);
    }
    void OutAnimationEnded() override {
        // Everything is recorded before the base call, because closing goes on from there to the
        // next dialog. That is why "closed first" comes before "show second" in the log.
        g_ended = {transform()->localPosition(), canvasGroup()->alpha(), transform()->localScale().x};
        g_calls->push_back("closed " + GetName());
        BaseDialog::OutAnimationEnded();
    }

private:
    DialogAnimationType _type = DialogAnimationType::FADE;
    bool _hidesOnBack = false;
};

// It has no template in the constants' list, which makes it the class that Create cannot serve.
class OtherDialog : public BaseDialog {};

// The dialog canvas of the game in small: the manager, a 540 x 960 canvas, the dimming background
// whose button passes clicks on, and one dialog template with a corner button.
const char* kScene = R"({"objects": [
  {"name": "DialogMgr", "components": [{"type": "DialogMgr", "currentCanvas": "#DialogCanvas",
     "currentGraphicRaycaster": "#DialogCanvas:CanvasRaycaster",
     "dialogBackground": "#DialogCanvas/Background:DialogBackground"}]},
  {"name": "DialogCanvas", "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 10}, {"type": "CanvasRaycaster"}],
   "children": [{"name": "Background", "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     {"type": "Image", "color": "#00000000"},
     {"type": "ButtonBaseEventTrigger", "triggers": [{"eventID": "PointerUp",
        "callback": {"calls": [{"target": "#DialogCanvas/Background", "method": "OnBackgroundClicked"}]}}]},
     {"type": "DialogBackground", "background": "#DialogCanvas/Background:Image",
      "buttonBaseEventTrigger": "#DialogCanvas/Background:ButtonBaseEventTrigger"}]}]}
]})";

// The root fills the canvas but has no Image of its own, so clicks beside the button reach the
// background. The button hangs from the top right corner by its own top right corner: on 540 x 960
// it covers x 460 to 520 and y 880 to 940.
const char* kNotice = R"({"name": "Notice", "components": [
  {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  {"type": "CanvasGroup"}, {"type": "NoticeDialog"}],
  "children": [{"name": "Close", "components": [
    {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
     "sizeDelta": [60, 60], "anchoredPosition": [-20, -20]}, {"type": "Image"}]}]})";

// The constants' dialog list, with the one template.
const char* kConst = R"({"type": "Const", "dialogs": {"dialogs": ["templates/dialogs/Notice"]}})";

class DialogMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls = &calls;
        // Static settings outlast a test, so they are put back to the defaults each time.
        NoticeDialog::s_type = DialogAnimationType::FADE;
        NoticeDialog::s_hidesOnBack = false;
        RegisterUiTypes();
        RegisterShellTypes();
        RegisterDialogTypes();
        // The template names this class by its type string, so it has to be registered before the
        // content is loaded.
        TypeRegistry::RegisterComponent<NoticeDialog>();
        ASSERT_EQ(world.LoadContent({{"templates/dialogs/Notice", kNotice},
                                     {"assets/Const", kConst},
                                     {"scenes/Dialogs", kScene}}),
                  "");
        ASSERT_TRUE(world.LoadScene("Dialogs"));
        mgr = DialogMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        background = mgr->dialogBackground->GetComponent<Image>();
        // The background carries a button trigger too, and that drops clicks in its first 0.2 s.
        world.StepSeconds(1);
    }
    void TearDown() override { g_calls = nullptr; }
    NoticeDialog* Make(const std::string& name) {
        NoticeDialog* dialog = mgr->Create<NoticeDialog>();
        // The name must be set before RequestShow, because the log entries are built from it.
        dialog->gameObject()->SetName(name);
        return dialog;
    }
    void Click(glm::vec2 at) {
        Input::QueueMouseMove(at);
        Input::QueueMouseButton(0, true);
        Input::QueueMouseButton(0, false);
        world.StepFrames(1);
    }

    test::TestWorld world;
    std::vector<std::string> calls;
    DialogMgr* mgr = nullptr;
    Image* background = nullptr;
};

TEST_F(DialogMgrTest, ASecondDialogWaitsUntilTheFirstHasGoneAndTheBackgroundStaysDimmed) {
    NoticeDialog* first = Make("first");
    NoticeDialog* second = Make("second");
    Ref<NoticeDialog> firstRef = first; // raw pointers never outlive a destruction pass
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "made inactive, shown on request";
    // Nothing is showing yet, so the first request is served at once and the second one has to
    // queue. The queue holds only those waiting, not the current dialog.
    first->RequestShow();
    second->RequestShow();
    EXPECT_TRUE(mgr->AreThereActiveDialogs);
    EXPECT_EQ(mgr->currentDialog.Get(), first);
    EXPECT_EQ(mgr->Queue(), (std::vector<BaseDialog*>{second}));
    EXPECT_TRUE(background->raycastTarget) << "the dimmed background takes pointers";
    world.StepSeconds(0.4);
    EXPECT_EQ(calls, (std::vector<std::string>{"show first", "shown first"}));
    EXPECT_NEAR(background->color().a, 0.6f, 1e-3f) << "dimmed over 0.35 s";
    // Without the immediate flag the exit is animated: the dialog is still current after 0.1 s and
    // has been replaced after 0.25 s.
    first->Hide(false);
    world.StepSeconds(0.1);
    EXPECT_EQ(mgr->currentDialog.Get(), first) << "still leaving";
    world.StepSeconds(0.15);
    EXPECT_EQ(mgr->currentDialog.Get(), second);
    EXPECT_TRUE(second->IsActive());
    EXPECT_NEAR(background->color().a, 0.6f, 1e-3f) << "no flicker between the two";
    // Destruction happens in a later pass, so a frame is needed before the reference reads as
    // empty. From here on the raw pointer must not be used.
    world.StepFrames(1);
    EXPECT_FALSE(static_cast<bool>(firstRef)) << "a closed dialog is destroyed";
    // The second dialog is still in its entrance here, so an immediate hide has to work before a
    // dialog is fully shown.
    second->Hide(true);
    EXPECT_FALSE(mgr->AreThereActiveDialogs) << "closed before Hide returned";
    world.StepSeconds(0.4);
    EXPECT_NEAR(background->color().a, 0, 1e-3f) << "cleared once the queue is empty";
    EXPECT_FALSE(background->raycastTarget);
}

TEST_F(DialogMgrTest, ImmediateHideShowsTheNextBeforeReturningEvenFromItsOwnAnimation) {
    NoticeDialog* first = Make("first");
    NoticeDialog* second = Make("second");
    first->closeWhenShown = true;
    first->RequestShow();
    second->RequestShow();
    // The entrance takes 0.2 s, so the first dialog closes itself about 0.05 s before the end of
    // this step. The second has then begun but not finished, which is why the log has no "shown
    // second".
    world.StepSeconds(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"show first", "shown first", "closed first", "show second"}));
    EXPECT_EQ(mgr->currentDialog.Get(), second);
    EXPECT_TRUE(second->IsActive());
}

// The three places a dialog passes: where it starts, where it rests and where it ends. The exit
// need not undo the entrance: MOVE_FROM_LEFT starts at x -540 and leaves at +540, while MOVE_BOT
// goes back to where it came from.
struct MotionCase {
    DialogAnimationType type;
    glm::vec2 hiding, showing, leaving; // local to the 540 x 960 canvas, centred
};

TEST_F(DialogMgrTest, EachAnimationTypeComesInAndGoesOutWhereItShould) {
    const MotionCase cases[] = {
        {DialogAnimationType::FADE, {0, 0}, {0, 0}, {0, 0}},
        {DialogAnimationType::MOVE_BOT, {0, -960}, {0, 0}, {0, -960}},
        {DialogAnimationType::INSTANT_AND_SCALE, {0, 0}, {0, 0}, {0, 0}},
        {DialogAnimationType::MOVE_FROM_LEFT, {-540, 0}, {0, 0}, {540, 0}},
        {DialogAnimationType::MOVE_FROM_TOP, {0, 960}, {0, 0}, {0, -960}},
    };
    for (const MotionCase& c : cases) {
        const std::string name(DescribeEnum(c.type).NameOf(static_cast<int>(c.type)));
        // Has to come before Make, which takes the setting for the new dialog.
        NoticeDialog::s_type = c.type;
        NoticeDialog* dialog = Make(name);
        CanvasGroup* group = dialog->canvasGroup();
        ASSERT_NE(group, nullptr);
        // Only a fading dialog starts out transparent; the other types are opaque from the start.
        EXPECT_EQ(group->alpha(), c.type == DialogAnimationType::FADE ? 0 : 1) << name;
        dialog->RequestShow();
        world.StepFrames(1);
        EXPECT_NEAR(dialog->startedAt.x, c.hiding.x, 1e-3f) << name;
        EXPECT_NEAR(dialog->startedAt.y, c.hiding.y, 1e-3f) << name;
        // An entering dialog already stops pointers from reaching what lies behind it, though its
        // own controls do not respond yet.
        EXPECT_TRUE(group->blocksRaycasts) << name;
        EXPECT_FALSE(group->interactable) << name << ": not during the entrance";
        // With the frame above this is about 0.167 s, just short of the 0.2 s entrance; the next
        // step takes it to about 0.267 s, just past it.
        world.StepSeconds(0.15);
        EXPECT_FALSE(group->interactable) << name;
        world.StepSeconds(0.1);
        EXPECT_TRUE(group->interactable) << name << ": from 0.2 s on";
        EXPECT_TRUE(dialog->BackButtonHideAvailable()) << name;
        EXPECT_NEAR(dialog->transform()->localPosition().x, c.showing.x, 1) << name;
        EXPECT_NEAR(dialog->transform()->localPosition().y, c.showing.y, 1) << name;
        EXPECT_NEAR(group->alpha(), 1, 1e-2f) << name;
        dialog->Hide(false);
        world.StepFrames(1);
        EXPECT_FALSE(group->interactable) << name;
        EXPECT_FALSE(group->blocksRaycasts) << name;
        world.StepSeconds(0.25);
        EXPECT_FALSE(mgr->AreThereActiveDialogs) << name;
        // Read from the recorded ending, as the dialog may already be gone by now.
        EXPECT_NEAR(g_ended.position.x, c.leaving.x, 1e-3f) << name;
        EXPECT_NEAR(g_ended.position.y, c.leaving.y, 1e-3f) << name;
        EXPECT_EQ(g_ended.alpha, c.type == DialogAnimationType::FADE ? 0 : 1) << name;
        EXPECT_NEAR(g_ended.scale, c.type == DialogAnimationType::INSTANT_AND_SCALE ? 1.02f : 1, 1e-4f)
            << name;
        // Gives the closed dialog its destruction pass before the next case begins.
        world.StepFrames(1);
    }
}

TEST_F(DialogMgrTest, HidingDuringTheEntranceLeavesTheDialogNeverInteractable) {
    NoticeDialog* dialog = Make("early");
    CanvasGroup* group = dialog->canvasGroup();
    dialog->RequestShow();
    world.StepSeconds(0.1);
    dialog->Hide(false);
    // At 0.15 s the exit is still running, so the group can still be read. The next step goes past
    // 0.2 s, when the entrance would have ended, and the log shows that it never did.
    world.StepSeconds(0.05);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(dialog->BackButtonHideAvailable());
    world.StepSeconds(0.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"show early", "closed early"})) << "never fully shown";
}

TEST_F(DialogMgrTest, BackKeyAndBackgroundCloseOnlyAFullyShownDialogThatAllowsIt) {
    struct Case {
        const char* what;
        bool hidesOnBack;
        bool useBackKey;
    };
    for (Case c : {Case{"back key", true, true}, Case{"background", true, false},
                   Case{"back key refused", false, true}, Case{"background refused", false, false}}) {
        calls.clear();
        NoticeDialog::s_hidesOnBack = c.hidesOnBack;
        NoticeDialog* dialog = Make(c.what);
        // A press may close and destroy the dialog, so the checks after it go through this
        // reference and not the raw pointer.
        Ref<NoticeDialog> ref = dialog;
        dialog->RequestShow();
        auto press = [&] {
            if (c.useBackKey) {
                Input::QueueKey(KeyCode::Escape, true);
                Input::QueueKey(KeyCode::Escape, false);
                world.StepFrames(1);
            } else {
                Click({40, 40}); // beside the dialog's button, on the dimmed background
            }
        };
        // Two frames are about 0.033 s, well inside the 0.2 s entrance, so even a dialog that
        // allows it must ignore this press.
        world.StepFrames(2);
        press();
        EXPECT_TRUE(dialog->IsActive()) << c.what << ": not during the entrance";
        // Long enough for the entrance to finish, and for the background's button to accept a
        // second click after the first.
        world.StepSeconds(0.5);
        press();
        world.StepSeconds(0.3);
        EXPECT_EQ(static_cast<bool>(ref) && ref->IsActive(), !c.hidesOnBack) << c.what;
        // In the refused cases the dialog is still open and would keep the next case's dialog
        // waiting in the queue.
        if (ref) ref->Hide(true);
        world.StepSeconds(0.5);
    }
}

TEST_F(DialogMgrTest, CreatePutsTheCopyUnderTheCanvasWithItsCornerButtonInTheCorner) {
    NoticeDialog* dialog = Make("corner");
    EXPECT_EQ(dialog->transform()->parent(), mgr->currentCanvas->transform());
    dialog->RequestShow();
    world.StepSeconds(0.3);
    Transform* close = dialog->transform()->Find("Close");
    ASSERT_NE(close, nullptr);
    // The position is that of the pivot, here the button's top right corner, so only the 20 unit
    // margin is taken off and not the button's size.
    EXPECT_NEAR(close->position().x, 540 - 20, 1e-3f);
    EXPECT_NEAR(close->position().y, 960 - 20, 1e-3f);
    EXPECT_TRUE(UIEventSystem::Current().IsPointerOverUI({500, 920}));
}

TEST_F(DialogMgrTest, AClassWithoutATemplateIsOneLogLineAndNoDialog) {
    // A missing template is reported by a null result and a log line, so callers have to check
    // what Create returns.
    EXPECT_EQ(mgr->Create<OtherDialog>(), nullptr);
    EXPECT_TRUE(world.Logged("error: DialogMgr: no dialog template of class OtherDialog"));
    EXPECT_NE(mgr->GetTemplate<BaseDialog>(), nullptr) << "a base class finds its subclasses' templates";
}

} // namespace
} // namespace ostrel
