/*
 * Checks three helpers of the SDL backend: writing a picture and reading it back, finding font
 * faces in folders, and opening a library at run time. The picture and font tests build their own
 * files inside a TestWorld's data folder, while the library test needs a real SDL2 on the machine.
 * Failures are expected as a false result, an empty path, a null pointer or an error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/backend/sdl/FontFinder.h"
#include "platform/backend/sdl/PngFile.h"
#include "platform/backend/sdl/SharedLibrary.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& file) {
    // An ofstream does not create folders, so without this step the file would silently not be
    // written.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "font";
}

TEST(PngFile, WritesWhatItReadsBackOpaque) {
    test::TestWorld world;
    PixelImage image;
    image.width = 3;
    image.height = 2;
    // Two rows of three RGBA pixels, 24 bytes. The second pixel's alpha of 128 is the one that
    // must read back as 255.
    image.rgba = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,  255, 0, // bottom row
                  10,  20, 30, 255, 40, 50,  60, 255, 70, 80, 90,  255};
    std::string error;
    fs::path file = world.dataDir() / "shots" / "picture.png";
    ASSERT_TRUE(PngFile::Write(file, image, error)) << error;
    PixelImage back;
    ASSERT_TRUE(PngFile::Read(file, back, error)) << error;
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 2);
    EXPECT_EQ(back.At(0, 0)[0], 255) << "rows stay bottom-up";
    EXPECT_EQ(back.At(1, 0)[1], 255);
    EXPECT_EQ(back.At(1, 0)[3], 255) << "a screenshot has no see-through pixels";
    EXPECT_EQ(back.At(2, 1)[2], 90);
    EXPECT_FALSE(PngFile::Read(world.dataDir() / "missing.png", back, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(PngFile::Write(file, PixelImage{}, error));
}

TEST(FontFinder, FindsDejaVuInTheFontFolders) {
    test::TestWorld world;
    fs::path empty = world.dataDir() / "empty", packaged = world.dataDir() / "share";
    fs::create_directories(empty);
    Touch(packaged / "truetype" / "dejavu" / "DejaVuSans.ttf");
    Touch(packaged / "elsewhere" / "deep" / "DejaVuSans-Bold.ttf");

    // The empty and the missing folder come first, so neither may end the search. The two faces
    // lie in different subfolders, so finding one must not limit where the other is looked for.
    FontFinder::Faces faces = FontFinder::Find("", {empty, world.dataDir() / "missing", packaged});
    EXPECT_EQ(faces.regular, packaged / "truetype" / "dejavu" / "DejaVuSans.ttf");
    EXPECT_EQ(faces.bold, packaged / "elsewhere" / "deep" / "DejaVuSans-Bold.ttf");

    // A chosen file wins for both faces, even though the folder given here holds a complete pair.
    FontFinder::Faces chosen = FontFinder::Find("/fonts/Mine.ttf", {packaged});
    EXPECT_EQ(chosen.regular, "/fonts/Mine.ttf");
    EXPECT_EQ(chosen.bold, "/fonts/Mine.ttf");

    fs::remove(packaged / "elsewhere" / "deep" / "DejaVuSans-Bold.ttf");
    EXPECT_EQ(FontFinder::Find("", {packaged}).bold, faces.regular) << "no bold face: the regular one";
    EXPECT_TRUE(FontFinder::Find("", {empty}).regular.empty());
}

// Libraries that only some runs need are opened while the game runs: one that is not there, or lacks a
// function, is a reason to report, never a crash.
TEST(SharedLibrary, FindsFunctionsAndSaysWhatIsMissing) {
    SharedLibrary sdl;
    ASSERT_TRUE(sdl.Open({"libostrel-no-such-library.so", "libSDL2-2.0.so.0"})) << sdl.error();
    unsigned (*ticks)() = nullptr;
    sdl.Find("SDL_GetTicks", ticks);
    EXPECT_NE(ticks, nullptr);
    // The first name failed to open, so this also shows that a later success leaves no error
    // behind.
    EXPECT_EQ(sdl.error(), "");
    void (*missing)() = nullptr;
    sdl.Find("SDL_NoSuchFunction", missing);
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(sdl.error().find("SDL_NoSuchFunction"), std::string::npos) << sdl.error();

    SharedLibrary none;
    EXPECT_FALSE(none.Open({"libostrel-no-such-library.so"}));
    EXPECT_NE(none.error().find("libostrel-no-such-library.so"), std::string::npos) << none.error();
    // The pointer still holds the address found above, so null here proves that Find overwrites it
    // even when no library is open.
    none.Find("SDL_GetTicks", ticks);
    EXPECT_EQ(ticks, nullptr);
}

} // namespace
} // namespace ostrel
