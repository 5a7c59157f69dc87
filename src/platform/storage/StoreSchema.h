#pragma once
#include <cstdint>
#include <filesystem>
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

    /// The tables, as Create makes them and SQLite keeps their text.
    static constexpr const char* PREFERENCES_TABLE = "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT "
                                                     "NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
    static constexpr const char* SAVES_TABLE =
        "CREATE TABLE saves (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value INTEGER NOT NULL) "
        "WITHOUT ROWID";

    /// Reads the file behind `db` without writing to it: SQLite's quick check, the header's marks, and a
    /// table layout that is exactly the game's (no table, index or trigger more, no letter changed).
    static Check Inspect(sqlite3* db);
    /// Looks at the file's bytes before SQLite does: Empty for a missing or empty file (a first start,
    /// or one killed before its first write), Damaged for a file too short to be a database or with a
    /// header SQLite would open read-only, else Current (meaning: for SQLite to judge).
    static Check InspectFile(const std::filesystem::path& file);
    /// What Inspect expects to find in sqlite_master, one "type name table: sql" line per object.
    static const std::string& ExpectedLayout();
    /// Creates the tables and the version marks in one transaction; false with `error` set on failure.
    static bool Create(sqlite3* db, std::string& error);
};

} // namespace ostrel
