#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace ostrel {

/// Severity of one log line.
enum class LogLevel { Info, Warning, Error };

/// The engine's log: one line per call, off entirely unless developer mode or a test switches it on.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// Writes an information line (dropped while logging is off).
    static void Info(std::string_view text);
    /// Writes a warning line (dropped while logging is off).
    static void Warning(std::string_view text);
    /// Writes an error line (dropped while logging is off).
    static void Error(std::string_view text);

    /// Turns the whole log on or off; it starts off.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    /// Replaces where lines go (standard error by default); an empty sink restores the default.
    static void SetSink(Sink sink);

    /// Short name of a level as printed: "info", "warning", "error".
    static const char* LevelName(LogLevel level);

private:
    static void Write(LogLevel level, std::string_view text);
};

} // namespace ostrel
