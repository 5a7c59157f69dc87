/*
 * Checks how the data folder is chosen and then created. Choose settles the path from a flag and a
 * set of environment values passed in as plain strings, so its cases need no real environment;
 * Resolve goes on to make the path absolute and create the folder on disk. Both return a result
 * that holds either a path or an error to show the player.
 */
#include <string>

#include "StoreFixture.h"
#include "platform/device/DataFolder.h"

namespace ostrel::test {
namespace {

namespace fs = std::filesystem;

// The environment values stand in the order of their precedence: the game's own variable, the XDG
// data home and the home folder.
struct ChoiceCase {
    const char* name;
    const char* explicitPath;
    DataFolder::Environment env;
    const char* expected; // "" when no folder can be chosen
};

// A flag or the game's own variable names the folder itself, while the XDG and home paths are
// shared with other programs and get an "ostrel" folder below them. A relative XDG path counts as
// unset.
const ChoiceCase CHOICES[] = {
    {"flag wins over everything", "/flag", {"/env", "/xdg", "/home/p"}, "/flag"},
    {"relative flag kept as given", "saves", {"/env", "/xdg", "/home/p"}, "saves"},
    {"environment wins over XDG", "", {"/env", "/xdg", "/home/p"}, "/env"},
    {"XDG data home", "", {"", "/xdg", "/home/p"}, "/xdg/ostrel"},
    {"relative XDG ignored", "", {"", "xdg", "/home/p"}, "/home/p/.local/share/ostrel"},
    {"home fallback", "", {"", "", "/home/p"}, "/home/p/.local/share/ostrel"},
    {"nothing set", "", {"", "", ""}, ""},
    {"relative XDG and no home", "", {"", "xdg", ""}, ""},
};

TEST(DataFolderTest, ChoosesByPrecedence) {
    for (const ChoiceCase& c : CHOICES) {
        SCOPED_TRACE(c.name);
        DataFolder::Result chosen = DataFolder::Choose(c.explicitPath, c.env);
        if (*c.expected) {
            EXPECT_TRUE(chosen.Ok()) << chosen.error;
            EXPECT_EQ(chosen.path, fs::path(c.expected));
        } else {
            EXPECT_FALSE(chosen.Ok());
            // The message must name the flag, since that is the way out for a player with none of
            // the variables set.
            EXPECT_NE(chosen.error.find("--data-dir"), std::string::npos) << chosen.error;
        }
    }
}

class DataFolderResolveTest : public StoreFixture {};

TEST_F(DataFolderResolveTest, CreatesTheFolderWithItsParents) {
    // Neither a nor b exists yet, so one call has to create three levels.
    const DataFolder::Environment env{"", (Folder() / "a" / "b").string(), "/nonexistent-home"};
    DataFolder::Result resolved = DataFolder::Resolve("", env);
    ASSERT_TRUE(resolved.Ok()) << resolved.error;
    EXPECT_EQ(resolved.path, Folder() / "a" / "b" / "ostrel");
    EXPECT_TRUE(fs::is_directory(resolved.path));
    // Resolving again finds the same folder, and the store can live there.
    EXPECT_EQ(DataFolder::Resolve("", env).path, resolved.path);
    EXPECT_TRUE(StoreDatabase::OpenInFolder(resolved.path).Ok());
}

TEST_F(DataFolderResolveTest, ARelativeFlagBecomesAbsolute) {
    // The working folder belongs to the whole process. It is put back before the first assertion,
    // because a failed ASSERT leaves the test at once and would strand the later ones.
    const fs::path before = fs::current_path();
    fs::current_path(Folder());
    DataFolder::Result resolved = DataFolder::Resolve("./data/../saves", {});
    fs::current_path(before);
    ASSERT_TRUE(resolved.Ok()) << resolved.error;
    // The path is also tidied: the data/.. pair cancels out and leaves just saves.
    EXPECT_EQ(resolved.path, Folder() / "saves");
    EXPECT_TRUE(fs::is_directory(Folder() / "saves"));
}

TEST_F(DataFolderResolveTest, AFileInTheWayIsAClearError) {
    WriteBytes(Folder() / "blocker", "not a folder");
    // The file blocks in two ways, as the wanted folder itself and as a parent of it.
    for (const fs::path& wanted : {Folder() / "blocker", Folder() / "blocker" / "inside"}) {
        DataFolder::Result resolved = DataFolder::Resolve(wanted.string(), {});
        EXPECT_FALSE(resolved.Ok()) << wanted;
        // A match at position 0 means that the error starts with this text. The rest is the
        // system's own wording and differs between platforms.
        EXPECT_EQ(resolved.error.rfind("cannot create data folder " + wanted.string() + ": ", 0), 0u)
            << resolved.error;
    }
    EXPECT_EQ(ReadBytes(Folder() / "blocker"), "not a folder");
}

} // namespace
} // namespace ostrel::test
