#pragma once
#include <cstdint>
#include <string>

struct sqlite3;

namespace ostrel {

/// The store database's layout: what a file must look like to be ours, and how a fresh one is made.
class StoreSchema {
public:
    /// Marks the file as the game's store in the database header ("OSTL").
    static constexpr int32_t APPLICATION_ID = 0x4F53544C;
    /// Layout version kept in the header's user version; bumped with every change of the tables.
    static constexpr int32_t VERSION = 1;

    /// What a file turned out to be.
    enum class State {
        Empty,      ///< a new or empty database: ready for `Create`
        Current,    ///< the game's store at this version
        Damaged,    ///< not a database, failing its check, foreign or of an unknown version
        Unreadable, ///< could not be read right now (locked, I/O error): not a verdict on the file
    };

    /// A verdict and, unless Current or Empty, one line saying why.
    struct Check {
        State state = State::Unreadable; ///< the verdict
        std::string reason;              ///< e.g. "is not a database", "has unknown schema version 7"
    };

    /// Reads the file behind `db` without writing to it.
    static Check Inspect(sqlite3* db);
    /// Creates the tables and the version marks in one transaction; false with `error` set on failure.
    static bool Create(sqlite3* db, std::string& error);
};

} // namespace ostrel
