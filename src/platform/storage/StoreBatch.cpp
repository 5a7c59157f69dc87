/*
 * Pairs each `BeginBatch` with exactly one `EndBatch`, so the database's nesting depth returns to
 * where it was.
 */
#include "platform/storage/StoreBatch.h"

#include "platform/storage/StoreDatabase.h"

namespace ostrel {

StoreBatch::StoreBatch(StoreDatabase& database) : _database(database) {
    _database.BeginBatch();
}

StoreBatch::~StoreBatch() {
    Commit();
}

bool StoreBatch::Commit() {
    if (!_open) return true;
    _open = false;
    return _database.EndBatch();
}

} // namespace ostrel
