/*
 * Exercises the path from a pointer event on a button to the code it runs: an EventTrigger holds
 * entries by event kind, and an entry runs bindings, which call a component's method by its
 * registered name, as well as listeners added in code. The fixture registers component types and
 * method names before each test, because content and bindings refer to them by name. A binding
 * made in a template has to act on the copy's own dialog and leave the template's untouched. The
 * dialog only counts or stores what it is called with, so tests read the outcome from its fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIMethods.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// A dialog whose buttons call it by method name from content.
class TestDialog : public Component {
public:
    void ContinueClicked() { ++continued; }
    void SetScore(int value) { score = value; }
    void SetTitle(const std::string& value) { title = value; }
    int continued = 0;
    int score = 0;
    std::string title;
};

class UIBindings : public ::testing::Test {
protected:
    // This runs before every test in the same process, so registering the same types and methods
    // again has to work.
    void SetUp() override {
        RegisterUiTypes();
        TypeRegistry::RegisterComponent<TestDialog>();
        UIMethods::Register<TestDialog>("ContinueClicked", &TestDialog::ContinueClicked);
        UIMethods::Register<TestDialog>("SetScore", &TestDialog::SetScore);
        UIMethods::Register<TestDialog>("SetTitle", &TestDialog::SetTitle);
    }

    // Template: Dialog (TestDialog) > Button (Image, EventTrigger clicking "method" on the dialog).
    GameObject* MakeTemplate(const std::string& method, const std::string& argument = "") {
        auto root = GameObject::NewDetached("Dialog");
        root->AddComponentUnhooked(ComponentTypeOf<RectTransform>());
        auto* dialog = static_cast<TestDialog*>(root->AddComponentUnhooked(ComponentTypeOf<TestDialog>()));
        GameObject* button = root->AttachChild(GameObject::NewDetached("Button"));
        auto* rt =
            static_cast<RectTransform*>(button->AddComponentUnhooked(ComponentTypeOf<RectTransform>()));
        rt->SetSizeDelta({100, 100});
        button->AddComponentUnhooked(ComponentTypeOf<Image>());
        auto* trigger =
            static_cast<EventTrigger*>(button->AddComponentUnhooked(ComponentTypeOf<EventTrigger>()));
        // The binding points at the template's own dialog component; copying must redirect it to
        // the matching component of the copy.
        trigger->AddEntry(UIEventKind::PointerClick)
            .calls.push_back(UIEventBinding{dialog, method, argument});
        return world.engine().resources().AddTemplate("templates/Dialog", std::move(root));
    }
    void Tap(glm::vec2 p) {
        UIEventSystem::Current().PointerDown(p);
        UIEventSystem::Current().PointerUp(p);
    }

    test::TestWorld world;
    const glm::vec2 centre{270, 480};
};

TEST_F(UIBindings, AButtonInACopyCallsItsOwnDialog) {
    Canvas* canvas = test::MakeCanvas();
    GameObject* tmpl = MakeTemplate("ContinueClicked");
    GameObject* first = Instantiate(tmpl, canvas->transform());
    GameObject* second = Instantiate(tmpl, canvas->transform());
    // Both copies start on the same spot. Moving the second one up by 300 puts its button at y 730
    // to 830, clear of the first at 430 to 530, so each tap reaches one dialog. The unequal tap
    // counts, 1 and 2, would reveal crossed bindings.
    static_cast<RectTransform*>(second->transform())->SetAnchoredPosition({0, 300});

    Tap(centre);
    Tap(centre + glm::vec2(0, 300));
    Tap(centre + glm::vec2(0, 300));
    EXPECT_EQ(first->GetComponent<TestDialog>()->continued, 1);
    EXPECT_EQ(second->GetComponent<TestDialog>()->continued, 2);
    EXPECT_EQ(tmpl->GetComponent<TestDialog>()->continued, 0);
}

TEST_F(UIBindings, ArgumentsAreReadAsTheMethodNeedsThem) {
    Canvas* canvas = test::MakeCanvas();
    struct Case {
        const char* method;
        const char* argument;
        int score;
        const char* title;
        const char* logged; // empty: no error
    };
    // The int setter gets "7" as 7, whereas "seven" leaves the score at 0 and logs an error.
    const Case cases[] = {
        {"SetScore", "7", 7, "", ""},
        {"SetScore", "seven", 0, "", "needs a whole number argument"},
        {"SetTitle", "LEVEL 3", 0, "LEVEL 3", ""},
        {"ContinueClicked", "now", 0, "", "takes no argument"},
        {"Missing", "", 0, "", "No UI method \"Missing\""},
    };
    for (const Case& c : cases) {
        world.ClearLog();
        // A new dialog for each case keeps the previous score and title out of the comparison.
        // Invoke is called straight on a binding, with no pointer or trigger involved.
        auto* dialog = GameObject::Create("Dialog")->AddComponent<TestDialog>();
        UIEventBinding{dialog, c.method, c.argument}.Invoke();
        EXPECT_EQ(dialog->score, c.score) << c.method << " " << c.argument;
        EXPECT_EQ(dialog->title, c.title) << c.method << " " << c.argument;
        if (*c.logged)
            EXPECT_TRUE(world.Logged(c.logged)) << c.method << " " << c.argument;
        else
            EXPECT_TRUE(world.logLines().empty()) << c.method << " " << c.argument;
    }
    (void)canvas;
}

TEST_F(UIBindings, ListenersAddedInCodeSurviveEntriesAppendedLater) {
    auto* trigger = GameObject::Create("Button")->AddComponent<EventTrigger>();
    int downs = 0;
    // Each append may move the list; the listeners must move with it.
    for (int i = 0; i < 20; ++i)
        trigger->AddEntry(UIEventKind::PointerDown).AddListener([&] { ++downs; });
    trigger->OnPointerDown(PointerEventData{});
    EXPECT_EQ(downs, 20);
}

TEST_F(UIBindings, SlidingOffAButtonCancelsItsClickAndTheNextPressClicks) {
    Canvas* canvas = test::MakeCanvas();
    GameObject* button = test::MakeImage(canvas, "Button", {0, 0}, {100, 100})->gameObject();
    auto* trigger = button->AddComponent<EventTrigger>();
    std::vector<std::string> runs;
    // One listener per kind writes the kind's name, so runs shows the order in which they fire.
    // kind is captured by value because the loop variable is gone by the time they run.
    for (UIEventKind kind : {UIEventKind::PointerDown, UIEventKind::PointerExit, UIEventKind::PointerUp,
                             UIEventKind::PointerClick, UIEventKind::PointerCancel})
        trigger->AddEntry(kind).AddListener(
            [&runs, kind] { runs.emplace_back(DescribeEnum(kind).NameOf(int(kind))); });
    UIEventSystem& events = UIEventSystem::Current();

    // The button ends 50 pixels from its centre, so 200 is off it. The slide brings the exit at
    // once, and the later release arrives as PointerCancel in place of PointerUp and PointerClick.
    events.PointerDown(centre);
    events.PointerMove(centre + glm::vec2(200, 0));
    events.PointerUp(centre + glm::vec2(200, 0));
    EXPECT_EQ(runs, (std::vector<std::string>{"PointerDown", "PointerExit", "PointerCancel"}));
    // The flag has to be false again once the press is over, so that the cancel does not carry
    // into the next one.
    EXPECT_FALSE(trigger->EventCanceled);

    runs.clear();
    events.PointerDown(centre);
    events.PointerCancel(); // the system took the touch away
    // Here the pointer is still on the button when the cancel comes, so the exit follows it
    // instead of preceding it.
    EXPECT_EQ(runs, (std::vector<std::string>{"PointerDown", "PointerCancel", "PointerExit"}));

    runs.clear();
    Tap(centre);
    EXPECT_EQ(runs, (std::vector<std::string>{"PointerDown", "PointerUp", "PointerClick", "PointerExit"}));
}

TEST_F(UIBindings, ADialogTemplateFromContentClicksTheCopy) {
    std::string errors = world.LoadContent({{"templates/dialogs/Settings", R"({
      "name": "Settings",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     {"type": "TestDialog"}],
      "children": [{"name": "Continue",
                    "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                    "anchoredPosition": [0, 100], "sizeDelta": [200, 80]},
                                   {"type": "Image"},
                                   {"type": "EventTrigger", "triggers": [
                                      {"eventID": "PointerClick",
                                       "callback": {"calls": [{"target": "#", "method": "ContinueClicked"},
                                                              {"target": "#", "method": "SetScore",
                                                               "argument": "3"}]}}]}]}]
    })"}});
    ASSERT_EQ(errors, "");
    Canvas* canvas = test::MakeCanvas();
    auto* tmpl = world.engine().resources().Load<GameObject>("templates/dialogs/Settings");
    GameObject* copy = Instantiate(tmpl, canvas->transform());
    // The button is anchored to the middle of the bottom edge, 100 up, so its centre is (270, 100)
    // and its 200 x 80 rect spans 170 to 370 by 60 to 140. One click runs both calls of the entry,
    // and the text "3" arrives as an int.
    Tap({270, 100});
    auto* dialog = copy->GetComponent<TestDialog>();
    EXPECT_EQ(dialog->continued, 1);
    EXPECT_EQ(dialog->score, 3);
    EXPECT_EQ(tmpl->GetComponent<TestDialog>()->continued, 0);
}

} // namespace
} // namespace ostrel
