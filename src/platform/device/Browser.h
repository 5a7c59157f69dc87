#pragma once
#include <functional>
#include <string>
#include <vector>

namespace ostrel {

/// Opens web addresses in the device's browser. Only "http://" and "https://" addresses are accepted,
/// and the browser is started with an argument vector, never through a shell, so an address can never
/// become a command.
class Browser {
public:
    /// Starts the browser on `url`; false (with one log line) for an address that is refused or when
    /// no browser could be started.
    static bool OpenURL(const std::string& url);
    /// True for an address this class would open: http or https, with a host, and no control or space
    /// characters.
    static bool IsAcceptable(const std::string& url);

    /// Replaces what starts the browser (tests and headless runs record instead); an empty function
    /// restores the system browser ("xdg-open").
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    static void SetLauncher(Launcher launcher);

private:
    static bool LaunchSystem(const std::vector<std::string>& argv);
};

} // namespace ostrel
