// A full device in the game: `simulate` and `battle` stop with one line and exit 2 at the first failed
// commit; the window tells the player once; what is shown is what is stored; and once space returns the
// next commit stores the whole army again. After it all the store passes the kill test's checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sqlite3.h>

#include "ShippedGameTest.h"
#include "app/App.h"
#include "army/Board.h"
#include "battle/Battlefield.h"
#include "battle/References.h"
#include "battle/UnitController.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/device/TempFolder.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/StoreDatabase.h"
#include "platform/ui/Text.h"
#include "shell/SaveNoticeView.h"
#include "support/FullDevice.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

// What the kill test checks between two runs: SQLite's full integrity check, the level, the army's worth
// (a squad of level L counts 2^L).
struct Kept {
    std::string integrity;
    int level = -1;
    long long worth = 0;
};

Kept Read(const fs::path& folder) {
    Kept kept;
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2((folder / StoreDatabase::FILE_NAME).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "null";
                return 0;
            },
            &kept.integrity, nullptr);
        sqlite3_close(db);
    }
    auto opened = StoreDatabase::OpenInFolder(folder);
    if (!opened.Ok() || !opened.playerMessage.empty()) return kept;
    kept.level = opened.database->Preferences().GetInt("BattlefieldLevel", 0);
    for (int slot = 0; slot < 64; ++slot)
        if (auto level = opened.database->Saves().GetInt("Board 0 " + std::to_string(slot) + " Level"))
            kept.worth += 1LL << std::clamp(*level, 0, 40);
    return kept;
}

void KillEnemies() {
    std::vector<UnitController*> victims;
    for (const auto& u : References::AliveUnits())
        if (u && !u->PlayerSide() && u->UnitState != UnitState::Dead) victims.push_back(u.Get());
    for (UnitController* u : victims)
        u->ReceiveDamage(1e6f);
}

class FullDeviceTest : public test::ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        OpenStore(); // again, through the device
        SaveNoticeView::Pending.clear();
    }
    test::FullDevice device;
};

TEST_F(FullDeviceTest, TheWindowTellsOnceShowsWhatIsStoredAndTheArmyIsStoredWholeWhenSpaceReturns) {
    Storage::BattlefieldLevel.SetValue(10);
    ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
    world.StepFrames(2);
    Battlefield* field = world.engine().FindObjectOfType<Battlefield>();
    SaveNoticeView* notice = world.engine().FindObjectOfType<SaveNoticeView>();
    ASSERT_TRUE(field && notice);
    ASSERT_FALSE(notice->panel->activeSelf());
    const Kept before = Read(world.dataDir());
    ASSERT_GT(before.worth, 0);
    const int money = Storage::Money.Value();

    device.SetFull(true);
    field->StartBattle();
    KillEnemies();
    world.StepFrames(2);
    ASSERT_FALSE(field->BattleInProgress);
    // The victory was not stored, and nothing shows it as if it were: neither the level nor the money.
    EXPECT_EQ(Storage::BattlefieldLevel.Value(), 10);
    EXPECT_EQ(Storage::Money.Value(), money);
    ASSERT_TRUE(notice->panel->activeSelf());
    std::string said = notice->messageText->text();
    std::replace(said.begin(), said.end(), '\n', ' ');
    EXPECT_EQ(said, "Your progress cannot be saved: the device is full");
    // Once told, not again at every failed commit: the player taps it away and plays on.
    notice->Dismiss();
    field->LoadNewBattle(); // the same level again, as the victory dialog's button would
    world.StepFrames(2);
    field->StartBattle();
    KillEnemies();
    world.StepFrames(2);
    EXPECT_FALSE(notice->panel->activeSelf());
    EXPECT_TRUE(PlayerPrefs::WritesLost());
    EXPECT_EQ(Storage::BattlefieldLevel.Value(), 10);

    // Space returns: the next commit writes the whole army again, and the next victory is stored.
    device.SetFull(false);
    field->LoadNewBattle();
    world.StepFrames(2);
    field->StartBattle();
    KillEnemies();
    world.StepFrames(2);
    EXPECT_FALSE(PlayerPrefs::WritesLost());
    EXPECT_EQ(Storage::BattlefieldLevel.Value(), 11);

    PlayerPrefs::Bind(nullptr);
    db.reset();
    const Kept after = Read(world.dataDir());
    EXPECT_EQ(after.integrity, "ok");
    EXPECT_EQ(after.level, 11);
    EXPECT_GE(after.worth, before.worth);
    world.ClearLog(); // the failed commits' lines
}

class FullDeviceCommandTest : public ::testing::Test {
protected:
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "ostrel");
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int code = RunApp(static_cast<int>(argv.size()), argv.data());
        testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return code;
    }
    TempFolder folder{"ostrel-full-"};
    std::string err;
    test::FullDevice device;
};

// The device fills at the first battle: the run stops there, in one line, and the store is as it was.
TEST_F(FullDeviceCommandTest, SimulateAndBattleStopAtTheFirstFailedCommitWithExitTwo) {
    const fs::path data = folder.path() / "data";
    fs::create_directories(data);
    ASSERT_EQ(Run({"simulate", "--data-dir", data.string(), "--in-place", "--to", "3", "--seed", "2", "--out",
                   (folder.path() / "out").string(), "--quiet"}),
              0)
        << err;
    const Kept before = Read(data);
    ASSERT_EQ(before.level, 3);
    for (const char* command : {"simulate", "battle"}) {
        SCOPED_TRACE(command);
        Battlefield::BattleButtonPressedEvent.Add([this] { device.SetFull(true); });
        std::vector<std::string> args =
            std::string(command) == "simulate"
                ? std::vector<std::string>{"simulate",    "--data-dir",
                                           data.string(), "--in-place",
                                           "--to",        "30",
                                           "--out",       (folder.path() / "out").string(),
                                           "--quiet"}
                : std::vector<std::string>{"battle", "--data-dir", data.string(), "--level", "3"};
        EXPECT_EQ(Run(args), 2);
        device.SetFull(false);
        EXPECT_NE(err.find(std::string("ostrel ") + command + ": cannot save"), std::string::npos) << err;
        EXPECT_NE(err.find("the device is full"), std::string::npos) << err;
        const Kept after = Read(data);
        EXPECT_EQ(after.integrity, "ok");
        EXPECT_EQ(after.level, before.level);
        EXPECT_GE(after.worth, before.worth);
    }
}

} // namespace
} // namespace ostrel
