#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/StaticEvent.h"

namespace ostrel {

class StoreBatch;
class StoreDatabase;
class SaveStore;

/// The game's door to the device stores opened at start-up: the preferences (integers, floats and
/// texts by key) and the typed save store. Until a store is bound, reads give their defaults and
/// writes are dropped, each with one error line.
class PlayerPrefs {
public:
    /// Binds the open store database (null unbinds); the caller keeps it alive while bound.
    static void Bind(StoreDatabase* database);

    /// Raised after every write or commit of the bound store that failed, with true when the device is
    /// full and true again when it is the first failure since the store last held everything.
    static inline StaticEvent<bool, bool> SaveFailedEvent;
    /// Raised inside the first batch after a failed write: each owner of state the game holds in memory
    /// (the board, the purchase counter, the card counts) writes it again, so that once space returns
    /// the next commit stores the whole current state.
    static inline StaticEvent<> ResaveEvent;
    /// True from a failed write until a resaving batch has committed.
    static bool WritesLost();
    static bool IsBound() { return s_database != nullptr; }

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static bool SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    /// The text under `key`, or "" when there is none.
    static std::string GetString(std::string_view key);
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    /// Removes every preference (the typed save store is left alone).
    static bool DeleteAll();

    /// The typed save store, or null while no store is bound.
    static SaveStore* Saves();
    /// Groups the writes to both stores until the returned batch ends into one transaction (all of
    /// them reach the file or none does); null while no store is bound.
    static std::unique_ptr<StoreBatch> Batch();
    /// Copies the store's write-ahead log into its file once it has grown long, where no frame waits (at
    /// a battle's load); nothing while no store is bound.
    static void Checkpoint();

private:
    static bool Ready(const char* what);
    static inline StoreDatabase* s_database = nullptr;
};

} // namespace ostrel
