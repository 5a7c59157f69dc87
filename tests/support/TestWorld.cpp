/*
 * Sets up logging and the random seed before building an engine and the runner that drives it,
 * then takes them down in reverse. The log sink and random state are reached through static calls,
 * not held per world, while captured lines land in this object's own list. Content goes through a
 * loader bound to the same engine.
 */
#include "support/TestWorld.h"

#include "platform/content/ContentLoader.h"
#include "platform/core/Random.h"
#include "support/ContentDir.h"

namespace ostrel::test {

TestWorld::TestWorld(uint32_t seed) {
    Log::SetEnabled(true);
    Log::SetSink([this](LogLevel level, std::string_view text) {
        _log.push_back(std::string(Log::LevelName(level)) + ": " + std::string(text));
    });
    Random::InitState(seed);
    _engine = std::make_unique<Engine>();
    _runner = std::make_unique<HeadlessRunner>(*_engine);
}

TestWorld::~TestWorld() {
    // The runner holds a reference to the engine, so it goes first. The sink is cleared after
    // both, so lines logged during their teardown still reach _log.
    _runner.reset();
    _engine.reset();
    Log::SetSink({});
    Log::SetEnabled(false);
}

void TestWorld::StepRealtime(double unscaledDelta, int frames) {
    for (int i = 0; i < frames; ++i)
        _engine->Frame(unscaledDelta);
}

std::string TestWorld::LoadContent(const std::vector<std::pair<std::string, std::string>>& files) {
    ContentLoader loader(*_engine);
    for (const auto& [path, text] : files)
        loader.AddText(path, text);
    // Runs once after every text is added, so files may be given together.
    loader.Load();
    return loader.ErrorReport();
}

std::string TestWorld::LoadShippedContent() {
    return LoadContentFolder(*_engine, ContentDir());
}

bool TestWorld::Logged(const std::string& text) const {
    for (const auto& line : _log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

} // namespace ostrel::test
