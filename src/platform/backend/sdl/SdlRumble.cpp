/*
 * Finds one device that can rumble and passes rumbles on to it. Open keeps either a game
 * controller or a haptic device, and Rumble and Stop act on the one held, doing nothing when there
 * is none. In a browser no device is held and the calls go to the page.
 */
#include "platform/backend/sdl/SdlRumble.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include "platform/backend/web/WebPage.h"
#endif

namespace ostrel {

namespace {
constexpr Uint32 SUBSYSTEMS = SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;
}

// Devices are closed before their subsystems shut down. SDL counts subsystem starts, so the quit
// is made only when Open's start succeeded.
SdlRumble::~SdlRumble() {
    if (_pad) SDL_GameControllerClose(_pad);
    if (_haptic) SDL_HapticClose(_haptic);
    if (_started) SDL_QuitSubSystem(SUBSYSTEMS);
}

bool SdlRumble::Open() {
#ifdef __EMSCRIPTEN__
    // A phone's browser vibrates through the page (navigator.vibrate), with no strength of its own.
    _started = false;
    return true;
#endif
    if (SDL_InitSubSystem(SUBSYSTEMS) != 0) return false;
    _started = true;
    for (int i = 0; i < SDL_NumJoysticks() && !_pad; ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
            if (SDL_GameControllerHasRumble(pad))
                _pad = pad;
            else
                SDL_GameControllerClose(pad);
        }
    }
    // Searched only when no controller was kept, so at most one of the two pointers is set here.
    for (int i = 0; i < SDL_NumHaptics() && !_pad && !_haptic; ++i) {
        if (SDL_Haptic* haptic = SDL_HapticOpen(i)) {
            if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
                _haptic = haptic;
            else
                SDL_HapticClose(haptic);
        }
    }
    return available();
}

void SdlRumble::Rumble(float strength, float seconds) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    // Rounded to whole milliseconds: 0.25 s gives 250, and a negative time gives 0.
    Uint32 ms = static_cast<Uint32>(std::lround(std::max(0.0f, seconds) * 1000));
#ifdef __EMSCRIPTEN__
    // Strength only decides whether to vibrate at all.
    if (strength > 0 && ms > 0) WebPage::Vibrate(static_cast<int>(ms));
    return;
#endif
    if (_pad) {
        // Scales to SDL's 16-bit range, 0.5 becoming 32768, and drives both motors alike.
        Uint16 level = static_cast<Uint16>(std::lround(strength * 0xFFFF));
        SDL_GameControllerRumble(_pad, level, level, ms);
    } else if (_haptic) {
        SDL_HapticRumblePlay(_haptic, strength, ms);
    }
}

void SdlRumble::Stop() {
#ifdef __EMSCRIPTEN__
    WebPage::StopVibration();
    return;
#endif
    if (_pad) SDL_GameControllerRumble(_pad, 0, 0, 0);
    if (_haptic) SDL_HapticRumbleStop(_haptic);
}

} // namespace ostrel
