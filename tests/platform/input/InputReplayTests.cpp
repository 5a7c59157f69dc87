/*
 * Tests scripted input in two halves. The first parses text with one JSON object per line into
 * steps, or into errors that name the source and line. The second plays such steps into a headless
 * world, where a logging component records what Input reports in each frame. Steps are timed by
 * frame number or by seconds, and script positions count rows from the top while Input counts them
 * from the bottom, so the expected y is 960 minus the written one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputReplay.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// --- Parsing -----------------------------------------------------------------------------------------

struct BadLine {
    const char* line;
    // A fragment looked for anywhere in the message, so the wording around it may change freely.
    const char* says;
};

TEST(InputScriptTest, EachBadLineIsReportedWithItsPlaceAndWhatIsWrong) {
    // Which fields are allowed depends on the type: "x" belongs to a tap but is refused on a key.
    // The number 1e999 is well-formed JSON text but too large for a double, and is reported as
    // invalid JSON too.
    const BadLine cases[] = {
        {R"({"frame": 1, "type": "tap", "x": 1)", "not valid JSON"},
        {R"({"frame": 1, "type": "tap", "x": 1e999, "y": 2})", "not valid JSON"},
        {R"([1, 2])", "expected a JSON object"},
        {R"({"frame": 1, "x": 1, "y": 2})", "missing \"type\""},
        {R"({"frame": 1, "type": "click", "x": 1, "y": 2})", "unknown type \"click\""},
        {R"({"frame": 1, "time": 2, "type": "tap", "x": 1, "y": 2})",
         "exactly one of \"frame\" and \"time\""},
        {R"({"type": "tap", "x": 1, "y": 2})", "exactly one of \"frame\" and \"time\""},
        {R"({"frame": -1, "type": "tap", "x": 1, "y": 2})", "\"frame\" must be a whole number"},
        {R"({"frame": 1.5, "type": "tap", "x": 1, "y": 2})", "\"frame\" must be a whole number"},
        {R"({"time": "soon", "type": "tap", "x": 1, "y": 2})", "\"time\" must be a number"},
        {R"({"frame": 1, "type": "down", "x": 1})", "needs \"y\""},
        {R"({"frame": 1, "type": "down", "x": "1", "y": 2})", "needs \"x\""},
        {R"({"frame": 1, "type": "down", "x": 1, "y": 2, "button": 3})", "\"button\" must be 0"},
        {R"({"frame": 1, "type": "down", "x": 1, "y": 2, "button": 0, "finger": 0})", "not both"},
        {R"({"frame": 1, "type": "down", "x": 1, "y": 2, "finger": -2})", "\"finger\" must be"},
        {R"({"frame": 1, "type": "down", "x": 1, "y": 2, "pressure": 1})", "unknown field \"pressure\""},
        {R"({"frame": 1, "type": "key"})", "needs \"key\""},
        {R"({"frame": 1, "type": "key", "key": "Hyper"})", "unknown key \"Hyper\""},
        {R"({"frame": 1, "type": "key", "key": "None"})", "unknown key \"None\""},
        {R"({"frame": 1, "type": "key", "key": "T", "x": 3})", "unknown field \"x\""},
    };
    for (const BadLine& c : cases) {
        // Made anew for each case, since the test expects exactly one error in it.
        std::vector<std::string> errors;
        // One good line first, so the bad one is line 2.
        auto script =
            InputScript::Parse(std::string(R"({"frame": 0, "type": "move", "x": 0, "y": 0})") + "\n" + c.line,
                               "walk.input", errors);
        EXPECT_FALSE(script) << c.line;
        ASSERT_EQ(errors.size(), 1u) << c.line;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(errors[0].rfind("walk.input:2: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    }
}

TEST(InputScriptTest, EveryBadLineIsListedAndAClockMayNotGoBack) {
    std::vector<std::string> errors;
    auto script = InputScript::Parse(R"({"frame": 10, "type": "tap", "x": 1, "y": 1}
{"time": 2, "type": "tap", "x": 1, "y": 1}
{"frame": 4, "type": "tap", "x": 1, "y": 1}
{"time": 1.5, "type": "tap", "x": 1, "y": 1}
nonsense)",
                                     "s", errors);
    EXPECT_FALSE(script);
    // The third message is compared with itself here because its tail is not fixed; its prefix is
    // checked below. With fewer than three errors an empty string takes its place and the lists
    // differ.
    EXPECT_EQ(errors, (std::vector<std::string>{"s:3: frame 4 comes before frame 10 of line 1",
                                                "s:4: time 1.5 comes before time 2 of line 2",
                                                errors.size() > 2 ? errors[2] : std::string()}));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[2].rfind("s:5: not valid JSON", 0), 0u);
}

TEST(InputScriptTest, CommentsBlankLinesAndWindowsLineEndsAreSkipped) {
    std::vector<std::string> errors;
    auto script = InputScript::Parse("# open the dialog\r\n\r\n  \n"
                                     R"({"time": 0.25, "type": "key", "key": "Escape"})"
                                     "\r\n"
                                     R"({"frame": 30, "type": "up", "x": 4.5, "y": 6, "finger": 2})",
                                     "s", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors[0]);
    ASSERT_EQ(script->steps().size(), 2u);
    const auto& key = script->steps()[0];
    EXPECT_EQ(key.line, 4);
    EXPECT_EQ(key.clock, InputScript::Step::Clock::Seconds);
    EXPECT_DOUBLE_EQ(key.seconds, 0.25);
    EXPECT_EQ(key.key, KeyCode::Escape);
    const auto& up = script->steps()[1];
    EXPECT_EQ(up.line, 5);
    EXPECT_EQ(up.frame, 30);
    EXPECT_EQ(up.finger, 2);
    // Parsing keeps the position as written, fractions included; the row is flipped only on
    // replay.
    EXPECT_EQ(up.position, glm::vec2(4.5f, 6));
}

TEST(InputScriptTest, AMissingFileIsOneErrorNamingIt) {
    std::vector<std::string> errors;
    EXPECT_FALSE(InputScript::Load("no/such/file.input", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no/such/file.input"), std::string::npos);
}

// --- Replaying ---------------------------------------------------------------------------------------

// Notes, every Update, what this frame's input says.
class InputLog : public Component {
public:
    std::vector<std::string> lines;
    long long frame = 0; // frames since the replay began, this one counted from 0
    // The words of a line follow the order of these checks, mouse, then touches, then Escape, and
    // not the order in which the events arrived.
    void Update() override {
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += " mouse-down@" + At(Input::mousePosition());
        if (Input::GetMouseButtonUp(0)) s += " mouse-up@" + At(Input::mousePosition());
        for (const Touch& t : Input::touches())
            s += " finger" + std::to_string(t.fingerId) + "-" +
                 std::string(DescribeEnum(t.phase).NameOf(static_cast<int>(t.phase))) + "@" + At(t.position);
        if (Input::GetKeyDown(KeyCode::Escape)) s += " esc-down";
        if (Input::GetKeyUp(KeyCode::Escape)) s += " esc-up";
        // Each word brings its own leading space, hence "3: mouse-down". Quiet frames add no line
        // but are still counted, so the numbers stay true frame numbers.
        if (!s.empty()) lines.push_back(std::to_string(frame) + ":" + s);
        ++frame;
    }
    static std::string At(glm::vec2 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
};

class InputReplayTest : public ::testing::Test {
protected:
    // A helper that returns a value cannot use ASSERT, so a script that fails to parse is reported
    // and replaced by an empty one. The returned reference points into the fixture's optional and
    // ends with the next Replay or reset.
    InputReplay& Replay(const std::string& text) {
        std::vector<std::string> errors;
        auto script = InputScript::Parse(text, "t", errors);
        EXPECT_TRUE(script) << (errors.empty() ? "" : errors[0]);
        replay.emplace(script ? std::move(*script) : InputScript{});
        return *replay;
    }
    // Members are built in this order and destroyed in reverse: the world must exist before the
    // log's object is created in it, and the replay goes before the world.
    test::TestWorld world;
    InputLog* log = GameObject::Create("Log")->AddComponent<InputLog>();
    std::optional<InputReplay> replay;
};

TEST_F(InputReplayTest, AFrameTimedTapPressesInItsFrameAndReleasesInTheNextAtTheFlippedRow) {
    // The default headless screen is 540 x 960: row 100 from the top is y 860 from the bottom.
    auto& r = Replay(R"({"frame": 3, "type": "tap", "x": 200, "y": 100})");
    // These are frames 0, 1 and 2, so the tap of frame 3 is still to come; the next three cover
    // its press and its release.
    world.StepFrames(3);
    EXPECT_FALSE(r.finished());
    world.StepFrames(3);
    EXPECT_TRUE(r.finished());
    EXPECT_EQ(log->lines, (std::vector<std::string>{"3: mouse-down@200,860", "4: mouse-up@200,860"}));
}

TEST_F(InputReplayTest, ASecondsTimedStepWaitsForTheFirstFrameThatStartsThatLate) {
    // Frame 30 starts after 30 steps of 1/60 s, exactly 0.5 s in.
    Replay(R"({"time": 0.5, "type": "key", "key": "Escape"})");
    world.StepFrames(40);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"30: esc-down", "31: esc-up"}));
}

// The two clocks keep one order (frame 6 is 0.1 s at the fixed step), and each step plays in file order.
TEST_F(InputReplayTest, ADueStepWaitsForTheStepsAboveIt) {
    // Both steps fall due at 6/60 s = 0.1 s. Should rounding make the first one late, the second
    // would have to wait for it, so they must share a frame. A "down" has no release of its own,
    // so no mouse-up follows.
    Replay(R"({"time": 0.1, "type": "down", "x": 10, "y": 960}
{"frame": 6, "type": "key", "key": "Escape"})");
    world.StepFrames(10);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"6: mouse-down@10,0 esc-down", "7: esc-up"}));
}

TEST_F(InputReplayTest, FingersBecomeTouchesWithTheirStory) {
    Replay(R"({"frame": 0, "type": "down", "x": 10, "y": 10, "finger": 1}
{"frame": 1, "type": "move", "x": 30, "y": 10, "finger": 1}
{"frame": 2, "type": "up", "x": 50, "y": 10, "finger": 1})");
    // The move gives no mouse word because the log notes only presses and releases of the button,
    // and frame 3 is quiet.
    world.StepFrames(4);
    // The first finger stands in for the mouse, as on a phone.
    EXPECT_EQ(log->lines, (std::vector<std::string>{"0: mouse-down@10,950 finger1-Began@10,950",
                                                    "1: finger1-Moved@30,950",
                                                    "2: mouse-up@50,950 finger1-Ended@50,950"}));
}

TEST_F(InputReplayTest, AReplayCutShortLeavesNothingHeld) {
    Replay(R"({"frame": 0, "type": "tap", "x": 1, "y": 960}
{"frame": 0, "type": "key", "key": "Escape"})");
    world.StepFrames(1);
    // The tap and the key were pressed in frame 0 and would be released in frame 1. Ending the
    // replay between the two has to send those releases, which the next frame then reports.
    replay.reset();
    world.StepFrames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(log->lines, (std::vector<std::string>{"0: mouse-down@1,0 esc-down", "1: mouse-up@1,0 esc-up"}));
}

TEST_F(InputReplayTest, RealEventsQueuedBeforeTheFrameKeepTheirPlaceAhead) {
    Replay(R"({"frame": 0, "type": "keyup", "key": "Escape"})");
    // Queued before the step, while the replay adds its own event during it. In the reverse order
    // the release would come before the press and the key would stay held.
    Input::QueueKey(KeyCode::Escape, true);
    world.StepFrames(1);
    // Stops the test here if an event is missing, since the next lines index both.
    ASSERT_EQ(Input::eventsThisFrame().size(), 2u);
    EXPECT_TRUE(Input::eventsThisFrame()[0].down);
    EXPECT_FALSE(Input::eventsThisFrame()[1].down);
}

} // namespace
} // namespace ostrel
