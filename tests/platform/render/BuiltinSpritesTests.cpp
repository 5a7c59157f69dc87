/*
 * Checks the generated sprite pictures: their size and shading, the outline of selected shapes,
 * and how names resolve with or without the "builtin/" prefix. Outlines are judged by sampling the
 * alpha channel at relative positions, so those checks do not depend on the picture's resolution.
 */
#include <gtest/gtest.h>

#include "platform/render/BuiltinSprites.h"

namespace ostrel {
namespace {

// Scaling by size minus one makes the fraction 1 land on the last pixel instead of one past it.
// The cast rounds down.
int Alpha(const PixelImage& image, float fx, float fy) {
    return image.At(static_cast<int>(fx * (image.width - 1)), static_cast<int>(fy * (image.height - 1)))[3];
}

TEST(BuiltinSprites, EveryNameMakesAWhitePicture) {
    for (const std::string& name : BuiltinSprites::Names()) {
        SCOPED_TRACE(name);
        PixelImage image = BuiltinSprites::Make("builtin/" + name);
        ASSERT_EQ(image.width, BuiltinSprites::SIZE);
        ASSERT_EQ(image.height, BuiltinSprites::SIZE);
        // Four bytes per pixel, which the alpha loop below relies on when it starts at byte 3 and
        // steps by 4.
        ASSERT_EQ(image.rgba.size(), static_cast<size_t>(image.width * image.height * 4));
        int covered = 0;
        for (size_t i = 3; i < image.rgba.size(); i += 4)
            covered += image.rgba[i] > 128;
        EXPECT_GT(covered, 40) << "the shape shows";
        const uint8_t* px = image.At(image.width / 2, image.height / 2);
        EXPECT_EQ(px[0], px[1]) << "grey shades only, so the tint decides the colour";
        EXPECT_EQ(px[1], px[2]);
    }
}

// Shapes have their outline where a designer expects it.
TEST(BuiltinSprites, ShapesCoverTheirOwnArea) {
    struct Case {
        const char* name;
        float x, y;
        bool covered;
    } cases[] = {
        {"plus", 0.5f, 0.5f, true},   {"plus", 0.1f, 0.1f, false},     {"plus", 0.5f, 0.2f, true},
        {"circle", 0.5f, 0.5f, true}, {"circle", 0.02f, 0.02f, false}, {"ring", 0.5f, 0.5f, false},
        {"ring", 0.5f, 0.9f, true},   {"rounded", 0.5f, 0.02f, true},  {"rounded", 0.0f, 0.0f, false},
        {"white", 0.0f, 0.0f, true},  {"glow", 0.5f, 0.5f, true},      {"glow", 0.02f, 0.5f, false},
    };
    // More than half opaque counts as covered, so soft edges and the faded rim of "glow" fall on
    // the uncovered side.
    for (const Case& c : cases) {
        PixelImage image = BuiltinSprites::Make(c.name);
        EXPECT_EQ(Alpha(image, c.x, c.y) > 128, c.covered) << c.name << " at " << c.x << ", " << c.y;
    }
}

TEST(BuiltinSprites, NamesWithAndWithoutThePrefix) {
    EXPECT_TRUE(BuiltinSprites::Has("builtin/plus"));
    EXPECT_TRUE(BuiltinSprites::Has("plus"));
    EXPECT_FALSE(BuiltinSprites::Has("builtin/unicorn"));
    EXPECT_FALSE(BuiltinSprites::Has("textures/plus.png"));
    EXPECT_TRUE(BuiltinSprites::Make("unicorn").empty());
    EXPECT_EQ(BuiltinSprites::Strip("builtin/coin"), "coin");
    // Strip answers with an empty string when the prefix is absent, although Has and Make accept
    // the bare name.
    EXPECT_EQ(BuiltinSprites::Strip("coin"), "");
}

} // namespace
} // namespace ostrel
