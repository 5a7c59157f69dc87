// What the designer's check refuses: each row damages a copy of the shipped content in one way the game
// could not run (a crash, a hang, an army silently changed, a purchase lost), and `check-content`,
// `battle` and `play` all refuse it with exit code 2 and the located line "file: /json/pointer: what is
// wrong".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/App.h"
#include "platform/device/TempFolder.h"
#include "support/ContentDir.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

// Runs the program's entry point inside the test process and returns its exit code. Output goes to
// the process's own streams, so callers capture them around the call.
int RunOstrel(std::vector<std::string> args) {
    // Takes the place of argv[0], the program name. It has to be inserted before the pointers are
    // collected, because inserting can move the strings.
    args.insert(args.begin(), "ostrel");
    // RunApp takes writable char pointers as main does. They point into `args`, which was taken by
    // value and outlives the call.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    return RunApp(static_cast<int>(argv.size()), argv.data());
}

// Binary mode keeps WAV bytes as they are. A file that cannot be opened gives an empty text rather
// than an error, which is why Edit answers false for a missing file.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& file, const std::string& text) {
    // Lets a damage write into a folder that the shipped content does not have, such as
    // templates/fan.
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before the program under test opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Replaces the first `from` in `file` by `to`; false when the shipped file no longer holds it.
bool Edit(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadText(file);
    const size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    WriteText(file, text);
    return true;
}

