#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Screen.h"

namespace CLI {
class App;
}

namespace ostrel {

class Engine;
class InputScript;
class SdlRunner;
class TempFolder;
struct SdlRunOptions;

/// `ostrel play`: the game in a window (SDL2, OpenGL ES 3, sound, touch and mouse). It loads the
/// content, then the scene named by --scene, else the first scene (which leads through the initial
/// scene to the main scene), and runs it until the window closes or --frames have run. Without a display it
/// says so and names the headless ways to run the game. With --bench it fills both boards with squads of
/// nine, fighting, and prints frame times. With --input it replays a script of timed input events
/// (InputScript) from its first frame.
class PlayCommand {
public:
    /// Name of the scene the game starts in.
    static constexpr const char* FIRST_SCENE = "Ostrel_StartScene";
    /// Name of the scene that holds the game (where --bench starts).
    static constexpr const char* MAIN_SCENE = "Ostrel_MainScene";
    /// The development scene that --simulate shows: the main scene plus the play-through.
    static constexpr const char* SIMULATION_SCENE = "Ostrel_SimulationScene";
    /// Exit code when no window can be opened.
    static constexpr int NO_DISPLAY = 3;

    /// Adds the subcommand and its options to `app`.
    explicit PlayCommand(CLI::App& app);
    /// The subcommand was given.
    bool parsed() const;
    /// Runs the game with the content folder chosen by --content (or found); returns the exit code.
    int Run(const std::optional<std::string>& contentOption);

    /// Reads "WxH" (e.g. "540x960"); false for anything else or sizes outside 64 to 8192.
    static bool ParseSize(const std::string& text, int& width, int& height);
    /// Parses "TOP,RIGHT,BOTTOM,LEFT" (pixels from 0 to 8192) into safe-area insets; false when malformed.
    static bool ParseInsets(const std::string& text, Screen::Insets& insets);

private:
    /// What the window starts with, for the bench's report.
    struct StartScene {
        std::string shown;
        int squads = 0;
    };

    /// The content and data folders (for --simulate without --data-dir, `watchFolder`, made here); false
    /// (said on standard error) when either is missing.
    bool FindFolders(const std::optional<std::string>& contentOption, TempFolder& watchFolder,
                     std::filesystem::path& content, std::filesystem::path& dataPath);
    /// What is wrong with the options that need no folder (--frames, --msaa, --scene), or empty.
    std::string CheckOptions() const;
    /// Reads --input when given; false (said) when the script has errors.
    bool LoadInputScript(std::optional<InputScript>& script) const;
    void FillWindowOptions(const std::filesystem::path& content, SdlRunOptions& options) const;
    /// Loads --scene, else for --bench the main scene (then fills both boards), else the first scene;
    /// false (said) when the content has no such scene.
    bool LoadStartScene(Engine& engine, StartScene& start) const;
    static void PrintBench(const SdlRunner& runner, const StartScene& start);

    CLI::App* _command = nullptr;
    std::string _dataDir;
    std::string _size = "540x960";
    std::string _safeArea; // --safe-area-insets TOP,RIGHT,BOTTOM,LEFT
    long long _frames = 0;
    std::string _screenshot;
    std::vector<std::string> _shotsAt;
    std::optional<uint32_t> _seed;
    std::string _scene;
    std::string _font;
    std::string _input;
    std::optional<int> _msaa; // unset: as suits the driver
    bool _bench = false;
    bool _simulate = false;
    bool _mute = false;
    bool _fixedStep = false;
    bool _log = false;
    bool _markFirstFrame = false;
};

} // namespace ostrel
