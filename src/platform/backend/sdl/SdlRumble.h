#pragma once

struct _SDL_GameController;
struct _SDL_Haptic;

namespace ostrel {

/// Rumble on whatever the machine has: the first game controller that can rumble, else the first
/// haptic device with a rumble effect; silently nothing when there is neither.
class SdlRumble {
public:
    SdlRumble() = default;
    ~SdlRumble();
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    /// Looks for a device; false (and every call a no-op) when none can rumble.
    bool Open();
    /// Rumbles at `strength` (0 to 1) for `seconds`, replacing a rumble under way.
    void Rumble(float strength, float seconds);
    /// Ends a rumble under way.
    void Stop();
    /// A device that can rumble was found.
    bool available() const { return _pad || _haptic; }

private:
    _SDL_GameController* _pad = nullptr;
    _SDL_Haptic* _haptic = nullptr;
    bool _started = false;
};

} // namespace ostrel