// A byte of a WAV file's header, little-endian.
void PatchWav(const fs::path& file, size_t offset, uint32_t value, size_t bytes) {
    // The size of the file stays the same, so a header field can be made wrong while the chunks
    // still fit. The file has to reach at least offset + bytes, since the index is not checked.
    std::string text = ReadText(file);
    // Lowest byte first: a rate of 4000 is 0xFA0 and is written as A0 0F 00 00. In the usual WAV
    // header the channel count is the 2 bytes at offset 22 and the sample rate the 4 bytes at
    // offset 24.
    for (size_t i = 0; i < bytes; ++i)
        text[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    WriteText(file, text);
}

// Four templates placed in no scene, each placing 100 copies of the next: 100^3 objects.
void WriteFanOut(const fs::path& dir) {
    // The depth matters for the limit of 20000 objects. B expands to 1 + 100 + 10000 = 10101
    // objects and stays below it; A adds another factor of 100 and passes it, so the expected line
    // names A. With one template fewer in the chain nothing would be refused.
    const char* names[] = {"A", "B", "C", "D"};
    for (int t = 0; t < 4; ++t) {
        std::string text = std::string("{\"name\": \"") + names[t] + "\", \"children\": [";
        // For t = 3 the loop does not run: D ends the chain without children, and names[t + 1]
        // stays inside the array.
        for (int i = 0; t < 3 && i < 100; ++i)
            text += std::string(i ? ", " : "") + "{\"template\": \"templates/fan/" + names[t + 1] +
                    "\", \"name\": \"c" + std::to_string(i) + "\"}";
        // Closes the list and the object. D comes out as {"name": "D", "children": []}.
        WriteText(dir / "templates/fan" / (std::string(names[t]) + ".json"), text + "]}");
    }
}

const char* MAIN = "scenes/Ostrel_MainScene.json";

// The main scene's catalogue CardsMgr.SquadPrefabs set to `list`.
void SetCatalogue(const fs::path& dir, const std::string& list) {
    // Cuts the list out by position, since an Edit row would have to quote the whole catalogue as
    // its search text.
    const fs::path file = dir / MAIN;
    std::string text = ReadText(file);
    const size_t from = text.find("\"SquadPrefabs\": [");
    // The entries are plain strings, so the first closing bracket after the key ends the list. An
    // array nested in an entry would break this.
    const size_t to = text.find(']', from);
    // The + 1 takes the closing bracket along. With "[]" as `list` the scene then holds
    // "SquadPrefabs": []. If the key is not found, replace throws std::out_of_range and the test
    // fails.
    text.replace(from, to + 1 - from, "\"SquadPrefabs\": " + list);
    WriteText(file, text);
}
// The sound itself. Most faults in it are reported at the clip's JSON, under /file, because that
// is the asset that names the WAV; the link to itself is reported at the WAV's own path.
const char* MERGE_WAV = "assets/Sounds/FX/MergeSound.wav";
const char* MERGE_CLIP = "assets/Sounds/FX/MergeSound.json";
const char* ARCHER = "templates/units/definitions/Archer.json";
const char* ARCHER_UNIT = "templates/units/Archer_Player.json";
const char* GUARD_UNIT = "templates/units/Guard_Player.json";
const char* ARCHER_MODEL = "models/unit/Archer.json";

// One row of the table. It damages the content either by a text replacement (`from` and `to`) or
// by calling `damage`; when `damage` is set, the other two are not looked at.
struct Damage {
    const char* what;
    // Used for the text replacement and its failure message. A `damage` function picks its own
    // path, so there this field just tells the reader which file is meant.
    const char* file; // under the content folder
    const char* from; // replaced by `to` (nullptr: `damage` does it)
    const char* to;
    // Searched for inside the report rather than compared with it, so a row may give just the tail
    // of a line, as the fieldOfView rows do. "{dir}" stands for the content folder, whose path is
    // not known until the test runs.
    const char* expected; // the located line, after the content folder's path
    // Called with the root of the copied content. Needed where replacing text is not enough:
    // removing a file, making links and folders, or patching bytes.
    std::function<void(const fs::path&)> damage = nullptr;
    const char* absent = nullptr; // a text the report must not hold
};

// Replacements keep the JSON valid unless bad JSON is the point. The second Battlefield, for
// instance, closes the first component early and opens another, which takes over the remaining
// fields. Numbers are chosen outside the accepted range: a purchase counter of 2147483600 lies 47
// below the 32-bit maximum and far above the limit of 1000000.
std::vector<Damage> Cases() {
    return {
        // Wrong references and duplicates.
        {"a button's method that names no method", MAIN, R"("method": "OnBuyUnitClicked")",
         R"("method": "OnBuyUnitClickd")",
         "scenes/Ostrel_MainScene.json: /objects/20/children/1/children/3/children/1/components/2/"
         "triggers/0/callback/calls/0/method: names no UI method of its target, found \"OnBuyUnitClickd\""},
        {"two squad templates of one kind", GUARD_UNIT, R"("UnitType": "Guard")", R"("UnitType": "Infantry")",
         "templates/squads/Infantry.json: /components/0/_enemyUnitPrefab: a second squad template of the "
         "kind "
         "Infantry"},
        {"a kind of the catalogue without a template", MAIN, R"("templates/squads/Gloom",)", "",
         "scenes/Ostrel_MainScene.json: /objects/10/components/0/SquadPrefabs: no squad template of the kind "
         "Gloom"},
        {"a template listed twice", MAIN, R"("templates/squads/Phantom")", R"("templates/squads/Gloom")",
         "scenes/Ostrel_MainScene.json: /objects/10/components/0/SquadPrefabs/14: \"templates/squads/Gloom\" "
         "is "
         "listed twice (also at 11)"},
        {"an empty catalogue", MAIN, nullptr, nullptr,
         "scenes/Ostrel_MainScene.json: /objects/10/components/0/SquadPrefabs: the catalogue is empty: it "
         "needs a "
         "squad template of every kind",
         [](const fs::path& d) { SetCatalogue(d, "[]"); }},
        {"a catalogue of nothing", MAIN, nullptr, nullptr,
         "scenes/Ostrel_MainScene.json: /objects/10/components/0/SquadPrefabs/1: no squad template",
         [](const fs::path& d) { SetCatalogue(d, "[null, null]"); }},
        {"both boards with one BoardId", MAIN, R"("BoardId": 1)", R"("BoardId": 0)",
         "scenes/Ostrel_MainScene.json: /objects/2/components/0/BoardId: BoardId 0 is also the id of "
         "\"PlayerBoard\""},
        {"an enemy generator without a board", MAIN, R"("Board": "#EnemyBoard")", R"("Board": null)",
         "scenes/Ostrel_MainScene.json: /objects/0/components/1/Board: the EnemyGenerator needs the enemy's "
         "Board"},
        {"a second Battlefield on one object", MAIN, R"("type": "Battlefield",)",
         R"("type": "Battlefield"}, {"type": "Battlefield",)",
         "scenes/Ostrel_MainScene.json: /objects/0/components/1/type: a second Battlefield on one object"},
        {"a second Transform on one object", ARCHER_UNIT, R"("components": [)",
         R"("components": [{"type": "Transform"}, {"type": "Transform"}, )",
         "templates/units/Archer_Player.json: /components/1/type: a second transform (Transform) on one "
         "object"},

        // Sounds.
        {"a missing WAV", MERGE_WAV, nullptr, nullptr,
         "assets/Sounds/FX/MergeSound.json: /file: {dir}/assets/Sounds/FX/MergeSound.wav: No such file or "
         "directory",
         [](const fs::path& d) { fs::remove(d / MERGE_WAV); }},
        {"an empty WAV", MERGE_WAV, nullptr, nullptr,
         "assets/Sounds/FX/MergeSound.json: /file: {dir}/assets/Sounds/FX/MergeSound.wav: empty file, not a "
         "WAV file",
         [](const fs::path& d) { WriteText(d / MERGE_WAV, ""); }},
        {"a WAV that is no WAV", MERGE_WAV, nullptr, nullptr,
         "assets/Sounds/FX/MergeSound.json: /file: {dir}/assets/Sounds/FX/MergeSound.wav: not a WAV file (no "
         "RIFF/WAVE header)",
         [](const fs::path& d) { WriteText(d / MERGE_WAV, "an mp3, perhaps"); }},
        {"a truncated WAV", MERGE_WAV, nullptr, nullptr,
         "assets/Sounds/FX/MergeSound.json: /file: {dir}/assets/Sounds/FX/MergeSound.wav: truncated chunk "
         "\"data\"",
         [](const fs::path& d) { fs::resize_file(d / MERGE_WAV, 100); }},
        {"an unreadable WAV (a link to itself)", MERGE_WAV, nullptr, nullptr,
         "assets/Sounds/FX/MergeSound.wav: /: could not be read: Too many levels of symbolic links",
         [](const fs::path& d) {
             // The real file has to go first, as a link cannot be created under a name in use.
             fs::remove(d / MERGE_WAV);
             // A relative link target is resolved from the link's own folder, so this link leads
             // back to itself, and opening it fails with the "Too many levels" error that the row
             // expects.
             fs::create_symlink("MergeSound.wav", d / MERGE_WAV);
         }},
        {"a WAV that is a folder", MERGE_WAV, nullptr, nullptr,
         "assets/Sounds/FX/MergeSound.json: /file: {dir}/assets/Sounds/FX/MergeSound.wav: is a folder, not a "
         "file",
         [](const fs::path& d) {
             // The name has to be free before a folder can take it. Such a path exists, so a test
             // for existence alone would accept it.
             fs::remove(d / MERGE_WAV);
             fs::create_directory(d / MERGE_WAV);
         }},
        {"a WAV that is an endless stream", MERGE_WAV, nullptr, nullptr,
         "assets/Sounds/FX/MergeSound.json: /file: {dir}/assets/Sounds/FX/MergeSound.wav: is not a regular "
         "file",
         [](const fs::path& d) {
             fs::remove(d / MERGE_WAV);
             // /dev/zero has no end, so reading it to the end of the file would hang. The refusal
             // has to come from the kind of file, before its content is read.
             fs::create_symlink("/dev/zero", d / MERGE_WAV);
         }},
        {"a sample rate below 8 kHz", MERGE_WAV, nullptr, nullptr,
         "assets/Sounds/FX/MergeSound.json: /file: {dir}/assets/Sounds/FX/MergeSound.wav: sample rate 4000 "
         "Hz: "
         "only 8000 to 192000 Hz are played",
         [](const fs::path& d) { PatchWav(d / MERGE_WAV, 24, 4000, 4); }},
        {"a sample rate above 192 kHz", MERGE_WAV, nullptr, nullptr,
         "MergeSound.wav: sample rate 384000 Hz: only 8000 to 192000 Hz are played",
         [](const fs::path& d) { PatchWav(d / MERGE_WAV, 24, 384000, 4); }},
        {"three channels", MERGE_WAV, nullptr, nullptr,
         "assets/Sounds/FX/MergeSound.json: /file: {dir}/assets/Sounds/FX/MergeSound.wav: 3 channels: only "
         "mono "
         "and stereo are played",
         [](const fs::path& d) { PatchWav(d / MERGE_WAV, 22, 3, 2); }},
        {"a clip file at an absolute path", MERGE_CLIP, R"("assets/Sounds/FX/MergeSound.wav")",
         R"("/etc/passwd")",
         "assets/Sounds/FX/MergeSound.json: /file: must be a relative path inside the content folder, "
         "without "
         "\"..\", found \"/etc/passwd\""},
        {"a clip file outside the content folder", MERGE_CLIP, R"("assets/Sounds/FX/MergeSound.wav")",
         R"("assets/../../MergeSound.wav")",
         "assets/Sounds/FX/MergeSound.json: /file: must be a relative path inside the content folder, "
         "without "
         "\"..\", found \"assets/../../MergeSound.wav\""},
        {"a negative clip length", MERGE_CLIP, R"("length": 0.6)", R"("length": -0.6)",
         "assets/Sounds/FX/MergeSound.json: /length: must be between 0 and 3600, found -0.6"},

        // Numbers and shapes that hang or explode.
        {"a best-fit text of the largest font size", MAIN, R"("fontSize": 30,)", R"("fontSize": 2147483647,)",
         "scenes/Ostrel_MainScene.json: /objects/8/children/0/children/0/children/0/components/1/fontSize: "
         "must be "
         "between "
         "1 and 1000, found 2147483647"},
        {"a negative font size", MAIN, R"("fontSize": 30,)", R"("fontSize": -30,)",
         "/components/1/fontSize: must be between 1 and 1000, found -30"},
        {"a play-through at time scale 0", "scenes/Ostrel_SimulationScene.json", R"("TimeScale": 10)",
         R"("TimeScale": 0)",
         "scenes/Ostrel_SimulationScene.json: /objects/0/components/0/TimeScale: must be between 1 and 100, "
         "found 0"},
        {"a play-through at a negative time scale", "scenes/Ostrel_SimulationScene.json",
         R"("TimeScale": 10)", R"("TimeScale": -10)",
         "/objects/0/components/0/TimeScale: must be between 1 and 100, found -10"},
        {"templates placing many copies of one another", "templates/fan/A.json", nullptr, nullptr,
         "templates/fan/A.json: /: expands to more than 20000 objects",
         [](const fs::path& d) { WriteFanOut(d); }},
        {"a purchase counter near the 32-bit limit", MAIN, R"("TimesBought": 0)",
         R"("TimesBought": 2147483600)",
         "scenes/Ostrel_MainScene.json: /objects/18/components/0/TimesBought: must be between 0 and 1000000, "
         "found 2147483600"},
        {"a negative agent speed", GUARD_UNIT, R"("speed": 2.6)", R"("speed": -2.6)",
         "templates/units/Guard_Player.json: /components/3/speed: must be between 0 and 100, found -2.6"},
        {"a health of 0", ARCHER, "[70, 84, 102, 122, 144, 168]", "[0, 84, 102, 122, 144, 168]",
         "templates/units/definitions/Archer.json: /children/0/components/0/Values: health values must be "
         "above "
         "0 and at most 1000000, found [0,84,102,122,144,168]"},
        {"a negative damage", ARCHER, "[14, 17, 20, 24, 29, 34]", "[-14, 17, 20, 24, 29, 34]",
         "templates/units/definitions/Archer.json: /children/1/components/0/Values: values must not be "
         "negative "
         "and at most 1000000, found [-14,17,20,24,29,34]"},
        {"a negative range", GUARD_UNIT, R"("Range": 2.25)", R"("Range": -2.25)",
         "templates/units/Guard_Player.json: /components/1/Range: must be between 0 and 10000, found -2.25"},
        {"an absurd position", GUARD_UNIT, R"("name": "Guard_Player",)",
         R"("name": "Guard_Player", "position": [1e30, 0, 0],)",
         "templates/units/Guard_Player.json: /position: must be between -10000 and 10000, found "
         "[1e+30,0,0]"},
        {"an absurd scale", GUARD_UNIT, R"("name": "Guard_Player",)",
         R"("name": "Guard_Player", "scale": 1e9,)",
         "templates/units/Guard_Player.json: /scale: must be between -1000 and 1000, found 1000000000.0"},
        {"a negative radius", GUARD_UNIT, R"("radius": 0.4)", R"("radius": -0.4)",
         "templates/units/Guard_Player.json: /components/2/radius: must be between 0 and 10000, found -0.4"},
        {"an absurd formation offset", "assets/formations/FormationOneToNine.json", R"("XOffset": 0.65)",
         R"("XOffset": 1e9)",
         "assets/formations/FormationOneToNine.json: /XOffset: must be between -100 and 100, found "
         "1000000000.0"},
        {"a field of view of 0", MAIN, R"("fieldOfView": 42)", R"("fieldOfView": 0)",
         "/fieldOfView: must be more than 0 and less than 180 degrees, found 0"},
        {"a field of view of 180", MAIN, R"("fieldOfView": 42)", R"("fieldOfView": 180)",
         "/fieldOfView: must be more than 0 and less than 180 degrees, found 180"},

        // Models, read as strictly as the rest.
        {"a model with a key twice", ARCHER_MODEL, "{", R"({"floats": false, "floats": false, )",
         "models/unit/Archer.json: /floats: the key \"floats\" appears twice in one object"},
        {"a model that is not JSON", ARCHER_MODEL, "{", "{,",
         "models/unit/Archer.json: /: invalid JSON at line 1, column 2"},
        {"a model that links to itself", "models/unit/Loop.json", nullptr, nullptr,
         "models/unit/Loop.json: /: could not be read: Too many levels of symbolic links",
         [](const fs::path& d) { fs::create_symlink("Loop.json", d / "models/unit/Loop.json"); }},
        {"a model that links to nothing", "models/unit/Gone.json", nullptr, nullptr,
         "models/unit/Gone.json: /: could not be read: No such file or directory",
         [](const fs::path& d) { fs::create_symlink("Nowhere.json", d / "models/unit/Gone.json"); }},
        {"a folder named like a model", "models/unit/Folder.json", nullptr, nullptr,
         "models/unit/Folder.json: /: is a folder, not a model file",
         [](const fs::path& d) { fs::create_directory(d / "models/unit/Folder.json"); }},
        {"a model that is an endless stream", "models/unit/Zero.json", nullptr, nullptr,
         "models/unit/Zero.json: /: could not be read: is not a regular file",
         [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "models/unit/Zero.json"); }},
        {"a MeshRenderer naming no model", ARCHER_UNIT, R"("mesh": "unit/Archer")", R"("mesh": "unit/Archr")",
         "templates/units/Archer_Player.json: /components/5/mesh: no model \"unit/Archr\" in the models "
         "folder\n",
         nullptr, "in the models folder\n/"}, // once, though the enemy's unit is built from the player's

        // A broken main scene is said once, at its own file, and the healthy scene built on it is not
        // blamed.
        {"a broken main scene", MAIN, "{", "{,",
         "scenes/Ostrel_MainScene.json: /: invalid JSON at line 1, column 2", nullptr,
         "Ostrel_SimulationScene"},
    };
}

