#pragma once
#include <filesystem>
#include <string>

namespace ostrel {

/// The publisher's analytics: a game-started and a game-finished event per battle, each appended as
/// one JSON line to "publisher-events.jsonl" in the data folder, e.g.
/// {"event":"game_started","level":"3"} and
/// {"event":"game_finished","level":"4","properties":{},"score":0,"success":true}.
/// Until a folder is set, the application's data path is used; with neither, events are dropped with
/// one log line each.
class PublisherSdk {
public:
    /// Name of the event file in the data folder.
    static constexpr const char* EVENTS_FILE = "publisher-events.jsonl";

    /// Sets the folder the event file is written to (start-up passes the data folder).
    static void SetDataFolder(const std::filesystem::path& folder);
    /// The event file in use, or empty when there is no folder.
    static std::filesystem::path EventsFile();

    /// A battle of `level` (decimal text) started.
    static void GameStarted(const std::string& level);
    /// A battle ended: won or lost, its score, and the level (decimal text) read after the end.
    static void GameFinished(bool success, int score, const std::string& level);

private:
    static void Append(const std::string& line);
    static inline std::filesystem::path s_folder;
};

} // namespace ostrel
