/*
 * Checks a web address and hands it to a launcher, either an installed replacement or the system's
 * xdg-open. OpenURL turns an unacceptable address away before a launcher sees it, then passes the
 * address on as one element of an argument vector. The replacement is shared by the whole process
 * and stays until SetLauncher is called again.
 */
#include "platform/device/Browser.h"

#include <cctype>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/Log.h"

extern char** environ;

namespace ostrel {

namespace {
Browser::Launcher& CurrentLauncher() {
    static Browser::Launcher launcher;
    return launcher;
}

// `prefix` must be lower case, because only the characters of `s` are lowered.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
} // namespace

bool Browser::IsAcceptable(const std::string& url) {
    size_t hostStart;
    if (StartsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (StartsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

void Browser::SetLauncher(Launcher launcher) {
    CurrentLauncher() = std::move(launcher);
}

bool Browser::OpenURL(const std::string& url) {
    if (!IsAcceptable(url)) {
        Log::Error("Refused to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    std::vector<std::string> argv{"xdg-open", url};
    bool started = CurrentLauncher() ? CurrentLauncher()(argv) : LaunchSystem(argv);
    if (!started) Log::Error("Could not start a browser for " + url);
    return started;
}

bool Browser::LaunchSystem(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
    // A page starts no programs: the browser build sets a launcher that opens a new tab.
    (void)argv;
    return false;
#endif
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // xdg-open hands the address to the browser and exits; reap it so it leaves no zombie behind.
    int status = 0;
    // Blocks the caller until the started program exits; only exit code 0 counts as success.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace ostrel
