#pragma once
#include <cstdint>

#include "persistence/BoolProperty.h"
#include "persistence/IntProperty.h"
#include "persistence/LongProperty.h"
#include "platform/core/Event.h"

namespace ostrel {

/// The catalogue of the game's values kept in the preferences store: keys, stored types and the
/// values a fresh installation reads. Building it reads and writes nothing.
class Storage {
public:
    static inline PersistenceStorage::BoolProperty SoundEnabled{"sound_enabled", true};
    static inline PersistenceStorage::BoolProperty VibrationEnabled{"vibration_enabled", true};

    /// Raised after CurrencyMain is set.
    static inline Event<> OnCurrencyMainChanged;
    /// Raised after Keys is set.
    static inline Event<> OnCurrencySecondChanged;

    /// The current battlefield level: raised by one on every won battle.
    static inline PersistenceStorage::IntProperty BattlefieldLevel{"BattlefieldLevel", 0};
    /// The player's money.
    static inline PersistenceStorage::IntProperty Money{"Money", 0};

    /// The display-only main currency.
    static int64_t CurrencyMain() { return _CurrencyMain.Value(); }
    static void SetCurrencyMain(int64_t value);
    /// The key count shown by the key panel.
    static int32_t Keys() { return _Keys.Value(); }
    static void SetKeys(int32_t value);

private:
    static inline PersistenceStorage::LongProperty _CurrencyMain{"currency_main", 0};
    static inline PersistenceStorage::IntProperty _Keys{"keys", 0};
};

} // namespace ostrel
