// Fuzz target: an input script of arbitrary bytes. Parsing either gives steps that make sense (times
// that never go back, known types and keys) or one located error per bad line; it never crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    std::optional<ostrel::InputScript> script = ostrel::InputScript::Parse(
        std::string(reinterpret_cast<const char*>(data), size), "fuzz.jsonl", errors);
    if (script) {
        if (!errors.empty()) std::abort(); // a script is given only when every line was good
        long long lastFrame = 0;
        double lastSeconds = 0;
        for (const ostrel::InputScript::Step& step : script->steps()) {
            if (step.clock == ostrel::InputScript::Step::Clock::Frame) {
                if (step.frame < lastFrame) std::abort();
                lastFrame = step.frame;
            } else {
                if (!(step.seconds >= lastSeconds)) std::abort();
                lastSeconds = step.seconds;
            }
        }
    } else if (errors.empty()) {
        std::abort(); // a refusal always says why
    }
    return 0;
}
