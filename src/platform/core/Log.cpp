/*
 * Turns log calls into single lines for one destination. The three level methods feed Write, which
 * drops the text while the log is off, flattens its line breaks, then hands it to the sink or,
 * with none set, to standard error. The switch and the sink are shared by all callers.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace ostrel {

namespace {
bool g_enabled = false;
Log::Sink g_sink;

// A line never spans lines: embedded line breaks would split one event over several log records.
std::string OneLine(std::string_view text) {
    std::string line(text);
    // Each break character becomes one space, so the length never changes.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}
} // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::SetEnabled(bool enabled) {
    g_enabled = enabled;
}
bool Log::Enabled() {
    return g_enabled;
}
void Log::SetSink(Sink sink) {
    g_sink = std::move(sink);
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    if (!g_enabled) return;
    std::string line = OneLine(text);
    if (g_sink) {
        // The view points into a local string, so a sink that keeps the text must copy it.
        g_sink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
}

} // namespace ostrel
