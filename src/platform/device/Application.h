#pragma once
#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/device/NetworkReachability.h"
#include "platform/device/RuntimePlatform.h"

namespace ostrel {

/// Settings and facts of the running application: frame pacing, quality, touch, screen sleep, the
/// log switch, the platform it runs on, where it keeps data, and network reachability. One per
/// engine (a new engine starts from the defaults); the static calls reach the current engine's.
/// The values are requests to the backend, which reads them each frame; headless ignores pacing.
class Application : public EngineService {
public:
    /// `sleepTimeout` value: the screen never dims.
    static constexpr int SLEEP_NEVER = -1;
    /// `sleepTimeout` value: the screen dims as the device's own setting says.
    static constexpr int SLEEP_SYSTEM_SETTING = -2;

    /// Made by the engine on first use, with the defaults and the build's platform.
    explicit Application(Engine& engine);

    // --- Platform -----------------------------------------------------------------------------------
    /// What this build runs as; a Linux build reports LinuxPlayer, a desktop platform.
    static RuntimePlatform platform();
    /// Pretends to run on another platform (tests of phone behaviour, the simulated phone mode).
    static void SetPlatform(RuntimePlatform platform);
    /// Windows, macOS or Linux, player or editor.
    static bool isDesktopPlatform();
    /// Android or iPhone.
    static bool isMobilePlatform();
    /// Running inside an editor; never for our builds unless SetPlatform says so.
    static bool isEditor();
    /// The platform this program was compiled for.
    static RuntimePlatform BuildPlatform();

    // --- Frame pacing and quality -------------------------------------------------------------------
    /// Frames per second the backend aims at; -1 leaves it to the platform.
    static int targetFrameRate();
    /// Sets the target frame rate (-1 or positive; anything else is refused).
    static void SetTargetFrameRate(int framesPerSecond);
    /// Vertical blanks to wait per frame: 0 off, 1 every frame.
    static int vSyncCount();
    /// Sets the vertical blanks per frame (0 to 4).
    static void SetVSyncCount(int count);
    /// Index of the quality preset in use.
    static int qualityLevel();
    /// Selects a quality preset; our renderer has one look, so only the number is kept.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    /// Whether the game keeps running while its window is not focused.
    static bool runInBackground();
    /// Keeps running (or pauses) while the window is not focused.
    static void SetRunInBackground(bool run);

    // --- Touch, screen sleep, log -------------------------------------------------------------------
    /// Whether more than one finger is reported; when off, only the first finger down counts.
    static bool multiTouchEnabled();
    /// Reports every finger (on) or only the first one down (off); Input reads it each frame.
    static void SetMultiTouchEnabled(bool enabled);
    /// Seconds of inactivity before the screen dims, or SLEEP_NEVER / SLEEP_SYSTEM_SETTING.
    static int sleepTimeout();
    /// Sets the screen sleep timeout (seconds, SLEEP_NEVER or SLEEP_SYSTEM_SETTING).
    static void SetSleepTimeout(int timeout);
    /// Whether the engine's log writes anything (the switch of ostrel::Log).
    static bool logEnabled();
    /// Switches the engine's log on or off (Log::SetEnabled).
    static void SetLogEnabled(bool enabled);

    // --- Data and network ---------------------------------------------------------------------------
    /// Folder where the game keeps what it writes; empty until the start-up code sets it.
    static const std::filesystem::path& persistentDataPath();
    /// Sets the data folder (the start-up code passes the one it resolved).
    static void SetPersistentDataPath(const std::filesystem::path& path);
    /// How the internet is reached; we never test the network, so this reports it reachable.
    static NetworkReachability internetReachability();

    /// The current engine's application settings.
    static Application& Get();

private:
    RuntimePlatform _platform;
    int _targetFrameRate = -1;
    int _vSyncCount = 1;
    int _qualityLevel = 0;
    bool _runInBackground = false;
    bool _multiTouch = true;
    int _sleepTimeout = SLEEP_SYSTEM_SETTING;
    std::filesystem::path _dataPath;
};

} // namespace ostrel