// Gives each test its own full copy of the shipped content in a temporary folder, so that the
// damages do not touch the original. Other outputs of a run (stderr, data, scripts) lie beside the
// copy, where they are not part of the content.
class ContentDamage : public testing::Test {
protected:
    void SetUp() override {
        // The copy creates the "content" folder itself; without the recursive option the
        // subfolders would be left out.
        fs::copy(test::ContentDir(), _folder.path() / "content", fs::copy_options::recursive);
    }
    fs::path dir() const { return _folder.path() / "content"; }

    // Runs the program itself (play opens SDL, which is kept out of the test process); its exit code and
    // standard error.
    int RunBinary(const std::string& args, std::string& err) {
        // The same file serves every call; the shell's redirection empties it before the program
        // starts, so no text is left over from an earlier run.
        const fs::path errFile = _folder.path() / "stderr";
        // With both display variables removed and the dummy audio driver set, the run does not
        // depend on a desktop or a sound card. Quotes keep the binary's and the error file's paths
        // in one piece, but `args` is pasted as it is, so callers quote the paths inside it.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy '" +
                                    std::string(OSTREL_BINARY) + "' " + args + " >/dev/null 2>'" +
                                    errFile.string() + "'";
        // Waits for the command to end, so the error file is complete when it is read.
        const int status = std::system(command.c_str());
        err = ReadText(errFile);
        // std::system gives a wait status, not an exit code: on Linux, exit code 2 arrives as 512,
        // and WEXITSTATUS turns it back into 2. A shell that did not exit normally gives -1, which
        // matches no code the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Created with the fixture, before SetUp copies the content into it.
    TempFolder _folder{"ostrel-damage-"};
};

// Takes every row through three commands on the same damaged copy: check-content and battle inside
// the test process, then play as a separate program. All three have to end with exit code 2 and
// hold the same expected text.
TEST_F(ContentDamage, EachDamageIsRefusedByTheCheckAndByPlayAtItsPlace) {
    for (const Damage& c : Cases()) {
        SCOPED_TRACE(c.what);
        // Starts again from shipped content. The rows leave links, folders and new files behind,
        // which could not be undone by reversing a text edit. Links are removed themselves and not
        // followed, so /dev/zero is left alone.
        fs::remove_all(dir());
        // Works because the folder was just removed: without an overwrite option, copying onto
        // existing files is an error.
        fs::copy(test::ContentDir(), dir(), fs::copy_options::recursive);
        if (c.damage)
            c.damage(dir());
        else
            ASSERT_TRUE(Edit(dir() / c.file, c.from, c.to)) << c.file << " no longer holds " << c.from;
        // A copy, because the placeholder is replaced in it.
        std::string expected = c.expected;
        // Replaces each "{dir}", 5 characters long, until none is left; a row without the
        // placeholder passes through unchanged.
        for (size_t at; (at = expected.find("{dir}")) != std::string::npos;)
            expected.replace(at, 5, dir().string());

        testing::internal::CaptureStderr();
        // Standard output is captured to keep it out of the test log and is then thrown away; the
        // located lines are looked for on standard error.
        testing::internal::CaptureStdout();
        const int code = RunOstrel({"--content", dir().string(), "check-content"});
        testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2) << err;
        EXPECT_NE(err.find(expected), std::string::npos) << err;
        // Looked at for check-content alone. The mesh row forbids a line break followed by "/",
        // which is how a second located line would begin, as the lines start with the content
        // folder's path. That proves the fault is told once.
        if (c.absent) {
            EXPECT_EQ(err.find(c.absent), std::string::npos) << err;
        }

        // The headless commands load the content as the check does.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        // The data folder lies beside the content and is shared with the play run below.
        EXPECT_EQ(RunOstrel({"--content", dir().string(), "battle", "--level", "1", "--data-dir",
                             (_folder.path() / "data").string()}),
                  2);
        testing::internal::GetCapturedStdout();
        const std::string battleErr = testing::internal::GetCapturedStderr();
        EXPECT_NE(battleErr.find(expected), std::string::npos) << battleErr;

        // Filled by RunBinary through its reference before the failure message reads it.
        std::string playErr;
        // A separate process, since play opens SDL. It asks for a single frame, the smallest
        // number that --frames takes.
        EXPECT_EQ(RunBinary("--content '" + dir().string() + "' play --mute --frames 1 --data-dir '" +
                                (_folder.path() / "data").string() + "'",
                            playErr),
                  2)
            << playErr;
        EXPECT_NE(playErr.find(expected), std::string::npos) << playErr;
    }
}

