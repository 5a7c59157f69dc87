/*
 * Turns play-through records into the detail CSV's text and back. Format writes the columns in the
 * order Parse expects, so a change to one needs the same change in the other and in HEADER. Read
 * loads a file and leaves the rest to Parse, which checks every field and appends to the caller's
 * list only when the whole text is good.
 */
#include "app/SimulationRecord.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/FileReader.h"

namespace ostrel {

namespace {

// Keeps empty fields, so the field count shows a missing or extra semicolon: "a;;b" gives three
// fields, and a semicolon at the end adds an empty last one.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t end = line.find(';', start);
        fields.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return fields;
        start = end + 1;
    }
}

// The whole text must be the number: "12x", " 12", "+5" and an empty field fail, as does a value
// too large for T. A minus sign fails for an unsigned T, such as the seed.
template <class T> bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace

// A record with level 3, 2 attempts and 5 units bought under seed 7 becomes "7;3;2;5;41.26;6;won".
// A stall takes precedence over "time", so the timed battles of a stalled level are not kept in
// the file.
std::string SimulationDetailCsv::Format(const std::vector<SimulationRecord>& records) {
    std::string text = std::string(HEADER) + "\n";
    for (const SimulationRecord& r : records) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", r.winSeconds);
        text += std::to_string(r.seed) + ";" + std::to_string(r.level) + ";" + std::to_string(r.attempts) +
                ";" + std::to_string(r.unitsBought) + ";" + seconds + ";" + std::to_string(r.survivors) +
                ";" +
                (r.stalled            ? "stall"
                 : r.timedBattles > 0 ? "time"
                                      : "won") +
                "\n";
    }
    return text;
}

std::string SimulationDetailCsv::Read(const std::filesystem::path& file,
                                      std::vector<SimulationRecord>& records) {
    std::string text, why;
    if (!FileReader::Read(file, FileReader::MAX_TABLE_BYTES, text, why))
        return file.string() + ": cannot be read: " + why;
    return Parse(text, file.string(), records);
}

std::string SimulationDetailCsv::Parse(const std::string& text, const std::string& file,
                                       std::vector<SimulationRecord>& records) {
    std::istringstream in(text);
    std::string line;
    // The header must match to the byte; a carriage return before the line feed is enough to
    // refuse the file.
    if (!std::getline(in, line) || line != HEADER)
        return file + ": line 1: expected the header \"" + std::string(HEADER) + "\"";
    // Collected apart from the caller's list, so that an error on a later line leaves that list
    // unchanged.
    std::vector<SimulationRecord> read;
    // Counts empty lines too, although they are skipped, so that messages name the line an editor
    // shows.
    for (int number = 2; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        std::string where = file + ": line " + std::to_string(number) + ": ";
        std::vector<std::string> f = SplitFields(line);
        if (f.size() != 7) return where + "expected 7 fields, found " + std::to_string(f.size());
        SimulationRecord r;
        if (!ParseNumber(f[0], r.seed)) return where + "the seed \"" + f[0] + "\" is not a number";
        if (!ParseNumber(f[1], r.level) || r.level < 0)
            return where + "the level \"" + f[1] + "\" is not a level";
        if (!ParseNumber(f[2], r.attempts) || r.attempts < 0)
            return where + "the attempts \"" + f[2] + "\" are not a count";
        if (!ParseNumber(f[3], r.unitsBought) || r.unitsBought < 0)
            return where + "the units bought \"" + f[3] + "\" are not a count";
        // from_chars reads "nan" and "inf" too: neither is a time a battle took.
        if (!ParseNumber(f[4], r.winSeconds) || !std::isfinite(r.winSeconds) || r.winSeconds < 0)
            return where + "the game time \"" + f[4] + "\" is not a time";
        if (!ParseNumber(f[5], r.survivors) || r.survivors < 0)
            return where + "the survivors \"" + f[5] + "\" are not a count";
        if (f[6] != "won" && f[6] != "stall" && f[6] != "time")
            return where + "the outcome \"" + f[6] + "\" is none of won, time and stall";
        r.stalled = f[6] == "stall";
        // The file says only that some battle was timed, not how many: a level written with three
        // comes back with 1, which Format again writes as "time".
        r.timedBattles = f[6] == "time" ? 1 : 0;
        read.push_back(r);
    }
    records.insert(records.end(), read.begin(), read.end());
    return {};
}

} // namespace ostrel
