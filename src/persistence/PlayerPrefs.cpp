/*
 * Forwards preference calls to the one bound database and turns that database's failure callbacks
 * into static events. Bind must come first: until then Ready logs each preference access, and the
 * caller gets the default or false. Saves, Batch, WritesLost and Checkpoint skip Ready and log
 * nothing when unbound.
 */
#include "persistence/PlayerPrefs.h"

#include "platform/core/Log.h"
#include "platform/storage/StoreDatabase.h"

namespace ostrel {

void PlayerPrefs::Bind(StoreDatabase* database) {
    // The outgoing database is still called here, so it must be alive: unbind before destroying
    // it. Emptying its handlers keeps it from raising these events after the switch; rebinding the
    // same one just sets them again.
    if (s_database && s_database != database) {
        s_database->SetFailureHandler({});
        s_database->SetResaveHandler({});
    }
    s_database = database;
    if (!database) return;
    database->SetFailureHandler([](const StoreDatabase::WriteFailure& failure) {
        SaveFailedEvent.Invoke(failure.deviceFull, failure.first);
    });
    database->SetResaveHandler([] {
        Log::Warning("storage: writes were lost; saving the board, the purchases and the cards again");
        ResaveEvent.Invoke();
    });
}

bool PlayerPrefs::WritesLost() {
    return s_database && s_database->WritesLost();
}

bool PlayerPrefs::Ready(const char* what) {
    if (s_database) return true;
    Log::Error(std::string("No store is open: ") + what + " ignored");
    return false;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Ready("GetInt") ? s_database->Preferences().GetInt(key, defaultValue) : defaultValue;
}
bool PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    // The && short-circuits, so a null s_database is never dereferenced and the unbound case
    // returns false.
    return Ready("SetInt") && s_database->Preferences().SetInt(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Ready("GetFloat") ? s_database->Preferences().GetFloat(key, defaultValue) : defaultValue;
}
bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    return Ready("SetFloat") && s_database->Preferences().SetFloat(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Ready("GetString") ? s_database->Preferences().GetString(key, defaultValue)
                              : std::string(defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key) {
    return GetString(key, {});
}
bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    return Ready("SetString") && s_database->Preferences().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    // An unbound store also gives false, so false alone does not prove the key is absent.
    return Ready("HasKey") && s_database->Preferences().HasKey(key);
}
bool PlayerPrefs::DeleteAll() {
    return Ready("DeleteAll") && s_database->Preferences().DeleteAll();
}
SaveStore* PlayerPrefs::Saves() {
    return s_database ? &s_database->Saves() : nullptr;
}
std::unique_ptr<StoreBatch> PlayerPrefs::Batch() {
    // Callers must check for null before using the batch.
    return s_database ? std::make_unique<StoreBatch>(*s_database) : nullptr;
}

void PlayerPrefs::Checkpoint() {
    if (s_database) s_database->CheckpointIfLong();
}

} // namespace ostrel
