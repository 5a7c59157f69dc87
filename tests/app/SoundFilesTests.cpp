/*
 * Builds a small content folder in a temporary directory, runs SoundFiles::Make over it and checks
 * both the returned report and what is then on disk. A run loads the folder into a new Engine, so
 * within a test nothing but the JSON and WAV files under root carries over from one run to the
 * next. That is how a second run shows what the tool makes of its own output, or of a file put
 * there by hand. Expected sample counts come from calling the synthesisers directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/SoundFiles.h"
#include "battle/UnitSoundSynth.h"
#include "platform/audio/WavFile.h"
#include "platform/content/ContentLoader.h"
#include "platform/device/TempFolder.h"
#include "shell/SoundSynth.h"
#include "support/GameFixture.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

// A missing file gives empty text, which parse rejects with an exception, so the test fails
// instead of comparing against an empty object.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

void WriteText(const fs::path& file, const std::string& text) {
    // ofstream does not create folders; without this the open would fail silently and no clip
    // would be written.
    fs::create_directories(file.parent_path());
    // An existing file is truncated, which lets a test replace a clip from SetUp. The temporary
    // stream closes at the end of the statement, so the text is on disk before the next read.
    std::ofstream(file) << text;
}

// A content folder with an effect clip, a unit's attack clip and a music loop.
class SoundFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::PrepareGameStatics();
        WriteText(root / "assets/Sounds/FX/MergeSound.json", R"({"type": "AudioClip", "length": 0.6})");
        WriteText(root / "assets/Sounds/Units/Archer_Bow_1.json", R"({"type": "AudioClip", "length": 0.3})");
        WriteText(root / "assets/Sounds/Music/Loop.json", R"({"type": "AudioClip", "length": 32})");
    }
    SoundFiles::Report Make(bool overwrite = false) {
        Engine engine;
        EXPECT_EQ(LoadContentFolder(engine, root), "");
        return SoundFiles::Make(engine, root, overwrite);
    }
    size_t Samples(const std::string& file) {
        std::vector<int16_t> pcm;
        int rate = 0;
        std::string error;
        EXPECT_TRUE(WavFile::Read(root / file, pcm, rate, error)) << error;
        return pcm.size();
    }

    // Must stay declared before root, whose initialiser calls folder.path(); members are built in
    // declaration order.
    TempFolder folder{"ostrel-sounds-"};
    fs::path root = folder.path();
};

TEST_F(SoundFilesTest, WritesEachSynthesisedSoundOnceAndNamesItInItsClip) {
    SoundFiles::Report first = Make();
    EXPECT_TRUE(first.errors.empty());
    EXPECT_EQ(first.written.size(), 3u);
    nlohmann::json merge = ReadJson(root / "assets/Sounds/FX/MergeSound.json");
    EXPECT_EQ(merge["file"], "assets/Sounds/FX/MergeSound.wav");
    EXPECT_EQ(merge["length"], 0.6);
    EXPECT_EQ(Samples("assets/Sounds/FX/MergeSound.wav"), SoundSynth::Make(FxType::MergeSound).size());
    // The 0.3 is the length in the clip's JSON. Archer_Bow_1 and the music loop are synthesised to
    // their clip's length, while the merge sound is made from its type alone.
    EXPECT_EQ(Samples("assets/Sounds/Units/Archer_Bow_1.wav"),
              UnitSoundSynth::Make("Archer_Bow_1", 0.3f).size());
    EXPECT_EQ(ReadJson(root / "assets/Sounds/Music/Loop.json")["file"], "assets/Sounds/Music/Loop.wav");
    EXPECT_EQ(Samples("assets/Sounds/Music/Loop.wav"), SoundSynth::MakeMusic(32).size());

    SoundFiles::Report again = Make();
    EXPECT_TRUE(again.written.empty());
    EXPECT_TRUE(again.updated.empty());
}

// A designer's recording replaces a made file, or a music loop is named by hand: the tool keeps the
// file and gives the clip the file's length, which is all a headless run reads.
TEST_F(SoundFilesTest, KeepsAReplacedFileAndTakesItsLength) {
    Make();
    std::string error;
    // 11025 samples at 22050 per second last 0.5 s, against the 0.6 s in the clip.
    ASSERT_TRUE(WavFile::Write(root / "assets/Sounds/FX/MergeSound.wav", std::vector<int16_t>(11025, 100),
                               22050, error));
    // 44100 samples at 11025 per second last 4 s, against the clip's 32, so the file's own rate
    // has to be used.
    ASSERT_TRUE(WavFile::Write(root / "assets/Sounds/Music/Loop.wav", std::vector<int16_t>(44100, 100), 11025,
                               error));
    WriteText(root / "assets/Sounds/Music/Loop.json",
              R"({"type": "AudioClip", "length": 32, "file": "assets/Sounds/Music/Loop.wav"})");
    SoundFiles::Report report = Make();
    EXPECT_TRUE(report.written.empty());
    EXPECT_EQ(report.updated.size(), 2u);
    EXPECT_EQ(ReadJson(root / "assets/Sounds/FX/MergeSound.json")["length"], 0.5);
    EXPECT_EQ(ReadJson(root / "assets/Sounds/Music/Loop.json")["length"], 4);
    EXPECT_EQ(Samples("assets/Sounds/FX/MergeSound.wav"), 11025u);

    Make(true);
    EXPECT_EQ(Samples("assets/Sounds/FX/MergeSound.wav"), SoundSynth::Make(FxType::MergeSound).size())
        << "--overwrite makes every synthesised file again";
    EXPECT_EQ(ReadJson(root / "assets/Sounds/FX/MergeSound.json")["length"], 0.6);
}

TEST_F(SoundFilesTest, AMissingFileIsReportedWithItsClip) {
    WriteText(root / "assets/Sounds/Music/Loop.json",
              R"({"type": "AudioClip", "length": 32, "file": "assets/Sounds/Music/Gone.wav"})");
    SoundFiles::Report report = Make();
    // Fatal on purpose: the next line indexes errors[0].
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("Loop.json: /file: "), std::string::npos) << report.errors[0];
}

} // namespace
} // namespace ostrel
