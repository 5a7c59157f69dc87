#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/TempFolder.h"

namespace ostrel::test {

/// A headless engine for one test: fixed 1/60 s game step per frame, a fixed random seed, the log
/// captured (and switched on), and a temporary data folder removed afterwards.
class TestWorld {
public:
    explicit TestWorld(uint32_t seed = 12345);
    ~TestWorld();

    Engine& engine() { return *_engine; }
    HeadlessRunner& runner() { return *_runner; }

    /// Runs `frames` frames of 1/60 s game time each.
    void StepFrames(int frames) { _runner->StepFrames(frames); }
    /// Runs frames until `seconds` of game time have passed.
    int StepSeconds(double seconds) { return _runner->StepSeconds(seconds); }
    /// Runs frames with a given real duration each, so the time scale stretches game time.
    void StepRealtime(double unscaledDelta, int frames = 1);

    /// Loads content given as texts by store path ("templates/x", "assets/y", "scenes/Main"); returns
    /// the loader's error report, empty on success.
    std::string LoadContent(const std::vector<std::pair<std::string, std::string>>& files);
    /// Loads the content folder (ContentDir()); returns the error report, empty on success.
    std::string LoadShippedContent();
    /// Loads a scene now (its Start hooks run in the next frame); false if there is no such scene.
    bool LoadScene(const std::string& name) { return _engine->LoadSceneNow(name); }

    /// A fresh temporary folder for this test (the data folder).
    const std::filesystem::path& dataDir() const { return _dataDir.path(); }

    /// Every log line written since the world was made, as "level: text".
    const std::vector<std::string>& logLines() const { return _log; }
    /// True if a logged line contains `text`.
    bool Logged(const std::string& text) const;
    void ClearLog() { _log.clear(); }

private:
    TempFolder _dataDir{"ostrel-test-"};
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<HeadlessRunner> _runner;
    std::vector<std::string> _log;
};

} // namespace ostrel::test
