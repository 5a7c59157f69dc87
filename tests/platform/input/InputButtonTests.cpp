/*
 * Queues short runs of press and release events, steps one frame at a time and compares the down,
 * up and held queries with a table. The same table serves mouse buttons and keys: each edge test
 * hands RunCase one lambda that queues an event and one that reads the three queries. Each pairing
 * of a case with a button or key gets its own TestWorld, because Input is reached through static
 * calls and some cases end with the button still held. The other tests cover key numbers, the
 * pointer position and button numbers out of range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// Expected edges and held state of one button after one frame.
struct Seen {
    bool down, up, held;
};

// Each frame's events for one button as a string: 'P' press, 'R' release, in arrival order.
struct EdgeCase {
    const char* name;
    std::vector<std::string> frames;
    // Needs one entry for each string in frames, since RunCase indexes both with the same frame
    // number.
    std::vector<Seen> seen;
};

// Down and up are edges of a single frame and can both be true: "PR" gives down and up with held
// false, while "RP" on a held button gives both with held true. A repeated press adds no second
// down, and a release without a press gives no up.
const EdgeCase kEdgeCases[] = {
    {"HeldAcrossFrames",
     {"P", "", "R", ""},
     {{true, false, true}, {false, false, true}, {false, true, false}, {false, false, false}}},
    {"PressAndReleaseInOneFrame", {"PR", ""}, {{true, true, false}, {false, false, false}}},
    {"ReleaseAndPressAgainInOneFrame",
     {"P", "RP", ""},
     {{true, false, true}, {true, true, true}, {false, false, true}}},
    {"RepeatPressWhileHeld", {"P", "P"}, {{true, false, true}, {false, false, true}}},
    {"ReleaseWithoutPress", {"R"}, {{false, false, false}}},
};

// Runs one case through a button, reading it through the three queries after each frame.
template <class QueueFn, class ReadFn>
void RunCase(test::TestWorld& world, const EdgeCase& c, QueueFn queue, ReadFn read) {
    for (size_t f = 0; f < c.frames.size(); ++f) {
        // The whole string is queued before the step, so its events all fall into one frame.
        for (char e : c.frames[f])
            queue(e == 'P');
        world.StepFrames(1);
        Seen s = read();
        EXPECT_EQ(s.down, c.seen[f].down) << c.name << " frame " << f;
        EXPECT_EQ(s.up, c.seen[f].up) << c.name << " frame " << f;
        EXPECT_EQ(s.held, c.seen[f].held) << c.name << " frame " << f;
    }
}

TEST(InputButtonTest, MouseButtonEdges) {
    for (const EdgeCase& c : kEdgeCases) {
        for (int button = 0; button < Input::MOUSE_BUTTONS; ++button) {
            test::TestWorld world;
            RunCase(
                world, c, [&](bool down) { Input::QueueMouseButton(button, down); },
                [&] {
                    return Seen{Input::GetMouseButtonDown(button), Input::GetMouseButtonUp(button),
                                Input::GetMouseButton(button)};
                });
            // The neighbour wraps round to button 0 after the last one. It must stay untouched,
            // which shows that the buttons do not share state.
            int other = (button + 1) % Input::MOUSE_BUTTONS;
            EXPECT_FALSE(Input::GetMouseButtonDown(other) || Input::GetMouseButton(other)) << c.name;
        }
    }
}

TEST(InputButtonTest, KeyEdges) {
    const KeyCode keys[] = {KeyCode::T,       KeyCode::F5,       KeyCode::W,      KeyCode::Escape,
                            KeyCode::A,       KeyCode::Z,        KeyCode::Alpha0, KeyCode::Alpha9,
                            KeyCode::UpArrow, KeyCode::LeftArrow};
    for (const EdgeCase& c : kEdgeCases) {
        for (KeyCode key : keys) {
            test::TestWorld world;
            RunCase(
                world, c, [&](bool down) { Input::QueueKey(key, down); },
                [&] {
                    return Seen{Input::GetKeyDown(key), Input::GetKeyUp(key), Input::GetKey(key)};
                });
            // T is checked against W and the other keys against T, so the key under test is not
            // compared with itself.
            KeyCode other = key == KeyCode::T ? KeyCode::W : KeyCode::T;
            EXPECT_FALSE(Input::GetKeyDown(other) || Input::GetKey(other)) << c.name;
        }
    }
}

TEST(InputButtonTest, KeyCodesKeepTheirFamiliarNumbers) {
    EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
    EXPECT_EQ(static_cast<int>(KeyCode::A), 97);
    EXPECT_EQ(static_cast<int>(KeyCode::T), 116);
    EXPECT_EQ(static_cast<int>(KeyCode::Alpha9), 57);
    EXPECT_EQ(static_cast<int>(KeyCode::F5), 286);
    EXPECT_EQ(static_cast<int>(KeyCode::LeftArrow), 276);
    // Strictly below: the limit itself is not a usable key code.
    EXPECT_LT(static_cast<int>(KeyCode::LeftAlt), KEY_CODE_LIMIT);
}

TEST(InputButtonTest, MousePositionIsTheLastMoveOfTheFrame) {
    test::TestWorld world;
    EXPECT_EQ(Input::mousePosition(), glm::vec2(0, 0));
    Input::QueueMouseMove({10, 20});
    Input::QueueMouseMove({30, 40});
    EXPECT_EQ(Input::mousePosition(), glm::vec2(0, 0)) << "nothing changes before the next input phase";
    world.StepFrames(1);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(30, 40));
}

TEST(InputButtonTest, AButtonOutsideTheMouseIsAnErrorAndReadsFalse) {
    test::TestWorld world;
    // The bad press is looked for in the log after a frame has run, while the bad query below has
    // to log by the time it returns.
    Input::QueueMouseButton(3, true);
    world.StepFrames(1);
    EXPECT_TRUE(world.Logged("no mouse button 3"));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_TRUE(world.Logged("no mouse button -1"));
}

} // namespace
} // namespace ostrel
