#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

int RunOstrel(std::vector<std::string> args) {
    args.insert(args.begin(), "ostrel");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    return RunApp(static_cast<int>(argv.size()), argv.data());
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

fs::path TempDir() {
    std::string pattern = (fs::temp_directory_path() / "ostrel-app-XXXXXX").string();
    return mkdtemp(pattern.data());
}

TEST(App, RefusesBadContentWithNonZeroExit) {
    fs::path dir = TempDir();
    Write(dir / "project.json", "{}");
    Write(dir / "templates" / "Broken.json", R"({"components": [{"type": "NoSuchThing"}]})");
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunOstrel({"--content", dir.string(), "check-content"}), 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Broken.json: /components/0/type: unknown component type \"NoSuchThing\""),
              std::string::npos)
        << err;
    fs::remove_all(dir);
}

TEST(App, ShippedContentLoads) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunOstrel({"check-content"}), 0); // OSTREL_CONTENT_DIR points at the repository's content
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
