/*
 * Handle sorts SDL events by type, converts their positions to engine pixels and queues the result
 * on Input. Fingers go through the _fingers table, which holds an entry from landing to lift, and
 * keys go through MapKey. Its return value says whether the event was of an input type, even when
 * nothing was queued for it.
 */
#include "platform/backend/sdl/SdlInput.h"

#include <SDL2/SDL_touch.h>

#include "platform/input/Input.h"

namespace ostrel {

// With an 800x600 window and a 1600x1200 picture, the point (100, 50) becomes (200, 1100). A
// window side of zero falls back to a scale of 1 instead of dividing by it.
glm::vec2 SdlInput::MousePixels(int x, int y, glm::vec2 window, glm::vec2 drawable) {
    glm::vec2 scale(window.x > 0 ? drawable.x / window.x : 1, window.y > 0 ? drawable.y / window.y : 1);
    // SDL counts rows from the top; the engine from the bottom.
    return {static_cast<float>(x) * scale.x, drawable.y - static_cast<float>(y) * scale.y};
}

// SDL gives fingers as 0 to 1 from the top left, so (0.25, 0.25) on a 1600x1200 picture becomes
// (400, 900).
glm::vec2 SdlInput::TouchPixels(float x, float y, glm::vec2 drawable) {
    return {x * drawable.x, (1 - y) * drawable.y};
}

// Only a landing may add an entry; an unknown finger that moves or lifts gets -1. If fingers 0 and
// 1 are down and 0 lifts, the next landing takes 0 while the other keeps 1.
int SdlInput::FingerFor(SDL_FingerID finger, bool landing) {
    auto it = _fingers.find(finger);
    if (it != _fingers.end()) return it->second;
    if (!landing) return -1;
    auto taken = [this](int id) {
        for (const auto& [sdl, small] : _fingers)
            if (small == id) return true;
        return false;
    };
    int id = 0;
    while (taken(id))
        ++id;
    _fingers[finger] = id;
    return id;
}

bool SdlInput::Handle(const SDL_Event& e, glm::vec2 window, glm::vec2 drawable) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        // SDL also reports touches as mouse events under this id. They are dropped so that a
        // finger does not count twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        Input::QueueMouseMove(MousePixels(e.motion.x, e.motion.y, window, drawable));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return true;
        int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                     : e.button.button == SDL_BUTTON_RIGHT  ? 1
                     : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                            : -1;
        // Other buttons are consumed without being queued.
        if (button < 0) return true;
        // The press lands where the pointer is, even if no motion event came first.
        Input::QueueMouseMove(MousePixels(e.button.x, e.button.y, window, drawable));
        Input::QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        bool landing = e.type == SDL_FINGERDOWN;
        int id = FingerFor(e.tfinger.fingerId, landing);
        if (id < 0) return true; // a finger that landed before the window opened
        TouchPhase phase = landing                  ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        Input::QueueTouch(id, phase, TouchPixels(e.tfinger.x, e.tfinger.y, drawable));
        // Erased only after the Ended touch is queued with its id; from here the next landing can
        // reuse that id.
        if (e.type == SDL_FINGERUP) _fingers.erase(e.tfinger.fingerId);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat) return true;
        KeyCode key = MapKey(e.key.keysym.sym);
        // Keys without a counterpart are dropped here, yet still count as handled.
        if (key != KeyCode::None) Input::QueueKey(key, e.type == SDL_KEYDOWN);
        return true;
    }
    default:
        return false;
    }
}

KeyCode SdlInput::MapKey(SDL_Keycode key) {
    // Printable keys, Escape, Return, Backspace, Tab and Delete share their ASCII codes with SDL's.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9) || key == SDLK_SPACE ||
        key == SDLK_ESCAPE || key == SDLK_RETURN || key == SDLK_BACKSPACE || key == SDLK_TAB ||
        key == SDLK_DELETE)
        return static_cast<KeyCode>(key);
    // Relies on F1 to F12 being consecutive in both enumerations: F5 is KeyCode::F1 plus 4.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    // Keypad Enter is reported as Return, so the game cannot tell the two apart.
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    default:
        return KeyCode::None;
    }
}

} // namespace ostrel
