/*
 * Opens the settings dialog from a small scene and checks that its copy was created, initialised
 * once and shown. The template carries a counting subclass of the dialog, so the test can follow
 * the call from GameSettings to DialogMgr and the engine's live objects without running the
 * dialog's own initialisation.
 */
#include <gtest/gtest.h>

#include "persistence/PlayerPrefs.h"
#include "platform/core/TypeRegistry.h"
#include "platform/storage/StoreDatabase.h"
#include "shell/DialogMgr.h"
#include "shell/DialogTypes.h"
#include "shell/GameSettings.h"
#include "shell/SettingsDialog.h"
#include "shell/ShellTypes.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

class InitCounting : public SettingsDialog {
public:
    // Static, as the copy is made inside the call under test and the count must be readable
    // without holding an instance.
    static inline int initialized = 0;
    void Initialize() override { ++initialized; }
};

TEST(OpenSettingsDialog, CreatesInitialisesAndShowsTheSettingsDialog) {
    RegisterShellTypes();
    RegisterDialogTypes();
    TypeRegistry::RegisterComponent<InitCounting>();
    test::TestWorld world;
    auto store = StoreDatabase::OpenInFolder(world.dataDir());
    ASSERT_TRUE(store.Ok());
    PlayerPrefs::Bind(store.database.get());
    ASSERT_EQ(
        world.LoadContent(
            {{"templates/dialogs/Settings", R"({"components": [{"type": "InitCounting"}]})"},
             {"assets/Const", R"({"type": "Const", "dialogs": {"dialogs": ["templates/dialogs/Settings"]}})"},
             {"scenes/Main", R"({"objects": [{"name": "Managers", "components": [
                                     {"type": "GameSettings"}, {"type": "DialogMgr"}]}]})"}}),
        "");
    ASSERT_TRUE(world.LoadScene("Main"));
    InitCounting::initialized = 0;
    GameSettings::Instance()->OpenSettingsDialog();
    EXPECT_EQ(InitCounting::initialized, 1);
    EXPECT_TRUE(DialogMgr::Instance()->AreThereActiveDialogs);
    EXPECT_NE(world.engine().FindObjectOfType<InitCounting>(), nullptr) << "the copy is shown";
    // The binding is a plain pointer to the database store owns, so it is dropped before store is
    // destroyed on return.
    PlayerPrefs::Bind(nullptr);
}

} // namespace
} // namespace ostrel
