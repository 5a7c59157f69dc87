#include "support/TestWorld.h"

#include <cstdlib>
#include <unistd.h>

#include "platform/content/ContentLoader.h"
#include "platform/core/Random.h"

namespace ostrel::test {

TestWorld::TestWorld(uint32_t seed) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) _dataDir = made;
    Log::SetEnabled(true);
    Log::SetSink([this](LogLevel level, std::string_view text) {
        _log.push_back(std::string(Log::LevelName(level)) + ": " + std::string(text));
    });
    Random::InitState(seed);
    _engine = std::make_unique<Engine>();
    _runner = std::make_unique<HeadlessRunner>(*_engine);
}

TestWorld::~TestWorld() {
    _runner.reset();
    _engine.reset();
    Log::SetSink({});
    Log::SetEnabled(false);
    std::error_code ignored;
    if (!_dataDir.empty()) std::filesystem::remove_all(_dataDir, ignored);
}

void TestWorld::StepRealtime(double unscaledDelta, int frames) {
    for (int i = 0; i < frames; ++i)
        _engine->Frame(unscaledDelta);
}

std::string TestWorld::LoadContent(const std::vector<std::pair<std::string, std::string>>& files) {
    ContentLoader loader(*_engine);
    for (const auto& [path, text] : files)
        loader.AddText(path, text);
    loader.Load();
    return loader.ErrorReport();
}

std::string TestWorld::LoadShippedContent() {
    const char* dir = std::getenv("OSTREL_CONTENT_DIR");
    if (!dir) return "OSTREL_CONTENT_DIR is not set";
    return LoadContentFolder(*_engine, dir);
}

bool TestWorld::Logged(const std::string& text) const {
    for (const auto& line : _log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

} // namespace ostrel::test
