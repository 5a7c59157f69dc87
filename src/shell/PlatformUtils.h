#pragma once
#include "shell/AspectRatio.h"

namespace ostrel {

/// What the game runs on: the platform of the build and the shape of the screen.
class PlatformUtils {
public:
    static bool isAndroid();
    static bool isApple();
    /// The Windows player or editor.
    static bool isWindows();
    /// The macOS player or editor.
    static bool isMac();
    /// The Windows or macOS editor.
    static bool IsEditorPlatform();
    /// Windows or macOS.
    static bool isDesktopPlatform();
    /// The shape of the main camera's view: the first listed ratio within 0.01 of its height over its
    /// width, else RATIO_2_2.
    static AspectRatio GetAspectRatio();
    /// The same rule for a given height over width.
    static AspectRatio AspectRatioOf(float heightOverWidth);
};

} // namespace ostrel