// A bad clip file stops make-sounds with its reason too (a folder once ended it with an exception).
TEST_F(ContentDamage, MakeSoundsRefusesAClipThatIsAFolder) {
    // SetUp has already made the copy and this test damages it once, so no fresh copy is needed
    // here.
    fs::remove(dir() / MERGE_WAV);
    fs::create_directory(dir() / MERGE_WAV);
    std::string err;
    // make-sounds works on the same clip files but is a command of its own, so its refusal is
    // checked apart from the three commands of the table.
    EXPECT_EQ(RunBinary("--content '" + dir().string() + "' make-sounds", err), 2) << err;
    EXPECT_NE(err.find("MergeSound.wav: is a folder, not a file"), std::string::npos) << err;
}

// play's own options and the files it is given: each refusal is one line and exit code 2.
TEST_F(ContentDamage, PlayRefusesOptionsAndInputFilesItCannotUse) {
    const fs::path scripts = _folder.path() / "scripts";
    // Makes "scripts" and, inside it, a folder that carries the name of an input file.
    fs::create_directories(scripts / "folder.input");
    const fs::path fifo = scripts / "fifo.input";
    // Opening a FIFO for reading normally blocks until somebody writes to it, and nobody does
    // here. Play therefore has to look at the kind of file first, or this test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    WriteText(scripts / "twice.input", R"({"frame": 1, "frame": 2, "type": "tap", "x": 1, "y": 1})");
    WriteText(scripts / "mixed.input", "{\"time\": 2, \"type\": \"tap\", \"x\": 1, \"y\": 1}\n"
                                       "{\"frame\": 60, \"type\": \"tap\", \"x\": 1, \"y\": 1}\n");
    const struct {
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {{"--frames", "0"}, "ostrel play: --frames takes a number of frames above 0 (got 0)"},
        {{"--frames", "-5"}, "ostrel play: --frames takes a number of frames above 0 (got -5)"},
        {{"--msaa", "3"}, "ostrel play: --msaa takes 0, 2, 4 or 8 samples (got 3)"},
        {{"--scene", ""}, "ostrel play: --scene takes a scene name (got \"\")"},
        {{"--input", (scripts / "folder.input").string()},
         (scripts / "folder.input").string() + ": cannot be read: is a folder, not a file"},
        {{"--input", fifo.string()}, fifo.string() + ": cannot be read: is not a regular file"},
        {{"--input", "/dev/zero"}, "/dev/zero: cannot be read: is not a regular file"},
        {{"--input", (scripts / "twice.input").string()},
         (scripts / "twice.input").string() + ":1: not valid JSON (the key \"frame\" appears twice"},
        {{"--input", (scripts / "mixed.input").string()},
         (scripts / "mixed.input").string() +
             ":2: frame 60 (1 s at 60 frames a second) comes before time 2 of line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // A complete play command on undamaged content, so that the option appended below is the
        // one thing to refuse.
        std::vector<std::string> args = {"--content", dir().string(), "play",
                                         "--mute",    "--data-dir",   (_folder.path() / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        testing::internal::CaptureStderr();
        // Runs inside the test process, unlike the play runs on damaged content.
        EXPECT_EQ(RunOstrel(args), 2);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    }
}

// The report reads numbers only: "nan" and "inf" are no game time.
TEST_F(ContentDamage, ReportRefusesNanAndInfinity) {
    // C's strtod reads all four of these as numbers, so a successful conversion is not enough to
    // accept a time; the value has to be finite too.
    for (const char* value : {"nan", "inf", "-inf", "infinity"}) {
        SCOPED_TRACE(value);
        const fs::path csv = _folder.path() / "detail.csv";
        WriteText(csv, std::string("Seed;Level;Attempts;UnitsBought;WinSeconds;Survivors;Outcome\n1;0;1;0;") +
                           value + ";1;won\n");
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunOstrel({"report", csv.string(), "--out", (_folder.path() / "out").string(), "--quiet"}),
                  2);
        testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        // The message has to quote the value as it was written, so "-inf" keeps its sign and
        // "infinity" is not shortened.
        EXPECT_NE(err.find(csv.string() + ": line 2: the game time \"" + value + "\" is not a time"),
                  std::string::npos)
            << err;
    }
}

} // namespace
} // namespace ostrel
