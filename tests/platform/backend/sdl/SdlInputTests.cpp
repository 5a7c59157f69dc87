/*
 * Feeds hand-made SDL events to SdlInput and checks what the engine's Input reports. Events go
 * through Handle together with the window and drawable sizes, and a world frame must run before
 * the tests read the result from Input. The coordinate and key mappings are static functions, so
 * they are also checked directly, without events.
 */
#include <gtest/gtest.h>

#include "platform/backend/sdl/SdlInput.h"
#include "platform/input/Input.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

class SdlInputTest : public ::testing::Test {
protected:
    // SDL_Event is a union, so only the member that matches the type is filled; the button
    // argument has no effect on a motion event. SDL counts y downwards from the top edge.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    void Feed(const SDL_Event& e) { input.Handle(e, window, drawable); }

    test::TestWorld world;
    SdlInput input;
    // Equal sizes keep the scale at 1, so positions fed through Feed only have their y flipped.
    glm::vec2 window{540, 960};
    glm::vec2 drawable{540, 960};
};

TEST_F(SdlInputTest, PixelsCountFromTheLowerLeftOfThePicture) {
    // Both axes scale by drawable / window and y is flipped: in the high-density row x is 100 * 2
    // = 200 and y is (960 - 200) * 2 = 1520.
    struct Case {
        int x, y;
        glm::vec2 window, drawable, expected;
    } cases[] = {
        {0, 0, {540, 960}, {540, 960}, {0, 960}},
        {100, 200, {540, 960}, {540, 960}, {100, 760}},
        {100, 200, {540, 960}, {1080, 1920}, {200, 1520}}, // a high-density screen
        {540, 960, {540, 960}, {540, 960}, {540, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlInput::MousePixels(c.x, c.y, c.window, c.drawable), c.expected);
    // 0.25 * 540 = 135 across, and (1 - 0.25) * 960 = 720 up from the bottom.
    EXPECT_EQ(SdlInput::TouchPixels(0.25f, 0.25f, {540, 960}), glm::vec2(135, 720));
}

TEST_F(SdlInputTest, MouseClicksReachTheEngineWhereThePointerIs) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    world.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 760));
    // The move and the release arrive before the same frame, which must show both: the button up
    // and y at 960 - 260 = 700.
    Feed(Mouse(SDL_MOUSEMOTION, 120, 260));
    Feed(Mouse(SDL_MOUSEBUTTONUP, 120, 260));
    world.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(120, 700));
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    world.StepFrames(1);
    // SDL numbers the right button 3 and the engine 1, so subtracting one from SDL's number would
    // not do.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

// The engine makes the first finger the mouse itself; the mouse events SDL makes up from touches
// would press it twice.
TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreDropped) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    world.StepFrames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The event list must be empty too, so the made-up press leaves no trace that a listener could
    // pick up.
    EXPECT_TRUE(Input::eventsThisFrame().empty());
}

TEST_F(SdlInputTest, FingersGetSmallIdsAndGiveThemBack) {
    // SDL's finger ids can be any number; the engine's follow the order of landing, so 9001
    // becomes 0 and 4242 becomes 1.
    Feed(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERDOWN, 4242, 0.25f, 0.75f));
    world.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(135, 240));

    Feed(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    // The lift gets a frame of its own, so id 0 is free before the next finger lands.
    world.StepFrames(1);
    Feed(Finger(SDL_FINGERDOWN, 777, 0.1f, 0.1f));
    Feed(Finger(SDL_FINGERMOTION, 123456, 0.1f, 0.1f)); // landed before the window opened: ignored
    world.StepFrames(1);
    bool reused = false;
    // Finger 4242 is still down, so the new touch is searched for by id and phase instead of
    // assuming its place in the list.
    for (const Touch& t : Input::touches())
        reused = reused || (t.fingerId == 0 && t.phase == TouchPhase::Began);
    EXPECT_TRUE(reused) << "the lowest free id goes to the next finger";
}

TEST_F(SdlInputTest, KeysMapToTheEnginesCodesAndRepeatsAreDropped) {
    // Caps Lock stands for a key without an engine code, which maps to None.
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {{SDLK_a, KeyCode::A},
                 {SDLK_t, KeyCode::T},
                 {SDLK_w, KeyCode::W},
                 {SDLK_5, KeyCode::Alpha5},
                 {SDLK_SPACE, KeyCode::Space},
                 {SDLK_ESCAPE, KeyCode::Escape},
                 {SDLK_RETURN, KeyCode::Return},
                 {SDLK_F5, KeyCode::F5},
                 {SDLK_F12, KeyCode::F12},
                 {SDLK_LEFT, KeyCode::LeftArrow},
                 {SDLK_LSHIFT, KeyCode::LeftShift},
                 {SDLK_CAPSLOCK, KeyCode::None}};
    for (const Case& c : cases)
        EXPECT_EQ(SdlInput::MapKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);

    Feed(Key(SDL_KEYDOWN, SDLK_F5));
    world.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F5));
    // No key-up was sent in between, so the key is still held: the repeat must not count as a new
    // press, yet GetKey stays true.
    Feed(Key(SDL_KEYDOWN, SDLK_F5, 1));
    world.StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F5)) << "held keys repeat in SDL, not in the game";
    EXPECT_TRUE(Input::GetKey(KeyCode::F5));
}

} // namespace
} // namespace ostrel
