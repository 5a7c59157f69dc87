#pragma once

namespace ostrel {

class StoreDatabase;

/// Groups several writes to either store into one transaction, committed when the batch ends: all of
/// them reach the file or none does, at the cost of one commit. Batches nest; only the outermost commits.
/// Writes made while the transaction could not be begun are committed one by one, as without a batch.
class StoreBatch {
public:
    /// Begins the transaction (or joins the open one).
    explicit StoreBatch(StoreDatabase& database);
    /// Commits, unless `Commit` already did.
    ~StoreBatch();
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

    /// Ends the batch now; false (and one log line) when the commit failed and its writes were lost.
    bool Commit();

private:
    StoreDatabase& _database;
    bool _open = true;
};

} // namespace ostrel
