// The start-up check of the game's rules on the shipped content: it passes as shipped, and each
// broken variant (one edit of one file) is refused at the file and field it is about.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameContent.h"
#include "battle/BattleContentCheck.h"
#include "progression/RulesContentCheck.h"
#include "support/ContentDir.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::pair<std::string, std::string>>;

// Every shipped content file by store path, as the loader names them.
Files ShippedFiles() {
    Files files;
    const fs::path dir = test::ContentDir();
    // The iterator promises no order, so a file's position in the list means nothing and the tests
    // look files up by path. It throws when the folder does not exist.
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        // Folders are visited too, and sound clips keep their WAV files beside their JSON, so both
        // are passed over.
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The folder prefix and the extension go, and separators become forward slashes:
        // templates/units/Archer_Player.json under the content folder is listed as
        // templates/units/Archer_Player. The `file` column of the case tables is compared with
        // exactly this form.
        files.emplace_back(fs::relative(entry.path(), dir).replace_extension().generic_string(), text.str());
    }
    return files;
}

TEST(BattleContentCheck, TheShippedContentPasses) {
    RegisterGameTypes();
    test::TestWorld world;
    Files files = ShippedFiles();
    // Stops at a folder that exists but holds no JSON, and names it, so that a wrong content path
    // is not mistaken for a fault in the rules.
    ASSERT_FALSE(files.empty()) << "the shipped content is in " << test::ContentDir();
    // The loader and the check both answer with a text of complaints, empty when there are none.
    // The check reads what was loaded, so a failed load ends the test here.
    ASSERT_EQ(world.LoadContent(files), "");
    EXPECT_EQ(BattleContentCheck::UnitTemplates(world.engine().resources()), "");
}

TEST(BattleContentCheck, EachBrokenRuleIsReportedAtItsField) {
    RegisterGameTypes();
    struct Case {
        const char* file;
        // Searched as plain text, not parsed as JSON: spacing and quotes have to match the shipped
        // file to the character.
        const char* from;
        const char* to;
        // The whole report, closing newline included. One edit can break two rules: turning the
        // Ghost squad's enemy into a Gloom makes the squad's two units differ and also gives the
        // kind Gloom a second squad template, so that row expects two lines.
        const char* expected;
    } cases[] = {
        {"templates/units/Ghost_Enemy", R"("overrides": {)",
         R"("overrides": {"UnitController": {"UnitType": "Gloom"}, )",
         "templates/squads/Ghost.json: /components/0/_playerUnitPrefab: the player's unit is a Ghost but the "
         "enemy's a Gloom\n"
         "templates/squads/Gloom.json: /components/0/_enemyUnitPrefab: a second squad template of the kind "
         "Gloom "
         "(the first is \"templates/squads/Ghost\"): squads are stored by kind and would come back as the "
         "first\n"},
        {"templates/units/definitions/Archer", "[70, 84, 102, 122, 144, 168]", "[70, 84]",
         "templates/units/definitions/Archer.json: /children/0/components/0/Values: the health table of "
         "Archer has 2 "
         "values, the kind needs 6 (one per card level 0-5)\n"},
        {"templates/squads/Archer", R"("Formation": "assets/formations/FormationOneToNine")",
         R"("Formation": null)",
         "templates/squads/Archer.json: /components/0/Formation: a squad needs a formation\n"},
        {"templates/squads/Archer", R"("MaxLevel": 8)", R"("MaxLevel": 7)",
         "templates/squads/Archer.json: /components/0/MaxLevel: MaxLevel 7 is not the last level the "
         "formation fills\n"},
        {"templates/units/definitions/Ghost", R"(["assets/Sounds/Units/Ghost_Shot_1"])", "[]",
         "templates/units/definitions/Ghost.json: /components/0/AttackSounds: UnitData has no "
         "AttackSounds\n"},
        {"templates/units/definitions/Guard", "[2.6]", "[2.5]",
         "templates/units/definitions/Guard.json: /children/2/components/0/Values/0: the speed at level 0 "
         "differs from "
         "the NavMeshAgent's speed 2.600000\n"},
        {"assets/animators/Archer", R"("name": "Victory")", R"("name": "Cheer")",
         "assets/animators/Archer.json: /states: no state \"Victory\"\n"},
        {"templates/units/Archer_Player", R"("layer": "Unit")", R"("layer": "Squad")",
         "templates/units/Archer_Player.json: /layer: a unit is on the layer \"Unit\"\n"},
    };
    // Read from disk once. The rows work on copies of this list, so one row's edit cannot leak
    // into the next.
    const Files shipped = ShippedFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        Files files = shipped;
        bool edited = false;
        for (auto& [path, text] : files) {
            // Files with another path get npos without being searched. In the right file the first
            // match is taken, so a `from` text has to be long enough to hit the intended place
            // first.
            size_t at = path == c.file ? text.find(c.from) : std::string::npos;
            if (at == std::string::npos) continue;
            text.replace(at, std::string(c.from).size(), c.to);
            edited = true;
        }
        // Without this, a row whose text has gone from the shipped file would check unedited
        // content and fail with a puzzling empty report. ASSERT ends the whole test, so the later
        // rows do not run either.
        ASSERT_TRUE(edited) << "the shipped file no longer holds " << c.from;
        // A new world for each row, so that templates loaded for an earlier row cannot answer for
        // this one.
        test::TestWorld fresh;
        // The edit must get past the loader: these rows are about rules that the later check
        // finds, and a refusal here would mean that the row tests the wrong stage.
        ASSERT_EQ(fresh.LoadContent(files), "");
        // Compared as a whole, so an additional complaint fails the row just as a missing one
        // does.
        EXPECT_EQ(BattleContentCheck::UnitTemplates(fresh.engine().resources()), c.expected);
    }
}

