#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "shell/DialogMgr.h"
#include "shell/DialogTypes.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

std::vector<std::string>* g_calls = nullptr;

class NoticeDialog : public BaseDialog {
protected:
    void OnShow() override { g_calls->push_back("show " + GetName()); }
    void InAnimationEnded() override {
        BaseDialog::InAnimationEnded();
        g_calls->push_back("shown " + GetName());
    }
};

class OtherDialog : public BaseDialog {};

class DialogMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls = &calls;
        RegisterDialogTypes();
        TypeRegistry::RegisterComponent<NoticeDialog>();
        ASSERT_EQ(
            world.LoadContent({{"templates/dialogs/Notice", R"({"components": [{"type": "NoticeDialog"}]})"},
                               {"scenes/Dialogs",
                                R"({"objects": [{"name": "Ui", "components": [{"type": "DialogMgr"}]}]})"}}),
            "");
        ASSERT_TRUE(world.LoadScene("Dialogs"));
        mgr = DialogMgr::Instance();
    }
    void TearDown() override { g_calls = nullptr; }
    NoticeDialog* Make(const std::string& name) {
        NoticeDialog* dialog = mgr->Create<NoticeDialog>();
        dialog->gameObject()->SetName(name);
        return dialog;
    }

    test::TestWorld world;
    std::vector<std::string> calls;
    DialogMgr* mgr = nullptr;
};

TEST_F(DialogMgrTest, ASecondDialogWaitsUntilTheFirstHasGone) {
    NoticeDialog* first = Make("first");
    NoticeDialog* second = Make("second");
    Ref<NoticeDialog> firstRef = first; // raw pointers never outlive a destruction pass
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "made inactive, shown on request";
    first->RequestShow();
    second->RequestShow();
    EXPECT_TRUE(mgr->AreThereActiveDialogs);
    EXPECT_EQ(mgr->currentDialog.Get(), first);
    EXPECT_EQ(mgr->Queue(), (std::vector<BaseDialog*>{second}));
    world.StepSeconds(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"show first", "shown first"})) << "the entrance takes 0.2 s";
    first->Hide(false);
    world.StepSeconds(0.1);
    EXPECT_EQ(mgr->currentDialog.Get(), first) << "still leaving";
    world.StepSeconds(0.15);
    EXPECT_EQ(mgr->currentDialog.Get(), second);
    EXPECT_TRUE(mgr->AreThereActiveDialogs);
    world.StepFrames(1);
    EXPECT_FALSE(static_cast<bool>(firstRef)) << "a closed dialog is destroyed";
    second->Hide(true);
    EXPECT_FALSE(mgr->AreThereActiveDialogs) << "closed before Hide returned";
}

TEST_F(DialogMgrTest, ImmediateHideShowsTheNextBeforeReturning) {
    NoticeDialog* first = Make("first");
    NoticeDialog* second = Make("second");
    first->RequestShow();
    second->RequestShow();
    first->Hide(true);
    EXPECT_EQ(mgr->currentDialog.Get(), second);
    EXPECT_TRUE(second->IsActive());
    EXPECT_FALSE(first->IsActive());
}

TEST_F(DialogMgrTest, AClassWithoutATemplateIsOneLogLineAndNoDialog) {
    EXPECT_EQ(mgr->Create<OtherDialog>(), nullptr);
    EXPECT_TRUE(world.Logged("error: DialogMgr: no dialog template of class OtherDialog"));
    EXPECT_NE(mgr->GetTemplate<BaseDialog>(), nullptr) << "a base class finds its subclasses' templates";
}

} // namespace
} // namespace ostrel
