/*
 * Keeps the settings a game reads and changes through static calls. Most calls fetch the
 * Application service of the current engine and use its fields, so the values belong to that
 * engine, not to the process. The platform starts as the one built for, and the mobile, desktop
 * and editor checks follow whatever SetPlatform puts in its place. Setters with a limited range
 * log an error and keep the old value when the input is outside it.
 */
#include "platform/device/Application.h"

#include "platform/core/Log.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace ostrel {

Application::Application(Engine&) : _platform(BuildPlatform()) {}

Application& Application::Get() {
    // Needs a current engine, and so does every accessor that goes through here.
    return Engine::Current().GetService<Application>();
}

// --- Platform -----------------------------------------------------------------------------------------

RuntimePlatform Application::BuildPlatform() {
#if defined(__ANDROID__)
    // Must be tested before the fallback, which would report Android as a Linux desktop.
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    // TARGET_OS_IPHONE is also set in simulator builds, so those count as mobile too.
    return RuntimePlatform::IPhonePlayer;
#else
    return RuntimePlatform::OSXPlayer;
#endif
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    // Linux and every other Unix desktop: the game must see a desktop here, or no mouse drag reaches it.
    return RuntimePlatform::LinuxPlayer;
#endif
}

RuntimePlatform Application::platform() {
    return Get()._platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    Get()._platform = platform;
}

bool Application::isMobilePlatform() {
    RuntimePlatform p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

bool Application::isDesktopPlatform() {
    // Everything that is not mobile counts as desktop, the editors included.
    return !isMobilePlatform();
}

bool Application::isEditor() {
    RuntimePlatform p = platform();
    return p == RuntimePlatform::LinuxEditor || p == RuntimePlatform::WindowsEditor ||
           p == RuntimePlatform::OSXEditor;
}

// --- Frame pacing and quality -------------------------------------------------------------------------

int Application::targetFrameRate() {
    return Get()._targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    // -1 and 30 are stored; 0 and -2 are refused.
    if (framesPerSecond == 0 || framesPerSecond < -1) {
        Log::Error("Application: target frame rate must be -1 or positive, got " +
                   std::to_string(framesPerSecond));
        return;
    }
    Get()._targetFrameRate = framesPerSecond;
}

int Application::vSyncCount() {
    return Get()._vSyncCount;
}

void Application::SetVSyncCount(int count) {
    // Both ends are valid: 0 and 4 are stored, -1 and 5 are refused.
    if (count < 0 || count > 4) {
        Log::Error("Application: vsync count must be 0 to 4, got " + std::to_string(count));
        return;
    }
    Get()._vSyncCount = count;
}

int Application::qualityLevel() {
    return Get()._qualityLevel;
}

void Application::SetQualityLevel(int level, bool applyExpensiveChanges) {
    (void)applyExpensiveChanges;
    // Level 0 is valid, so only negative levels are refused.
    if (level < 0) {
        Log::Error("Application: quality level must not be negative, got " + std::to_string(level));
        return;
    }
    Get()._qualityLevel = level;
}

bool Application::runInBackground() {
    return Get()._runInBackground;
}
void Application::SetRunInBackground(bool run) {
    Get()._runInBackground = run;
}

// --- Touch, screen sleep, log -------------------------------------------------------------------------

bool Application::multiTouchEnabled() {
    return Get()._multiTouch;
}
void Application::SetMultiTouchEnabled(bool enabled) {
    Get()._multiTouch = enabled;
}

int Application::sleepTimeout() {
    return Get()._sleepTimeout;
}

void Application::SetSleepTimeout(int timeout) {
    // The comparison relies on SLEEP_SYSTEM_SETTING being the lowest valid value. Negative values
    // from there up pass as special settings, 0 is refused, and 30 passes as seconds.
    if (timeout < SLEEP_SYSTEM_SETTING || timeout == 0) {
        Log::Error("Application: sleep timeout must be -2, -1 or positive seconds, got " +
                   std::to_string(timeout));
        return;
    }
    Get()._sleepTimeout = timeout;
}

bool Application::logEnabled() {
    // The switch lives in Log, so this pair does not look up the service.
    return Log::Enabled();
}
void Application::SetLogEnabled(bool enabled) {
    Log::SetEnabled(enabled);
}

// --- Data and network ---------------------------------------------------------------------------------

const std::filesystem::path& Application::persistentDataPath() {
    // Refers to the service's own field: a later SetPersistentDataPath shows through it, and it
    // must not be used after the service is gone.
    return Get()._dataPath;
}
void Application::SetPersistentDataPath(const std::filesystem::path& path) {
    Get()._dataPath = path;
}

NetworkReachability Application::internetReachability() {
    // A fixed answer without asking the network, so it does not prove that a connection exists.
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

} // namespace ostrel
