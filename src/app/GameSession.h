#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/core/Engine.h"
#include "platform/device/TempFolder.h"

namespace ostrel {

class Battlefield;
class EnemyGenerator;
class StoreDatabase;

/// A headless run of the game for the developer commands: the content folder, one scene, and a save
/// store in a temporary folder (empty, or a copy of a data folder's store, so the player's own store is
/// never written). The log is on only when asked for. Everything is undone when the session ends.
class GameSession {
public:
    /// A fresh engine (the game's static state went with the last one); `log` switches the engine's log on.
    explicit GameSession(bool log = false);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Loads the content, prepares the store (copying the store of `copyStoreFrom` when given and
    /// present) and loads `sceneName`; then checks that the scene can run battles. Returns why it
    /// cannot, empty on success.
    std::string Open(const std::optional<std::filesystem::path>& contentDir, const std::string& sceneName,
                     const std::optional<std::filesystem::path>& copyStoreFrom);

    /// Plays on the data folder given to Open itself instead of a copy of its store (the crash tests and
    /// `ostrel simulate --in-place`); call before Open.
    void PlayInPlace(bool inPlace) { _inPlace = inPlace; }
    /// Content patches (ContentPatch) applied in memory when Open loads the content; call before Open.
    void PatchContent(std::vector<std::filesystem::path> patches) { _patches = std::move(patches); }
    /// The folder the session's store and reports live in (a temporary one unless in place).
    const std::filesystem::path& DataDir() const { return _dataDir; }

    /// The session's engine, runner, battlefield and enemy generator (the last two once Open succeeded).
    Engine& engine() { return *_engine; }
    HeadlessRunner& runner() { return *_runner; }
    Battlefield& battlefield() { return *_battlefield; }
    EnemyGenerator& generator() { return *_generator; }

private:
    std::string CheckScene();

    std::unique_ptr<Engine> _engine;
    std::unique_ptr<HeadlessRunner> _runner;
    std::unique_ptr<StoreDatabase> _store;
    TempFolder _tempDir; // the data folder when it is a temporary one
    std::filesystem::path _dataDir;
    bool _inPlace = false;
    std::vector<std::filesystem::path> _patches;
    Battlefield* _battlefield = nullptr;
    EnemyGenerator* _generator = nullptr;
    bool _logWasEnabled = false;
};

} // namespace ostrel
