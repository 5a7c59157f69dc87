/*
 * Checks that the renderer's name alone separates CPU renderers from graphics hardware.
 */
#include <gtest/gtest.h>

#include "platform/backend/sdl/SoftwareRasteriser.h"

namespace ostrel {
namespace {

TEST(SoftwareRasteriser, IsToldByTheRenderersName) {
    // ANGLE names SwiftShader only mid-string, so a prefix match would miss it.
    for (const char* software :
         {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Google SwiftShader",
          "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)"})
        EXPECT_TRUE(IsSoftwareRasteriser(software)) << software;
    // The AMD name contains "LLVM" too, so that word alone must not count as software.
    for (const char* gpu :
         {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6)",
          "NVIDIA GeForce RTX 3060/PCIe/SSE2", "Mali-G78", "Adreno (TM) 650", ""})
        EXPECT_FALSE(IsSoftwareRasteriser(gpu)) << gpu;
}

} // namespace
} // namespace ostrel
