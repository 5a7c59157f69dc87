#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace ostrel {

/// One SQL statement prepared once for the life of its connection and run many times with bound
/// parameters, so a key is always data and never part of the SQL text.
class SqlStatement {
public:
    /// Prepares `sql` on `db`; on failure the statement is invalid and every run fails.
    SqlStatement(sqlite3* db, const char* sql);
    /// Finalises the statement; it must go before its connection closes.
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    /// Resets the statement and clears its parameters when a run goes out of scope, whatever happened.
    class Run {
    public:
        /// Starts a run: bind, step and read columns while it lives.
        explicit Run(SqlStatement& statement) : _statement(statement) {}
        /// Makes the statement ready for the next run.
        ~Run() { _statement.Reset(); }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        SqlStatement& _statement;
    };

    /// True when preparing succeeded.
    bool Valid() const { return _statement != nullptr; }
    /// Binds an integer to parameter `index` (1-based).
    void Bind(int index, int64_t value);
    /// Binds a real number to parameter `index`.
    void Bind(int index, double value);
    /// Binds a text to parameter `index`; the text must stay alive until the run ends.
    void Bind(int index, std::string_view value);
    /// Binds NULL to parameter `index`.
    void BindNull(int index);

    /// Runs one step: SQLITE_ROW, SQLITE_DONE or an error code (SQLITE_MISUSE when invalid).
    int Step();
    /// Steps once more when a row was read, so a write's result (or an error) is known.
    int Finish();

    /// Storage class of column `index` of the current row (SQLITE_INTEGER, SQLITE_TEXT, ...).
    int ColumnType(int index) const;
    /// Column `index` of the current row as an integer.
    int64_t ColumnInt(int index) const;
    /// Column `index` of the current row as a real number.
    double ColumnDouble(int index) const;
    /// Column `index` of the current row as text (every byte, embedded zeros included).
    std::string ColumnText(int index) const;
    /// True when column `index` of the current row is exactly the text `value`.
    bool ColumnTextEquals(int index, std::string_view value) const;

    /// The connection's last error message.
    std::string ErrorMessage() const;
    /// Runs SQL without parameters (schema, pragmas, transactions); returns the SQLite result code.
    static int Execute(sqlite3* db, const char* sql);

private:
    void Reset();

    sqlite3* _db = nullptr;
    sqlite3_stmt* _statement = nullptr;
    std::string _prepareError;
};

} // namespace ostrel
