/*
 * Runs the program's developer commands in-process, through the same entry point as the real
 * command line, and compares exit codes and printed text. Each test writes a small content folder,
 * may store a player board in a separate data folder, and then calls the fixture's Run, which
 * leaves the captured output in two members for the expectations. Content and board have to be
 * written before the command that reads them, and each new run replaces the output of the last.
 * The exit codes told apart are 0 for a finished command, 1 for an undecided battle and 2 for a
 * refusal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "persistence/PlayerPrefs.h"
#include "platform/device/TempFolder.h"
#include "platform/storage/StoreDatabase.h"
#include "support/FightFixture.h"
#include "support/GameFixture.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    // Binary mode keeps the bytes as they are on disk, which matters because the store's database
    // file is compared before and after a battle.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline gives no extra empty line for the newline that ends the text, so "a\nb\n" counts as
    // two lines.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A content folder holding the test battlefield as the scene "Battle", and a data folder.
class DevCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { test::PrepareGameStatics(); }
    // The commands check the content as the game does at start-up: it is written to pass.
    void WriteContent(test::GameContentOptions options = {}) {
        // The flag is set here on the by-value copy, so it holds for every test whatever options
        // the caller passes.
        options.startUpChecked = true;
        std::ofstream(content / "project.json") << "{}";
        for (const auto& [path, text] : test::GameContentFiles(options)) {
            fs::create_directories((content / path).parent_path());
            std::ofstream(content / (path + ".json")) << text;
        }
    }
    // Runs the binary's command line; returns the exit code and keeps what it printed.
    int Run(std::vector<std::string> args) {
        // The program name and content folder go in front of the command. This must come before
        // the pointers below are taken, because inserting can move the strings.
        args.insert(args.begin(), {"ostrel", "--content", content.string()});
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        // Both streams are captured around the call alone, so gtest's own messages stay out of the
        // compared text.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int code = RunApp(static_cast<int>(argv.size()), argv.data());
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return code;
    }
    void StoreBoard(const std::vector<std::pair<int, std::pair<UnitType, int>>>& squads) {
        auto opened = StoreDatabase::OpenInFolder(data);
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(opened.Ok()) << opened.error;
        for (const auto& [slot, squad] : squads) {
            // A squad is two records named after its slot: an Archer of level 0 in slot 3 is
            // stored under "Board 0 3 Type" and "Board 0 3 Level".
            std::string key = "Board 0 " + std::to_string(slot);
            opened.database->Saves().SetEnum(key + " Type", squad.first);
            opened.database->Saves().SetInt(key + " Level", squad.second);
        }
    }

    // Members are initialised in the order they are declared, so the folders must stand before the
    // paths taken from them.
    TempFolder contentFolder{"ostrel-dev-"}, dataFolder{"ostrel-dev-"};
    fs::path content = contentFolder.path(), data = dataFolder.path();
    std::string out, err;
};

TEST_F(DevCommandsTest, EnemiesPrintsOneLinePerLevelInPlacingOrder) {
    WriteContent();
    // The range includes both ends: levels 0 to 4 give five lines. Without --to, as in the second
    // run below, only the one level is printed.
    ASSERT_EQ(Run({"enemies", "--scene", "Battle", "--level", "0", "--to", "4"}), 0) << err;
    std::vector<std::string> lines = SplitLines(out);
    ASSERT_EQ(lines.size(), 5u) << out;
    EXPECT_EQ(lines[0], "0: 0:Gloom 0");
    EXPECT_EQ(lines[1], "1: 0:Gloom 0, 1:Gloom 0");
    EXPECT_EQ(lines[4], "4: 10:EarthGolem 0");
    ASSERT_EQ(Run({"enemies", "--scene", "Battle", "--level", "1"}), 0) << err;
    EXPECT_EQ(out, "1: 0:Gloom 0, 1:Gloom 0\n") << "the same level, the same army";
}

TEST_F(DevCommandsTest, TheEngineLogShowsOnlyWithLog) {
    WriteContent();
    // The log switch is shared by the whole process, so the test sets its starting state itself.
    Log::SetEnabled(false); // as the program starts
    ASSERT_EQ(Run({"enemies", "--scene", "Battle", "--level", "0"}), 0) << err;
    EXPECT_EQ(out, "0: 0:Gloom 0\n");
    EXPECT_EQ(err, "");
    StoreBoard({{0, {UnitType::Infantry, 0}}});
    EXPECT_EQ(Run({"battle", "--scene", "Battle", "--level", "0", "--data-dir", data.string(),
                   "--max-seconds", "1"}),
              1)
        << "nobody fights, so the battle is undecided: " << err;
    EXPECT_EQ(err, "");
    ASSERT_EQ(Run({"enemies", "--scene", "Battle", "--level", "0", "--log"}), 0) << err;
    // The log goes to the error stream, so the command's own output is the same with and without
    // it.
    EXPECT_EQ(out, "0: 0:Gloom 0\n");
    EXPECT_NE(err.find("[info] Loaded GamePoolPrefabs"), std::string::npos) << err;
    EXPECT_FALSE(Log::Enabled()) << "the session puts the log back as it found it";
}

TEST_F(DevCommandsTest, RefusalsSayWhatIsMissing) {
    WriteContent();
    // With no --scene the command looks for the main scene, which this test content does not have.
    EXPECT_EQ(Run({"enemies", "--level", "0"}), 2);
    EXPECT_NE(err.find("ostrel enemies: scene \"Ostrel_MainScene\" not found in " + content.string()),
              std::string::npos)
        << err;
    EXPECT_EQ(Run({"enemies", "--scene", "Battle", "--level", "5", "--to", "2"}), 2);
    EXPECT_NE(err.find("--to 2 is below --level 5"), std::string::npos) << err;
    // The bad range is refused before any level is printed.
    EXPECT_EQ(out, "");

    test::GameContentOptions options;
    options.missingTemplates = {UnitType::Phantom, UnitType::Toadstool};
    // WriteContent only adds and overwrites files, so the two templates that should be missing
    // would survive from the first content if the folder were not emptied.
    fs::remove_all(content);
    // remove_all deletes the folder itself as well, and WriteContent writes project.json straight
    // into it before creating any subfolder.
    fs::create_directories(content);
    WriteContent(options);
    EXPECT_EQ(Run({"battle", "--scene", "Battle", "--level", "0", "--data-dir", data.string()}), 2);
    EXPECT_NE(
        err.find("ostrel battle: the scene cannot run battles: no squad template for Toadstool; no squad "
                 "template for Phantom"),
        std::string::npos)
        << err;
}

TEST_F(DevCommandsTest, BattleFightsTheStoredBoardOnACopyOfTheStore) {
    WriteContent();
    StoreBoard({{0, {UnitType::Infantry, 1}}, {3, {UnitType::Archer, 0}}});
    // The bytes are read after the board is stored, so any difference found later comes from the
    // battle command.
    std::string before = ReadAll(data / StoreDatabase::FILE_NAME);
    EXPECT_EQ(Run({"battle", "--scene", "Battle", "--level", "4", "--data-dir", data.string(),
                   "--max-seconds", "2"}),
              1)
        << "nobody fights yet, so the battle is undecided: " << err;
    EXPECT_EQ(
        out,
        "level 4\n"
        "player: 0:Infantry 1 (2 units), 3:Archer 0 (1 unit)\n"
        "enemy: 10:EarthGolem 0 (1 unit)\n"
        "result: unfinished after 2.00 s of game time\n"
        "survivors: player 0:Infantry 1 (2 units), 3:Archer 0 (1 unit); enemy 10:EarthGolem 0 (1 unit)\n");
    EXPECT_EQ(ReadAll(data / StoreDatabase::FILE_NAME), before) << "the player's store is never written";
    // A battle run for development must not leave publisher events among the player's data either.
    EXPECT_FALSE(fs::exists(data / "publisher-events.jsonl"));
}

TEST_F(DevCommandsTest, BattlePrintsVictoriesAndDefeats) {
    test::GameContentOptions noEnemies;
    // With no enemy slots there is nobody to beat, so the battle is won at 0.00 s.
    noEnemies.enemySlots = 0;
    WriteContent(noEnemies);
    EXPECT_EQ(Run({"battle", "--scene", "Battle", "--level", "0", "--data-dir", data.string()}), 0) << err;
    EXPECT_NE(out.find("result: victory after 0.00 s of game time\n"), std::string::npos) << out;
    EXPECT_NE(out.find("player: 0:Infantry 0 (1 unit)\n"), std::string::npos)
        << "a fresh store starts with one infantry";

    test::GameContentOptions noPlayer;
    // With no player slots the stored infantry has nowhere to stand, so the same level is lost at
    // once.
    noPlayer.playerSlots = 0;
    fs::remove_all(content);
    fs::create_directories(content);
    WriteContent(noPlayer);
    // A defeat is a decided battle and exits with 0 like a victory; the outcome is read from the
    // printed result.
    EXPECT_EQ(Run({"battle", "--scene", "Battle", "--level", "0", "--data-dir", data.string()}), 0) << err;
    EXPECT_NE(
        out.find(
            "result: defeat after 0.00 s of game time\nsurvivors: player none; enemy 0:Gloom 0 (1 unit)\n"),
        std::string::npos)
        << out;
}

TEST_F(DevCommandsTest, BattleVerbosePrintsEveryDeath) {
    // Fighting units, with an archer whose range reaches across the gap (there is no navmesh to walk).
    test::GameContentOptions options = test::FightOptions();
    options.unitExtras[UnitType::Archer].components[0]["Range"] = 100;
    // The fighting units' speed table starts at their agent's speed, as the start-up check asks.
    for (auto& [kind, extras] : options.unitExtras)
        extras.components[2]["speed"] = 3.5;
    WriteContent(options);
    StoreBoard({{0, {UnitType::Archer, 0}}});
    ASSERT_EQ(Run({"battle", "--scene", "Battle", "--level", "0", "--data-dir", data.string(), "--seed", "7",
                   "--verbose"}),
              0)
        << err;
    std::vector<std::string> lines = SplitLines(out);
    // The six lines are the level, both armies, the one death, the result and the survivors.
    ASSERT_EQ(lines.size(), 6u) << out;
    EXPECT_EQ(lines[3].rfind("death: ", 0), 0u) << out;
    EXPECT_NE(lines[3].find(" s Gloom (enemy)"), std::string::npos) << out;
    EXPECT_EQ(lines[4].rfind("result: victory after ", 0), 0u) << out;
    // Run overwrites `out`, so the first battle's text is copied before the second one.
    std::string again = out;
    ASSERT_EQ(Run({"battle", "--scene", "Battle", "--level", "0", "--data-dir", data.string(), "--seed", "7",
                   "--verbose"}),
              0);
    // The text holds the times of the death and of the result, so a battle that runs differently
    // shows up even when the same side wins.
    EXPECT_EQ(out, again) << "the same seed, the same battle";
}

} // namespace
} // namespace ostrel
