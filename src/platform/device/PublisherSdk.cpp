/*
 * Turns game events into compact JSON lines and appends them to a file. The path is looked up anew
 * for each event, so a folder set later applies from the next event on; without a folder, or when
 * the file cannot be opened, the event is dropped and its text goes to the log.
 */
#include "platform/device/PublisherSdk.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/Application.h"

namespace ostrel {

void PublisherSdk::SetDataFolder(const std::filesystem::path& folder) {
    s_folder = folder;
}

std::filesystem::path PublisherSdk::EventsFile() {
    std::filesystem::path folder = s_folder;
    // The engine check comes first because persistentDataPath reads the current engine's settings.
    if (folder.empty() && Engine::TryCurrent()) folder = Application::persistentDataPath();
    // An empty folder stays empty; joining would give a bare file name in the working directory.
    return folder.empty() ? folder : folder / EVENTS_FILE;
}

void PublisherSdk::GameStarted(const std::string& level) {
    Append(nlohmann::json{{"event", "game_started"}, {"level", level}}.dump());
}

void PublisherSdk::GameFinished(bool success, int score, const std::string& level) {
    Append(nlohmann::json{{"event", "game_finished"},
                          {"success", success},
                          {"score", score},
                          {"level", level},
                          {"properties", nlohmann::json::object()}}
               .dump());
}

// One line per event, appended and flushed at once: a crash loses at most the event being written.
void PublisherSdk::Append(const std::string& line) {
    std::filesystem::path file = EventsFile();
    if (file.empty()) {
        Log::Error("PublisherSdk: no data folder; event dropped: " + line);
        return;
    }
    // Opening creates a missing file but not a missing folder.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out) {
        Log::Error("PublisherSdk: cannot write " + file.string() + "; event dropped: " + line);
        return;
    }
    out << line << '\n';
    out.flush();
}

} // namespace ostrel
