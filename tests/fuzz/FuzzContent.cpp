// Fuzz target: one JSON file loaded as content of the kind chosen at build time (a template, a scene or
// an asset), beside the project's layer names and with every game type registered. The loader must
// report bad input as errors; it must never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/GameContent.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#ifndef OSTREL_FUZZ_CONTENT_PATH
#error "OSTREL_FUZZ_CONTENT_PATH names the store path the input is loaded as"
#endif

namespace {

// The layer names the shipped content declares: enough for layer fields and masks to resolve.
const char* const kProject =
    R"({"layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "Unit", "Squad", "Slot", "Ground"]})";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        ostrel::Log::SetEnabled(false);
        ostrel::RegisterGameTypes();
        return true;
    }();
    (void)registered;
    ostrel::Engine engine;
    ostrel::ContentLoader loader(engine);
    loader.AddText("project", kProject, "project.json");
    loader.AddText(OSTREL_FUZZ_CONTENT_PATH, std::string(reinterpret_cast<const char*>(data), size),
                   "fuzz.json");
    loader.Load();
    (void)loader.ErrorReport();
    return 0;
}
