/*
 * Sets up and tears down what a headless battle runs on: an engine with its runner, a data folder
 * and a save store bound to PlayerPrefs. Open loads and checks the content, prepares the folder,
 * opens and binds the store, and only then loads the scene, where CheckScene looks up the objects
 * a battle needs. Failures come back as text, and an empty string means success. Logging,
 * PlayerPrefs and PublisherSdk are set through static calls that outlive a session, so the
 * destructor puts them back.
 */
#include "app/GameSession.h"

#include <system_error>

#include "app/GameContent.h"
#include "army/ArmyTypes.h"
#include "army/Board.h"
#include "army/Squad.h"
#include "battle/BattleTypes.h"
#include "battle/Battlefield.h"
#include "battle/References.h"
#include "battle/UnitType.h"
#include "persistence/PlayerPrefs.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/PublisherSdk.h"
#include "platform/storage/StoreDatabase.h"
#include "progression/CardsMgr.h"
#include "progression/EnemyGenerator.h"
#include "progression/ProgressionTypes.h"

namespace ostrel {

namespace fs = std::filesystem;

namespace {

// The store is one SQLite file, its write-ahead log and the note of that log; with no game running on
// them, the three copied together are the store as it was last committed (and checked as it would be).
std::string CopyStore(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // A file that is not there is skipped, so a folder without a save copies nothing and still
    // succeeds. The first copy that fails ends the loop with its reason.
    for (const char* suffix : {"", "-wal", "-mark"}) {
        fs::path source = from / (std::string(StoreDatabase::FILE_NAME) + suffix);
        if (!fs::exists(source, ec)) continue;
        fs::copy_file(source, to / source.filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) return "cannot copy " + source.string() + ": " + ec.message();
    }
    return {};
}

} // namespace

// With `log` false the current setting is kept, not switched off. It is set before the engine is
// made, so the engine's construction can already log.
GameSession::GameSession(bool log) {
    _logWasEnabled = Log::Enabled();
    if (log) Log::SetEnabled(true);
    _engine = std::make_unique<Engine>();
    _runner = std::make_unique<HeadlessRunner>(*_engine);
}

// The order matters: the runner was built on the engine, so it goes first. The engine goes while
// the store is still bound, so objects that touch preferences as they are destroyed still reach
// it. PlayerPrefs lets go of the store before the store is freed.
GameSession::~GameSession() {
    _runner.reset();
    _engine.reset();
    PlayerPrefs::Bind(nullptr);
    _store.reset();
    PublisherSdk::SetDataFolder({});
    Log::SetEnabled(_logWasEnabled);
}

std::string GameSession::Open(const std::optional<fs::path>& contentDir, const std::string& sceneName,
                              const std::optional<fs::path>& copyStoreFrom) {
    fs::path dir = FindContentDir(contentDir);
    if (dir.empty())
        return "content folder not found" + (contentDir ? ": " + contentDir->string() : std::string()) +
               " (use --content DIR or OSTREL_CONTENT_DIR)";
    std::string report = LoadGameContent(*_engine, dir, _patches);
    if (!report.empty()) return "the content in " + dir.string() + " has errors:\n" + report;
    // Tested before the data folder is made or the store opened, so a mistyped scene name stops
    // here.
    if (!_engine->HasScene(sceneName)) return "scene \"" + sceneName + "\" not found in " + dir.string();

    // In place, the given folder itself is used, and made if absent, so saves land in it.
    // Otherwise the session works in a temporary folder, which receives a copy of the store or,
    // with no source given, starts without one.
    if (_inPlace && copyStoreFrom) {
        _dataDir = *copyStoreFrom;
        std::error_code ec;
        fs::create_directories(_dataDir, ec);
        if (ec) return "cannot make the data folder " + _dataDir.string() + ": " + ec.message();
    } else {
        if (std::string error = _tempDir.Make("ostrel-run-"); !error.empty()) return error;
        _dataDir = _tempDir.path();
        if (copyStoreFrom) {
            std::string error = CopyStore(*copyStoreFrom, _dataDir);
            if (!error.empty()) return error;
        }
    }
    StoreDatabase::OpenResult opened = StoreDatabase::OpenInFolder(_dataDir);
    if (!opened.Ok()) return "cannot open the save store: " + opened.error;
    // A damaged store is never played on as if it were fresh: the player would read a victory over a
    // board they do not have.
    if (copyStoreFrom && !opened.playerMessage.empty())
        return "the save store in " + copyStoreFrom->string() + " is damaged: " + opened.playerMessage;
    _store = std::move(opened.database);
    // Bound before the scene loads, so components that read preferences as they start find this
    // store.
    PlayerPrefs::Bind(_store.get());
    Application::SetPersistentDataPath(_dataDir);
    PublisherSdk::SetDataFolder(_dataDir);

    if (!_engine->LoadSceneNow(sceneName)) return "scene \"" + sceneName + "\" could not be loaded";
    return CheckScene();
}

// What a battle needs of the scene, said in one message rather than as a stream of log lines later.
std::string GameSession::CheckScene() {
    // Gaps are collected rather than returned at the first, so a scene without the first two
    // objects reports "no Battlefield; no EnemyGenerator" among the rest. A missing object's own
    // fields are not tested.
    std::string missing;
    auto add = [&](const std::string& what) { missing += (missing.empty() ? "" : "; ") + what; };
    _battlefield = _engine->FindObjectOfType<Battlefield>();
    _generator = _engine->FindObjectOfType<EnemyGenerator>();
    if (!_battlefield) add("no Battlefield");
    if (_battlefield && !_battlefield->PlayerBoard) add("the Battlefield has no PlayerBoard");
    if (!_generator) add("no EnemyGenerator");
    if (_generator && !_generator->Board) add("the EnemyGenerator has no Board");
    if (!References::Instance()) add("no References");
    CardsMgr* cards = CardsMgr::Instance();
    if (!cards) {
        add("no CardsMgr");
    } else {
        // Infantry and the kinds with enum values 7 to 14 must each have a squad template. The
        // bounds are raw numbers, so renumbering UnitType changes which kinds are checked.
        std::vector<UnitType> needed = {UnitType::Infantry};
        for (int kind = 7; kind <= 14; ++kind)
            needed.push_back(static_cast<UnitType>(kind));
        for (UnitType kind : needed)
            if (!cards->GetUnit(kind))
                add("no squad template for " +
                    std::string(DescribeEnum(kind).NameOf(static_cast<int>(kind))));
    }
    return missing.empty() ? std::string() : "the scene cannot run battles: " + missing;
}

} // namespace ostrel
