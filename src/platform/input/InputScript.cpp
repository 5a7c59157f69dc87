/*
 * Turns a text of JSON lines, one input step a line, into an InputScript. Load reads the file and
 * hands its text to Parse, which passes each line that is neither blank nor a # comment to
 * ReadStep and then checks the step's time against the lines before it. Problems are gathered as
 * messages with source and line number, so one run reports every bad line. A single bad line means
 * no script is returned at all.
 */
#include "platform/input/InputScript.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content/StrictJsonParser.h"
#include "platform/core/FileReader.h"

namespace ostrel {

namespace {

using Step = InputScript::Step;

struct TypeName {
    const char* name;
    Step::Type type;
};
constexpr TypeName TYPES[] = {{"down", Step::Type::Down},       {"move", Step::Type::Move},
                              {"up", Step::Type::Up},           {"tap", Step::Type::Tap},
                              {"keydown", Step::Type::KeyDown}, {"keyup", Step::Type::KeyUp},
                              {"key", Step::Type::Key}};

// Decides which fields a step takes: a key name for these types, a position with an optional
// button or finger for the others.
bool IsKeyStep(Step::Type t) {
    return t == Step::Type::KeyDown || t == Step::Type::KeyUp || t == Step::Type::Key;
}

// Reads one line into `step`; returns what is wrong, empty when the line is good.
std::string ReadStep(const std::string& line, Step& step) {
    nlohmann::json j;
    ContentError error;
    // Strict as content is: a syntax error, a number beyond the double range ("1e999") or a key given
    // twice (which plain JSON would settle silently by taking one) is refused.
    if (!StrictJsonParser::Parse(line, j, error))
        return "not valid JSON (" + error.message + (error.pointer.empty() ? "" : " at " + error.pointer) +
               ")";
    if (!j.is_object())
        return "expected a JSON object like {\"frame\": 0, \"type\": \"tap\", \"x\": 10, \"y\": 20}";

    std::string typeName;
    // contains is asked before j[...] here and below, because operator[] on a json object that is
    // not const inserts a null under a missing name.
    if (!j.contains("type")) return "missing \"type\" (down, move, up, tap, keydown, keyup or key)";
    if (!j["type"].is_string()) return "\"type\" must be a text";
    typeName = j["type"].get<std::string>();
    bool known = false;
    for (const TypeName& t : TYPES)
        if (typeName == t.name) {
            step.type = t.type;
            known = true;
        }
    if (!known) return "unknown type \"" + typeName + "\" (down, move, up, tap, keydown, keyup or key)";

    const bool hasFrame = j.contains("frame"), hasTime = j.contains("time");
    // Equal flags mean both fields were given or neither was.
    if (hasFrame == hasTime) return "give exactly one of \"frame\" and \"time\"";
    if (hasFrame) {
        const auto& f = j["frame"];
        // The kind is checked before the value is read, since get throws on a text; 5.5 and "5" in
        // quotes are both refused.
        if (!f.is_number_integer() || f.get<long long>() < 0) return "\"frame\" must be a whole number >= 0";
        step.clock = Step::Clock::Frame;
        step.frame = f.get<long long>();
    } else {
        const auto& t = j["time"];
        if (!t.is_number() || t.get<double>() < 0) return "\"time\" must be a number of seconds >= 0";
        step.clock = Step::Clock::Seconds;
        step.seconds = t.get<double>();
    }

    // Collects the names this type of step may carry, for the check of unknown fields at the end.
    std::set<std::string> allowed{"type", "frame", "time"};
    if (IsKeyStep(step.type)) {
        allowed.insert("key");
        if (!j.contains("key") || !j["key"].is_string())
            return "a key event needs \"key\", a key name such as \"Escape\"";
        const std::string name = j["key"].get<std::string>();
        int value = 0;
        // A name that parses to the value 0 is refused like an unknown one.
        if (!DescribeEnum(KeyCode{}).Parse(name, value) || value == 0) return "unknown key \"" + name + "\"";
        step.key = static_cast<KeyCode>(value);
    } else {
        allowed.insert({"x", "y", "button", "finger"});
        for (const char* axis : {"x", "y"})
            if (!j.contains(axis) || !j[axis].is_number())
                return std::string("a pointer event needs \"") + axis + "\", a number of pixels";
        step.position = {j["x"].get<float>(), j["y"].get<float>()};
        if (j.contains("button") && j.contains("finger"))
            return "give \"button\" (mouse) or \"finger\" (touch), not both";
        if (j.contains("button")) {
            const auto& b = j["button"];
            if (!b.is_number_integer() || b.get<int>() < 0 || b.get<int>() > 2)
                return "\"button\" must be 0 (left), 1 (right) or 2 (middle)";
            step.button = b.get<int>();
        }
        if (j.contains("finger")) {
            const auto& f = j["finger"];
            // Finger 0 is a valid touch: InputReplay plays a step as a touch when its finger is 0
            // or more, and as the mouse otherwise.
            if (!f.is_number_integer() || f.get<int>() < 0) return "\"finger\" must be a whole number >= 0";
            step.finger = f.get<int>();
        }
    }
    // Catches misspelt names and fields of the wrong kind of step, such as "x" on a key step or
    // "key" on a tap.
    for (const auto& [name, value] : j.items())
        if (!allowed.count(name)) return "unknown field \"" + name + "\"";
    return {};
}

} // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& source,
                                              std::vector<std::string>& errors) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // The caller's list may already hold messages from elsewhere, so success is judged by whether
    // it grew here.
    const size_t errorsBefore = errors.size();
    // The previous step of each clock, for the check that no clock goes back.
    long long previousFrame = -1;
    // Line numbers start at 1, so 0 means no step of this clock has been accepted yet; the -1
    // starting values let frame 0 and time 0 pass.
    int previousFrameLine = 0;
    double previousSeconds = -1;
    int previousSecondsLine = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so the numbers match the file as an
        // editor shows it.
        ++number;
        // getline leaves the carriage return of a Windows line ending in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        Step step;
        step.line = number;
        // On failure the step may be partly filled in; it is dropped below with the line.
        std::string wrong = ReadStep(line, step);
        if (wrong.empty() && step.clock == Step::Clock::Frame && step.frame < previousFrame)
            wrong = "frame " + std::to_string(step.frame) + " comes before frame " +
                    std::to_string(previousFrame) + " of line " + std::to_string(previousFrameLine);
        if (wrong.empty() && step.clock == Step::Clock::Seconds && step.seconds < previousSeconds) {
            // A stream prints 1.5 where std::to_string would give 1.500000.
            std::ostringstream s;
            s << "time " << step.seconds << " comes before time " << previousSeconds << " of line "
              << previousSecondsLine;
            wrong = s.str();
        }
        // Lines are played in file order, so the two clocks keep one order too, frames counted at the
        // fixed step's 60 a second: a line that comes before the other clock's last would wait for it.
        if (wrong.empty() && step.clock == Step::Clock::Frame && previousSecondsLine > previousFrameLine &&
            static_cast<double>(step.frame) / FRAMES_PER_SECOND + 1e-9 < previousSeconds) {
            // After a line at time 2, frame 90 (1.5 s) is refused and frame 120 is accepted. Only
            // the latest accepted line needs comparing across clocks: once a frame has passed this
            // check, later frames are held in order by the check on their own clock.
            std::ostringstream s;
            s << "frame " << step.frame << " (" << static_cast<double>(step.frame) / FRAMES_PER_SECOND
              << " s at 60 frames a second) comes before time " << previousSeconds << " of line "
              << previousSecondsLine;
            wrong = s.str();
        }
        if (wrong.empty() && step.clock == Step::Clock::Seconds && previousFrameLine > previousSecondsLine &&
            step.seconds + 1e-9 < static_cast<double>(previousFrame) / FRAMES_PER_SECOND) {
            // The same check the other way round: after frame 100 (about 1.667 s), time 1.5 is
            // refused. The slack of 1e-9 accepts a rounded decimal such as 0.3333333333 after
            // frame 20.
            std::ostringstream s;
            s << "time " << step.seconds << " comes before frame " << previousFrame << " ("
              << static_cast<double>(previousFrame) / FRAMES_PER_SECOND
              << " s at 60 frames a second) of line " << previousFrameLine;
            wrong = s.str();
        }
        if (!wrong.empty()) {
            errors.push_back(source + ":" + std::to_string(number) + ": " + wrong);
            // A refused line does not become the previous step, so one wrong time does not make
            // the good lines after it fail as well.
            continue;
        }
        if (step.clock == Step::Clock::Frame) {
            previousFrame = step.frame;
            previousFrameLine = number;
        } else {
            previousSeconds = step.seconds;
            previousSecondsLine = number;
        }
        script._steps.push_back(step);
    }
    // A text with no steps but no errors still gives a script, an empty one.
    if (errors.size() != errorsBefore) return std::nullopt;
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path,
                                             std::vector<std::string>& errors) {
    std::string text, why;
    // A folder, a FIFO, a device such as /dev/zero or a huge file is refused, never read without end.
    if (!FileReader::Read(path, FileReader::MAX_TEXT_BYTES, text, why)) {
        errors.push_back(path.string() + ": cannot be read: " + why);
        return std::nullopt;
    }
    // The path serves as the source name, so each message begins with the file it came from.
    return Parse(text, path.string(), errors);
}

} // namespace ostrel
