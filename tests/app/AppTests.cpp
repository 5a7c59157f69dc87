/*
 * Runs the program's command line inside the test process and judges it from outside, by exit code
 * and captured output. Write lays out a small content folder under a TempFolder, RunOstrel turns a
 * list of words into argc and argv for RunApp, and the test then searches the captured text for a
 * message. A refusal is expected as code 2 with its reason on stderr, a success as code 0 with its
 * text on stdout. Capturing has to begin before the run, and fetching the text ends it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/device/TempFolder.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

int RunOstrel(std::vector<std::string> args) {
    // The program name goes in before a pointer is taken, since inserting later could move the
    // strings and leave argv pointing at freed memory.
    args.insert(args.begin(), "ostrel");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    return RunApp(static_cast<int>(argv.size()), argv.data());
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so the text is flushed and the file closed by the end of this
    // statement, before RunApp reads it.
    std::ofstream(file) << text;
}

// Bad files, among them what once ended the program with an uncaught exception: each is a located
// error and exit code 2.
TEST(App, RefusesBadContentWithNonZeroExit) {
    struct Case {
        const char* file;
        const char* text; // nullptr: a symbolic link to itself
        const char* expected;
    } cases[] = {
        {"templates/Broken.json", R"({"components": [{"type": "NoSuchThing"}]})",
         "Broken.json: /components/0/type: unknown component type \"NoSuchThing\""},
        {"templates/Huge.json", R"({"components": [{"type": "Transform", "position": [0, 1e999, 0]}]})",
         "Huge.json: /components/0/position/1: invalid JSON at line 1, column"},
        {"templates/Loop.json", nullptr, "Loop.json: /: could not be read: "},
        {"models/unit/Stick.json", R"({"parts": []})",
         "Stick.json: /parts: expected a list of at least one part"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder folder("ostrel-app-");
        const fs::path& dir = folder.path();
        Write(dir / "project.json", "{}");
        if (c.text) {
            Write(dir / c.file, c.text);
        } else {
            fs::create_directories((dir / c.file).parent_path());
            // The link's target is its own bare file name, looked up in the link's own folder, so
            // opening it leads back to itself until the system gives up.
            fs::create_symlink(fs::path(c.file).filename(), dir / c.file);
        }
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunOstrel({"--content", dir.string(), "check-content"}), 2);
        std::string err = testing::internal::GetCapturedStderr();
        // A substring is enough: the column of the JSON error and the system's wording of the read
        // error stay open.
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    }
}

// The check runs what every game command runs: a folder without the main scene is no game content.
TEST(App, RefusesContentWithoutTheMainScene) {
    TempFolder folder("ostrel-app-");
    const fs::path& dir = folder.path();
    Write(dir / "project.json", "{}");
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunOstrel({"--content", dir.string(), "check-content"}), 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("scene \"Ostrel_MainScene\" not found in " + dir.string()), std::string::npos) << err;
}

TEST(App, ShippedContentLoads) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunOstrel({"check-content"}), 0); // the repository's content, found beside the test binary
    EXPECT_NE(testing::internal::GetCapturedStdout().find("content OK"), std::string::npos);
}

TEST(App, VersionAndHelpExitCleanly) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunOstrel({"--version"}), 0);
    EXPECT_EQ(RunOstrel({"--help"}), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ostrel 0.1.0"), std::string::npos);
    EXPECT_NE(out.find("check-content"), std::string::npos);
}

} // namespace
} // namespace ostrel
