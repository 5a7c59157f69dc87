/*
 * Sets a store aside by renaming its main file and whichever companions exist to one shared new
 * name. MoveAside asks FreeName for an unused base, lists the renames, then runs them in order.
 * When one fails, it tries to reverse those already done and returns the error.
 */
#include "platform/storage/StoreQuarantine.h"

#include <array>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

namespace ostrel {

namespace {
namespace fs = std::filesystem;

constexpr std::array<const char*, 4> COMPANIONS = {"-wal", "-shm", "-journal", "-mark"};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    // Links are not followed, so a dangling one counts as present; so does a path whose status
    // cannot be read, since its type is then not `not_found`.
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// A name free for the main file and for every companion, so that nothing earlier is overwritten.
fs::path FreeName(const fs::path& file, const std::string& stamp) {
    // With stamp S the tries end in S, S-2, S-3 and so on, which separates two moves within the
    // same second.
    for (int attempt = 1;; ++attempt) {
        fs::path candidate =
            WithSuffix(file, ".damaged-" + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : ""));
        bool taken = Exists(candidate);
        for (const char* companion : COMPANIONS)
            taken = taken || Exists(WithSuffix(candidate, companion));
        if (!taken) return candidate;
    }
}
} // namespace

std::string StoreQuarantine::TimeStamp(std::chrono::system_clock::time_point now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

StoreQuarantine::Result StoreQuarantine::MoveAside(const fs::path& file,
                                                   std::chrono::system_clock::time_point now) {
    fs::path keptAs = FreeName(file, TimeStamp(now));

    std::vector<std::pair<fs::path, fs::path>> moves;
    for (const char* companion : COMPANIONS)
        if (Exists(WithSuffix(file, companion)))
            moves.emplace_back(WithSuffix(file, companion), WithSuffix(keptAs, companion));
    // The main file goes last: while it is still in place, a failure leaves the store exactly as found.
    moves.emplace_back(file, keptAs);

    for (size_t i = 0; i < moves.size(); ++i) {
        std::error_code ec;
        fs::rename(moves[i].first, moves[i].second, ec);
        if (!ec) continue;
        // Newest first: if the rename at i = 2 fails, entries 1 and 0 go back; at i = 0 there is
        // nothing to undo. Errors here are dropped so that the original one is reported.
        for (size_t undo = i; undo-- > 0;) {
            std::error_code ignored;
            fs::rename(moves[undo].second, moves[undo].first, ignored);
        }
        return {{}, "cannot rename " + moves[i].first.string() + ": " + ec.message()};
    }
    return {keptAs, {}};
}

} // namespace ostrel