TEST(RulesContentCheck, TheShippedRulesPass) {
    RegisterGameTypes();
    test::TestWorld world;
    ASSERT_EQ(world.LoadContent(ShippedFiles()), "");
    EXPECT_EQ(RulesContentCheck::Rules(world.engine().resources()), "");
}

// The designer's rules that the loader cannot judge field by field, each broken by one edit.
TEST(RulesContentCheck, EachBrokenRuleIsReportedAtItsField) {
    RegisterGameTypes();
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        // Squad level bounds exclude their upper end. Raising the minimum at level 25 to 4 leaves
        // "from 4 up to below 4", which is empty. A maximum of 10 would let level 9 be drawn,
        // while a formation of nine fills levels 0 to 8, so 9 is the highest bound accepted.
        const char* expected;
    } cases[] = {
        {"assets/rules/Progression", R"({"Kind": "Ghost", "FromLevel": 4})",
         R"({"Kind": "Archer", "FromLevel": 4})",
         "assets/rules/Progression.json: /EnemyPool/0/Kind: Archer is a player's kind; the pool holds enemy "
         "kinds\n"},
        {"assets/rules/Progression", R"({"FromLevel": 25, "Value": 1})", R"({"FromLevel": 25, "Value": 4})",
         "assets/rules/Progression.json: /SquadLevelMin: at level 25 no squad level is left to draw (from 4 "
         "up "
         "to below 4)\n"},
        {"assets/rules/Progression", R"({"FromLevel": 61, "Value": 9})", R"({"FromLevel": 61, "Value": 10})",
         "assets/rules/Progression.json: /SquadLevelMax/8/Value: squads are drawn below this bound; a "
         "formation of nine fills levels 0 to 8, so at most 9\n"},
        {"assets/rules/Progression", R"({"Kind": "DogBowwow", "Level": 5})",
         R"({"Kind": "DogBowwow", "Level": 9})",
         "assets/rules/Progression.json: /FixedArmies/2/Squads/6/Level: the formation of DogBowwow has no "
         "units "
         "at level 9\n"},
        {"assets/rules/Progression", R"({"Level": 6, "Kind": "Bomber"})", R"({"Level": 6, "Kind": "Gloom"})",
         "assets/rules/Progression.json: /CardRewards/1/Kind: Gloom is an enemy kind; chests give the "
         "player's "
         "kinds\n"},
        {"assets/rules/Army", R"("StartingKind": "Infantry")", R"("StartingKind": "Phantom")",
         "assets/rules/Army.json: /StartingKind: Phantom is an enemy kind\n"},
        {"assets/rules/Texts", R"("Level {0}")", R"("Level")",
         "assets/rules/Texts.json: /SquadLevel: the text shows a number: it needs \"{0}\" where it goes\n"},
        {"templates/projectiles/FireBolt", R"("Duration": 3)", R"("Damage": 0)",
         "templates/projectiles/FireBolt.json: /components/0/Duration: a fire projectile states its burn "
         "time "
         "(Duration, seconds above 0): its template is the one place it is set\n"},
        {"templates/projectiles/FrostMissile", R"("FreezeTime": 1.5)", R"("FreezeTime": 0)",
         "templates/projectiles/FrostMissile.json: /components/0/FreezeTime: a frost missile states its "
         "freeze "
         "time (FreezeTime, seconds above 0): its template is the one place it is set\n"},
    };
    const Files shipped = ShippedFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        Files files = shipped;
        bool edited = false;
        for (auto& [path, text] : files) {
            size_t at = path == c.file ? text.find(c.from) : std::string::npos;
            if (at == std::string::npos) continue;
            // Replaces exactly the matched length, so `to` may be longer or shorter than `from`.
            // The offset is not used again after the text has shifted.
            text.replace(at, std::string(c.from).size(), c.to);
            edited = true;
        }
        ASSERT_TRUE(edited) << "the shipped file no longer holds " << c.from;
        test::TestWorld fresh;
        ASSERT_EQ(fresh.LoadContent(files), "");
        // The pointers in the expected text hold list indexes, such as /EnemyPool/0 or
        // /CardRewards/1. Reordering those lists in the shipped rules changes the report, and the
        // rows have to follow.
        EXPECT_EQ(RulesContentCheck::Rules(fresh.engine().resources()), c.expected);
    }
}

} // namespace
} // namespace ostrel
